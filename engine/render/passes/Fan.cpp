#include "engine/render/passes/Fan.h"

#include <algorithm>
#include <cmath>

namespace zw {
namespace {

bool blank(const uint8_t* texel) {
  return (texel[0] | texel[1] | texel[2] | texel[3]) == 0;
}

/// Texels of a row taken together when marking the sectors they reach.
constexpr int kRunTexels = 8;

}  // namespace

std::vector<Wedge> wedgesOf(const uint8_t* rgba, int w, int h) {
  auto zero = [&](int x, int y) { return blank(rgba + (static_cast<size_t>(y) * w + x) * 4); };
  for (int x = 0; x < w; ++x)
    if (!zero(x, 0) || !zero(x, h - 1)) return {};
  for (int y = 0; y < h; ++y)
    if (!zero(0, y) || !zero(w - 1, y)) return {};
  constexpr int n = fan::kSectors;
  constexpr double kSector = 2 * M_PI / n;
  const double cx = w / 2.0, cy = h / 2.0;
  std::vector<float> reach(n, 0);  // farthest a sample may show in each sector
  // A texel weighs in every sample less than one texel from its middle, each way.
  auto mark = [&](double x0, double y0, double x1, double y1) {
    x0 -= cx, x1 -= cx, y0 -= cy, y1 -= cy;
    const double corners[4][2] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}};
    double far = 0;
    for (const auto& c : corners) far = std::max(far, std::hypot(c[0], c[1]));
    int first = 0, last = n - 1;  // a run round the middle is in every sector
    if (x0 > 0 || x1 < 0 || y0 > 0 || y1 < 0) {
      // Its corners' angles, as turns away from its middle's (no wrap between them).
      const double mid = std::atan2((y0 + y1) / 2, (x0 + x1) / 2);
      double lo = 0, hi = 0;
      for (const auto& c : corners) {
        const double d = std::remainder(std::atan2(c[1], c[0]) - mid, 2 * M_PI);
        lo = std::min(lo, d);
        hi = std::max(hi, d);
      }
      first = static_cast<int>(std::floor((mid + lo) / kSector));
      last = static_cast<int>(std::floor((mid + hi) / kSector));
    }
    for (int i = first; i <= last; ++i) {
      float& r = reach[((i % n) + n) % n];
      r = std::max(r, static_cast<float>(far));
    }
  };
  for (int y = 0; y < h; ++y) {
    const uint8_t* row = rgba + static_cast<size_t>(y) * w * 4;
    for (int x = 0; x < w;) {
      auto shows = [&](int i) { return !blank(row + i * 4); };
      if (!shows(x)) {
        ++x;
        continue;
      }
      // In short pieces: one round the middle marks every sector as far as its far end.
      const int start = x;
      while (x < w && x - start < kRunTexels && shows(x)) ++x;
      mark(start - 0.5, y - 0.5, x + 0.5, y + 1.5);
    }
  }
  // Neighbouring sectors that show about as far go in one wedge, while it covers little more
  // than they do.
  std::vector<Wedge> fan;
  for (int i = 0; i < n;) {
    const bool empty = reach[i] == 0;
    double most = reach[i], own = double(reach[i]) * reach[i];
    int j = i + 1;
    for (; j < n && j - i < fan::kMaxWedgeSectors && (reach[j] == 0) == empty; ++j) {
      const double m = std::max<double>(most, reach[j]);
      if (m * m * (j + 1 - i) > fan::kMaxWedgeWaste * (own + double(reach[j]) * reach[j])) break;
      most = m;
      own += double(reach[j]) * reach[j];
    }
    fan.push_back(
        {i, j, empty ? 0.0f : static_cast<float>(most / std::cos(kSector * (j - i) / 2))});
    i = j;
  }
  return fan;
}

double fanTriangles(const Quad& q, const std::vector<Wedge>& wedges, int w, int h,
                    const TargetPixels& target, const PixelRect& clip,
                    std::vector<FanTriangle>& out, std::vector<Point>& ends) {
  // Every wedge is drawn from the middle out, cut to the picture. On the line where two wedges
  // meet, the points either of them ends at are computed once, and each wedge's triangles have
  // a corner at every one of them it reaches: no corner of one lies inside an edge of the other.
  out.clear();
  // Where the quad samples its picture: the texel x at s = 0 and 1, the texel y at t = 0 and 1.
  const float ua = q.bl.u * static_cast<float>(w), ub = q.br.u * static_cast<float>(w);
  const float va = q.bl.v * static_cast<float>(h), vb = q.tl.v * static_cast<float>(h);
  // Only for a quad showing exactly the picture: it is the rectangle the wedges are cut to.
  if (wedges.empty() || ua == ub || va == vb || std::min(ua, ub) != 0 || std::max(ua, ub) != w ||
      std::min(va, vb) != 0 || std::max(va, vb) != h)
    return HUGE_VAL;
  const double sector = 2 * M_PI / fan::kSectors;
  const double cx = w / 2.0, cy = h / 2.0;
  auto texel = [&](int ray, double radius) {
    const double c = std::cos(ray * sector), s = std::sin(ray * sector);
    // No farther than the picture's edge.
    const double edge = std::min(std::fabs(c) > 1e-9 ? cx / std::fabs(c) : HUGE_VAL,
                                 std::fabs(s) > 1e-9 ? cy / std::fabs(s) : HUGE_VAL);
    radius = std::min(radius, edge);
    return Point{static_cast<float>(cx + radius * c), static_cast<float>(cy + radius * s)};
  };
  auto param = [&](Point p) { return Point{(p.x - ua) / (ub - ua), (p.y - va) / (vb - va)}; };
  const size_t n = wedges.size();
  ends.clear();  // two a wedge, on the line it starts on: the nearer and the farther end there
  for (size_t i = 0; i < n; ++i) {
    const float before = wedges[(i + n - 1) % n].radius, own = wedges[i].radius;
    ends.push_back(texel(wedges[i].from, std::min(before, own)));
    ends.push_back(texel(wedges[i].from, std::max(before, own)));
  }
  const Point middle = texel(0, 0);
  const PixelRect picture{0, 0, w, h};
  double cost = 0;
  auto add = [&](Point a, Point b, Point c) {
    const Point pa = param(a), pb = param(b), pc = param(c);
    const FanTriangle t{{pa.x, pb.x, pc.x}, {pa.y, pb.y, pc.y}};
    const double pixels = coveredPixels(fanTriangleQuad(q, t), target, clip);
    if (pixels <= 0) return;
    cost += pixels + fan::kTriangleCost;
    out.push_back(t);
  };
  Point corners[16];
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
    const Point whole[3] = {middle,
                            {static_cast<float>(cx + r * ca), static_cast<float>(cy + r * sa)},
                            {static_cast<float>(cx + r * cb), static_cast<float>(cy + r * sb)}};
    Point cut[12];
    const int m = clipPolygon(whole, 3, picture, cut);
    // cut runs from the middle out along the first line, round the far edge and back along
    // the second: its first corner after the middle and its last are replaced by the ones
    // the neighbours share.
    int start = 0;
    while (start < m && !(cut[start].x == middle.x && cut[start].y == middle.y)) ++start;
    if (start == m || m < 3) continue;
    int k = 0, apex = 0;
    auto corner = [&](Point p) {  // the clipper's points next to a shared one are the same point
      if (k == 0 || std::fabs(p.x - corners[k - 1].x) + std::fabs(p.y - corners[k - 1].y) > 1e-2f)
        corners[k++] = p;
    };
    corner(middle);
    if (innerA) corner(ends[2 * i]);
    corner(ends[2 * i + (before <= r ? 1 : 0)]);
    for (int c = 2; c < m - 1; ++c) corner(cut[(start + c) % m]);
    corner(ends[2 * j + (after <= r ? 1 : 0)]);
    if (innerB) {
      corner(ends[2 * j]);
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

Quad fanTriangleQuad(const Quad& q, const FanTriangle& t) {
  const Vertex b = quadPoint(q, t.s[1], t.t[1]);
  return {quadPoint(q, t.s[0], t.t[0]), b, quadPoint(q, t.s[2], t.t[2]), b};
}

}  // namespace zw
