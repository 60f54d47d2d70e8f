#include "platform/common/AdOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Trace.h"
#include "engine/render/Renderer.h"
#include "engine/services/FakeAdNetwork.h"

namespace zw {
namespace {
Quad rectQuad(const Rect& r, Color4B c) {
  // Premultiply: the renderer blends with one / one-minus-source-alpha.
  Color4B p{static_cast<uint8_t>(c.r * c.a / 255), static_cast<uint8_t>(c.g * c.a / 255),
            static_cast<uint8_t>(c.b * c.a / 255), c.a};
  return {{r.minX(), r.minY(), 0, 1, p},
          {r.maxX(), r.minY(), 1, 1, p},
          {r.minX(), r.maxY(), 0, 0, p},
          {r.maxX(), r.maxY(), 1, 0, p}};
}

Quad bar(Vec2 a, Vec2 b, float width, Color4B c) {
  Vec2 d = b - a;
  float len = d.length();
  Vec2 n = len > 0 ? Vec2{-d.y / len, d.x / len} * (width / 2) : Vec2{};
  Quad q = rectQuad({0, 0, 1, 1}, c);
  q.bl.x = a.x - n.x, q.bl.y = a.y - n.y;
  q.br.x = b.x - n.x, q.br.y = b.y - n.y;
  q.tl.x = a.x + n.x, q.tl.y = a.y + n.y;
  q.tr.x = b.x + n.x, q.tr.y = b.y + n.y;
  return q;
}
}  // namespace

AdOverlay::AdOverlay(FakeAdNetwork& ads) : ads_(ads) {
  white_ =
      std::make_shared<Texture2D>("<ad-white>", 1, 1, std::vector<uint8_t>{255, 255, 255, 255});
  ads_.setOnFullScreen([this](const std::string& placement) {
    if (!ads_.isOnline()) return;
    fullScreen_ = placement;
    shownFor_ = 0;
    traceRecord(TraceEvent("ad").str("call", "overlay").str("placement", placement));
  });
}

AdOverlay::~AdOverlay() {
  ads_.setOnFullScreen({});
}

void AdOverlay::update(double dt) {
  if (isBlocking()) shownFor_ += dt;
}

bool AdOverlay::touchEnded(Vec2 p) {
  if (!isBlocking()) return false;
  if (isCloseButtonShown() && closeButtonRect().containsPoint(p)) {
    traceRecord(TraceEvent("ad").str("call", "close").str("placement", fullScreen_));
    fullScreen_.clear();
  }
  return true;
}

void AdOverlay::draw(Renderer& r, Size frame, Size design) {
  int bannerPx = ads_.bannerHeight("");
  if (bannerPx > 0 && frame.height > 0) {
    float h = bannerPx * design.height / frame.height;
    r.drawQuad(white_, BlendFunc::premultiplied(),
               rectQuad({0, 0, design.width, h}, {40, 44, 80, 255}));
    r.drawQuad(white_, BlendFunc::premultiplied(),
               rectQuad({8, 6, design.width - 16, h - 12}, {250, 214, 90, 255}));
    r.drawQuad(white_, BlendFunc::premultiplied(),
               rectQuad({20, h * 0.3f, 60, h * 0.4f}, {40, 44, 80, 255}));
  }
  if (!isBlocking()) return;
  bool rewarded = fullScreen_ == "rewarded";
  r.drawQuad(white_, BlendFunc::premultiplied(),
             rectQuad({0, 0, design.width, design.height}, {20, 20, 40, 235}));
  Color4B panel = rewarded ? Color4B{120, 200, 160, 255} : Color4B{130, 160, 230, 255};
  r.drawQuad(white_, BlendFunc::premultiplied(), rectQuad({84, 262, 600, 500}, panel));
  // The countdown empties a bar; the close button appears when it is empty.
  float left = static_cast<float>(std::clamp(1.0 - shownFor_ / kCloseAfter, 0.0, 1.0));
  r.drawQuad(white_, BlendFunc::premultiplied(), rectQuad({134, 300, 500, 30}, {60, 60, 90, 255}));
  r.drawQuad(white_, BlendFunc::premultiplied(),
             rectQuad({134, 300, 500 * left, 30}, {255, 255, 255, 255}));
  if (isCloseButtonShown()) {
    Rect c = closeButtonRect();
    r.drawQuad(white_, BlendFunc::premultiplied(), rectQuad(c, {255, 255, 255, 255}));
    Vec2 a{c.minX() + 25, c.minY() + 25}, b{c.maxX() - 25, c.maxY() - 25};
    r.drawQuad(white_, BlendFunc::premultiplied(), bar(a, b, 12, {30, 30, 30, 255}));
    r.drawQuad(white_, BlendFunc::premultiplied(),
               bar({a.x, b.y}, {b.x, a.y}, 12, {30, 30, 30, 255}));
  }
}

}  // namespace zw
