/*
 * Brings the game up and hooks it to the platform's life cycle. One owned application object
 * carries the start-up sequence: view, device flags, plug-ins, design resolution, sound, stored
 * flag, frame rate and finally the title scene. The order matters, because screens read globals
 * such as the device flags and heightY, so these are filled in before the first scene is built.
 */
#include "game/app/GameApp.h"

#include <memory>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/services/Services.h"
#include "engine/services/UserDefault.h"
#include "game/core/ActivityScreen.h"
#include "game/core/Globals.h"
#include "game/menus/Main_Screen.h"
#include "game/menus/MenuNavigation.h"

namespace {
std::unique_ptr<GameApp> gApp;

struct DeviceClass {
  int w, h;
  bool iphon5, iphon, iphon6;
  const char* line;
};
// Sizes are listed in portrait. The flags are independent, so the 960 x 1704 row sets both
// isIphon5 and isIphon6.
constexpr DeviceClass kDevices[] = {
    {320, 568, true, false, false, "Hii Iphon 5..."},
    {640, 1136, true, false, false, "Hii Iphon 5s..."},
    {640, 960, false, true, false, "Hii Iphon 4..."},
    {960, 1704, true, false, true, "Hii Iphon 6..."},
};
}  // namespace

GameApp* zw_game_init() {
  zw::log("main: native start-up, creating the application");
  gApp = std::make_unique<GameApp>();
  return gApp.get();
}

void zw_game_shutdown() {
  gApp.reset();
}

void GameApp::initGLContextAttrs() {
  zw::GLView::setGLContextAttrs({8, 8, 8, 8, 24, 8});
}

bool GameApp::applicationDidFinishLaunching() {
  zw::Director* director = zw::Director::instance();
  if (!director->openGLView()) director->setOpenGLView(zw::GLView::create("Zorbelwick"));
  zw::GLView* view = director->openGLView();

  // Taken before the design resolution is set below, as the table holds device sizes and not the
  // 768 x 1024 canvas.
  zw::Size frame = director->winSize();
  for (const DeviceClass& d : kDevices) {
    // Either orientation counts: a 1136 x 640 window matches the 640 x 1136 row. With no match the
    // flags keep their earlier values.
    bool match =
        (frame.width == d.w && frame.height == d.h) || (frame.width == d.h && frame.height == d.w);
    if (!match) continue;
    if (d.iphon5) isIphon5 = true;
    if (d.iphon) isIphon = true;
    if (d.iphon6) isIphon6 = true;
    zw::log("%s", d.line);
    break;
  }

  const zw::Services& s = zw::services();
  if (s.review) s.review->init();
  if (s.ads) {
    s.ads->init();
    s.ads->cache("home");
    s.ads->cache("gameover");
  }

  heightY = view->frameSize().height;
  zw::log("heightY %f", heightY);

  view->setDesignResolutionSize(768, 1024, zw::ResolutionPolicy::ExactFit);

  zw::AudioEngine& audio = zw::AudioEngine::instance();
  audio.setVoices(ActivityScreen::praiseFiles());
  audio.playBackgroundMusic("QVTL_BG.mp3", true);
  audio.setBackgroundMusicVolume(0.5f);

  zw::UserDefault& store = zw::UserDefault::instance();
  // A missing key reads as false, so the write happens on the first start and later starts skip
  // it.
  if (!store.getBool("First", false)) store.setBool("First", true);

  director->setDisplayStats(false);
  director->setAnimationInterval(1.0 / 60);

  navigation() = menuNavigation();
  director->runWithScene(Main_Screen::createScene());
  return true;
}

void GameApp::applicationDidEnterBackground() {
  zw::Director::instance()->stopAnimation();
}

void GameApp::applicationWillEnterForeground() {
  zw::Director::instance()->startAnimation();
}
