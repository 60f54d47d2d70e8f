/*
 * Scales quads from design units to a target's pixels, then measures them, classifies their shape
 * and cuts them to pixel rectangles. Nothing is kept between calls, so results depend on the
 * arguments alone. Areas go through clipPolygon one triangle at a time, while cutToPixels relies
 * on shapeOf to accept the quad before quadPart interpolates its new corners.
 */
#include "engine/render/detail/Pixels.h"

#include <cmath>

namespace zw {
namespace {

constexpr float kSnap = 1e-3f;  // pixels: what counts as the same line or an axis-parallel edge

Point pixel(const Vertex& v, const TargetPixels& t) {
  return {v.x * t.perUnitX, v.y * t.perUnitY};
}

double lerpd(double a, double b, double f) {
  // Equal ends return early because a * (1 - f) + a * f can round to something other than a.
  return a == b ? a : a * (1 - f) + b * f;
}

double clippedArea(const Point* poly, int n, const PixelRect& c) {
  Point in[12];
  const int count = clipPolygon(poly, n, c, in);
  double area = 0;  // the shoelace formula
  for (int i = 0; i < count; ++i) {
    const Point a = in[i], b = in[(i + 1) % count];
    area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  // The sum's sign follows the winding, which a mirrored quad reverses, hence fabs.
  return std::fabs(area) / 2;
}

}  // namespace

int clipPolygon(const Point* poly, int n, const PixelRect& c, Point* out) {
  // Each side reads one buffer and writes the other. Cutting a convex polygon by a line adds at
  // most one corner, so 8 corners and four sides need 12 places.
  Point buf[2][12];
  int count = n;
  std::copy_n(poly, n, buf[0]);
  int cur = 0;
  for (int side = 0; side < 4 && count > 0; ++side) {
    const bool alongY = side >= 2;
    const float bound = side == 0 ? c.x0 : side == 1 ? c.x1 : side == 2 ? c.y0 : c.y1;
    // Flips the distance for the two upper bounds, so that positive means inside for all four
    // sides.
    const float sign = side % 2 == 0 ? 1.0f : -1.0f;
    auto in = [&](Point p) { return sign * ((alongY ? p.y : p.x) - bound); };  // >= 0: inside
    const Point* from = buf[cur];
    Point* to = buf[cur ^ 1];
    int m = 0;
    for (int i = 0; i < count; ++i) {
      const Point a = from[i], b = from[(i + 1) % count];
      const float da = in(a), db = in(b);
      if (da >= 0) to[m++] = a;
      if ((da >= 0) != (db >= 0)) {
        // The ends lie on different sides, so da - db is never zero. With da = 3 and db = -1, f =
        // 0.75.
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

double coveredPixels(const Quad& q, const TargetPixels& t, const PixelRect& clip) {
  // Drawn as the triangles (bl, br, tl) and (tl, br, tr).
  Point a = pixel(q.bl, t), b = pixel(q.br, t), c = pixel(q.tl, t), d = pixel(q.tr, t);
  const float x0 = std::min({a.x, b.x, c.x, d.x}), x1 = std::max({a.x, b.x, c.x, d.x});
  const float y0 = std::min({a.y, b.y, c.y, d.y}), y1 = std::max({a.y, b.y, c.y, d.y});
  if (x1 <= clip.x0 || x0 >= clip.x1 || y1 <= clip.y0 || y0 >= clip.y1) return 0;
  Point t1[3] = {a, b, c}, t2[3] = {c, b, d};
  // A quad wholly inside the clip skips the clipping; its triangles' cross products give the area
  // directly.
  if (x0 >= clip.x0 && x1 <= clip.x1 && y0 >= clip.y0 && y1 <= clip.y1) {
    auto tri = [](const Point* p) {
      return std::fabs(static_cast<double>(p[1].x - p[0].x) * (p[2].y - p[0].y) -
                       static_cast<double>(p[2].x - p[0].x) * (p[1].y - p[0].y)) /
             2;
    };
    return tri(t1) + tri(t2);
  }
  return clippedArea(t1, 3, clip) + clippedArea(t2, 3, clip);
}

PixelRect touchedPixels(const Quad& q, const TargetPixels& t, const PixelRect& clip) {
  Point a = pixel(q.bl, t), b = pixel(q.br, t), c = pixel(q.tl, t), d = pixel(q.tr, t);
  // Rounds outwards so partly covered pixels count: x from 2.3 to 5.1 gives [2, 6).
  PixelRect r{static_cast<int>(std::floor(std::min({a.x, b.x, c.x, d.x}))),
              static_cast<int>(std::floor(std::min({a.y, b.y, c.y, d.y}))),
              static_cast<int>(std::ceil(std::max({a.x, b.x, c.x, d.x}))),
              static_cast<int>(std::ceil(std::max({a.y, b.y, c.y, d.y})))};
  return r.intersection(clip);
}

bool colourless(const Quad* quads, size_t count) {
  const Color4B zero{0, 0, 0, 0};
  for (size_t i = 0; i < count; ++i)
    if (!(quads[i].bl.color == zero && quads[i].br.color == zero && quads[i].tl.color == zero &&
          quads[i].tr.color == zero))
      return false;
  return true;
}

float quadArea(const Quad& q) {
  const float ax = q.br.x - q.bl.x, ay = q.br.y - q.bl.y;
  const float bx = q.tl.x - q.bl.x, by = q.tl.y - q.bl.y;
  // The corner tr is not read, so the result is exact only for a parallelogram.
  return std::fabs(ax * by - ay * bx);
}

QuadShape shapeOf(const Quad& q, const TargetPixels& target) {
  QuadShape s;
  const Point bl = pixel(q.bl, target), br = pixel(q.br, target), tl = pixel(q.tl, target),
              tr = pixel(q.tr, target);
  const Point e1{br.x - bl.x, br.y - bl.y}, e2{tl.x - bl.x, tl.y - bl.y};
  s.area = std::fabs(static_cast<double>(e1.x) * e2.y - static_cast<double>(e1.y) * e2.x);
  s.rect = q.bl.color == q.br.color && q.bl.color == q.tl.color && q.bl.color == q.tr.color &&
           q.bl.u == q.tl.u && q.br.u == q.tr.u && q.bl.v == q.br.v && q.tl.v == q.tr.v &&
           std::fabs(tr.x - tl.x - e1.x) < kSnap && std::fabs(tr.y - tl.y - e1.y) < kSnap;
  if (s.rect && std::fabs(e1.y) < kSnap && std::fabs(e2.x) < kSnap) {
    s = {true, true, true, bl.x, e1.x, bl.y, e2.y, s.area};
  } else if (s.rect && std::fabs(e1.x) < kSnap && std::fabs(e2.y) < kSnap) {
    // Here bl->br runs along y, so the x extent comes from e2 and the y extent from e1.
    s = {true, true, false, bl.x, e2.x, bl.y, e1.y, s.area};
  }
  // cutToPixels divides by dx and dy, so a quad with no extent along an axis must not count as
  // aligned.
  s.aligned = s.aligned && s.dx != 0 && s.dy != 0;
  return s;
}

// Takes u from the bottom edge, v from the left edge and colour from bl, which suits only quads
// that shapeOf reports as rect.
Vertex quadPoint(const Quad& q, float s, float t) {
  Vertex v;
  v.x = static_cast<float>(lerpd(lerpd(q.bl.x, q.br.x, s), lerpd(q.tl.x, q.tr.x, s), t));
  v.y = static_cast<float>(lerpd(lerpd(q.bl.y, q.br.y, s), lerpd(q.tl.y, q.tr.y, s), t));
  v.u = static_cast<float>(lerpd(q.bl.u, q.br.u, s));
  v.v = static_cast<float>(lerpd(q.bl.v, q.tl.v, t));
  v.color = q.bl.color;
  return v;
}

Quad quadPart(const Quad& q, float s0, float t0, float s1, float t1) {
  return {quadPoint(q, s0, t0), quadPoint(q, s1, t0), quadPoint(q, s0, t1), quadPoint(q, s1, t1)};
}

Cut cutToPixels(const Quad& q, const TargetPixels& target, const PixelRect& r, Quad& out) {
  const QuadShape shape = shapeOf(q, target);
  if (!shape.aligned) return Cut::Turned;
  // The quad's parameter along each pixel axis where the rectangle starts and ends.
  auto range = [](float origin, float along, int lo, int hi, float& p0, float& p1) {
    // A mirrored quad has a negative extent, which swaps the ends. Origin 30, extent -20 and
    // pixels 15 to 40 give 0.75 and -0.5, so the kept range is 0 to 0.75.
    float a = (static_cast<float>(lo) - origin) / along,
          b = (static_cast<float>(hi) - origin) / along;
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
    out = shape.sAlongX ? quadPart(q, x0, y0, x1, y1) : quadPart(q, y0, x0, y1, x1);
  return Cut::Part;
}

}  // namespace zw
