#include "engine/render/FrameDamage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace zw {
namespace {

bool sameTarget(const TargetPixels& a, const TargetPixels& b) {
  return a.perUnitX == b.perUnitX && a.perUnitY == b.perUnitY && a.width == b.width &&
         a.height == b.height;
}

}  // namespace

void FrameDamage::textureChanged(uint64_t texture, const TexelRect& texels) {
  if (texels.empty()) return;
  TexelRect& r = changed_[texture];
  r = r.united(texels);
}

bool FrameDamage::same(const Item& a, const Item& b) {
  // Bit for bit: a quad that moved by any amount may cover other pixels.
  return a.texture == b.texture && a.blend == b.blend && a.clip == b.clip &&
         std::memcmp(&a.quad, &b.quad, sizeof(Quad)) == 0;
}

PixelRect FrameDamage::box(const Item& it) const {
  return touchedPixels(it.quad, target_, it.clip);
}

void FrameDamage::add(const PixelRect& rect) {
  PixelRect r = rect.intersection({0, 0, target_.width, target_.height});
  if (r.empty()) return;
  // Joined with whatever it overlaps, or is cheaper drawn together with, until neither holds;
  // past the most rectangles, with the one it adds least to.
  for (bool joined = true; joined;) {
    joined = false;
    for (size_t i = 0; i < damage_.size(); ++i) {
      const PixelRect u = r.united(damage_[i]);
      const bool overlap = !r.intersection(damage_[i]).empty();
      if (overlap || u.area() <= r.area() + damage_[i].area() + kRectCostPixels) {
        r = u;
        damage_.erase(damage_.begin() + static_cast<std::ptrdiff_t>(i));
        joined = true;
        break;
      }
    }
    if (!joined && damage_.size() >= kMaxRects) {
      size_t best = 0;
      long long growth = -1;
      for (size_t i = 0; i < damage_.size(); ++i) {
        const long long g = r.united(damage_[i]).area() - damage_[i].area();
        if (growth < 0 || g < growth) {
          growth = g;
          best = i;
        }
      }
      r = r.united(damage_[best]);
      damage_.erase(damage_.begin() + static_cast<std::ptrdiff_t>(best));
      joined = true;
    }
  }
  damage_.push_back(r);
}

void FrameDamage::joinCheapest() {
  if (damage_.size() < 2) return;
  size_t bi = 0, bj = 1;
  long long best = -1;
  for (size_t i = 0; i < damage_.size(); ++i)
    for (size_t j = i + 1; j < damage_.size(); ++j) {
      const long long waste =
          damage_[i].united(damage_[j]).area() - damage_[i].area() - damage_[j].area();
      if (best < 0 || waste < best) {
        best = waste;
        bi = i;
        bj = j;
      }
    }
  const PixelRect u = damage_[bi].united(damage_[bj]);
  damage_.erase(damage_.begin() + static_cast<std::ptrdiff_t>(bj));
  damage_.erase(damage_.begin() + static_cast<std::ptrdiff_t>(bi));
  add(u);  // joins whatever else the joint box overlaps
}

void FrameDamage::addChangedTexels(const Item& it) {
  const auto found = changed_.find(it.texture);
  if (found == changed_.end()) return;
  const PixelRect whole = box(it);
  const Quad& q = it.quad;
  // Sprites map u along bl->br and v along bl->tl onto a parallelogram; anything else is
  // damaged as a whole.
  const float ua = q.bl.u * static_cast<float>(it.texelsWide);
  const float ub = q.br.u * static_cast<float>(it.texelsWide);
  const float va = q.bl.v * static_cast<float>(it.texelsHigh);
  const float vb = q.tl.v * static_cast<float>(it.texelsHigh);
  const bool parallelogram =
      q.tr.x == q.br.x + q.tl.x - q.bl.x && q.tr.y == q.br.y + q.tl.y - q.bl.y;
  if (ua == ub || va == vb || q.br.v != q.bl.v || q.tl.u != q.bl.u || !parallelogram) {
    add(whole);
    return;
  }
  // One texel more each way: a filtered sample next to a changed texel changes too.
  const TexelRect& r = found->second;
  float s0 = std::clamp((static_cast<float>(r.x0 - 1) - ua) / (ub - ua), 0.0f, 1.0f);
  float s1 = std::clamp((static_cast<float>(r.x1 + 1) - ua) / (ub - ua), 0.0f, 1.0f);
  float t0 = std::clamp((static_cast<float>(r.y0 - 1) - va) / (vb - va), 0.0f, 1.0f);
  float t1 = std::clamp((static_cast<float>(r.y1 + 1) - va) / (vb - va), 0.0f, 1.0f);
  if (s0 > s1) std::swap(s0, s1);
  if (t0 > t1) std::swap(t0, t1);
  if (s0 == s1 || t0 == t1) return;  // it shows none of them
  auto at = [&](float s, float t) {
    Vertex v = q.bl;
    v.x = q.bl.x + s * (q.br.x - q.bl.x) + t * (q.tl.x - q.bl.x);
    v.y = q.bl.y + s * (q.br.y - q.bl.y) + t * (q.tl.y - q.bl.y);
    return v;
  };
  const Quad part{at(s0, t0), at(s1, t0), at(s0, t1), at(s1, t1)};
  const PixelRect p = touchedPixels(part, target_, it.clip);
  if (p.empty()) return;
  // A pixel more for the rounding of the corners above.
  add(PixelRect{p.x0 - 1, p.y0 - 1, p.x1 + 1, p.y1 + 1}.intersection(whole));
}

bool FrameDamage::addTurned(const Item& was, const Item& is) {
  if (!shapesAllowed_ || !is.spin || is.spin->empty() || was.texture != is.texture ||
      !(was.blend == is.blend) || !(was.clip == is.clip))
    return false;
  const Quad& a = was.quad;
  const Quad& b = is.quad;
  const Vertex* va[4] = {&a.bl, &a.br, &a.tl, &a.tr};
  const Vertex* vb[4] = {&b.bl, &b.br, &b.tl, &b.tr};
  for (int i = 0; i < 4; ++i)
    if (va[i]->u != vb[i]->u || va[i]->v != vb[i]->v || !(va[i]->color == vb[i]->color))
      return false;
  // The picture whole, u along bl->br and v along bl->tl, on a parallelogram.
  const float w = static_cast<float>(is.texelsWide), h = static_cast<float>(is.texelsHigh);
  const double ua = b.bl.u * w, ub = b.br.u * w, va0 = b.bl.v * h, vb0 = b.tl.v * h;
  if (std::min(ua, ub) != 0 || std::max(ua, ub) != w || std::min(va0, vb0) != 0 ||
      std::max(va0, vb0) != h || b.br.v != b.bl.v || b.tl.u != b.bl.u)
    return false;
  // Texel t goes to pixel o + M (t - middle); both frames' maps.
  struct Map {
    double m[4], ox, oy;
  };
  const double px = target_.perUnitX, py = target_.perUnitY;
  const double cx = is.spin->cx, cy = is.spin->cy;
  auto mapOf = [&](const Quad& q, Map& out) {
    const double e1x = (q.br.x - q.bl.x) * px, e1y = (q.br.y - q.bl.y) * py;
    const double e2x = (q.tl.x - q.bl.x) * px, e2y = (q.tl.y - q.bl.y) * py;
    if (std::fabs((q.tr.x - q.br.x) * px - e2x) > 1e-3 ||
        std::fabs((q.tr.y - q.br.y) * py - e2y) > 1e-3)
      return false;
    out.m[0] = e1x / (ub - ua);
    out.m[1] = e2x / (vb0 - va0);
    out.m[2] = e1y / (ub - ua);
    out.m[3] = e2y / (vb0 - va0);
    out.ox = q.bl.x * px + out.m[0] * (cx - ua) + out.m[1] * (cy - va0);
    out.oy = q.bl.y * py + out.m[2] * (cx - ua) + out.m[3] * (cy - va0);
    return true;
  };
  Map m0, m1;
  if (!mapOf(a, m0) || !mapOf(b, m1)) return false;
  if (std::hypot(m0.ox - m1.ox, m0.oy - m1.oy) > 1e-3) return false;  // it moved
  // The sample a pixel took last time, in texel space, is the present one turned by R.
  const double det0 = m0.m[0] * m0.m[3] - m0.m[1] * m0.m[2];
  const double det1 = m1.m[0] * m1.m[3] - m1.m[1] * m1.m[2];
  if (det0 == 0 || det1 == 0) return false;
  const double i0[4] = {m0.m[3] / det0, -m0.m[1] / det0, -m0.m[2] / det0, m0.m[0] / det0};
  const double r00 = i0[0] * m1.m[0] + i0[1] * m1.m[2], r01 = i0[0] * m1.m[1] + i0[1] * m1.m[3];
  const double r10 = i0[2] * m1.m[0] + i0[3] * m1.m[2], r11 = i0[2] * m1.m[1] + i0[3] * m1.m[3];
  constexpr double kExact = 1e-4;
  if (std::fabs(r00 - r11) > kExact || std::fabs(r01 + r10) > kExact ||
      std::fabs(r00 * r00 + r10 * r10 - 1) > kExact)
    return false;  // scaled or skewed, not only turned
  const double shift = std::atan2(r10, r00);
  if (shift == 0 || std::fabs(shift) > 0.5) return false;
  // A picture turning at a steady speed turns by the same angle every frame, to a rounding
  // far inside the pieces' margins.
  if (is.texture != piecesOf_ || std::fabs(shift - piecesShift_) > kSameTurn) {
    pieces_.clear();
    piecesTexels_ = is.spin->changes(shift, pieces_);
    piecesOf_ = is.texture;
    piecesShift_ = shift;
  }
  const double texels = piecesTexels_;
  const PixelRect whole = box(was).united(box(is));
  if (texels * std::fabs(det1) > kMostShapeShare * static_cast<double>(whole.area())) return false;
  for (const Spin::Piece& p : pieces_) {
    Shape s;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (int k = 0; k < 4; ++k) {
      const double dx = p.x[k] - cx, dy = p.y[k] - cy;
      s.x[k] = static_cast<float>(m1.ox + m1.m[0] * dx + m1.m[1] * dy);
      s.y[k] = static_cast<float>(m1.oy + m1.m[2] * dx + m1.m[3] * dy);
      x0 = std::min(x0, s.x[k]);
      y0 = std::min(y0, s.y[k]);
      x1 = std::max(x1, s.x[k]);
      y1 = std::max(y1, s.y[k]);
    }
    s.reach = PixelRect{static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)),
                        static_cast<int>(std::ceil(x1)), static_cast<int>(std::ceil(y1))}
                  .intersection(whole);
    if (s.reach.empty()) continue;
    shapes_.push_back(s);
  }
  return true;
}

void FrameDamage::coverShapes() {
  cover_.clear();
  if (shapes_.empty()) return;
  const int c = kMaskCell;
  const int cols = (target_.width + c - 1) / c, rows = (target_.height + c - 1) / c;
  cells_.assign(static_cast<size_t>(cols) * rows, 0);
  auto cellsOf = [&](const PixelRect& r) {
    return PixelRect{r.x0 / c, r.y0 / c, (r.x1 + c - 1) / c, (r.y1 + c - 1) / c};
  };
  for (const PixelRect& r : damage_) {
    const PixelRect k = cellsOf(r);
    for (int y = k.y0; y < k.y1; ++y)
      for (int x = k.x0; x < k.x1; ++x) cells_[static_cast<size_t>(y) * cols + x] = 1;
  }
  for (const Shape& s : shapes_) {
    float turn = 0;  // the corners' order round the shape, either way
    for (int i = 0; i < 4 && turn == 0; ++i) {
      const int j = (i + 1) % 4, k2 = (i + 2) % 4;
      turn = (s.x[j] - s.x[i]) * (s.y[k2] - s.y[i]) - (s.y[j] - s.y[i]) * (s.x[k2] - s.x[i]);
    }
    const PixelRect k = cellsOf(s.reach);
    for (int y = k.y0; y < k.y1; ++y)
      for (int x = k.x0; x < k.x1; ++x) {
        uint8_t& cell = cells_[static_cast<size_t>(y) * cols + x];
        if (cell) continue;
        // A cell the shape misses lies wholly beyond one of its edges.
        const float cx0 = static_cast<float>(x * c), cy0 = static_cast<float>(y * c);
        const float cx1 = cx0 + c, cy1 = cy0 + c;
        bool misses = false;
        for (int i = 0; i < 4 && !misses; ++i) {
          const int j = (i + 1) % 4;
          const float ex = s.x[j] - s.x[i], ey = s.y[j] - s.y[i];
          auto outside = [&](float px, float py) {
            return (ex * (py - s.y[i]) - ey * (px - s.x[i])) * turn < 0;
          };
          misses = outside(cx0, cy0) && outside(cx1, cy0) && outside(cx0, cy1) && outside(cx1, cy1);
        }
        if (!misses) cell = 1;
      }
  }
  // Runs of cells along each row, a run carried on down while the row below has the same one.
  openBelow_.assign(static_cast<size_t>(cols), -1);
  open_.resize(static_cast<size_t>(cols));
  for (int y = 0; y < rows; ++y) {
    std::vector<int>& open = open_;
    std::fill(open.begin(), open.end(), -1);
    for (int x = 0; x < cols;) {
      if (!cells_[static_cast<size_t>(y) * cols + x]) {
        ++x;
        continue;
      }
      int end = x;
      while (end < cols && cells_[static_cast<size_t>(y) * cols + end]) ++end;
      const PixelRect run{x * c, y * c, std::min(end * c, target_.width),
                          std::min((y + 1) * c, target_.height)};
      const int below = openBelow_[static_cast<size_t>(x)];
      if (below >= 0 && cover_[static_cast<size_t>(below)].x0 == run.x0 &&
          cover_[static_cast<size_t>(below)].x1 == run.x1) {
        cover_[static_cast<size_t>(below)].y1 = run.y1;
        open[static_cast<size_t>(x)] = below;
      } else {
        open[static_cast<size_t>(x)] = static_cast<int>(cover_.size());
        cover_.push_back(run);
      }
      x = end;
    }
    openBelow_.swap(open);
  }
}

const std::vector<PixelRect>& FrameDamage::compare(const std::vector<QueuedDraw>& draws,
                                                   const TargetPixels& target) {
  now_.clear();
  for (const QueuedDraw& d : draws)
    for (size_t i = 0; i < d.count; ++i)
      now_.push_back({d.texture ? d.texture->serial() : 0, d.texture ? d.texture->pixelsWide() : 0,
                      d.texture ? d.texture->pixelsHigh() : 0, d.blend, d.clip, d.quads[i],
                      d.texture ? &d.texture->coverage().spin : nullptr});
  damage_.clear();
  shapes_.clear();
  if (!valid_ || !sameTarget(target, target_)) {
    target_ = target;
    damage_.push_back({0, 0, target.width, target.height});
  } else {
    // What stayed at the start and at the end; in between, items compared place by place when
    // as many came as went, else all of them damaged where they were and where they are.
    const size_t n0 = last_.size(), n1 = now_.size();
    size_t head = 0;
    while (head < n0 && head < n1 && same(last_[head], now_[head])) ++head;
    size_t tail = 0;
    while (tail < n0 - head && tail < n1 - head && same(last_[n0 - 1 - tail], now_[n1 - 1 - tail]))
      ++tail;
    const bool placeByPlace = n0 == n1;
    for (size_t i = 0; i < n1; ++i) {
      const bool middle = i >= head && i < n1 - tail;
      if (middle && !(placeByPlace && same(last_[i], now_[i]))) {
        if (placeByPlace && addTurned(last_[i], now_[i])) continue;
        add(box(now_[i]));
        if (placeByPlace) add(box(last_[i]));
      } else if (!changed_.empty()) {
        addChangedTexels(now_[i]);
      }
    }
    if (!placeByPlace)
      for (size_t i = head; i < n0 - tail; ++i) add(box(last_[i]));
  }
  coverShapes();
  changed_.clear();
  valid_ = true;
  std::swap(last_, now_);
  return damage_;
}

}  // namespace zw
