#include "engine/render/FillCuller.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Coverage.h"
#include "engine/render/Texture.h"

namespace zw {
namespace {

constexpr float kSnap = 1e-3f;  // pixels: what counts as the same line or an axis-parallel edge

using P = Point;

P pixel(const Vertex& v, const TargetPixels& t) {
  return {v.x * t.perUnitX, v.y * t.perUnitY};
}

// In double, then rounded once: the pieces' corners lie as near the quad's own plane as a
// float can. Exact at both ends and along an axis-parallel edge, so pieces that share an edge
// of their quad, or a cut, share it to the bit.
double lerpd(double a, double b, double f) {
  return a == b ? a : a * (1 - f) + b * f;
}

/// The point of quad q at parameters (s, t): s runs bl->br, t runs bl->tl.
Vertex at(const Quad& q, float s, float t) {
  Vertex v;
  v.x = static_cast<float>(lerpd(lerpd(q.bl.x, q.br.x, s), lerpd(q.tl.x, q.tr.x, s), t));
  v.y = static_cast<float>(lerpd(lerpd(q.bl.y, q.br.y, s), lerpd(q.tl.y, q.tr.y, s), t));
  v.u = static_cast<float>(lerpd(q.bl.u, q.br.u, s));
  v.v = static_cast<float>(lerpd(q.bl.v, q.tl.v, t));
  v.color = q.bl.color;
  return v;
}

/// The part of quad q between parameters (s0, t0) and (s1, t1).
Quad partOf(const Quad& q, float s0, float t0, float s1, float t1) {
  return {at(q, s0, t0), at(q, s1, t0), at(q, s0, t1), at(q, s1, t1)};
}

/// Sutherland-Hodgman against the four sides of c: the part of a convex polygon of up to 8
/// corners inside it, in order, into out (room for 12); returns how many corners it has.
int clipPolygon(const P* poly, int n, const PixelRect& c, P* out) {
  P buf[2][12];
  int count = n;
  std::copy_n(poly, n, buf[0]);
  int cur = 0;
  for (int side = 0; side < 4 && count > 0; ++side) {
    const bool alongY = side >= 2;
    const float bound = side == 0 ? c.x0 : side == 1 ? c.x1 : side == 2 ? c.y0 : c.y1;
    const float sign = side % 2 == 0 ? 1.0f : -1.0f;
    auto in = [&](P p) { return sign * ((alongY ? p.y : p.x) - bound); };  // >= 0: inside
    const P* from = buf[cur];
    P* to = buf[cur ^ 1];
    int m = 0;
    for (int i = 0; i < count; ++i) {
      const P a = from[i], b = from[(i + 1) % count];
      const float da = in(a), db = in(b);
      if (da >= 0) to[m++] = a;
      if ((da >= 0) != (db >= 0)) {
        const float f = da / (da - db);
        to[m++] = {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f};
      }
    }
    count = m;
    cur ^= 1;
  }
  std::copy_n(buf[cur], count, out);
  return count;
}

double clippedArea(const P* poly, int n, const PixelRect& c) {
  P in[12];
  const int count = clipPolygon(poly, n, c, in);
  double area = 0;  // the shoelace formula
  for (int i = 0; i < count; ++i) {
    const P a = in[i], b = in[(i + 1) % count];
    area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  return std::fabs(area) / 2;
}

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

double coveredPixels(const Quad& q, const TargetPixels& t, const PixelRect& clip) {
  // Drawn as the triangles (bl, br, tl) and (tl, br, tr).
  P a = pixel(q.bl, t), b = pixel(q.br, t), c = pixel(q.tl, t), d = pixel(q.tr, t);
  const float x0 = std::min({a.x, b.x, c.x, d.x}), x1 = std::max({a.x, b.x, c.x, d.x});
  const float y0 = std::min({a.y, b.y, c.y, d.y}), y1 = std::max({a.y, b.y, c.y, d.y});
  if (x1 <= clip.x0 || x0 >= clip.x1 || y1 <= clip.y0 || y0 >= clip.y1) return 0;
  P t1[3] = {a, b, c}, t2[3] = {c, b, d};
  if (x0 >= clip.x0 && x1 <= clip.x1 && y0 >= clip.y0 && y1 <= clip.y1) {
    auto tri = [](const P* p) {
      return std::fabs(static_cast<double>(p[1].x - p[0].x) * (p[2].y - p[0].y) -
                       static_cast<double>(p[2].x - p[0].x) * (p[1].y - p[0].y)) /
             2;
    };
    return tri(t1) + tri(t2);
  }
  return clippedArea(t1, 3, clip) + clippedArea(t2, 3, clip);
}

PixelRect touchedPixels(const Quad& q, const TargetPixels& t, const PixelRect& clip) {
  P a = pixel(q.bl, t), b = pixel(q.br, t), c = pixel(q.tl, t), d = pixel(q.tr, t);
  PixelRect r{static_cast<int>(std::floor(std::min({a.x, b.x, c.x, d.x}))),
              static_cast<int>(std::floor(std::min({a.y, b.y, c.y, d.y}))),
              static_cast<int>(std::ceil(std::max({a.x, b.x, c.x, d.x}))),
              static_cast<int>(std::ceil(std::max({a.y, b.y, c.y, d.y})))};
  return r.intersection(clip);
}

Quad FillCuller::triangleQuad(const Quad& q, const Triangle& t) {
  // Its second triangle has no area, so it draws nothing.
  const Vertex b = at(q, t.s[1], t.t[1]);
  return {at(q, t.s[0], t.t[0]), b, at(q, t.s[2], t.t[2]), b};
}

Quad FillCuller::pieceQuad(const Quad& q, const Piece& p) const {
  if (p.whole) return q;
  if (p.triangle >= 0) return triangleQuad(q, triangles_[p.triangle]);
  return partOf(q, p.s0, p.t0, p.s1, p.t1);
}

FillCuller::Cut FillCuller::cutToPixels(const Quad& q, const TargetPixels& target,
                                        const PixelRect& r, Quad& out) {
  const Shape shape = shapeOf(q, target);
  if (!shape.aligned) return Cut::Turned;
  // The quad's parameter along each pixel axis where the rectangle starts and ends.
  auto range = [](float origin, float along, int lo, int hi, float& p0, float& p1) {
    float a = (static_cast<float>(lo) - origin) / along, b = (static_cast<float>(hi) - origin) / along;
    if (a > b) std::swap(a, b);
    p0 = std::max(a, 0.0f);
    p1 = std::min(b, 1.0f);
    return p1 > p0;
  };
  float x0, x1, y0, y1;
  if (!range(shape.ox, shape.dx, r.x0, r.x1, x0, x1) ||
      !range(shape.oy, shape.dy, r.y0, r.y1, y0, y1))
    return Cut::Misses;
  if (x0 == 0 && y0 == 0 && x1 == 1 && y1 == 1)
    out = q;
  else
    out = shape.sAlongX ? partOf(q, x0, y0, x1, y1) : partOf(q, y0, x0, y1, x1);
  return Cut::Part;
}

void FillCuller::pixelSpan(const Shape& shape, float s0, float t0, float s1, float t1, float& x0,
                           float& y0, float& x1, float& y1) {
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

FillCuller::Shape FillCuller::shapeOf(const Quad& q, const TargetPixels& target) {
  Shape s;
  const P bl = pixel(q.bl, target), br = pixel(q.br, target), tl = pixel(q.tl, target),
          tr = pixel(q.tr, target);
  const P e1{br.x - bl.x, br.y - bl.y}, e2{tl.x - bl.x, tl.y - bl.y};
  s.area = std::fabs(static_cast<double>(e1.x) * e2.y - static_cast<double>(e1.y) * e2.x);
  s.rect = q.bl.color == q.br.color && q.bl.color == q.tl.color && q.bl.color == q.tr.color &&
           q.bl.u == q.tl.u && q.br.u == q.tr.u && q.bl.v == q.br.v && q.tl.v == q.tr.v &&
           std::fabs(tr.x - tl.x - e1.x) < kSnap && std::fabs(tr.y - tl.y - e1.y) < kSnap;
  if (s.rect && std::fabs(e1.y) < kSnap && std::fabs(e2.x) < kSnap) {
    s = {true, true, true, bl.x, e1.x, bl.y, e2.y, s.area};
  } else if (s.rect && std::fabs(e1.x) < kSnap && std::fabs(e2.y) < kSnap) {
    s = {true, true, false, bl.x, e2.x, bl.y, e1.y, s.area};
  }
  s.aligned = s.aligned && s.dx != 0 && s.dy != 0;
  return s;
}

void FillCuller::solidPixels(const Quad& q, const Texture2D* texture, BlendFunc blend,
                             const TargetPixels& target, const PixelRect& clip, Solid what,
                             std::vector<PixelRect>& out) {
  const Shape shape = shapeOf(q, target);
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
    const PixelRect r = PixelRect{static_cast<int>(std::ceil(x0)), static_cast<int>(std::ceil(y0)),
                                  static_cast<int>(std::floor(x1)),
                                  static_cast<int>(std::floor(y1))}
                            .intersection(clip);
    if (!r.empty()) out.push_back(r);
  };
  if (hidesAll) {
    add(0, 0, 1, 1);
    return;
  }
  if (!texture) return;
  const TexelMap map(q, *texture);
  if (!map.valid()) return;
  float s0, t0, s1, t1;
  for (const TexelRect& r : texture->coverage().opaque)
    if (map.part(r, s0, t0, s1, t1)) add(s0, t0, s1, t1);
}

void FillCuller::paintedPixels(const Quad& q, const Texture2D* texture, BlendFunc blend,
                               const TargetPixels& target, const PixelRect& clip,
                               std::vector<PixelRect>& out) {
  const Shape shape = shapeOf(q, target);
  const PixelRect box = touchedPixels(q, target, clip);
  if (box.empty()) return;
  if (!shape.aligned || !texture || !transparentIsNoOp(blend)) {
    out.push_back(box);
    return;
  }
  const TexelMap map(q, *texture);
  if (!map.valid()) {
    out.push_back(box);
    return;
  }
  float s0, t0, s1, t1, x0, y0, x1, y1;
  for (const TexelRect& r : texture->coverage().visible) {
    if (!map.part(r, s0, t0, s1, t1)) continue;
    pixelSpan(shape, s0, t0, s1, t1, x0, y0, x1, y1);
    const PixelRect p{std::max(box.x0, static_cast<int>(std::floor(x0))),
                      std::max(box.y0, static_cast<int>(std::floor(y0))),
                      std::min(box.x1, static_cast<int>(std::ceil(x1))),
                      std::min(box.y1, static_cast<int>(std::ceil(y1)))};
    if (!p.empty()) out.push_back(p);
  }
}

void FillCuller::cull(const std::vector<QueuedDraw>& draws, const TargetPixels& target) {
  runs_.clear();
  quads_.clear();
  pieces_.clear();
  kept_.clear();
  triangles_.clear();
  occluders_.clear();
  shapes_.clear();
  shapeStart_.clear();
  target_ = target;

  for (uint32_t i = 0; i < draws.size(); ++i) {
    const QueuedDraw& d = draws[i];
    shapeStart_.push_back(shapes_.size());
    for (uint32_t j = 0; j < d.count; ++j) {
      const Quad& q = d.quads[j];
      const Shape s = shapeOf(q, target);
      shapes_.push_back(s);
      const size_t first = pieces_.size();
      const bool cuttable = s.area >= kMinCutPixels && d.texture && transparentIsNoOp(d.blend);
      if (cuttable && s.aligned)
        split(d, i, j, s);
      else if (cuttable && s.rect)
        mesh(d, i, j);
      else
        pieces_.push_back({i, j});
      if (s.aligned && s.area >= kMinCutPixels && d.texture && !d.texture->isOpaque())
        carveCore(d, i, j, first, s);
    }
  }

  // Top down: each piece loses what the opaque parts above it cover, then hides what is below.
  for (size_t k = pieces_.size(); k-- > 0;) {
    const Piece p = pieces_[k];
    const Shape& shape = shapes_[shapeStart_[p.draw] + p.quad];
    occlude(draws[p.draw], p, shape);
    // Once all of a quad's pieces are placed, its solid parts hide what lies under it. They
    // are taken from the whole quad: its pieces would cut them into scraps.
    if (k == 0 || pieces_[k - 1].draw != p.draw || pieces_[k - 1].quad != p.quad)
      addOccluders(draws[p.draw], p, shape);
  }

  for (size_t k = kept_.size(); k-- > 0;) {
    const Piece& p = kept_[k];
    const Quad& q = draws[p.draw].quads[p.quad];
    const int32_t fanOf = p.triangle >= 0 ? static_cast<int32_t>(p.quad) : -1;
    if (runs_.empty() || runs_.back().draw != p.draw || runs_.back().opaque != p.opaque ||
        runs_.back().mesh != p.mesh || runs_.back().fanOf != fanOf)
      runs_.push_back({p.draw, 0, p.opaque, p.mesh, fanOf});
    ++runs_.back().count;
    quads_.push_back(pieceQuad(q, p));
  }
}

void FillCuller::split(const QueuedDraw& d, uint32_t draw, uint32_t quad, const Shape& shape) {
  // Only the picture's visible cells are drawn; outside them every sample is zero, which
  // leaves the target as it is under this blend.
  const TexelMap map(d.quads[quad], *d.texture);
  if (!map.valid()) {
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
  for (const TexelRect& r : d.texture->coverage().visible) {
    if (!map.part(r, s0, t0, s1, t1)) continue;
    pieces_.push_back({draw, quad, s0, t0, s1, t1, false});
    piecesCost += cost(s1 - s0, t1 - t0);
  }
  if (piecesCost > 0.9 * cost(1, 1)) {
    pieces_.resize(before);
    pieces_.push_back({draw, quad});
  }
}

void FillCuller::mesh(const QueuedDraw& d, uint32_t draw, uint32_t quad) {
  // Cells on one grid of texels: a corner two cells share comes from the same parameters, so
  // it is the same float position in both, and the rasteriser's rules then shade each pixel
  // of the cells kept exactly once. A cell over no picture cell that can show samples zero,
  // which this blend leaves as it was.
  const Quad& q = d.quads[quad];
  const Coverage& cov = d.texture->coverage();
  const TexelMap map(q, *d.texture);
  if (cov.cells.empty() || !map.valid()) {
    pieces_.push_back({draw, quad});
    return;
  }
  const int w = d.texture->pixelsWide(), h = d.texture->pixelsHigh();
  const bool over = drawsOver(d.blend) && q.bl.color.a == 255;
  const double alongS = std::hypot(q.br.x - q.bl.x, q.br.y - q.bl.y) * target_.perUnitX;
  const double alongT = std::hypot(q.tl.x - q.bl.x, q.tl.y - q.bl.y) * target_.perUnitY;
  auto edges = [&](float ds, float dt) {
    return Coverage::kEdgeCostTexels * 2 * (ds * alongS + dt * alongT);
  };
  // The texels the quad samples, and in them the cells of n x n picture cells that can show,
  // each as (s0, t0, s1, t1, solid).
  const int x0 = std::max(0, static_cast<int>(std::floor(std::min(map.ua, map.ub))));
  const int y0 = std::max(0, static_cast<int>(std::floor(std::min(map.va, map.vb))));
  const int x1 = std::min(w, static_cast<int>(std::ceil(std::max(map.ua, map.ub))));
  const int y1 = std::min(h, static_cast<int>(std::ceil(std::max(map.va, map.vb))));
  auto eachCell = [&](int n, auto&& use) {
    const int side = n * Coverage::kPictureCell;
    float s0, t0, s1, t1;
    for (int cy = y0 / side; cy * side < y1; ++cy)
      for (int cx = x0 / side; cx * side < x1; ++cx) {
        uint8_t any = 0, all = Coverage::kSolidCell;
        for (int y = cy * n; y < std::min(cov.rows, (cy + 1) * n); ++y)
          for (int x = cx * n; x < std::min(cov.cols, (cx + 1) * n); ++x) {
            any |= cov.cells[static_cast<size_t>(y) * cov.cols + x];
            all &= cov.cells[static_cast<size_t>(y) * cov.cols + x];
          }
        const TexelRect r{cx * side, cy * side, std::min(w, (cx + 1) * side),
                          std::min(h, (cy + 1) * side)};
        if (any && map.part(r, s0, t0, s1, t1)) use(s0, t0, s1, t1, all != 0);
      }
  };
  // The cell size that costs least, if any beats the whole quad: every cell costs its pixels
  // in the clip, its set-up and its edges.
  double best = 0.9 * (coveredPixels(q, target_, d.clip) + Coverage::kQuadCostTexels + edges(1, 1));
  int bestN = 0;
  for (int n : {4, 8, 16}) {
    double cost = 0;
    eachCell(n, [&](float s0, float t0, float s1, float t1, bool) {
      const double pixels = coveredPixels(partOf(q, s0, t0, s1, t1), target_, d.clip);
      if (pixels > 0) cost += pixels + kMeshCellCost + edges(s1 - s0, t1 - t0);
    });
    if (cost < best) {
      best = cost;
      bestN = n;
    }
  }
  const double fanCost = fan(q, *d.texture, d.clip);
  if (fanCost < best) {
    for (const Triangle& t : fan_) {
      Piece p{draw, quad};
      p.whole = false;
      p.mesh = true;
      p.triangle = static_cast<int32_t>(triangles_.size());
      triangles_.push_back(t);
      pieces_.push_back(p);
    }
    return;
  }
  if (bestN == 0) {
    pieces_.push_back({draw, quad});
    return;
  }
  // Opaque cells first, then the blended ones: two draws, not one for every change.
  cored_.clear();
  eachCell(bestN, [&](float s0, float t0, float s1, float t1, bool solid) {
    const Piece cell{draw, quad, s0, t0, s1, t1, false, over && solid, true};
    (cell.opaque ? pieces_ : cored_).push_back(cell);
  });
  pieces_.insert(pieces_.end(), cored_.begin(), cored_.end());
}

double FillCuller::fan(const Quad& q, const Texture2D& texture, const PixelRect& clip) {
  // Every wedge is drawn from the middle out, cut to the picture. On the line where two wedges
  // meet, the points either of them ends at are computed once, and each wedge's triangles have
  // a corner at every one of them it reaches: no corner of one lies inside an edge of the other.
  fan_.clear();
  const std::vector<Coverage::Wedge>& wedges = texture.coverage().fan;
  const TexelMap map(q, texture);
  const int w = texture.pixelsWide(), h = texture.pixelsHigh();
  // Only for a quad showing exactly the picture: it is the rectangle the wedges are cut to.
  if (!fans_ || wedges.empty() || std::min(map.ua, map.ub) != 0 || std::max(map.ua, map.ub) != w ||
      std::min(map.va, map.vb) != 0 || std::max(map.va, map.vb) != h)
    return HUGE_VAL;
  const double sector = 2 * M_PI / Coverage::kFanSectors;
  const double cx = w / 2.0, cy = h / 2.0;
  auto texel = [&](int ray, double radius) {
    const double c = std::cos(ray * sector), s = std::sin(ray * sector);
    // No farther than the picture's edge.
    const double edge = std::min(std::fabs(c) > 1e-9 ? cx / std::fabs(c) : HUGE_VAL,
                                 std::fabs(s) > 1e-9 ? cy / std::fabs(s) : HUGE_VAL);
    radius = std::min(radius, edge);
    return P{static_cast<float>(cx + radius * c), static_cast<float>(cy + radius * s)};
  };
  auto param = [&](P p) {
    return P{(p.x - map.ua) / (map.ub - map.ua), (p.y - map.va) / (map.vb - map.va)};
  };
  const size_t n = wedges.size();
  ends_.clear();  // two a wedge, on the line it starts on: the nearer and the farther end there
  for (size_t i = 0; i < n; ++i) {
    const float before = wedges[(i + n - 1) % n].radius, own = wedges[i].radius;
    ends_.push_back(texel(wedges[i].from, std::min(before, own)));
    ends_.push_back(texel(wedges[i].from, std::max(before, own)));
  }
  const P middle = texel(0, 0);
  const PixelRect picture{0, 0, w, h};
  double cost = 0;
  auto add = [&](P a, P b, P c) {
    const P pa = param(a), pb = param(b), pc = param(c);
    const Triangle t{{pa.x, pb.x, pc.x}, {pa.y, pb.y, pc.y}};
    const Quad tq = triangleQuad(q, t);
    const double pixels = coveredPixels(tq, target_, clip);
    if (pixels <= 0) return;
    cost += pixels + kFanTriangleCost;
    fan_.push_back(t);
  };
  P corners[16];
  for (size_t i = 0; i < n; ++i) {
    const float r = wedges[i].radius;
    if (r == 0) continue;
    const size_t j = (i + 1) % n;
    const float before = wedges[(i + n - 1) % n].radius, after = wedges[j].radius;
    // A neighbour that reaches less far ends on the line between them, inside this one's edge.
    const bool innerA = before > 0 && before < r;
    const bool innerB = after > 0 && after < r;
    // Its far edge, cut to the picture: the corners between its two lines.
    const double ca = std::cos(wedges[i].from * sector), sa = std::sin(wedges[i].from * sector);
    const double cb = std::cos(wedges[i].to * sector), sb = std::sin(wedges[i].to * sector);
    const P whole[3] = {middle,
                        {static_cast<float>(cx + r * ca), static_cast<float>(cy + r * sa)},
                        {static_cast<float>(cx + r * cb), static_cast<float>(cy + r * sb)}};
    P cut[12];
    const int m = clipPolygon(whole, 3, picture, cut);
    // cut runs from the middle out along the first line, round the far edge and back along
    // the second: its first corner after the middle and its last are replaced by the ones
    // the neighbours share.
    int start = 0;
    while (start < m && !(cut[start].x == middle.x && cut[start].y == middle.y)) ++start;
    if (start == m || m < 3) continue;
    int k = 0, apex = 0;
    auto corner = [&](P p) {  // the clipper's points next to a shared one are the same point
      if (k == 0 || std::fabs(p.x - corners[k - 1].x) + std::fabs(p.y - corners[k - 1].y) > 1e-2f)
        corners[k++] = p;
    };
    corner(middle);
    if (innerA) corner(ends_[2 * i]);
    corner(ends_[2 * i + (before <= r ? 1 : 0)]);
    for (int c = 2; c < m - 1; ++c) corner(cut[(start + c) % m]);
    corner(ends_[2 * j + (after <= r ? 1 : 0)]);
    if (innerB) {
      corner(ends_[2 * j]);
      apex = k - 1;
    }
    if (innerA) apex = 1;
    // Fanned out from a neighbour's inner end where there is one, so that every stretch of a
    // line between two corners is the edge of a triangle.
    for (int c = 1; c + 1 < k; ++c)
      add(corners[apex], corners[(apex + c) % k], corners[(apex + c + 1) % k]);
  }
  return cost;
}

void FillCuller::carveCore(const QueuedDraw& d, uint32_t draw, uint32_t quad, size_t first,
                           const Shape& shape) {
  // The largest opaque rectangle of the picture inside the quad becomes a piece of its own,
  // drawn without blending; the quad's other pieces go round it. Every sample inside it is
  // opaque and the quad's colour is too, so blending would leave exactly what it draws.
  if (first == pieces_.size()) return;  // nothing of it shows
  const Quad& q = d.quads[quad];
  if (!drawsOver(d.blend) || !shape.rect || q.bl.color.a != 255 || d.texture->coverage().opaque.empty()) return;
  const TexelMap map(q, *d.texture);
  float s0, t0, s1, t1;
  if (!map.valid() || !map.part(d.texture->coverage().opaque.front(), s0, t0, s1, t1)) return;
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

void FillCuller::occlude(const QueuedDraw& d, const Piece& p, const Shape& shape) {
  const PixelRect& clip = d.clip;
  const Quad& q = d.quads[p.quad];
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
  auto gainOf = [&](const Span& a, const Span& b, const PixelRect& o, bool onGrid,
                    double& hidden) {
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

void FillCuller::addOccluders(const QueuedDraw& d, const Piece& p, const Shape& shape) {
  if (!shape.aligned) return;
  solid_.clear();
  solidPixels(d.quads[p.quad], d.texture, d.blend, target_, d.clip, Solid::Hiding, solid_);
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
