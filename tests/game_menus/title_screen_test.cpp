// The title screen through the real game: layout after the intro, the new-game reset, the sound
// switch, the hit order of the buttons, rate and more apps, play, and the back key.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/audio/AudioEngine.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "game/core/ObjClass.h"
#include "tests/game_menus/MenuTestSupport.h"

namespace menus_test {
namespace {

using ::testing::ElementsAre;

TEST(TitleScreen, StartsANewGameAndBringsTheButtonsToTheirPlaces) {
  GameOptions o = MenuGame::adsOffline();
  // The session stays unstarted so the globals can be dirtied first. start() builds the title
  // screen, and that build has to clear them; with the default automatic start the reset would
  // already have run before the assignments.
  o.start = false;
  MenuGame g(o);
  // Left over from an earlier visit, as if the player came back from an activity.
  isWhichLevel = 3;
  isSelectedChar = 2;
  isHair = 4;
  isBag = 7;
  isShoose = 2;
  ASSERT_TRUE(g.game.session->start());

  // The two page numbers go back to 1, the first page of each picker, while the item choices go
  // back to 0.
  EXPECT_EQ(isWhichLevel, 1);
  EXPECT_EQ(isSelectedChar, 1);
  for (int v : {isHair, isEyeBall, isEyeLash, isEyeBro, isLips, isBlush, isEyeShadow, isEaring,
                isNecklash, isDress, isShoose, isBag})
    EXPECT_EQ(v, 0);

  Main_Screen* s = g.title();
  ASSERT_NE(s, nullptr);
  // Read before any frame has run: the title starts at zero width and grows during the intro,
  // reaching full size by the 1.6 s check below.
  EXPECT_EQ(s->titleSprite->scaleX(), 0.0f);
  EXPECT_EQ(s->soundButton->textureName(), "MS_Saund_On.png");
  EXPECT_FALSE(s->playParticle->isActive());
  g.game.seconds(1.6);
  struct Row {
    const zw::Sprite* sprite;
    const char* picture;
    zw::Vec2 where;
  } rows[] = {{s->backgroundSprite, "MS_BG.png", {384, 512}},
              {s->characterSprite, "MS_Character.png", {247, 337}},
              {s->handSprite1, "MS_Hand1.png", {89, 129}},
              {s->handSprite2, "MS_hand2.png", {512, 93}},
              {s->raysSprite, "MS_ray.png", {374, 859}},
              {s->titleSprite, "MS_TaiTal.png", {374, 859}},
              {s->playButton, "MS_Play.png", {550, 472}},
              {s->soundButton, "MS_Saund_On.png", {694, 601}},
              {s->rateButton, "MS_Rateus.png", {692, 324}},
              {s->moreAppsButton, "Btn_MoreApps.png", {62, 970}}};
  for (const Row& r : rows) {
    EXPECT_EQ(r.sprite->textureName(), r.picture);
    EXPECT_NEAR(at(r.sprite).x, r.where.x, 0.01) << r.picture;
    EXPECT_NEAR(at(r.sprite).y, r.where.y, 0.01) << r.picture;
  }
  EXPECT_FLOAT_EQ(s->titleSprite->scaleX(), 1.0f);
  EXPECT_FLOAT_EQ(s->playButton->scaleY(), 1.0f);
  // The rays keep turning, so their angle depends on the moment of reading; the test asks only
  // that it has left zero.
  EXPECT_NE(s->raysSprite->rotation(), 0.0f);
  // The vocal at build, and the three silent slide-in requests as they start.
  EXPECT_EQ(effectsSince(g.game.trace(), 0),
            (std::vector<std::string>{"QVTL_Title.mp3", "", "", ""}));
}

TEST(TitleScreen, SoundSwitchTogglesOncePerPressAndSetsBothVolumes) {
  MenuGame g;
  g.game.seconds(1.1);
  Main_Screen* s = g.title();
  zw::RecordingAudioBackend* audio = g.game.session->recordedAudio();
  ASSERT_NE(audio, nullptr);
  EXPECT_FLOAT_EQ(audio->musicVolume(), 0.5f);

  // Taken before the tap, because the tap sound is requested while the tap itself is handled.
  double t0 = g.now();
  g.tapNode(s->soundButton);
  EXPECT_EQ(isSound, 0);
  EXPECT_EQ(s->soundButton->textureName(), "MS_Saund_Off.png");
  EXPECT_FLOAT_EQ(audio->musicVolume(), 0.0f);
  EXPECT_FLOAT_EQ(audio->effectsVolume(), 0.0f);
  EXPECT_TRUE(audio->isMusicPlaying());  // the music goes on, silently
  // Opacity doubles as the button's lock: 255 at rest, 250 while a press runs. Changing either
  // value in the screen changes which taps are accepted.
  EXPECT_EQ(s->soundButton->opacity(), 250);
  // The tap sound is heard: it plays before the volumes drop.
  EXPECT_THAT(heardSince(g.game.trace(), t0), ElementsAre("Ball Tap.mp3"));

  // A second press while the first still runs finds opacity 250 and is ignored.
  g.game.seconds(0.1);
  g.tapNode(s->soundButton);
  EXPECT_EQ(isSound, 0);

  // About 0.3 s after the first tap the press is over and the opacity is restored, so the next tap
  // counts and switches the sound back on.
  g.game.seconds(0.2);
  EXPECT_EQ(s->soundButton->opacity(), 255);
  g.tapNode(s->soundButton);
  EXPECT_EQ(isSound, 1);
  EXPECT_EQ(s->soundButton->textureName(), "MS_Saund_On.png");
  EXPECT_FLOAT_EQ(audio->musicVolume(), 0.5f);
  EXPECT_FLOAT_EQ(audio->effectsVolume(), 1.0f);
}

TEST(TitleScreen, EnteringWithSoundOffShowsTheSwitchOffAndPlaysNothing) {
  MenuGame g;
  g.game.seconds(1.1);
  g.tapNode(g.title()->soundButton);
  ASSERT_EQ(isSound, 0);
  ASSERT_TRUE(g.toCharacters());
  // Both this tap and the visit that follows happen with the sound already off, so the tap sound
  // must be silent too.
  double t0 = g.now();
  g.tapNode(g.characters()->homeButton);
  ASSERT_TRUE(g.waitForScreen("Main_Screen"));

  Main_Screen* s = g.title();
  EXPECT_EQ(s->soundButton->textureName(), "MS_Saund_Off.png");
  zw::RecordingAudioBackend* audio = g.game.session->recordedAudio();
  EXPECT_FLOAT_EQ(audio->musicVolume(), 0.0f);
  EXPECT_FLOAT_EQ(audio->effectsVolume(), 0.0f);
  // Long enough to pass the title's first second, when taps are ignored; otherwise the title tap
  // would ask for nothing.
  g.game.seconds(2.0);
  g.tapNode(s->titleSprite);
  // The vocal was asked for at build and on the title tap, but nothing was heard at all.
  EXPECT_GT(firstTime(g.game.trace(), "effect", "file", "QVTL_Title.mp3", t0), t0);
  // heardSince follows volume changes from the start of the trace, not from t0, so the mute made
  // on the earlier visit still counts here.
  EXPECT_TRUE(heardSince(g.game.trace(), t0).empty());
}

// Each case lays the first-tested button over another one; only the first-tested one acts.
TEST(TitleScreen, BuildWithSoundOffSilencesTheMusicStartedAtLaunch) {
  GameOptions o = MenuGame::adsOffline();
  o.start = false;
  MenuGame g(o);
  // Set before start() because the new-game reset leaves the sound setting alone; the build must
  // read it and mute the music already playing.
  isSound = 0;
  ASSERT_TRUE(g.game.session->start());
  g.game.seconds(1.0);
  EXPECT_EQ(g.title()->soundButton->textureName(), "MS_Saund_Off.png");
  zw::RecordingAudioBackend* audio = g.game.session->recordedAudio();
  EXPECT_TRUE(audio->isMusicPlaying());
  EXPECT_FLOAT_EQ(audio->musicVolume(), 0.0f);
  EXPECT_EQ(g.game.trace().count("effect", "file", "QVTL_Title.mp3"), 1u);
  // The order inside the build matters. heardSince assumes full volume until it meets a volume
  // event, so a vocal requested before the mute would be listed here even though the next moment
  // is silent.
  EXPECT_TRUE(heardSince(g.game.trace(), 0).empty());
}

// The buttons are held as pointers to members because each test builds its own game, and no
// Main_Screen exists when the cases are listed.
struct OverlapCase {
  const char* name;
  zw::Sprite* Main_Screen::*top;    // tested first
  zw::Sprite* Main_Screen::*under;  // its place is where the tap lands
  const char* kind;                 // trace event the top button causes ("" for none)
  const char* absentKind;           // trace event the other would have caused
};

// GoogleTest finds this overload through the namespace of the type, so it must stay beside the
// struct; failures then show the case name rather than raw bytes.
void PrintTo(const OverlapCase& c, std::ostream* os) {
  *os << c.name;
}

class TitleOverlap : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(TitleOverlap, FirstButtonInTestOrderTakesTheTap) {
  const OverlapCase& c = GetParam();
  MenuGame g;
  g.game.seconds(1.6);
  Main_Screen* s = g.title();
  zw::Sprite* top = s->*c.top;
  zw::Sprite* under = s->*c.under;
  // A running action could move the button away again after setPosition, and the two would no
  // longer overlap when the tap lands.
  top->stopAllActions();
  top->setPosition(under->position());
  int soundBefore = isSound;
  double t0 = g.now();
  g.tapNode(under);
  // Service buttons act about 0.4 s after the tap, so half a second lets the event appear, yet it
  // is too short for Play to leave the screen, which takes about 1 s.
  g.game.seconds(0.5);

  if (c.top == &Main_Screen::soundButton)
    EXPECT_NE(isSound, soundBefore);
  else
    EXPECT_EQ(isSound, soundBefore);
  // firstTime returns -1 when nothing matches, so a positive time means the event happened and a
  // negative one means it did not.
  if (*c.kind) {
    EXPECT_GT(firstTime(g.game.trace(), c.kind, "", "", t0), 0) << c.kind;
  }
  if (*c.absentKind) {
    EXPECT_LT(firstTime(g.game.trace(), c.absentKind, "", "", t0), 0) << c.absentKind;
  }
  // This burst sound belongs to Play, so its absence shows that a Play button lying underneath did
  // not react.
  EXPECT_LT(firstTime(g.game.trace(), "effect", "file", "Correct Put.mp3", t0), 0);
}

// The pairs chain into one order: sound, rate, more apps, play. PlayOverTitleTakesTheTap below
// adds the title as the last link. A new button needs a pair with each neighbour.
INSTANTIATE_TEST_SUITE_P(
    , TitleOverlap,
    ::testing::Values(OverlapCase{"SoundOverRate", &Main_Screen::soundButton,
                                  &Main_Screen::rateButton, "", "review"},
                      OverlapCase{"SoundOverPlay", &Main_Screen::soundButton,
                                  &Main_Screen::playButton, "", ""},
                      OverlapCase{"RateOverMoreApps", &Main_Screen::rateButton,
                                  &Main_Screen::moreAppsButton, "review", "url"},
                      OverlapCase{"MoreAppsOverPlay", &Main_Screen::moreAppsButton,
                                  &Main_Screen::playButton, "url", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TitleScreen, PlayOverTitleTakesTheTap) {
  MenuGame g;
  g.game.seconds(1.6);
  Main_Screen* s = g.title();
  s->playButton->stopAllActions();
  s->playButton->setPosition(s->titleSprite->position());
  double t0 = g.now();
  g.tapNode(s->titleSprite);
  // The exact list also rules out the vocal, which a tap reaching the title would have requested.
  EXPECT_EQ(effectsSince(g.game.trace(), t0),
            (std::vector<std::string>{"Ball Tap.mp3", "Correct Put.mp3"}));
  EXPECT_EQ(s->titleSprite->opacity(), 255);
}

struct ServiceButtonCase {
  const char* name;
  zw::Sprite* Main_Screen::*button;
  const char* kind;
};

void PrintTo(const ServiceButtonCase& c, std::ostream* os) {
  *os << c.name;
}

class TitleServiceButton : public ::testing::TestWithParam<ServiceButtonCase> {};

TEST_P(TitleServiceButton, BlocksInputThenOpensItsServiceAfterThePress) {
  const ServiceButtonCase& c = GetParam();
  MenuGame g;
  g.game.seconds(1.6);
  Main_Screen* s = g.title();
  double t0 = g.now();
  g.tapNode(s->*c.button);
  EXPECT_EQ((s->*c.button)->opacity(), 250);
  EXPECT_THAT(effectsSince(g.game.trace(), t0), ElementsAre("Ball Tap.mp3"));

  // During the press no tap anywhere is taken.
  g.game.seconds(0.1);
  // The sound switch is a different button with its own opacity at rest, so only a screen-wide
  // input block can explain why it ignores this tap.
  g.tapNode(s->soundButton);
  EXPECT_EQ(isSound, 1);
  EXPECT_LT(firstTime(g.game.trace(), c.kind, "", "", t0), 0);

  g.game.seconds(0.4);
  double opened = firstTime(g.game.trace(), c.kind, "", "", t0);
  // The tolerance is a little under two frames at 60 per second. If the service never opened,
  // firstTime gives -1 and this check fails as well.
  EXPECT_NEAR(opened - t0, 0.4, 0.03);
  EXPECT_EQ((s->*c.button)->opacity(), 255);
  // Input is back: the sound switch answers again.
  g.tapNode(s->soundButton);
  EXPECT_EQ(isSound, 0);
}

INSTANTIATE_TEST_SUITE_P(
    , TitleServiceButton,
    ::testing::Values(ServiceButtonCase{"Rate", &Main_Screen::rateButton, "review"},
                      ServiceButtonCase{"MoreApps", &Main_Screen::moreAppsButton, "url"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TitleScreen, RateForcesTheReviewPromptAndMoreAppsOpensTheMakersPage) {
  MenuGame g;
  g.game.seconds(1.6);
  g.tapNode(g.title()->rateButton);
  // The first press blocks input until its service opens at about 0.4 s; without this wait the tap
  // on more apps would be lost.
  g.game.seconds(0.5);
  g.tapNode(g.title()->moreAppsButton);
  g.game.seconds(0.5);
  auto reviews = g.game.trace().find("review", "call", "show");
  ASSERT_EQ(reviews.size(), 1u);
  EXPECT_TRUE(reviews[0]->getBool("force"));
  EXPECT_THAT(g.game.session->urls().opened(), ElementsAre(ObjClass::moreAppsUrl()));
}

TEST(TitleScreen, PlayJumpsBurstsAndFadesToTheCharacterSelection) {
  MenuGame g;
  g.game.seconds(1.6);
  Main_Screen* s = g.title();
  // Saved before the tap because the button then jumps, while the burst is expected where the
  // button stood.
  zw::Vec2 playAt = at(s->playButton);
  double t0 = g.now();
  g.tapNode(s->playButton);
  EXPECT_EQ(effectsSince(g.game.trace(), t0),
            (std::vector<std::string>{"Ball Tap.mp3", "Correct Put.mp3"}));
  EXPECT_TRUE(s->playParticle->isActive());
  EXPECT_EQ(at(s->playParticle), playAt);

  g.game.seconds(0.25);
  EXPECT_GT(at(s->playButton).y, playAt.y);  // in the air
  // Tapped before the back key armed itself at 2 s: it stays off through the way out.
  g.game.seconds(0.35);
  // The tap came at about 1.6 s and 0.6 s have passed, so the clock reads about 2.2 s: past the
  // arming time, but before the screen changes 1 s after the tap. Only then does the silent back
  // key prove anything.
  ASSERT_EQ(g.game.screen(), "Main_Screen");
  g.game.back();
  EXPECT_EQ(g.game.trace().count("log", "text", "showAd called"), 0u);

  ASSERT_TRUE(g.waitForScreen("Character_Selection"));
  EXPECT_NEAR(firstTime(g.game.trace(), "scene", "screen", "Character_Selection") - t0, 1.0, 0.05);
  EXPECT_TRUE(g.game.director().isInTransition());
}

TEST(TitleScreen, BackKeyStaysOffOnceThePlayButtonIsTapped) {
  // Tapped before and after the key arms itself, 2 s after the build.
  for (double tapAt : {1.5, 2.2}) {
    MenuGame g;
    g.game.seconds(tapAt);
    g.tapNode(g.title()->playButton);
    // A tap at 1.5 s puts the back press at about 2.3 s, so the key must not arm during the way
    // out. A tap at 2.2 s puts it at about 3.0 s, so a key already armed must be switched off.
    // Both fall before the 1 s exit ends.
    g.game.seconds(0.8);
    ASSERT_EQ(g.game.screen(), "Main_Screen");
    g.game.back();
    EXPECT_EQ(g.game.trace().count("log", "text", "showAd called"), 0u) << tapAt;
  }
}

TEST(TitleScreen, IgnoresTapsInTheFirstSecondAndTheBackKeyInTheFirstTwo) {
  MenuGame g;
  g.game.seconds(0.9);
  g.tapNode(g.title()->soundButton);
  g.tapNode(g.title()->playButton);
  EXPECT_EQ(isSound, 1);
  EXPECT_EQ(g.game.trace().count("effect", "file", "Ball Tap.mp3"), 0u);
  // The clock is now at about 1.8 s, when taps are accepted but the back key is not; the next 0.3
  // s carries it past 2 s.
  g.game.seconds(0.9);
  g.game.back();
  EXPECT_EQ(g.game.trace().count("log", "text", "showAd called"), 0u);
  g.game.seconds(0.3);
  g.game.back();
  // One accepted back press writes this line twice when the host has the exit method;
  // flow_test.cpp expects a single line when it has not.
  EXPECT_EQ(g.game.trace().count("log", "text", "showAd called"), 2u);
  EXPECT_EQ(g.game.screen(), "Main_Screen");
}

TEST(TitleScreen, TouchEndLogsThePointInLayerCoordinates) {
  MenuGame g;
  g.game.seconds(1.1);
  // Ads are offline, so no banner squeezes the layer and the tapped screen point has the same
  // numbers as the layer point in the log.
  g.game.tap({300, 200});
  EXPECT_EQ(g.game.trace().count("log", "text", "Vec2(POSX*300,POSY*200)"), 1u);
}

}  // namespace
}  // namespace menus_test
