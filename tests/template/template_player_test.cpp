// The template player with a stand-in platform: an EGL context for its window, a clock that
// ticks a frame at a time, and events at set times. It plays the title into the character
// selection by touch, letterboxes the frame in a wider view, takes the back key, the app
// leaving and coming back and a GL context that is lost and replaced, and ends on Quit.
#include "platform/template/TemplatePlayer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "platform/common/ViewMapping.h"
#include "platform/headless/EglContext.h"
#include "support/TempDir.h"

namespace template_test {
namespace {

using Event = zw::TemplatePlatform::Event;
using Kind = Event::Kind;

Event of(Kind kind) {
  Event e;
  e.kind = kind;
  return e;
}

class StandInPlatform : public zw::TemplatePlatform {
 public:
  struct Timed {
    double at;
    std::function<void(StandInPlatform&)> run;
  };
  std::vector<Timed> timeline;
  zw::Size view{576, 768};
  double hz = 60;
  int presented = 0, presentedWhileHidden = 0;
  bool hidden = false;
  size_t coloursAfterNewContext = 0;
  std::unique_ptr<zw::EglContext> context;

  bool openView(const zw::GLContextAttrs& attrs, zw::Size& out) override {
    context = zw::EglContext::create(view, attrs);
    out = view;
    return context != nullptr;
  }
  uint32_t framebuffer() override { return context ? context->framebuffer() : 0; }
  void present() override {
    ++presented;
    if (hidden) ++presentedWhileHidden;
    if (newContext_) {
      newContext_ = false;
      zw::Image img;
      if (context->readFrame(img))
        for (size_t i = 0; i < img.rgba.size(); i += 4 * 97)
          colours_.insert(img.rgba[i] << 16 | img.rgba[i + 1] << 8 | img.rgba[i + 2]);
      coloursAfterNewContext = colours_.size();
    }
  }
  double seconds() override { return ticks_++ / hz; }
  bool pollEvent(Event& out) override {
    const double now = ticks_ / hz;
    while (next_ < timeline.size() && timeline[next_].at <= now) timeline[next_++].run(*this);
    if (queue_.empty()) return false;
    out = queue_.front();
    queue_.erase(queue_.begin());
    return true;
  }

  void send(Event e) { queue_.push_back(e); }
  /// A finger at a design point, mapped to the view's pixels as the platform would report it.
  void finger(zw::GameSession::TouchPhase phase, zw::Vec2 design) {
    const zw::Rect box = zw::letterbox(view, {576, 768});
    Event e = of(Kind::Touch);
    e.phase = phase;
    e.point = zw::designToView(design, box, {768, 1024});
    send(e);
  }
  void replaceContext() {
    send(of(Kind::SurfaceLost));
    context.reset();
    context = zw::EglContext::create(view);
    newContext_ = true;
    send(of(Kind::SurfaceCreated));
  }

 private:
  long ticks_ = 0;
  size_t next_ = 0;
  std::vector<Event> queue_;
  bool newContext_ = false;
  std::set<uint32_t> colours_;
};

TEST(TemplatePlayer, PlaysByTouchThroughALetterboxABackKeyTheBackgroundAndANewContext) {
  zw::test::TempDir dir;
  StandInPlatform p;
  using Phase = zw::GameSession::TouchPhase;
  p.timeline = {
      // A wider window: bars beside the frame; the play button is tapped through them.
      {1.0,
       [](StandInPlatform& s) {
         s.view = {1000, 768};
         ASSERT_TRUE(s.context->resize(s.view));
         Event e = of(Kind::Resized);
         e.size = s.view;
         s.send(e);
       }},
      // The title logs where a finger that hits nothing ends: the point the game got.
      {1.5,
       [](StandInPlatform& s) {
         s.finger(Phase::Began, {100, 160});
       }},
      {1.52,
       [](StandInPlatform& s) {
         s.finger(Phase::Ended, {100, 160});
       }},
      {2.5,
       [](StandInPlatform& s) {
         s.finger(Phase::Began, {550, 472});
       }},
      {2.52,
       [](StandInPlatform& s) {
         s.finger(Phase::Ended, {550, 472});
       }},
      {7.0, [](StandInPlatform& s) { s.send(of(Kind::Back)); }},
      {9.0,
       [](StandInPlatform& s) {
         s.hidden = true;
         s.send(of(Kind::Hidden));
       }},
      {9.5,
       [](StandInPlatform& s) {
         s.hidden = false;
         s.send(of(Kind::Shown));
       }},
      {10.0, [](StandInPlatform& s) { s.replaceContext(); }},
      {10.5, [](StandInPlatform& s) { s.send(of(Kind::Quit)); }},
  };
  const zw::TemplateRun run{ZW_ASSET_DIR, dir.path + "/data", dir.path + "/trace.jsonl"};
  ASSERT_EQ(zw::runTemplatePlayer(p, run), 0);

  std::vector<std::string> seen;
  std::ifstream trace(run.traceFile);
  for (std::string line; std::getline(trace, line);)
    for (const char* what : {"Vec2(POSX*100,POSY*160)", "\"screen\":\"Main_Screen\"",
                             "\"screen\":\"Character_Selection\"", "\"state\":\"background\"",
                             "\"state\":\"foreground\""})
      if (line.find(what) != std::string::npos) seen.push_back(what);
  const std::vector<std::string> expected = {
      "\"screen\":\"Main_Screen\"",         "Vec2(POSX*100,POSY*160)",
      "\"screen\":\"Character_Selection\"", "\"screen\":\"Main_Screen\"",
      "\"state\":\"background\"",           "\"state\":\"foreground\""};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(p.presentedWhileHidden, 0);
  EXPECT_NEAR(p.presented, 60 * 10, 3) << "a frame shown for each of the clock's, away aside";
  EXPECT_GT(p.coloursAfterNewContext, 100u) << "the new context shows the title's pictures";
  p.context.reset();
}

}  // namespace
}  // namespace template_test
