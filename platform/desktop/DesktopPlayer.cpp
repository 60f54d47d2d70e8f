#include "platform/desktop/DesktopPlayer.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <random>

#include "engine/base/Log.h"
#include "engine/render/GLRenderer.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Services.h"
#include "game/core/Globals.h"
#include "platform/common/GameSession.h"
#include "platform/common/PlayerSetup.h"
#include "platform/common/ScriptDriver.h"
#include "platform/common/ViewMapping.h"
#include "platform/desktop/DesktopServices.h"
#include "platform/desktop/PendingQueue.h"
#include "platform/desktop/SdlGLView.h"
#include "platform/desktop/SdlMixerAudio.h"
#include "platform/desktop/UserFolders.h"
#include "platform/desktop/WindowDialogs.h"
#include "platform/desktop/WindowSetup.h"

namespace zw::desktop {
namespace {

// The player's built-in automatic run: play from the title, then the back key brings it back.
const char* kAutotestScript =
    R"(# Title screen: input comes on after 1.0 s; play before the banner squeezes the screen, so
# the tap hits whatever the window's size.
wait 1.4
shot autotest-title.png
wait 0.1
# A point between the window's pixels reaches the game as written (the title logs it).
tap 384.6 160.6
tap 550 472
# The jump (1.0 s), the fade (1.0 s) and the back key's 2.0 s arming on the new screen.
wait 3.6
shot autotest-characters.png
back
wait 2.6
shot autotest-title-again.png
# Minimised and restored: the frame loop stops and starts again.
background
wait 0.5
foreground
wait 0.2
# The back key on the title asks the host whether to leave; the back key again answers no.
back
wait 0.5
shot autotest-exit-prompt.png
wait 0.1
back
wait 0.3
)";

struct SdlRuntime {
  bool ok = false;
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  ~SdlRuntime() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    if (ok) SDL_Quit();
  }
};

// A window larger than the display would open partly off it, with the game's bottom out of
// reach. The frame asked for, fitted to the usable part of display `display` with the window
// manager's `border` (title bar and edges) around it; false when that part is not known.
bool fitToDisplay(const PlayerOptions& o, int display, Size border, Size& fitted, SDL_Rect& usable,
                  std::string& note) {
  note.clear();
  fitted = o.frameOr();
  if (SDL_GetDisplayUsableBounds(display, &usable) != 0) return false;
  fitted =
      fitFrameToDisplay({fitted, o.frame.has_value()},
                        {static_cast<float>(usable.w), static_cast<float>(usable.h)}, border, note);
  return true;
}

// The border comes with the window manager's first answer, after the window is up; it is
// waited for (briefly) only where it can matter, and the window shrinks again if, with it, the
// whole does not fit.
void refitWithBorder(const PlayerOptions& o, SDL_Window* window, const SDL_Rect& usable,
                     std::string& note) {
  constexpr int kRoomForAnyBorder = 96;
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  if (w + kRoomForAnyBorder <= usable.w && h + kRoomForAnyBorder <= usable.h) return;
  int top = 0, left = 0, bottom = 0, right = 0;
  for (Uint64 until = SDL_GetTicks64() + 250; SDL_GetTicks64() < until; SDL_Delay(10)) {
    SDL_PumpEvents();
    if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) == 0 &&
        top + left + bottom + right > 0)
      break;
  }
  if (top + left + bottom + right == 0) return;  // no window manager frame, or none said
  Size fitted;
  SDL_Rect room{};
  const Size border{static_cast<float>(left + right), static_cast<float>(top + bottom)};
  if (!fitToDisplay(o, std::max(0, SDL_GetWindowDisplayIndex(window)), border, fitted, room, note))
    return;
  const int fw = static_cast<int>(fitted.width), fh = static_cast<int>(fitted.height);
  if (fw == w && fh == h) return;
  SDL_SetWindowSize(window, fw, fh);
  // A window's position is its drawing area's; the title bar and the left edge come before it.
  SDL_SetWindowPosition(window, room.x + left + std::max(0, (room.w - left - right - fw) / 2),
                        room.y + top + std::max(0, (room.h - top - bottom - fh) / 2));
}

bool openWindow(const PlayerOptions& o, const std::string& assetsDir, SdlRuntime& sdl) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr,
                 "zorbelwick: cannot open a window (%s). Without a display, run "
                 "`zorbelwick --headless`.\n",
                 SDL_GetError());
    return false;
  }
  sdl.ok = true;
  // With no display SDL falls back to drawing off screen: a window nobody can see or touch.
  const char* driver = SDL_GetCurrentVideoDriver();
  std::string name = driver ? driver : "";
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if ((name == "offscreen" || name == "dummy") && !(asked && name == asked)) {
    std::fprintf(stderr,
                 "zorbelwick: no display to open a window on. Without a display, run "
                 "`zorbelwick --headless`.\n");
    return false;
  }
  // The game asks for its context bits before any view exists, as the engine would.
  GLContextAttrs a = launchGame();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, a.red);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, a.green);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, a.blue);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, a.alpha);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, a.depth);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, a.stencil);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

  Size frame;
  SDL_Rect usable{};
  std::string note;
  const bool known = fitToDisplay(o, 0, {}, frame, usable, note);
  sdl.window =
      SDL_CreateWindow("Zorbelwick", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       static_cast<int>(frame.width), static_cast<int>(frame.height),
                       SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!sdl.window) {
    std::fprintf(stderr, "zorbelwick: cannot open a window (%s)\n", SDL_GetError());
    return false;
  }
  if (known) refitWithBorder(o, sdl.window, usable, note);
  if (!note.empty()) std::fprintf(stderr, "zorbelwick: note: %s\n", note.c_str());
  SDL_SetWindowMinimumSize(sdl.window, static_cast<int>(kMinWindowFrame.width),
                           static_cast<int>(kMinWindowFrame.height));
  std::string icon = windowIconFile(assetsDir);
  if (icon.empty())
    zw::log("desktop: the asset pack has no app icon; the window has none");
  else
    setWindowIcon(sdl.window, icon);
  sdl.context = SDL_GL_CreateContext(sdl.window);
  if (!sdl.context) {
    std::fprintf(stderr, "zorbelwick: no OpenGL ES 2.0 context (%s)\n", SDL_GetError());
    return false;
  }
  if (SDL_GL_SetSwapInterval(1) != 0) zw::log("desktop: no vsync; pacing frames by the clock");
  return true;
}

std::unique_ptr<AudioBackend> makeAudio(const PlayerOptions& o, SdlMixerAudio*& mixer) {
  mixer = nullptr;
  if (o.mute) return std::make_unique<SilentAudioBackend>();
  if (auto m = SdlMixerAudio::open()) {
    mixer = m.get();
    return m;
  }
  return std::make_unique<SilentAudioBackend>();  // open() has said why
}

bool isBackKey(SDL_Keycode k) {
  return k == SDLK_ESCAPE || k == SDLK_BACKSPACE || k == SDLK_AC_BACK;
}

/// 0..9 for a digit key of the main rows or the number pad, else -1.
int digitOf(SDL_Keycode k) {
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<int>(k - SDLK_0);
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return static_cast<int>(k - SDLK_KP_1) + 1;
  if (k == SDLK_KP_0) return 0;
  return -1;
}

// A script's input takes the path the mouse and the keyboard take once they are design points
// (a dialog that is up takes it, as it takes theirs), at the step the script says.
class Player : public ScriptTarget {
 public:
  Player(const PlayerOptions& o, PreparedRun& setup, SdlRuntime& sdl)
      : o_(o), setup_(setup), sdl_(sdl) {}
  int run();

  void touchDown(Vec2 design) override { pointerDown(design); }
  void touchMove(Vec2 design) override { pointerMove(design); }
  void touchUp(Vec2 design) override { pointerUp(design); }
  void backKey() override { backPressed(); }
  void setAdsOnline(bool online) override { session_->ads().setOnline(online); }
  void setInBackground(bool away) override {
    if (away)
      toBackground();
    else
      toForeground();
  }
  void shot(const std::string& name) override { view_->captureNextFrame(o_.shotsDir + "/" + name); }

 private:
  void handle(const SDL_Event& e);
  void handleWindow(const SDL_WindowEvent& w);
  void mouseDown(int x, int y);
  void pointerDown(Vec2 design);
  void pointerMove(Vec2 design);
  void pointerUp(Vec2 design);
  void backPressed();
  void keyDown(const SDL_KeyboardEvent& k);
  void keyUp(const SDL_KeyboardEvent& k);
  void endTouch();
  void dropTouchUnderDialog();
  void toBackground();
  void toForeground();
  void fitWindow();
  void toggleFullScreen();
  Size windowSize() const;
  Vec2 toDesign(int x, int y) const;

  enum class Finger { None, Game, Dialog };

  const PlayerOptions& o_;
  PreparedRun& setup_;
  SdlRuntime& sdl_;
  GameSession* session_ = nullptr;
  SdlGLView* view_ = nullptr;
  WindowDialogs* dialogs_ = nullptr;
  SdlMixerAudio* mixer_ = nullptr;
  bool running_ = true;
  Finger finger_ = Finger::None;
  Vec2 last_;
  bool backPressed_ = false;  // the back key went down while the game had the keys
  Rect box_;                  // where the frame shows, in window coordinates
  float pixelsPerUnit_ = 1;   // drawable pixels a design unit
};

Size Player::windowSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(sdl_.window, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 Player::toDesign(int x, int y) const {
  return viewToDesign({static_cast<float>(x), static_cast<float>(y)}, box_,
                      session_->director().winSize());
}

// The frame keeps its size and proportions whatever the window does; only where it is shown
// changes, and with it how many frame pixels a window pixel is (the ads' touch targets).
void Player::fitWindow() {
  Size frame = view_->frameSize();
  Size drawable = view_->drawableSize();
  Rect px = letterbox(drawable, frame);
  session_->renderer()->setFrameViewport(
      static_cast<int>(px.minX()), static_cast<int>(drawable.height - px.maxY()),
      static_cast<int>(px.size.width), static_cast<int>(px.size.height));
  box_ = letterbox(windowSize(), frame);
  session_->setPixelsPerDp(framePixelsPerDp(frame, box_));
  Size design = session_->director().winSize();
  pixelsPerUnit_ = design.height > 0 ? px.size.height / design.height : 1;
}

void Player::toggleFullScreen() {
  bool full = (SDL_GetWindowFlags(sdl_.window) & SDL_WINDOW_FULLSCREEN) != 0;
  if (SDL_SetWindowFullscreen(sdl_.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
    zw::log("desktop: cannot switch full screen (%s)", SDL_GetError());
  fitWindow();
}

void Player::endTouch() {
  if (finger_ == Finger::Game) session_->touchUp(last_);
  finger_ = Finger::None;
}

// A dialog that comes up takes the finger from the game: the touch acts on nothing, and what
// the mouse does until it is released goes nowhere.
void Player::dropTouchUnderDialog() {
  if (finger_ != Finger::Game || !dialogs_->isOpen()) return;
  session_->touchCancel(last_);
  finger_ = Finger::None;
}

void Player::toBackground() {
  if (session_->inBackground()) return;
  endTouch();
  session_->background();
  if (mixer_) {
    mixer_->pause();
    zw::log("desktop: sound paused in the background");
  }
}

void Player::toForeground() {
  if (!session_->inBackground()) return;
  session_->foreground();
  if (mixer_) {
    mixer_->resume();
    zw::log("desktop: sound resumed");
  }
}

void Player::handleWindow(const SDL_WindowEvent& w) {
  switch (w.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      fitWindow();
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      toBackground();
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      toForeground();
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // A finger cannot stay down on a window that lost the pointer.
      endTouch();
      break;
    default:
      break;
  }
}

void Player::mouseDown(int x, int y) {
  // The bars beside the frame are not part of the screen.
  if (box_.containsPoint({static_cast<float>(x), static_cast<float>(y)}))
    pointerDown(toDesign(x, y));
}

void Player::pointerDown(Vec2 d) {
  if (finger_ != Finger::None) return;
  if (dialogs_->isOpen()) {
    finger_ = Finger::Dialog;
    dialogs_->pointerDown(d);
    return;
  }
  finger_ = Finger::Game;
  last_ = d;
  session_->touchDown(d);
}

void Player::pointerMove(Vec2 d) {
  if (finger_ == Finger::Dialog) {
    dialogs_->pointerMove(d);
  } else if (finger_ == Finger::Game) {
    last_ = d;
    session_->touchMove(last_);
  }
}

void Player::pointerUp(Vec2 d) {
  Finger f = finger_;
  finger_ = Finger::None;
  if (f == Finger::Dialog) {
    dialogs_->pointerUp(d);
  } else if (f == Finger::Game) {
    last_ = d;
    session_->touchUp(last_);
  }
}

// A whole press of the back key: a dialog that is up takes it, else the game.
void Player::backPressed() {
  if (dialogs_->isOpen())
    dialogs_->backKey();
  else
    session_->backKey();
}

void Player::keyDown(const SDL_KeyboardEvent& k) {
  if (k.repeat) return;
  const SDL_Keycode sym = k.keysym.sym;
  if (sym == SDLK_F11) {
    toggleFullScreen();
    return;
  }
  if (!dialogs_->isOpen()) {
    if (isBackKey(sym)) backPressed_ = true;
    return;
  }
  // The dialog acts at once; the key's release then belongs to nobody.
  backPressed_ = false;
  if (int d = digitOf(sym); d >= 0)
    dialogs_->digitKey(d);
  else if (sym == SDLK_BACKSPACE)
    dialogs_->eraseKey();
  else if (isBackKey(sym))
    dialogs_->backKey();
  else if (sym == SDLK_RETURN || sym == SDLK_KP_ENTER)
    dialogs_->confirmKey();
}

void Player::keyUp(const SDL_KeyboardEvent& k) {
  // Only a press that began while the game had the keys, and no dialog came up since.
  if (!isBackKey(k.keysym.sym) || !backPressed_) return;
  backPressed_ = false;
  if (!dialogs_->isOpen()) session_->backKey();
}

void Player::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      running_ = false;
      break;
    case SDL_WINDOWEVENT:
      handleWindow(e.window);
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      toBackground();
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      toForeground();
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT) mouseDown(e.button.x, e.button.y);
      break;
    case SDL_MOUSEMOTION:
      pointerMove(toDesign(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT) pointerUp(toDesign(e.button.x, e.button.y));
      break;
    case SDL_KEYDOWN:
      keyDown(e.key);
      break;
    case SDL_KEYUP:
      keyUp(e.key);
      break;
    default:
      break;
  }
}

int Player::run() {
  std::unique_ptr<ScriptDriver> script;
  UserEnvironment env = UserEnvironment::fromProcess();

  // Declared before the session, so they outlive it: the session puts the defaults back when
  // it ends.
  WindowDialogs dialogs([] { return SDL_GetTicks64() / 1000.0; }, std::random_device{}());
  dialogs.setGateOn(o_.parentalGate);
  dialogs_ = &dialogs;
  PendingQueue pending;
  DialogMessageBox messages(dialogs, pending);
  DialogReviewPrompt review(dialogs, pending);
  SystemUrlOpener urls(dialogs, pending);
  DesktopHost host(
      {AppActivityClassName, [env] { return picturesFolder(env); }, [this] { running_ = false; }},
      dialogs, pending);

  auto view = std::make_unique<SdlGLView>(sdl_.window);
  view_ = view.get();
  SessionConfig c;
  c.frame = view->frameSize();
  c.assetsDir = setup_.assetsDir;
  c.writableDir = setup_.writableDir;
  c.seed = o_.seed ? *o_.seed : std::random_device{}();
  c.traceFile = o_.traceFile;
  c.adsOnline = o_.adsOnline;
  c.interstitialCap = o_.interstitialCap;
  c.adOverlay = true;
  c.keepTrace = false;
  GameSession session(c, makeAudio(o_, mixer_), std::move(view));
  session_ = &session;
  installServices({nullptr, &review, &host, &urls, &messages});

  if (!session.surfaceCreated()) {
    std::fprintf(stderr, "zorbelwick: the GL renderer could not start\n");
    return 1;
  }
  session.setPlayerDraw([this, &session](Renderer& r) {
    dialogs_->draw(r, session.director().winSize(), pixelsPerUnit_);
  });
  zw::log("desktop: writable folder %s", FileUtils::instance().writablePath().c_str());
  if (!session.start()) {
    std::fprintf(stderr, "zorbelwick: the game did not start\n");
    return 1;
  }
  fitWindow();  // the design canvas is known now

  if (setup_.scripted) script = std::make_unique<ScriptDriver>(std::move(setup_.script), *this);
  // A script plays step by step, as on every player; what the game's calls left for the window
  // (a dialog to open, the quit) happens after the step that asked for it.
  session.setStepHooks(
      [&script] {
        if (script && !script->done()) script->beforeFrame();
      },
      [this, &script, &pending] {
        pending.runAll();
        dropTouchUnderDialog();
        if (script && !script->done()) script->afterFrame(GameSession::kStep);
      });
  bool toldScriptEnd = false;

  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  double elapsed = GameSession::kStep;  // the first frame is one step
  uint64_t frames = 0;
  double workTotal = 0, workWorst = 0;  // seconds spent stepping and drawing
  while (running_) {
    if (script && script->done()) {
      // Automatic runs end when the script has played out (and its last shot is taken).
      if (o_.autotest && !view_->capturePending()) break;
      if (!toldScriptEnd && !o_.autotest) {
        toldScriptEnd = true;
        std::printf("zorbelwick: the script ended after %.2f s of play; the window stays open\n",
                    script->seconds());
        std::fflush(stdout);
      }
    }
    if (!script && session.inBackground()) SDL_WaitEventTimeout(nullptr, 250);
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    if (!running_) break;

    Uint64 start = SDL_GetPerformanceCounter();
    const bool shown = !session.inBackground();
    session.advance(elapsed);
    if (shown) {
      double work = (SDL_GetPerformanceCounter() - start) / freq;
      ++frames;
      workTotal += work;
      workWorst = std::max(workWorst, work);
    }

    // Without vsync (and in the background, where nothing is drawn), keep to the game's frame
    // interval instead of spinning.
    double interval = session.director().animationInterval();
    double spent = (SDL_GetPerformanceCounter() - start) / freq;
    if (spent < interval) SDL_Delay(static_cast<Uint32>((interval - spent) * 1000));

    Uint64 now = SDL_GetPerformanceCounter();
    elapsed = (now - last) / freq;
    last = now;
  }
  endTouch();
  if (frames > 0)
    zw::log("desktop: %llu frames, %.2f ms a frame on average to tick and draw, %.2f ms at worst",
            static_cast<unsigned long long>(frames), workTotal / frames * 1000, workWorst * 1000);
  session.setStepHooks({}, {});
  session.setPlayerDraw({});
  session_ = nullptr;
  return 0;
}

}  // namespace

int runDesktop(const PlayerOptions& options) {
  // Everything that can be wrong with the set-up is said before a window opens.
  PreparedRun setup;
  std::string error;
  RunDefaults defaults;
  defaults.writableDir = gameDataFolder(UserEnvironment::fromProcess());
  if (options.autotest) defaults = {defaults.writableDir, "autotest", kAutotestScript};
  if (!prepareRun(options, defaults, setup, error)) {
    std::fprintf(stderr, "zorbelwick: %s\n", error.c_str());
    return 2;
  }
  for (const std::string& note : setup.notes)
    std::fprintf(stderr, "zorbelwick: %s\n", note.c_str());
  SdlRuntime sdl;
  if (!openWindow(options, setup.assetsDir, sdl)) return 1;
  Player player(options, setup, sdl);
  return player.run();
}

}  // namespace zw::desktop
