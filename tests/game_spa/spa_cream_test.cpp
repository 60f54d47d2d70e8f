// Creaming, rinsing and drying, as a child plays them.
#include <cstdio>
#include <map>

#include "SpaFixture.h"
#include "engine/audio/SoundLength.h"
#include "game/core/ActivityScreen.h"
#include "game/core/Layout.h"

namespace spa_test {
namespace {

class SpaCreamTest : public SpaTest {
 protected:
  /// Lays the cream of a page (soap on 0, brush on 1) and, when `finish`, rubs it to the end;
  /// the finger is lifted and the tool back on the panel afterwards.
  void layCream(int page, bool finish) {
    pageTo(page);
    int tool = page == 0 ? 1 : 4;
    pickUp(page == 0 ? spa->soapIcon : spa->maskBrushIcon);
    frames(1);
    if (finish) {
      rubAllProbes(tool, spa->touchPoint, 12, 4);
      ASSERT_FALSE(spa->toolActive);
      ASSERT_EQ(spa->maskSprite->opacity(), 254);
    } else {
      ASSERT_EQ(spa->maskSprite->opacity(), 255);
    }
    up(spa->touchPoint);
    seconds(0.35);
  }

  /// Picks the page's shower up and holds it with its contact on the cream.
  void holdShowerOnCream(int page) {
    int tool = page == 0 ? 3 : 5;
    pickUp(page == 0 ? spa->showerIconA : spa->showerIconB);
    move(fingerFor(tool, spa->maskSprite->position()));
  }

  std::map<int, int> hiddenCounts() const {
    std::map<int, int> seen;
    for (auto* e : harness->trace().find("log")) {
      int n = 0;
      if (std::sscanf(e->getStr("text").c_str(), "Hidden CNT=%d", &n) == 1) ++seen[n];
    }
    return seen;
  }
};

TEST_F(SpaCreamTest, SoapCreamFinishesAtFiftyFourProbesWithoutAnyErasing) {
  enter();
  pickUp(spa->soapIcon);
  frames(1);
  // Moves of less than a point draw no stamp: the snapshot stays whole, the probes still count.
  rubAllProbes(1, spa->touchPoint, 0.9f, 8);

  EXPECT_FALSE(spa->toolActive);
  EXPECT_EQ(spa->rubbedProbeCount, 54);
  EXPECT_EQ(spa->maskSprite->opacity(), 254);
  EXPECT_EQ(spa->contactSprite->position(), layout::farPoint());
  EXPECT_EQ(logs("Appriciation...."), 1u);
  ASSERT_NE(lastBurst(), nullptr);
  EXPECT_EQ(lastBurst()->position(), spa->maskSprite->position());
  EXPECT_EQ(chimes(), 0u);
  frames(6);
  EXPECT_EQ(chimes(), 1u);

  // Every count logged once on the way up, and 54 once more when the cream is finished.
  std::map<int, int> seen = hiddenCounts();
  ASSERT_EQ(seen.size(), 54u);
  for (int n = 1; n <= 53; ++n) EXPECT_EQ(seen[n], 1) << n;
  EXPECT_EQ(seen[54], 2);

  // The release after the finish does nothing more; the soap glides home and leaves.
  up(last);
  EXPECT_TRUE(inputOn());
  seconds(0.35);
  EXPECT_EQ(spa->soapTool->position(), layout::farPoint());
  EXPECT_EQ(spa->soapIcon->opacity(), 255);
  // Picking the soap up over a finished cream lays nothing new.
  pickUp(spa->soapIcon);
  EXPECT_EQ(spa->maskSprite->opacity(), 254);
  EXPECT_TRUE(spa->characterLayer->isVisible());
}

TEST_F(SpaCreamTest, AProbeCountsOnceHoweverOftenItIsRubbed) {
  enter();
  pickUp(spa->soapIcon);
  Vec2 a = fingerFor(1, spa->probePositions[0]), b = fingerFor(1, spa->probePositions[4]);
  glide(spa->touchPoint, a, 5);
  glide(a, b, 5);
  int once = spa->rubbedProbeCount;
  ASSERT_GT(once, 0);
  for (int pass = 0; pass < 3; ++pass) {
    glide(b, a, 5);
    glide(a, b, 5);
  }
  EXPECT_EQ(spa->rubbedProbeCount, once);
  int rubbed = 0;
  for (int k = 0; k < 54; ++k) rubbed += spa->probeSprites[k]->opacity() == 150;
  EXPECT_EQ(rubbed, once);
}

TEST_F(SpaCreamTest, ReleasingEarlyKeepsTheHalfRubbedCream) {
  enter();
  pickUp(spa->soapIcon);
  Vec2 at = spa->touchPoint;
  for (int k = 0; k <= 12; ++k) {
    Vec2 next = fingerFor(1, spa->probePositions[k]);
    glide(at, next, 8);
    at = next;
  }
  up(at);
  int rubbed = spa->rubbedProbeCount;
  ASSERT_GT(rubbed, 0);
  ASSERT_LT(rubbed, 54);
  EXPECT_FALSE(inputOn());
  seconds(0.35);
  EXPECT_TRUE(inputOn());
  EXPECT_EQ(spa->soapTool->position(), layout::farPoint());
  EXPECT_EQ(spa->soapIcon->opacity(), 255);
  EXPECT_EQ(spa->maskSprite->opacity(), 255);
  EXPECT_EQ(spa->rubbedProbeCount, rubbed);

  // Picking it up again carries on with the same cream: no reset, no new snapshot.
  pickUp(spa->soapIcon);
  EXPECT_EQ(spa->rubbedProbeCount, rubbed);
  EXPECT_TRUE(spa->characterLayer->isVisible());
  rubAllProbes(1, spa->touchPoint, 12, 4);
  EXPECT_EQ(spa->maskSprite->opacity(), 254);
  EXPECT_EQ(logs("Appriciation...."), 1u);
}

TEST_F(SpaCreamTest, RinseFinishesAfterTheDocumentedFramesOfContact) {
  struct Case {
    int page;
    bool finished;  // a finished cream (254) or one only laid (255)
    int frames;
  };
  for (Case c :
       {Case{0, true, 123}, Case{0, false, 124}, Case{1, true, 123}, Case{1, false, 124}}) {
    SCOPED_TRACE(testing::Message() << "page " << c.page << " finished " << c.finished);
    TearDown();
    SetUp();
    enter();
    layCream(c.page, c.finished);
    holdShowerOnCream(c.page);
    size_t praised = logs("Appriciation....");

    frames(c.frames - 1);
    EXPECT_TRUE(spa->maskSprite->isVisible());
    EXPECT_LE(spa->maskSprite->opacity(), 10);
    EXPECT_EQ(spa->towelIconA->opacity(), 150);
    EXPECT_EQ(spa->towelIconB->opacity(), 150);
    frames(1);
    EXPECT_FALSE(spa->maskSprite->isVisible());
    EXPECT_EQ(spa->maskSprite->opacity(), 0);
    EXPECT_EQ(logs("Appriciation...."), praised + 1);
    const size_t chimed = chimes();
    // The burst is where the cream lay, before the reset moved the mask.
    EXPECT_EQ(lastBurst()->position(),
              c.page == 0 ? layout::point(389, 522) : layout::point(392, 532));
    EXPECT_FALSE(spa->isScheduled("Shawer_Check"));
    for (int k = 0; k < 10; ++k) EXPECT_TRUE(spa->dropSprites[k]->isVisible()) << k;

    // Page 0 washes the dirt film and dots off and enables its towel; page 1 the eye and nose
    // dirt, and the other towel.
    bool p0 = c.page == 0;
    EXPECT_EQ(spa->towelIconA->opacity(), p0 ? 255 : 150);
    EXPECT_EQ(spa->towelIconB->opacity(), p0 ? 150 : 255);
    EXPECT_EQ(spa->faceDirtMask->isVisible(), !p0);
    EXPECT_EQ(spa->faceDotDirt->isVisible(), !p0);
    EXPECT_EQ(spa->eyeDirtLeft->isVisible(), p0);
    EXPECT_EQ(spa->eyeDirtRight->isVisible(), p0);
    EXPECT_EQ(spa->noseDirtSprite->isVisible(), p0);

    // The burst's chime: 0.1 s after the praise, though an every-frame check asked for it.
    frames(5);
    EXPECT_EQ(chimes(), chimed);
    frames(1);
    EXPECT_EQ(chimes(), chimed + 1);

    // The shower stays in the hand, its water running, until it is let go.
    EXPECT_TRUE(spa->toolActive);
    EXPECT_EQ(audio->loopingEffects().size(), 1u);
    up(spa->touchPoint);
    EXPECT_TRUE(audio->loopingEffects().empty());
  }
}

TEST_F(SpaCreamTest, ShowerOverNoCreamDoesNothing) {
  enter();
  holdShowerOnCream(0);
  frames(200);
  EXPECT_TRUE(spa->faceDirtMask->isVisible());
  EXPECT_EQ(spa->towelIconA->opacity(), 150);
  EXPECT_EQ(logs("Appriciation...."), 0u);
}

TEST_F(SpaCreamTest, TenDropsDriedFinishTheDrying) {
  enter();
  layCream(0, false);
  holdShowerOnCream(0);
  frames(124);
  up(spa->touchPoint);
  seconds(0.35);
  size_t praised = logs("Appriciation....");

  pickUp(spa->towelIconA);
  ASSERT_TRUE(spa->toolActive);
  for (int guard = 0; guard < 40 && spa->toolActive; ++guard) {
    int k = 0;
    while (k < 10 && !spa->dropSprites[k]->isVisible()) ++k;
    ASSERT_LT(k, 10);
    move(fingerFor(2, spa->dropSprites[k]->position()));
    frames(1);
  }
  EXPECT_FALSE(spa->toolActive);
  EXPECT_EQ(spa->driedDropCount, 10);
  EXPECT_EQ(spa->rubbedProbeCount, 0);
  for (int k = 0; k < 54; ++k) EXPECT_EQ(spa->probeSprites[k]->opacity(), 255) << k;
  EXPECT_EQ(logs("Appriciation...."), praised + 1);
  size_t chimed = chimes();
  seconds(0.35);
  EXPECT_EQ(chimes(), chimed + 1);
  // Back on the panel and disabled until the next rinse.
  EXPECT_EQ(spa->towelIconA->opacity(), 150);
  EXPECT_EQ(spa->towelTool->opacity(), 0);
  up(spa->touchPoint);
  tap(spa->towelIconA->position());
  EXPECT_FALSE(spa->toolActive);
}

// The praise is heard over the music and the chime after it: both step back for the length of
// the voice, even with a trip to the background in the middle, and come back after it.
TEST_F(SpaCreamTest, TheMusicAndTheChimeStepBackForThePraiseAndComeBackAfter) {
  enter();
  const float full = audio->musicLevel();
  ASSERT_EQ(full, 0.5f);
  const float ducked = full * std::pow(10.0f, zw::VoiceDuck::kMusicDb / 20);
  pickUp(spa->soapIcon);
  frames(1);
  audio->clear();
  rubAllProbes(1, spa->touchPoint, 0.9f, 8);
  ASSERT_EQ(logs("Appriciation...."), 1u);
  const auto praises = ActivityScreen::praiseFiles();
  double voice = 0;
  for (const auto& c : audio->calls())
    if (c.op == "effect" && std::count(praises.begin(), praises.end(), c.file))
      voice = zw::soundFileSeconds(std::string(ZW_ASSET_DIR) + "/" + c.file);
  ASSERT_GT(voice, 0.3);

  const size_t chimed = chimes();
  frames(6);
  EXPECT_NEAR(audio->musicLevel(), ducked, 1e-4f);
  EXPECT_EQ(chimes(), chimed + 1) << "the chime sounds under the voice";
  EXPECT_NEAR(audio->effectsDuck(), std::pow(10.0f, zw::VoiceDuck::kEffectsDb / 20), 1e-4f);
  harness->session->background();
  frames(30);
  harness->session->foreground();
  frames(1);
  EXPECT_NEAR(audio->musicLevel(), ducked, 1e-4f) << "back from the background";
  seconds(voice - 7 / 60.0 + zw::VoiceDuck::kUpSeconds + 0.05);
  EXPECT_EQ(audio->musicLevel(), full);
  EXPECT_EQ(audio->effectsDuck(), 1.0f);
}

}  // namespace
}  // namespace spa_test
