#include "engine/render/passes/FillCuller.h"

#include <algorithm>
#include <cmath>

namespace zw {
namespace {

bool transparentIsNoOp(BlendFunc b) {
  return b.dst == blend::kOneMinusSrcAlpha || b.dst == blend::kOne;
}

/// Drawn over the target (straight or premultiplied): an opaque sample leaves alpha 255.
bool drawsOver(BlendFunc b) {
  return (b.src == blend::kOne || b.src == blend::kSrcAlpha) && b.dst == blend::kOneMinusSrcAlpha;
}

/// Where a quad samples its picture: the texel x at s = 0 and 1, the texel y at t = 0 and 1.
struct TexelMap {
  float ua = 0, ub = 0, va = 0, vb = 0;
  TexelMap(const Quad& q, const Texture2D& tex)
      : ua(q.bl.u * static_cast<float>(tex.pixelsWide())),
        ub(q.br.u * static_cast<float>(tex.pixelsWide())),
        va(q.bl.v * static_cast<float>(tex.pixelsHigh())),
        vb(q.tl.v * static_cast<float>(tex.pixelsHigh())) {}
  bool valid() const { return ua != ub && va != vb; }
  /// The part of the quad (within s, t in [0, 1]) that samples inside r; false when none.
  bool part(const TexelRect& r, float& s0, float& t0, float& s1, float& t1) const {
    s0 = std::clamp((r.x0 - ua) / (ub - ua), 0.0f, 1.0f);
    s1 = std::clamp((r.x1 - ua) / (ub - ua), 0.0f, 1.0f);
    t0 = std::clamp((r.y0 - va) / (vb - va), 0.0f, 1.0f);
    t1 = std::clamp((r.y1 - va) / (vb - va), 0.0f, 1.0f);
    if (s0 > s1) std::swap(s0, s1);
    if (t0 > t1) std::swap(t0, t1);
    return s1 > s0 && t1 > t0;
  }
};

}  // namespace

void FillCuller::learn(const Texture2D& picture) {
  const std::vector<uint8_t>& px = picture.pixels();
  const int w = picture.pixelsWide(), h = picture.pixelsHigh();
  if (px.size() < static_cast<size_t>(w) * h * 4 || known_.contains(picture.serial())) return;
  known_[picture.serial()] = Coverage::of(px.data(), w, h);
}

void FillCuller::targetCleared(const Texture2D& colour, bool zero, bool opaque) {
  PaintedCells& cells = painted_[colour.serial()];
  cells.clear(colour.pixelsWide(), colour.pixelsHigh(), zero, opaque);
  known_[colour.serial()] = cells.coverage();
}

void FillCuller::targetDrawn(const Texture2D& colour, const DrawList& draws,
                             const TargetPixels& target) {
  // Followed from a clear on; a target this culler never saw cleared (restored into a new
  // context) stays unknown.
  const auto found = painted_.find(colour.serial());
  if (found == painted_.end() || draws.draws.empty()) return;
  PaintedCells& cells = found->second;
  // Worked out from the quads as given, in order, as plain painting would leave it. Its rows
  // are GL's, so its texels and the target's pixels are the same rectangles.
  for (const Draw& d : draws.draws) {
    const bool keepsOpaque = d.blend.dst == blend::kOne || d.blend == BlendFunc::premultiplied();
    const bool replaces = d.blend == BlendFunc::replace();
    const Quad* quads = draws.quadsOf(d);
    for (uint32_t i = 0; i < d.count; ++i) {
      const Quad& q = quads[i];
      const PixelRect r = touchedPixels(q, target, d.clip);
      if (r.empty()) continue;
      rects_.clear();
      if (replaces && colourless(&q, 1)) {
        // An eraser stamp: zero wherever it lands.
        solidPixels(q, d.texture, d.blend, target, d.clip, Solid::Hiding, rects_);
        cells.erase(r, rects_.empty() ? PixelRect{} : rects_[0]);
        continue;
      }
      paintedPixels(q, d.texture, d.blend, target, d.clip, rects_);
      for (const PixelRect& t : rects_) cells.paint(t, keepsOpaque);
      rects_.clear();
      solidPixels(q, d.texture, d.blend, target, d.clip, Solid::Opaque, rects_);
      if (!rects_.empty()) cells.fill(rects_);
    }
  }
  // Worked out once for all of them, not once a draw.
  known_[colour.serial()] = cells.coverage();
}

void FillCuller::forget(uint64_t serial) {
  known_.erase(serial);
  painted_.erase(serial);
}

const Coverage* FillCuller::coverage(const Texture2D* texture) const {
  if (!texture) return nullptr;
  const auto found = known_.find(texture->serial());
  return found == known_.end() ? nullptr : &found->second;
}

Quad FillCuller::pieceQuad(const Quad& q, const Piece& p) const {
  if (p.whole) return q;
  if (p.triangle >= 0) return fanTriangleQuad(q, triangles_[p.triangle]);
  return quadPart(q, p.s0, p.t0, p.s1, p.t1);
}

void FillCuller::pixelSpan(const QuadShape& shape, float s0, float t0, float s1, float t1,
                           float& x0, float& y0, float& x1, float& y1) {
  const float xa = shape.ox + (shape.sAlongX ? s0 : t0) * shape.dx;
  const float xb = shape.ox + (shape.sAlongX ? s1 : t1) * shape.dx;
  const float ya = shape.oy + (shape.sAlongX ? t0 : s0) * shape.dy;
  const float yb = shape.oy + (shape.sAlongX ? t1 : s1) * shape.dy;
  x0 = std::min(xa, xb);
  x1 = std::max(xa, xb);
  y0 = std::min(ya, yb);
  y1 = std::max(ya, yb);
}

PixelRect FillCuller::onBlockGrid(const PixelRect& r) {
  auto down = [](int v) {  // to the grid line at or below v
    return v >= 0 ? v / kBlock * kBlock : -((-v + kBlock - 1) / kBlock) * kBlock;
  };
  const PixelRect g{down(r.x0 + kBlock - 1), down(r.y0 + kBlock - 1), down(r.x1), down(r.y1)};
  return g.empty() ? PixelRect{} : g;
}

void FillCuller::solidPixels(const Quad& q, const Texture2D* texture, BlendFunc blend,
                             const TargetPixels& target, const PixelRect& clip, Solid what,
                             std::vector<PixelRect>& out) const {
  const QuadShape shape = shapeOf(q, target);
  if (!shape.aligned || clip.empty()) return;
  // A quad that replaces the target hides what was there; it, or one drawn over the target,
  // leaves alpha 255 where its picture is solid and its colour opaque.
  const bool replaces = blend == BlendFunc::replace();
  const bool over = drawsOver(blend);
  const bool hidesAll = replaces && what == Solid::Hiding;
  if (!hidesAll && (!(over || replaces) || q.bl.color.a != 255)) return;
  auto add = [&](float s0, float t0, float s1, float t1) {
    float x0, y0, x1, y1;
    pixelSpan(shape, s0, t0, s1, t1, x0, y0, x1, y1);
    // Whole pixels only, rounded inwards: those whose centres the quad surely covers.
    const PixelRect r =
        PixelRect{static_cast<int>(std::ceil(x0)), static_cast<int>(std::ceil(y0)),
                  static_cast<int>(std::floor(x1)), static_cast<int>(std::floor(y1))}
            .intersection(clip);
    if (!r.empty()) out.push_back(r);
  };
  if (hidesAll) {
    add(0, 0, 1, 1);
    return;
  }
  const Coverage* cov = coverage(texture);
  if (!cov) return;
  const TexelMap map(q, *texture);
  if (!map.valid()) return;
  float s0, t0, s1, t1;
  for (const TexelRect& r : cov->opaque)
    if (map.part(r, s0, t0, s1, t1)) add(s0, t0, s1, t1);
}

void FillCuller::paintedPixels(const Quad& q, const Texture2D* texture, BlendFunc blend,
                               const TargetPixels& target, const PixelRect& clip,
                               std::vector<PixelRect>& out) const {
  const QuadShape shape = shapeOf(q, target);
  const PixelRect box = touchedPixels(q, target, clip);
  if (box.empty()) return;
  const Coverage* cov = coverage(texture);
  if (!shape.aligned || !cov || !transparentIsNoOp(blend)) {
    out.push_back(box);
    return;
  }
  const TexelMap map(q, *texture);
  if (!map.valid()) {
    out.push_back(box);
    return;
  }
  float s0, t0, s1, t1, x0, y0, x1, y1;
  for (const TexelRect& r : cov->visible) {
    if (!map.part(r, s0, t0, s1, t1)) continue;
    pixelSpan(shape, s0, t0, s1, t1, x0, y0, x1, y1);
    const PixelRect p{std::max(box.x0, static_cast<int>(std::floor(x0))),
                      std::max(box.y0, static_cast<int>(std::floor(y0))),
                      std::min(box.x1, static_cast<int>(std::ceil(x1))),
                      std::min(box.y1, static_cast<int>(std::ceil(y1)))};
    if (!p.empty()) out.push_back(p);
  }
}

const DrawList& FillCuller::cull(const DrawList& in, const TargetPixels& target) {
  out_.clear();
  pieces_.clear();
  kept_.clear();
  triangles_.clear();
  occluders_.clear();
  shapes_.clear();
  shapeStart_.clear();
  target_ = target;

  for (uint32_t i = 0; i < in.draws.size(); ++i) {
    const Draw& d = in.draws[i];
    shapeStart_.push_back(shapes_.size());
    const Quad* quads = in.quadsOf(d);
    for (uint32_t j = 0; j < d.count; ++j) {
      const QuadShape s = shapeOf(quads[j], target);
      shapes_.push_back(s);
      const size_t first = pieces_.size();
      const bool cuttable = s.area >= kMinCutPixels && d.texture && transparentIsNoOp(d.blend);
      if (cuttable && s.aligned)
        split(in, d, i, j, s);
      else if (cuttable && s.rect)
        turned(in, d, i, j);
      else
        pieces_.push_back({i, j});
      if (s.aligned && s.area >= kMinCutPixels && d.texture && !d.texture->isOpaque())
        carveCore(in, d, i, j, first, s);
    }
  }

  // Top down: each piece loses what the opaque parts above it cover, then hides what is below.
  for (size_t k = pieces_.size(); k-- > 0;) {
    const Piece p = pieces_[k];
    const QuadShape& shape = shapes_[shapeStart_[p.draw] + p.quad];
    const Draw& d = in.draws[p.draw];
    occlude(in, d, p, shape);
    // Once all of a quad's pieces are placed, its solid parts hide what lies under it. They
    // are taken from the whole quad: its pieces would cut them into scraps.
    if (k == 0 || pieces_[k - 1].draw != p.draw || pieces_[k - 1].quad != p.quad)
      addOccluders(in, d, p, shape);
  }

  // Runs of pieces of one draw drawn the same way, bottom first.
  int64_t runDraw = -1;
  bool runOpaque = false;
  for (size_t k = kept_.size(); k-- > 0;) {
    const Piece& p = kept_[k];
    const Draw& d = in.draws[p.draw];
    const Quad& q = in.quadsOf(d)[p.quad];
    if (runDraw != p.draw || runOpaque != p.opaque) {
      out_.draws.push_back(
          {d.texture, d.blend, d.clip, static_cast<uint32_t>(out_.quads.size()), 0, p.opaque});
      runDraw = p.draw;
      runOpaque = p.opaque;
    }
    ++out_.draws.back().count;
    out_.quads.push_back(pieceQuad(q, p));
  }
  return out_;
}

void FillCuller::split(const DrawList& in, const Draw& d, uint32_t draw, uint32_t quad,
                       const QuadShape& shape) {
  // Only the picture's visible cells are drawn; outside them every sample is zero, which
  // leaves the target as it is under this blend.
  const TexelMap map(in.quadsOf(d)[quad], *d.texture);
  const Coverage* cov = coverage(d.texture);
  if (!cov || !map.valid()) {
    pieces_.push_back({draw, quad});
    return;
  }
  // Worth it only if the pieces' fill and edges cost clearly less than the whole quad's.
  const double alongS = std::fabs(shape.sAlongX ? shape.dx : shape.dy);  // pixels
  const double alongT = std::fabs(shape.sAlongX ? shape.dy : shape.dx);
  auto cost = [&](double ds, double dt) {
    return ds * alongS * dt * alongT + Coverage::kQuadCostTexels +
           Coverage::kEdgeCostTexels * 2 * (ds * alongS + dt * alongT);
  };
  const size_t before = pieces_.size();
  double piecesCost = 0;
  float s0, t0, s1, t1;
  for (const TexelRect& r : cov->visible) {
    if (!map.part(r, s0, t0, s1, t1)) continue;
    pieces_.push_back({draw, quad, s0, t0, s1, t1, false});
    piecesCost += cost(s1 - s0, t1 - t0);
  }
  if (piecesCost > 0.9 * cost(1, 1)) {
    pieces_.resize(before);
    pieces_.push_back({draw, quad});
  }
}

void FillCuller::turned(const DrawList& in, const Draw& d, uint32_t draw, uint32_t quad) {
  const Quad& q = in.quadsOf(d)[quad];
  const Coverage* cov = coverage(d.texture);
  if (!cov || cov->fan.empty()) {
    pieces_.push_back({draw, quad});
    return;
  }
  // Worth it only if the triangles' fill and set-up cost clearly less than the whole quad's.
  const double alongS = std::hypot(q.br.x - q.bl.x, q.br.y - q.bl.y) * target_.perUnitX;
  const double alongT = std::hypot(q.tl.x - q.bl.x, q.tl.y - q.bl.y) * target_.perUnitY;
  const double whole = coveredPixels(q, target_, d.clip) + Coverage::kQuadCostTexels +
                       Coverage::kEdgeCostTexels * 2 * (alongS + alongT);
  const double cost = fanTriangles(q, cov->fan, d.texture->pixelsWide(), d.texture->pixelsHigh(),
                                   target_, d.clip, fan_, ends_);
  if (!(cost < 0.9 * whole)) {
    pieces_.push_back({draw, quad});
    return;
  }
  for (const FanTriangle& t : fan_) {
    Piece p{draw, quad};
    p.whole = false;
    p.triangle = static_cast<int32_t>(triangles_.size());
    triangles_.push_back(t);
    pieces_.push_back(p);
  }
}

void FillCuller::carveCore(const DrawList& in, const Draw& d, uint32_t draw, uint32_t quad,
                           size_t first, const QuadShape& shape) {
  // The largest opaque rectangle of the picture inside the quad becomes a piece of its own,
  // drawn without blending; the quad's other pieces go round it. Every sample inside it is
  // opaque and the quad's colour is too, so blending would leave exactly what it draws.
  if (first == pieces_.size()) return;  // nothing of it shows
  const Quad& q = in.quadsOf(d)[quad];
  const Coverage* cov = coverage(d.texture);
  if (!drawsOver(d.blend) || !shape.rect || q.bl.color.a != 255 || !cov || cov->opaque.empty())
    return;
  const TexelMap map(q, *d.texture);
  float s0, t0, s1, t1;
  if (!map.valid() || !map.part(cov->opaque.front(), s0, t0, s1, t1)) return;
  const double alongS = std::fabs(shape.sAlongX ? shape.dx : shape.dy) * (s1 - s0);
  const double alongT = std::fabs(shape.sAlongX ? shape.dy : shape.dx) * (t1 - t0);
  if (kBlendShare * alongS * alongT <= 2 * 2 * Coverage::kEdgeCostTexels * 2 * (alongS + alongT))
    return;
  Piece core{draw, quad, s0, t0, s1, t1, false, true};
  // Every piece minus the core, in up to four parts: below, above, left, right.
  cored_.assign(1, core);
  for (size_t k = first; k < pieces_.size(); ++k) {
    const Piece& p = pieces_[k];
    if (p.s1 <= s0 || p.s0 >= s1 || p.t1 <= t0 || p.t0 >= t1) {
      cored_.push_back(p);
      continue;
    }
    auto part = [&](float a0, float b0, float a1, float b1) {
      if (a1 > a0 && b1 > b0) cored_.push_back({p.draw, p.quad, a0, b0, a1, b1, false, false});
    };
    const float mt0 = std::max(p.t0, t0), mt1 = std::min(p.t1, t1);
    part(p.s0, p.t0, p.s1, mt0);
    part(p.s0, mt1, p.s1, p.t1);
    part(p.s0, mt0, std::max(p.s0, s0), mt1);
    part(std::min(p.s1, s1), mt0, p.s1, mt1);
  }
  pieces_.resize(first);
  pieces_.insert(pieces_.end(), cored_.begin(), cored_.end());
}

void FillCuller::occlude(const DrawList& in, const Draw& d, const Piece& p,
                         const QuadShape& shape) {
  const PixelRect& clip = d.clip;
  const Quad& q = in.quadsOf(d)[p.quad];
  if (!shape.aligned) {
    // A turned piece goes only when it is outside the clip or an opaque part hides it whole.
    const Quad piece = pieceQuad(q, p);
    const PixelRect box = touchedPixels(piece, target_, clip);
    if (box.empty()) return;
    for (const PixelRect& o : occluders_)
      if (box.x0 >= o.x0 && box.x1 <= o.x1 && box.y0 >= o.y0 && box.y1 <= o.y1) return;
    kept_.push_back(p);
    return;
  }
  auto span = [](float origin, float delta, float pa, float pb) {
    const float a = origin + pa * delta, b = origin + pb * delta;
    return a <= b ? Span{a, b, pa, pb} : Span{b, a, pb, pa};
  };
  const Span x =
      shape.sAlongX ? span(shape.ox, shape.dx, p.s0, p.s1) : span(shape.ox, shape.dx, p.t0, p.t1);
  const Span y =
      shape.sAlongX ? span(shape.oy, shape.dy, p.t0, p.t1) : span(shape.oy, shape.dy, p.s0, p.s1);
  if (x.hi <= clip.x0 || x.lo >= clip.x1 || y.hi <= clip.y0 || y.lo >= clip.y1) return;
  // A quad of colour zero samples nothing, so cutting it changes no pixel it keeps: even
  // small overlaps are worth cutting away (eraser stamps laid one pixel apart).
  const Color4B zero{0, 0, 0, 0};
  const double minCut = shape.rect && q.bl.color == zero ? kMinCutColourless : kMinCutPixels;
  auto paramX = [&](float px) { return (px - shape.ox) / shape.dx; };
  auto paramY = [&](float py) { return (py - shape.oy) / shape.dy; };
  parts_.assign(1, {x, y});
  // What cutting a part along an occluder's lines saves: the pixels that go, less the new
  // pieces' set-up and, off the block grid, the blocks both sides of a cut shade.
  auto gainOf = [&](const Span& a, const Span& b, const PixelRect& o, bool onGrid, double& hidden) {
    const float ix0 = std::max(a.lo, static_cast<float>(o.x0));
    const float ix1 = std::min(a.hi, static_cast<float>(o.x1));
    const float iy0 = std::max(b.lo, static_cast<float>(o.y0));
    const float iy1 = std::min(b.hi, static_cast<float>(o.y1));
    hidden = ix1 > ix0 && iy1 > iy0 ? static_cast<double>(ix1 - ix0) * (iy1 - iy0) : 0;
    if (onGrid) {
      const int pieces = (b.lo < o.y0) + (b.hi > o.y1) + (a.lo < o.x0) + (a.hi > o.x1);
      return hidden - static_cast<double>(Coverage::kQuadCostTexels) * pieces;
    }
    const double cutLength = (b.lo < o.y0 ? a.hi - a.lo : 0) + (b.hi > o.y1 ? a.hi - a.lo : 0) +
                             (a.lo < o.x0 ? iy1 - iy0 : 0) + (a.hi > o.x1 ? iy1 - iy0 : 0);
    return hidden - 2 * 2 * Coverage::kEdgeCostTexels * cutLength;
  };
  for (const PixelRect& exact : occluders_) {
    const PixelRect grid = onBlockGrid(exact);
    next_.clear();
    for (const auto& [a, b] : parts_) {
      if (a.hi <= exact.x0 || a.lo >= exact.x1 || b.hi <= exact.y0 || b.lo >= exact.y1) {
        next_.push_back({a, b});
        continue;
      }
      if (a.lo >= exact.x0 && a.hi <= exact.x1 && b.lo >= exact.y0 && b.hi <= exact.y1)
        continue;  // hidden
      // Cut along the occluder's own lines, or along the block grid inside it, whichever
      // saves more. Off the grid a cut must also take away at least minCut; on it, one that
      // pays for its new pieces is made, even round a narrow part (an arm over the backdrop).
      double hiddenExact = 0, hiddenGrid = 0;
      double exactGain = gainOf(a, b, exact, false, hiddenExact);
      if (hiddenExact < minCut) exactGain = -1;
      const double gridGain = grid.empty() ? -1 : gainOf(a, b, grid, true, hiddenGrid);
      const PixelRect& o = gridGain > exactGain ? grid : exact;
      if (std::max(exactGain, gridGain) < 0) {
        next_.push_back({a, b});
        continue;
      }
      // Cut along the occluder's pixel edges: what is left keeps the pixels whose centres
      // lie outside it, and the occluder draws every pixel whose centre lies inside.
      Span mid = b;
      if (b.lo < o.y0) {
        const float c = paramY(static_cast<float>(o.y0));
        next_.push_back({a, {b.lo, static_cast<float>(o.y0), b.plo, c}});
        mid.lo = static_cast<float>(o.y0);
        mid.plo = c;
      }
      if (b.hi > o.y1) {
        const float c = paramY(static_cast<float>(o.y1));
        next_.push_back({a, {static_cast<float>(o.y1), b.hi, c, b.phi}});
        mid.hi = static_cast<float>(o.y1);
        mid.phi = c;
      }
      if (a.lo < o.x0)
        next_.push_back({{a.lo, static_cast<float>(o.x0), a.plo, paramX(o.x0)}, mid});
      if (a.hi > o.x1)
        next_.push_back({{static_cast<float>(o.x1), a.hi, paramX(o.x1), a.phi}, mid});
    }
    // Too many pieces: leave this cut out (what is left is drawn, which is always right).
    if (next_.size() <= kMaxPieces) parts_.swap(next_);
  }
  if (parts_.size() == 1 && parts_[0].first.lo == x.lo && parts_[0].first.hi == x.hi &&
      parts_[0].second.lo == y.lo && parts_[0].second.hi == y.hi) {
    kept_.push_back(p);  // untouched: keep it as it was (whole quads stay bit for bit)
    return;
  }
  for (const auto& [a, b] : parts_) {
    if (a.hi <= clip.x0 || a.lo >= clip.x1 || b.hi <= clip.y0 || b.lo >= clip.y1) continue;
    Piece n = p;
    n.whole = false;
    const float xa = std::min(a.plo, a.phi), xb = std::max(a.plo, a.phi);
    const float ya = std::min(b.plo, b.phi), yb = std::max(b.plo, b.phi);
    if (shape.sAlongX) {
      n.s0 = xa, n.s1 = xb, n.t0 = ya, n.t1 = yb;
    } else {
      n.s0 = ya, n.s1 = yb, n.t0 = xa, n.t1 = xb;
    }
    kept_.push_back(n);
  }
}

void FillCuller::addOccluders(const DrawList& in, const Draw& d, const Piece& p,
                              const QuadShape& shape) {
  if (!shape.aligned) return;
  solid_.clear();
  solidPixels(in.quadsOf(d)[p.quad], d.texture, d.blend, target_, d.clip, Solid::Hiding, solid_);
  for (const PixelRect& r : solid_) {
    if (static_cast<double>(r.area()) < kMinOccluderPixels) continue;
    // Largest first: the big cuts are made before the piece count runs out.
    auto pos = std::find_if(occluders_.begin(), occluders_.end(),
                            [&](const PixelRect& o) { return o.area() < r.area(); });
    if (occluders_.size() == kMaxOccluders && pos == occluders_.end()) continue;
    occluders_.insert(pos, r);
    if (occluders_.size() > kMaxOccluders) occluders_.pop_back();
  }
}

}  // namespace zw
