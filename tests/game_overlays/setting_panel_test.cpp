/*
 * Drives the settings panel of a TestActivity by taps, direct calls and the back key, and checks
 * its buttons, positions, sounds and scene changes against elapsed time. A tap on the settings
 * button flips isOpen at once, while the spin, the slide and the switching of the buttons follow
 * over the next second, so the tests step frames and compare at known moments. Tests that tap
 * first let a second pass after enterActivity, because input is not on straight away. The globals
 * isSound and how_open are shared with the panel, and tests that vary them set them before the
 * activity is built.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "OverlayFixture.h"
#include "engine/audio/AudioEngine.h"
#include "engine/ui/Menu.h"

namespace overlay_test {
namespace {

// Checks on frames this close to a timed edge are skipped: which side of it a frame falls on is
// a matter of rounding, not of behaviour.
bool nearEdge(double t, double edge) {
  // The margin is 0.025 s, one and a half frames: around 0.7 s it skips frames 41 to 43, around
  // 1.0 s frames 59 to 61.
  return std::fabs(t - edge) < 1.5 / 60;
}

void expectAt(zw::Node* n, zw::Vec2 p, const char* what) {
  EXPECT_NEAR(n->position().x, p.x, 0.01) << what;
  EXPECT_NEAR(n->position().y, p.y, 0.01) << what;
}

class SettingPanelTest : public OverlayTest {
 protected:
  // The settings button is switched separately from the other three, which are expected to change
  // together. The time only labels failures.
  void expectButtons(bool settingsOn, bool othersOn, double t) {
    setting_panel* p = panel();
    EXPECT_EQ(p->settingMenu->isEnabled(), settingsOn) << "settings button at " << t << " s";
    EXPECT_EQ(p->shareMenu->isEnabled(), othersOn) << "share button at " << t << " s";
    EXPECT_EQ(p->levelMenu->isEnabled(), othersOn) << "level button at " << t << " s";
    EXPECT_EQ(p->soundMenu->isEnabled(), othersOn) << "sound button at " << t << " s";
  }
  // Uses the column's places, as does expectSpread; the row layout is compared directly in
  // PanelLayout.
  void expectStacked(const char* when) {
    expectAt(panel()->shareMenu, kColumn.settings, when);
    expectAt(panel()->levelMenu, kColumn.settings, when);
    expectAt(panel()->soundMenu, kColumn.settings, when);
  }
  void expectSpread(const char* when) {
    expectAt(panel()->shareMenu, kColumn.share, when);
    expectAt(panel()->levelMenu, kColumn.level, when);
    expectAt(panel()->soundMenu, kColumn.sound, when);
  }
  // The spin runs on the item, not on its menu, so the menu's slide does not count here.
  bool spinning() { return panel()->settingItem->runningActionCount() > 0; }
};

TEST_F(SettingPanelTest, StateTableHoldsOnEveryFrameOfAnOpenAndAClose) {
  enterActivity();
  game.seconds(1.0);
  // Closed, just built: everything on, the three stacked under the settings button.
  EXPECT_FALSE(panel()->isOpen);
  expectButtons(true, true, 0);
  expectStacked("just built");

  game.tap(kColumn.settings);
  for (int f = 1; f <= 80; ++f) {
    game.frames(1);
    double t = f / 60.0;
    EXPECT_TRUE(panel()->isOpen);
    // All four buttons go off with the tap and return together after 1 s.
    if (!nearEdge(t, 1.0)) expectButtons(t > 1.0, t > 1.0, t);
    if (!nearEdge(t, 0.7)) {
      EXPECT_EQ(spinning(), t < 0.7) << t;
    }
    // The slide lies between 0.2 s and 0.7 s. Positions are compared up to frame 10 (0.167 s) and
    // again from frame 44 (0.733 s), never on the way.
    if (t < 0.2 - 1.5 / 60) expectStacked("opening, before the slide");
    if (t > 0.7 + 1.5 / 60) expectSpread("open");
  }
  EXPECT_NEAR(panel()->settingItem->rotation(), -360, 0.01);

  game.tap(kColumn.settings);
  // 150 frames are 2.5 s, long enough to show that the three stay off well after the settings
  // button returns at 1 s.
  for (int f = 1; f <= 150; ++f) {
    game.frames(1);
    double t = f / 60.0;
    EXPECT_FALSE(panel()->isOpen);
    // The three others stay off for as long as the panel is closed.
    if (!nearEdge(t, 1.0)) expectButtons(t > 1.0, false, t);
    if (!nearEdge(t, 0.7)) {
      EXPECT_EQ(spinning(), t < 0.7) << t;
    }
    if (t < 0.2 - 1.5 / 60) expectSpread("closing, before the slide");
    if (t > 0.7 + 1.5 / 60) expectStacked("closed");
  }
  EXPECT_NEAR(panel()->settingItem->rotation(), 0, 0.01);
  EXPECT_EQ(taps(), 2u);
}

class SecondSettingsTap : public SettingPanelTest, public ::testing::WithParamInterface<double> {};

TEST_P(SecondSettingsTap, WithinOneSecondOfTheFirstDoesNothing) {
  enterActivity();
  game.seconds(1.0);
  game.tap(kColumn.settings);
  game.seconds(GetParam());
  game.tap(kColumn.settings);
  // Even with no delay between the taps this passes the 1 s mark, so a close begun by the second
  // tap would show in the checks below.
  game.seconds(1.2);
  EXPECT_TRUE(panel()->isOpen);
  EXPECT_EQ(taps(), 1u);
  expectSpread("after the ignored tap");
}

// While spinning (the first 0.7 s) and after the spin, while the button is still switched off.
INSTANTIATE_TEST_SUITE_P(Delays, SecondSettingsTap, ::testing::Values(0.0, 0.3, 0.75, 0.9));

TEST_F(SettingPanelTest, ButtonsCannotBeTappedWhileClosedAfterAClose) {
  enterActivity();
  game.seconds(1.0);
  openByTap();
  game.tap(kColumn.settings);
  game.seconds(1.5);
  // Taken after the opening and closing taps, so only a sound from the tap below can change it.
  size_t before = taps();
  // The stacked buttons lie under the settings button: with it out of the way, a tap there
  // reaches their menus, which must not act.
  panel()->settingMenu->setEnabled(false);
  game.tap(kColumn.settings);
  game.seconds(0.5);
  EXPECT_EQ(taps(), before);
  EXPECT_EQ(game.screen(), "TestActivity");
  EXPECT_EQ(isSound, 1);
}

TEST_F(SettingPanelTest, ACloseDuringTheEndOfActivityOpeningKeepsTheThreeButtonsOff) {
  enterActivity();
  game.seconds(1.0);
  panel()->OpenSetting_Pannal();
  // The settings button stays on through this opening; once its spin is over it can close.
  game.seconds(0.8);
  EXPECT_TRUE(panel()->settingMenu->isEnabled());
  game.tap(kColumn.settings);
  EXPECT_FALSE(panel()->isOpen);
  // The close comes 0.8 s into an opening that would switch the three on between 1.5 s and 1.9 s.
  // These 120 frames run to 2.8 s after the call, past that moment, so a leftover switch-on would
  // be caught.
  for (int f = 1; f <= 120; ++f) {
    game.frames(1);
    EXPECT_FALSE(panel()->shareMenu->isEnabled()) << f;
    EXPECT_FALSE(panel()->levelMenu->isEnabled()) << f;
    EXPECT_FALSE(panel()->soundMenu->isEnabled()) << f;
  }
}

TEST_F(SettingPanelTest, OpenSettingPannalOpensAClosedPanelSlowerAndPulsesTheLevelButton) {
  enterActivity();
  game.seconds(1.0);
  panel()->OpenSetting_Pannal();
  EXPECT_TRUE(panel()->isOpen);
  // Slower than a tap: at 1.5 s the buttons are in place but the three are still off, where a
  // tapped opening has them on after 1 s.
  game.seconds(1.5);
  expectSpread("slid out");
  expectButtons(true, false, 1.5);
  game.seconds(0.4);
  expectButtons(true, true, 1.9);
  // The pulse: 0.9 of the factors after each odd second, back at each even one, for ever.
  float lows[3], highs[3];
  // The samples fall at 2.9 s, 3.9 s, 4.9 s and so on after the call, just short of each turn of
  // the pulse, hence the loose bounds.
  for (int i = 0; i < 3; ++i) {
    game.seconds(1.0);
    lows[i] = panel()->levelItem->scaleX();
    game.seconds(1.0);
    highs[i] = panel()->levelItem->scaleX();
  }
  for (int i = 0; i < 3; ++i) {
    EXPECT_LT(lows[i], 0.93f);
    EXPECT_GT(highs[i], 0.97f);
  }
  EXPECT_EQ(panel()->levelItem->runningActionCount(), 1);
}

TEST_F(SettingPanelTest, OpenSettingPannalOnAnOpenPanelOnlyStartsThePulse) {
  enterActivity();
  game.seconds(1.0);
  openByTap();
  float rotation = panel()->settingItem->rotation();
  panel()->OpenSetting_Pannal();
  // Read before any frame runs, so a spin or slide started by the call would still be counted.
  EXPECT_EQ(panel()->settingItem->runningActionCount(), 0);
  EXPECT_EQ(panel()->shareMenu->runningActionCount(), 0);
  EXPECT_EQ(panel()->levelMenu->runningActionCount(), 0);
  EXPECT_EQ(panel()->soundMenu->runningActionCount(), 0);
  EXPECT_EQ(panel()->levelItem->runningActionCount(), 1);
  expectButtons(true, true, 0);
  game.seconds(1.0);
  EXPECT_FLOAT_EQ(panel()->settingItem->rotation(), rotation);
  expectSpread("still open");
  expectButtons(true, true, 1.0);
  EXPECT_NEAR(panel()->levelItem->scaleX(), 0.9f, 0.01f);
}

TEST_F(SettingPanelTest, ADoubleTapOnTheLevelButtonLeavesOnceWithoutATransition) {
  enterActivity();
  game.seconds(1.0);
  openByTap();
  size_t scenesBefore = game.trace().count("scene");
  double tapTime = game.trace().time();
  game.tap(kColumn.level);
  // One frame later the first tap's 0.2 s pulse is still running, so the second tap lands before
  // the scene changes.
  game.frames(1);
  game.tap(kColumn.level);
  int frames = 0;
  // The limit of 60 frames ends the wait if the screen never changes.
  while (game.screen() != "Level_Screen" && frames < 60) {
    game.frames(1);
    ++frames;
  }
  ASSERT_EQ(game.screen(), "Level_Screen");
  EXPECT_FALSE(game.director().isInTransition());
  EXPECT_EQ(game.screenAs<TestActivity>(), nullptr);
  // Gives a second scene change, had the other tap caused one, time to appear in the trace.
  game.seconds(1.0);
  auto scenes = game.trace().find("scene");
  ASSERT_EQ(scenes.size(), scenesBefore + 1);
  EXPECT_EQ(scenes.back()->getStr("screen"), "Level_Screen");
  // The tap pulse (0.2 s) runs before the scene changes.
  EXPECT_NEAR(scenes.back()->time() - tapTime, 0.2, 2.5 / 60);
  EXPECT_EQ(taps(), 2u);  // the settings tap and one level tap
}

TEST_F(SettingPanelTest, SoundButtonSwitchesOffAndOnAgain) {
  enterActivity();
  game.seconds(1.0);
  openByTap();
  zw::AudioEngine& audio = zw::AudioEngine::instance();

  struct Step {
    const char* picture;
    float effects, music;
    int isSound;
  };
  // After a tap the normal pictures are the Speaker ones, not those the panel shows on entry (see
  // EnteringWithSound); the pressed picture stays the same in both states.
  const Step steps[] = {{"Speaker_OFF.png", 0.0f, 0.0f, 0}, {"Speaker_On.png", 1.0f, 0.5f, 1}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.picture);
    // Marks where this tap's events begin, so the order check below ignores earlier sounds.
    size_t events = game.trace().events().size();
    game.tap(kColumn.sound);
    EXPECT_EQ(panel()->soundItem->normalImage(), s.picture);
    EXPECT_EQ(panel()->soundItem->pressedImage(), "Btn_sound_on.png");
    EXPECT_FLOAT_EQ(audio.effectsVolume(), s.effects);
    EXPECT_FLOAT_EQ(audio.backgroundMusicVolume(), s.music);
    EXPECT_EQ(isSound, s.isSound);
    // The tap is played before the volumes change, so it is heard even when switching off.
    const auto& all = game.trace().events();
    std::vector<std::string> kinds;
    for (size_t i = events; i < all.size(); ++i)
      if (all[i].kind() == "effect" || all[i].kind() == "volume") kinds.push_back(all[i].kind());
    ASSERT_FALSE(kinds.empty());
    EXPECT_EQ(kinds.front(), "effect");
    game.seconds(0.3);
  }
  // The music never stopped: it plays on at the volume the switch gives it.
  EXPECT_EQ(game.trace().count("music_stop"), 0u);
}

struct EntrySound {
  int isSound;
  const char* picture;
  float effects, music;
};

class EnteringWithSound : public SettingPanelTest,
                          public ::testing::WithParamInterface<EntrySound> {};

TEST_P(EnteringWithSound, ShowsTheSwitchAndSetsTheVolumesAtOnce) {
  const EntrySound& e = GetParam();
  // 0.3 matches neither expected state, so the volumes can only pass if entering sets them.
  zw::AudioEngine::instance().setEffectsVolume(0.3f);
  zw::AudioEngine::instance().setBackgroundMusicVolume(0.3f);
  isSound = e.isSound;
  enterActivity();
  EXPECT_EQ(panel()->soundItem->normalImage(), e.picture);
  EXPECT_FLOAT_EQ(zw::AudioEngine::instance().effectsVolume(), e.effects);
  EXPECT_FLOAT_EQ(zw::AudioEngine::instance().backgroundMusicVolume(), e.music);
}

INSTANTIATE_TEST_SUITE_P(States, EnteringWithSound,
                         ::testing::Values(EntrySound{0, "Btn_sound_off.png", 0.0f, 0.0f},
                                           EntrySound{1, "Btn_sound_on.png", 1.0f, 0.5f}),
                         [](const auto& info) {
                           return info.param.isSound ? std::string("SoundOn") : "SoundOff";
                         });

struct LayoutCase {
  int how_open;
  PanelPlaces places;
};

class PanelLayout : public SettingPanelTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(PanelLayout, ButtonsWaitAtTheSettingsPlaceAndOpenToTheirOwn) {
  how_open = GetParam().how_open;
  const PanelPlaces& p = GetParam().places;
  enterActivity();
  // The local name hides the fixture's panel(), hence the this-> in the call.
  setting_panel* panel = this->panel();
  zw::ui::Menu* menus[4] = {panel->settingMenu, panel->shareMenu, panel->levelMenu,
                            panel->soundMenu};
  // The settings button is on top, so while the four are stacked a tap reaches it before the
  // others.
  const int z[4] = {100, 99, 98, 97};
  for (int i = 0; i < 4; ++i) {
    expectAt(menus[i], p.settings, "closed");
    EXPECT_EQ(menus[i]->localZOrder(), z[i]);
    EXPECT_EQ(menus[i]->parent(), panel);
  }
  zw::ui::MenuItemImage* items[4] = {panel->settingItem, panel->shareItem, panel->levelItem,
                                     panel->soundItem};
  for (zw::ui::MenuItemImage* item : items) {
    EXPECT_FLOAT_EQ(item->scaleX(), 1.0f);
    EXPECT_FLOAT_EQ(item->scaleY(), 1.0f);
  }
  game.seconds(1.0);
  openByTap(p);
  expectAt(panel->shareMenu, p.share, "open");
  expectAt(panel->levelMenu, p.level, "open");
  expectAt(panel->soundMenu, p.sound, "open");
  // Each open button answers a tap at its own place: sound switches off.
  game.tap(p.sound);
  EXPECT_EQ(isSound, 0);
}

INSTANTIATE_TEST_SUITE_P(Layouts, PanelLayout,
                         ::testing::Values(LayoutCase{0, kRow}, LayoutCase{1, kColumn}),
                         [](const auto& info) {
                           return info.param.how_open ? std::string("Column") : "Row";
                         });

class BackKey : public SettingPanelTest, public ::testing::WithParamInterface<double> {};

TEST_P(BackKey, LeavesForTheActivitySelectionOnlyFromTwoSeconds) {
  const double after = GetParam();
  const bool leaves = after > 2.0;
  enterActivity();
  game.seconds(after);
  game.back();
  if (!leaves) {
    // Waiting from 1.9 s to 2.4 s shows that an early press is dropped, not kept until the two
    // seconds are over.
    game.seconds(0.5);
    EXPECT_EQ(game.screen(), "TestActivity");
    EXPECT_TRUE(game.director().eventDispatcher().isEnabled());
    return;
  }
  // At once: all input off and the panel deaf to keys; the scene changes with the next frame.
  EXPECT_FALSE(game.director().eventDispatcher().isEnabled());
  // Has to be read before the next frame, which replaces the activity that holds the panel.
  EXPECT_FALSE(panel()->isKeyboardEnabled());
  game.frames(1);
  EXPECT_EQ(game.screen(), "Level_Screen");
  EXPECT_FALSE(game.director().isInTransition());
  EXPECT_FALSE(game.director().eventDispatcher().isEnabled());
}

// Both times stand 0.1 s, six frames, from the 2 s limit, so rounding cannot decide the outcome.
INSTANTIATE_TEST_SUITE_P(Times, BackKey, ::testing::Values(1.9, 2.1));

}  // namespace
}  // namespace overlay_test
