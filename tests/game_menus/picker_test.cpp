// The paging picker as both selection screens show it: entry layout, paging both ways with the
// dimmed ends, the pulse that blocks a second tap, choosing the page on show, and the ways back.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "tests/game_menus/MenuTestSupport.h"

namespace menus_test {
namespace {

using ::testing::ElementsAre;

// What differs between the two screens under test. The accessors are functions taking the game
// because the tables below exist before a game does, and the sprites belong to a screen built
// later. Pages count from 1, so index 0 of chosenLeadsTo is a filler.
struct PickerCase {
  const char* name;
  bool (*enter)(MenuGame&);
  PagingPicker* (*screen)(MenuGame&);
  PagingPicker::Pages& (*pages)(MenuGame&);
  zw::Sprite* (*backSprite)(MenuGame&);
  // Points at the global page number of the screen; the case does not own it.
  int* page;
  const char* backTo;
  const char* chosenLeadsTo[4];  // by page
  const char* pictures[4];       // page pictures, then the back sprite's at index 0
};

// Gives googletest a readable name for a failing case; without it the struct would be printed as
// raw bytes.
void PrintTo(const PickerCase& c, std::ostream* os) {
  *os << c.name;
}

// The explicit return types matter: without them the screen lambda would return the derived screen
// pointer and not convert to the function pointer type, and the pages lambda would return a copy.
// All three characters lead to the same screen.
const PickerCase kCharacters{
    "Character_Selection",
    [](MenuGame& g) { return g.toCharacters(); },
    [](MenuGame& g) -> PagingPicker* { return g.characters(); },
    [](MenuGame& g) -> PagingPicker::Pages& { return g.characters()->characterSprites; },
    [](MenuGame& g) { return g.characters()->homeButton; },
    &isSelectedChar,
    "Main_Screen",
    {"", "Level_Screen", "Level_Screen", "Level_Screen"},
    {"Btn_Home.png", "CS_Character_1.png", "CS_Character_2.png", "CS_Character_3.png"}};

// Unlike the characters, the three pages here lead to three different screens, so a choice that
// ignored the page number would be caught.
const PickerCase kLevels{
    "Level_Screen",
    [](MenuGame& g) { return g.toLevels(); },
    [](MenuGame& g) -> PagingPicker* { return g.levels(); },
    [](MenuGame& g) -> PagingPicker::Pages& { return g.levels()->iconSprites; },
    [](MenuGame& g) { return g.levels()->characterButton; },
    &isWhichLevel,
    "Character_Selection",
    {"", "Spa_View", "MackOver_View", "DressUp_View"},
    {"Btn_Char.png", "LV_Icon_1.png", "LV_Icon_2.png", "LV_Icon_3.png"}};

// Runs one game per test and reaches the screens through the case's accessors, so the test bodies
// stay the same for both pickers.
class Picker : public ::testing::TestWithParam<PickerCase> {
 protected:
  // A fatal failure here makes googletest skip the test body, so no test goes on to use a screen
  // that was never reached.
  void SetUp() override { ASSERT_TRUE(GetParam().enter(g)); }
  PagingPicker* screen() { return GetParam().screen(g); }
  // Looked up afresh on each call, so it follows the screen that is current after a scene change.
  zw::Sprite* pageSprite(int n) { return GetParam().pages(g)[n]; }
  int page() { return *GetParam().page; }
  // Page n's x in design units; the others must stand off-screen on their side.
  void expectOnShow(int shown) {
    for (int n = 1; n <= 3; ++n) {
      // With page 2 on show, page 1 stands at -1152, page 2 at 384 (the middle of the 768 wide
      // canvas) and page 3 at 1152. The two sides are not symmetric about the middle.
      float x = n == shown ? 384 : (n < shown ? -1152 : 1152);
      EXPECT_NEAR(at(pageSprite(n)).x, x, 0.01) << "page " << n;
      EXPECT_NEAR(at(pageSprite(n)).y, 512, 0.01) << "page " << n;
    }
  }
  MenuGame g;
};

TEST_P(Picker, OpensOnTheFirstPageWithThePreviousArrowDimmed) {
  EXPECT_EQ(page(), 1);
  expectOnShow(1);
  PagingPicker* s = screen();
  EXPECT_EQ(s->prevArrow->opacity(), 180);
  EXPECT_EQ(s->nextArrow->opacity(), 255);
  EXPECT_NEAR(at(s->nextArrow).x, 683, 0.01);
  EXPECT_NEAR(at(s->prevArrow).x, 97, 0.01);
  EXPECT_NEAR(at(GetParam().backSprite(g)).x, 56, 0.01);
  EXPECT_NEAR(at(GetParam().backSprite(g)).y, 967, 0.01);
  EXPECT_FALSE(s->selectParticle->isActive());
  EXPECT_EQ(GetParam().backSprite(g)->textureName(), GetParam().pictures[0]);
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(pageSprite(n)->textureName(), GetParam().pictures[n]);
  EXPECT_EQ(s->nextArrow->textureName(), "LV_Next.png");
  EXPECT_EQ(s->prevArrow->textureName(), "LV_Pre.png");
  EXPECT_EQ(s->backgroundSprite->textureName(), "LSV_BG.png");
  // Three slide-ins, each asking for the entry sound as it starts. They start in one frame,
  // so the speakers get one copy rather than a triple-loud one, and the trace says so: one
  // `effect`, the other two asks joined to it.
  double built = firstTime(g.game.trace(), "scene", "screen", GetParam().name);
  auto since = [&](const char* kind) {
    std::vector<const zw::TraceEvent*> out;
    for (const zw::TraceEvent* e : g.game.trace().find(kind, "file", "Tool entry.mp3"))
      if (e->time() >= built) out.push_back(e);
    return out;
  };
  const auto heard = since("effect"), again = since("effect_again");
  ASSERT_EQ(heard.size(), 1u);
  ASSERT_EQ(again.size(), 2u);
  for (const zw::TraceEvent* e : again) {
    EXPECT_EQ(e->time(), heard[0]->time());
    EXPECT_EQ(e->getNum("id"), heard[0]->getNum("id"));
  }
  // The speakers got what the trace says: every `effect` of the entry sound, no more.
  size_t played = 0;
  for (const auto& c : g.game.session->recordedAudio()->calls())
    played += c.op == "effect" && c.file == "Tool entry.mp3";
  EXPECT_EQ(played, g.game.trace().count("effect", "file", "Tool entry.mp3"));
}

TEST_P(Picker, PagesBothWaysDimmingTheEndsAndIgnoringTapsWhileThePulseRuns) {
  PagingPicker* s = screen();
  double t0 = g.now();
  g.tapNode(s->nextArrow);
  // The page number and the arrow's brightness change at the tap itself, before the slide has
  // finished; the positions are checked later, once it has.
  EXPECT_EQ(page(), 2);
  EXPECT_THAT(effectsSince(g.game.trace(), t0), ElementsAre("Ball Tap.mp3"));
  EXPECT_EQ(s->prevArrow->opacity(), 255);

  // Half-way through the pulse a second tap on the same arrow is ignored.
  g.game.seconds(0.5);
  double t1 = g.now();
  g.tapNode(s->nextArrow);
  EXPECT_EQ(page(), 2);
  EXPECT_TRUE(effectsSince(g.game.trace(), t1).empty());

  // With the 0.5 s above this makes 1.1 s since the first tap, enough for the slide to end and the
  // arrow to answer again.
  g.game.seconds(0.6);
  expectOnShow(2);
  EXPECT_EQ(s->nextArrow->opacity(), 255);
  EXPECT_EQ(s->prevArrow->opacity(), 255);

  g.tapNode(s->nextArrow);
  g.game.seconds(1.1);
  EXPECT_EQ(page(), 3);
  expectOnShow(3);
  EXPECT_EQ(s->nextArrow->opacity(), 180);

  // The dimmed arrow: no sound, no movement.
  double t2 = g.now();
  g.tapNode(s->nextArrow);
  EXPECT_EQ(page(), 3);
  // Checked right after the tap, before time passes, so a pulse or slide that had been started
  // would still be running.
  EXPECT_EQ(s->nextArrow->runningActionCount(), 0);
  EXPECT_EQ(pageSprite(3)->runningActionCount(), 0);
  EXPECT_TRUE(effectsSince(g.game.trace(), t2).empty());

  g.tapNode(s->prevArrow);
  g.game.seconds(1.1);
  EXPECT_EQ(page(), 2);
  expectOnShow(2);
  EXPECT_EQ(s->nextArrow->opacity(), 255);
  EXPECT_EQ(s->prevArrow->opacity(), 255);
  g.tapNode(s->prevArrow);
  g.game.seconds(1.1);
  EXPECT_EQ(page(), 1);
  expectOnShow(1);
  EXPECT_EQ(s->prevArrow->opacity(), 180);
  double t3 = g.now();
  g.tapNode(s->prevArrow);
  EXPECT_EQ(page(), 1);
  EXPECT_TRUE(effectsSince(g.game.trace(), t3).empty());
}

TEST_P(Picker, ChoosingThePageOnShowBurstsAndFadesOnAboutASecondLater) {
  PagingPicker* s = screen();
  // Pages on first so that the choice is made from page 2, which shows that the tap is matched
  // against the page on show and not a fixed one.
  g.tapNode(s->nextArrow);
  g.game.seconds(1.1);
  ASSERT_EQ(page(), 2);

  zw::Sprite* chosen = pageSprite(2);
  double t0 = g.now();
  g.tapNode(chosen);
  EXPECT_THAT(effectsSince(g.game.trace(), t0), ElementsAre("Correct Put.mp3"));
  EXPECT_TRUE(s->selectParticle->isActive());
  EXPECT_EQ(at(s->selectParticle), at(chosen));
  EXPECT_EQ(page(), 2);

  // Input is off until the next screen switches it on: the back sprite does nothing now.
  g.game.seconds(0.3);
  g.tapNode(GetParam().backSprite(g));
  // The list still starts at t0, so one entry means the back sprite added no "Ball Tap.mp3".
  EXPECT_THAT(effectsSince(g.game.trace(), t0), ElementsAre("Correct Put.mp3"));

  const std::string next = GetParam().chosenLeadsTo[2];
  ASSERT_TRUE(g.waitForScreen(next));
  // Measured from the tap, so the 0.3 s spent on the ignored back tap is part of the second.
  EXPECT_NEAR(firstTime(g.game.trace(), "scene", "screen", next, t0) - t0, 1.0, 0.05);
  EXPECT_TRUE(g.game.director().isInTransition());
}

TEST_P(Picker, BackSpritePulsesThenFadesBack) {
  double t0 = g.now();
  g.tapNode(GetParam().backSprite(g));
  EXPECT_THAT(effectsSince(g.game.trace(), t0), ElementsAre("Ball Tap.mp3"));
  ASSERT_TRUE(g.waitForScreen(GetParam().backTo));
  // The way back waits for the 0.4 s pulse, against about 1 s after choosing a page.
  EXPECT_NEAR(firstTime(g.game.trace(), "scene", "screen", GetParam().backTo, t0) - t0, 0.4, 0.05);
  EXPECT_TRUE(g.game.director().isInTransition());
}

TEST_P(Picker, BackKeyLeavesAtOnceButOnlyAfterTwoSeconds) {
  // Arrived 1.1 s after the build: the key is not live yet.
  g.game.back();
  g.game.frames(2);
  EXPECT_EQ(g.game.screen(), GetParam().name);
  // About 1.1 s plus this second passes the 2 s mark, so the same key press now counts.
  g.game.seconds(1.0);
  double t0 = g.now();
  g.game.back();
  g.game.frames(1);
  EXPECT_EQ(g.game.screen(), GetParam().backTo);
  // No tap sound, no pulse: straight out.
  EXPECT_LT(firstTime(g.game.trace(), "effect", "file", "Ball Tap.mp3", t0), 0);
  // Input is already off one frame after the key, while the old screen is on its way out.
  EXPECT_FALSE(g.game.director().eventDispatcher().isEnabled());
}

TEST_P(Picker, TouchOutsideEverySpriteDoesNothing) {
  PagingPicker* s = screen();
  zw::Vec2 spot{740, 30};
  const std::vector<const zw::Node*> tested{s->nextArrow,  s->prevArrow,  GetParam().backSprite(g),
                                            pageSprite(1), pageSprite(2), pageSprite(3)};
  // Guards the test itself: if a layout change put a sprite under the spot, the tap would no
  // longer be a miss. The two pages off-screen are included.
  for (const zw::Node* n : tested) ASSERT_FALSE(n->boundingBox().containsPoint(spot));
  double t0 = g.now();
  g.game.tap(spot);
  // Longer than the second a choice takes to change the screen, so a delayed effect of the tap
  // would show up.
  g.game.seconds(1.5);
  EXPECT_TRUE(effectsSince(g.game.trace(), t0).empty());
  EXPECT_EQ(g.game.screen(), GetParam().name);
  EXPECT_EQ(page(), 1);
}

TEST_P(Picker, IgnoresTapsDuringTheFirstSecond) {
  // Re-enter through the back sprite and the way forward again, tapping right after arrival.
  g.tapNode(GetParam().backSprite(g));
  ASSERT_TRUE(g.waitForScreen(GetParam().backTo));
  g.game.seconds(1.1);
  // Comparing with a std::string compares the text; two bare char pointers would compare
  // addresses. The characters are re-entered from the title, the levels by choosing the character
  // on show.
  if (GetParam().name == std::string("Character_Selection"))
    g.tapNode(g.title()->playButton);
  else
    g.tapNode(g.characters()->characterSprites[isSelectedChar]);
  ASSERT_TRUE(g.waitForScreen(GetParam().name));
  // Lands inside the first second after the build, since waitForScreen returns as soon as the
  // screen appears.
  g.game.seconds(0.5);
  double t0 = g.now();
  g.tapNode(screen()->nextArrow);
  EXPECT_EQ(page(), 1);
  EXPECT_TRUE(effectsSince(g.game.trace(), t0).empty());
}

INSTANTIATE_TEST_SUITE_P(, Picker, ::testing::Values(kCharacters, kLevels),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace menus_test
