// The web player's side of the page: the game run through GameSession on a WebGL 1 context,
// Web Audio, the page's services, and the calls the page's script makes (start, a frame, input,
// back, visibility, resize, the GL context lost and back, an input script, the grown-up check).
// The page owns the frame loop (requestAnimationFrame) and input; every call ends by handing the
// trace's new events to the page and letting the store's and the screenshot's writes reach
// IndexedDB.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Image.h"
#include "engine/services/Services.h"
#include "game/core/Globals.h"
#include "platform/common/GameSession.h"
#include "platform/common/ParentalGate.h"
#include "platform/common/ScriptDriver.h"
#include "platform/web/JsBridge.h"
#include "platform/web/WebAssets.h"
#include "platform/web/WebAudio.h"
#include "platform/web/WebServices.h"

namespace zw::web {
namespace {

constexpr const char* kCanvas = "#zw-canvas";
constexpr int kGateLocked = static_cast<int>(ParentalGate::State::Locked);  // no check to ask
// A phone's ad banner is 50 device-independent pixels high, whatever the pixel ratio or the
// window the page started in; the game makes room for it on every frame.
constexpr float kBannerDp = 50;

// A script's input takes the page's own way in once it is design points (a dialog that is up
// takes it, as it takes a finger's), so the page plays it as the other players do.
class PageScriptTarget : public ScriptTarget {
 public:
  explicit PageScriptTarget(GameSession& session) : session_(session) {}
  void touchDown(Vec2 p) override { js::scriptFinger(0, p.x, p.y); }
  void touchMove(Vec2 p) override { js::scriptFinger(1, p.x, p.y); }
  void touchUp(Vec2 p) override { js::scriptFinger(2, p.x, p.y); }
  void backKey() override { js::scriptBack(); }
  void setAdsOnline(bool online) override { session_.ads().setOnline(online); }
  void setInBackground(bool away) override { js::scriptHidden(away); }
  void shot(const std::string&) override {}  // the page keeps no shots folder

 private:
  GameSession& session_;
};

struct Player {
  ~Player() {
    session.reset();  // before the services it installed
    if (context > 0) emscripten_webgl_destroy_context(context);
  }

  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
  PageMessageBox messages;
  PageReviewPrompt review;
  NewTabUrlOpener urls;
  PageAssets assets;
  HostActivity host = makePageHost(AppActivityClassName);
  std::unique_ptr<GameSession> session;
  // An input script the page plays: all of it parsed, queued into the driver a part at a time.
  std::unique_ptr<PageScriptTarget> scriptTarget;
  std::unique_ptr<ScriptDriver> script;
  std::vector<ScriptCommand> scriptCommands;
  size_t scriptQueued = 0;
  std::string scriptError;
  int viewport[2] = {0, 0};  // the canvas' pixels since the last re-fit (0: the frame's own)
  bool traceToPage = false;
  std::string screen;
  std::vector<uint8_t> capture;
  ParentalGate gate{0};
  std::string gateText;
  // Frames until the render textures are read back again: a browser takes the context without
  // warning, so what a finger drew (the spa's rubbed face) is kept soon after each stroke, and
  // after each restore (which uses up what was read).
  int saveIn = 0;

  void saveSoon() { saveIn = 2; }
  void saveWhenDue() {
    if (saveIn > 0 && --saveIn == 0 && session->renderer()) session->renderer()->saveRenderTextures();
  }

  // A text of the check for the page, which copies it before its next call.
  const char* keepGateText(std::string text) {
    gateText = std::move(text);
    return gateText.c_str();
  }

  // The trace is handed on and emptied, so a long visit does not grow it.
  void flushTrace() {
    Trace& trace = session->trace();
    bool persist = false;
    for (const TraceEvent& e : trace.events()) {
      if (traceToPage) js::traceLine(e.toJson());
      if (e.kind() == "store" || (e.kind() == "file" && e.getBool("ok"))) persist = true;
    }
    trace.clear();
    if (persist) js::persist();
    screen = session->screenName();
  }
};

Player* gPlayer = nullptr;

// A call from the page into the running game: nothing before it starts; the trace's new events
// go to the page after it.
template <typename F>
void onSession(F&& call) {
  if (!gPlayer || !gPlayer->session) return;
  call(*gPlayer->session);
  gPlayer->flushTrace();
}

void fitBanner(GameSession& session, float pixelsPerDp) {
  session.ads().setBannerHeightPixels(
      std::max(1, static_cast<int>(std::lround(kBannerDp * pixelsPerDp))));
}

bool createContext(Player& p) {
  EmscriptenWebGLContextAttributes a;
  emscripten_webgl_init_context_attributes(&a);
  GLContextAttrs want = GLView::glContextAttrs();
  a.alpha = false;  // the page behind the canvas is never part of the picture
  a.depth = want.depth > 0;
  a.stencil = want.stencil > 0;
  a.antialias = false;
  a.premultipliedAlpha = true;
  a.majorVersion = 1;
  a.minorVersion = 0;
  p.context = emscripten_webgl_create_context(kCanvas, &a);
  if (p.context <= 0) return false;
  return emscripten_webgl_make_context_current(p.context) == EMSCRIPTEN_RESULT_SUCCESS;
}

}  // namespace
}  // namespace zw::web

using zw::web::gPlayer;
using zw::web::onSession;

extern "C" {

/// Starts the game on the page's canvas: `width` x `height` pixels shown over `cssWidth` CSS
/// pixels, which are the page's device-independent pixels. That size is the frame the game
/// sees from then on. Returns 0 when it runs, 1 without WebGL, 2 when the game did not start;
/// after a failure nothing is left behind, and a later call starts afresh.
/// `writable` is a folder the page has made (and filled from IndexedDB).
EMSCRIPTEN_KEEPALIVE int zw_web_start(int width, int height, float cssWidth, const char* assets,
                                      const char* writable, unsigned seed, int traceToPage,
                                      int adsOnline) {
  using namespace zw;
  if (gPlayer) return 0;
  auto p = std::make_unique<web::Player>();
  p->traceToPage = traceToPage != 0;
  p->gate = ParentalGate(seed ^ 0x9e3779b9u);  // its own questions, not the game's random stream
  // The native start-up hook and the game's context request, before any context exists.
  launchGame();
  if (!web::createContext(*p)) {
    log("web: no WebGL 1 context on the canvas");
    return 1;
  }
  SessionConfig c;
  c.frame = {static_cast<float>(width), static_cast<float>(height)};
  c.assetsDir = assets;
  c.writableDir = writable;
  c.seed = seed;
  c.adsOnline = adsOnline != 0;
  c.adOverlay = true;
  c.pixelsPerDp = cssWidth > 0 ? width / cssWidth : 1;
  c.contextMayBeLost = true;  // browsers take a page's context in the background, or short of memory
  p->session = std::make_unique<GameSession>(c, std::make_unique<web::WebAudioBackend>(c.assetsDir));
  web::fitBanner(*p->session, c.pixelsPerDp);
  installServices({nullptr, &p->review, &p->host, &p->urls, &p->messages, &p->assets});
  bool ok = p->session->surfaceCreated();
  const int result = !ok ? 1 : p->session->start() ? 0 : 2;
  p->flushTrace();
  if (result != 0) {
    log(result == 1 ? "web: the GL renderer could not start" : "web: the game did not start");
    return result;
  }
  gPlayer = p.release();
  return 0;
}

/// A displayed frame, `elapsed` seconds of the page's clock after the last one: the game's
/// 1/60 s steps that time holds, then one drawing. Returns the steps run (the page's sound
/// clock follows them).
EMSCRIPTEN_KEEPALIVE int zw_web_frame(double elapsed) {
  int steps = 0;
  onSession([elapsed, &steps](zw::GameSession& s) { steps = s.advance(elapsed); });
  if (gPlayer) gPlayer->saveWhenDue();
  return steps;
}

/// The canvas' WebGL context was lost (nothing is drawn) / is back (a new renderer, every
/// picture and render texture made again). Returns 1 when the game draws again.
EMSCRIPTEN_KEEPALIVE void zw_web_context_lost() {
  onSession([](zw::GameSession& s) { s.surfaceLost(); });
}
EMSCRIPTEN_KEEPALIVE int zw_web_context_restored() {
  bool ok = false;
  onSession([&ok](zw::GameSession& s) {
    ok = s.surfaceCreated();
    const int* v = gPlayer->viewport;
    if (ok) s.renderer()->setFrameViewport(0, 0, v[0], v[1]);
  });
  if (ok) gPlayer->saveSoon();
  return ok ? 1 : 0;
}

/// The canvas was re-fitted (resize, rotation, another pixel ratio): now `width` x `height`
/// pixels over `cssWidth` CSS pixels, of the game's proportions. The frame the game sees keeps
/// its size and is drawn over the whole canvas, at the canvas' own resolution; the banner keeps
/// its height in CSS pixels, and the game's room for it follows.
EMSCRIPTEN_KEEPALIVE void zw_web_resize(int width, int height, float cssWidth) {
  if (!gPlayer || !gPlayer->session || !gPlayer->session->renderer() || width <= 0 || height <= 0 ||
      cssWidth <= 0)
    return;
  gPlayer->session->renderer()->setFrameViewport(0, 0, width, height);
  gPlayer->viewport[0] = width;
  gPlayer->viewport[1] = height;
  const float pixelsPerDp = gPlayer->session->director().frameSize().width / cssWidth;
  gPlayer->session->setPixelsPerDp(pixelsPerDp);
  zw::web::fitBanner(*gPlayer->session, pixelsPerDp);
}

/// A finger in design coordinates (y up): phase 0 down, 1 move, 2 up, 3 taken away (the browser
/// cancelled it, the page was hidden or a dialog came up: it acts on nothing).
EMSCRIPTEN_KEEPALIVE void zw_web_touch(int phase, int id, float x, float y) {
  if (gPlayer && phase >= 2) gPlayer->saveSoon();
  onSession([=](zw::GameSession& s) {
    if (phase == 0)
      s.touchDown({x, y}, id);
    else if (phase == 1)
      s.touchMove({x, y}, id);
    else if (phase == 2)
      s.touchUp({x, y}, id);
    else
      s.touchCancel({x, y}, id);
  });
}

EMSCRIPTEN_KEEPALIVE void zw_web_back() {
  onSession([](zw::GameSession& s) { s.backKey(); });
}

/// The page was hidden (1) or shown again (0).
EMSCRIPTEN_KEEPALIVE void zw_web_hidden(int hidden) {
  onSession([hidden](zw::GameSession& s) {
    if (hidden)
      s.background();
    else
      s.foreground();
  });
}

/// The simulated ad network fills ads (1) or has no connection (0).
EMSCRIPTEN_KEEPALIVE void zw_web_ads_online(int online) {
  onSession([online](zw::GameSession& s) { s.ads().setOnline(online != 0); });
}

/// The name of the screen on stage ("" before the first).
EMSCRIPTEN_KEEPALIVE const char* zw_web_screen() {
  return gPlayer ? gPlayer->screen.c_str() : "";
}

/// The frame just drawn as a PNG (call right after a frame, before the page yields); the bytes
/// stay valid until the next capture. Returns the size, 0 on failure; *data gets the bytes.
EMSCRIPTEN_KEEPALIVE int zw_web_capture(const uint8_t** data) {
  zw::GLRenderer* renderer = gPlayer && gPlayer->session ? gPlayer->session->renderer() : nullptr;
  if (!renderer) return 0;
  zw::Image img;
  if (!renderer->readPixels(img.width, img.height, img.rgba)) return 0;
  if (!zw::encodePng(img, gPlayer->capture, 6)) return 0;
  *data = gPlayer->capture.data();
  return static_cast<int>(gPlayer->capture.size());
}

// An input script, played by the page one displayed frame of 1/60 s at a time through the
// driver every player uses: load it whole, queue the commands before a line, then call before
// (true once the queue has played) and after around each frame.

/// Parses a script and sets it up to play; 0 when it parses, else 1 (zw_web_script_error says
/// which line is wrong and why).
EMSCRIPTEN_KEEPALIVE int zw_web_script_load(const char* text) {
  if (!gPlayer || !gPlayer->session) return 1;
  zw::web::Player& p = *gPlayer;
  zw::ScriptError error;
  std::vector<zw::ScriptCommand> commands;
  if (!zw::parseScript(text ? text : "", commands, error)) {
    p.scriptError = error.message;
    return 1;
  }
  p.scriptError.clear();
  p.scriptCommands = std::move(commands);
  p.scriptQueued = 0;
  if (!p.script) {
    p.scriptTarget = std::make_unique<zw::web::PageScriptTarget>(*p.session);
    p.script =
        std::make_unique<zw::ScriptDriver>(std::vector<zw::ScriptCommand>{}, *p.scriptTarget);
  }
  p.script->load({});
  return 0;
}
EMSCRIPTEN_KEEPALIVE const char* zw_web_script_error() {
  return gPlayer ? gPlayer->scriptError.c_str() : "";
}
/// Queues the loaded commands written before `line` (1-based) that are not queued yet; the
/// finger stays as the last part left it. Returns how many.
EMSCRIPTEN_KEEPALIVE int zw_web_script_queue(int line) {
  if (!gPlayer || !gPlayer->script) return 0;
  zw::web::Player& p = *gPlayer;
  std::vector<zw::ScriptCommand> part;
  while (p.scriptQueued < p.scriptCommands.size() && p.scriptCommands[p.scriptQueued].line < line)
    part.push_back(p.scriptCommands[p.scriptQueued++]);
  const int n = static_cast<int>(part.size());
  p.script->load(std::move(part));
  return n;
}
/// Runs what is due before the coming frame; 1 when what is queued has played.
EMSCRIPTEN_KEEPALIVE int zw_web_script_before() {
  if (!gPlayer || !gPlayer->script) return 1;
  bool done = true;
  onSession([&done](zw::GameSession&) {
    gPlayer->script->beforeFrame();
    done = gPlayer->script->done();
  });
  return done ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE void zw_web_script_after() {
  if (gPlayer && gPlayer->script) gPlayer->script->afterFrame(zw::GameSession::kStep);
}

// The grown-up check: the rule every player has, drawn by the page. `now` is the page's clock in
// seconds. States are ParentalGate::State's order: 0 asking, 1 wrong, 2 locked, 3 passed.
EMSCRIPTEN_KEEPALIVE int zw_web_gate_begin(double now) {
  return gPlayer ? static_cast<int>(gPlayer->gate.begin(now)) : zw::web::kGateLocked;
}
EMSCRIPTEN_KEEPALIVE void zw_web_gate_type(int digit) {
  if (gPlayer) gPlayer->gate.type(digit);
}
EMSCRIPTEN_KEEPALIVE void zw_web_gate_erase() {
  if (gPlayer) gPlayer->gate.erase();
}
EMSCRIPTEN_KEEPALIVE int zw_web_gate_submit(double now) {
  return gPlayer ? static_cast<int>(gPlayer->gate.submit(now)) : zw::web::kGateLocked;
}
EMSCRIPTEN_KEEPALIVE int zw_web_gate_state() {
  return gPlayer ? static_cast<int>(gPlayer->gate.state()) : zw::web::kGateLocked;
}
EMSCRIPTEN_KEEPALIVE const char* zw_web_gate_question() {
  return gPlayer ? gPlayer->keepGateText(gPlayer->gate.question().text()) : "";
}
EMSCRIPTEN_KEEPALIVE const char* zw_web_gate_typed() {
  return gPlayer ? gPlayer->gate.typed().c_str() : "";
}
EMSCRIPTEN_KEEPALIVE const char* zw_web_gate_note(double now) {
  return gPlayer ? gPlayer->keepGateText(gPlayer->gate.note(now)) : "";
}

}  // extern "C"
