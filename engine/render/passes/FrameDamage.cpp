#include "engine/render/passes/FrameDamage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/Texture.h"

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

const std::vector<PixelRect>& FrameDamage::compare(const DrawList& draws,
                                                   const TargetPixels& target) {
  now_.clear();
  for (const Draw& d : draws.draws) {
    const Quad* quads = draws.quadsOf(d);
    for (uint32_t i = 0; i < d.count; ++i)
      now_.push_back({d.texture ? d.texture->serial() : 0, d.texture ? d.texture->pixelsWide() : 0,
                      d.texture ? d.texture->pixelsHigh() : 0, d.blend, d.clip, quads[i]});
  }
  damage_.clear();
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
        add(box(now_[i]));
        if (placeByPlace) add(box(last_[i]));
      } else if (!changed_.empty()) {
        addChangedTexels(now_[i]);
      }
    }
    if (!placeByPlace)
      for (size_t i = head; i < n0 - tail; ++i) add(box(last_[i]));
  }
  changed_.clear();
  valid_ = true;
  std::swap(last_, now_);
  return damage_;
}

void FrameDamage::targetDrawn(uint64_t texture, const DrawList& draws, const TargetPixels& target) {
  for (const Draw& d : draws.draws) {
    const Quad* quads = draws.quadsOf(d);
    for (uint32_t i = 0; i < d.count; ++i)
      textureChanged(texture, touchedPixels(quads[i], target, d.clip));
  }
}

bool FrameDamage::cut(const DrawList& in, const TargetPixels& target, DrawList& out) const {
  // The rectangles do not overlap, so every pixel still gets its quads in order.
  out.clear();
  for (const Draw& d : in.draws) {
    const Quad* quads = in.quadsOf(d);
    bool open = false;  // the last draw of `out` takes this draw's cut quads
    for (uint32_t k = 0; k < d.count; ++k) {
      const Quad& q = quads[k];
      const PixelRect box = touchedPixels(q, target, d.clip);
      if (box.empty()) continue;
      for (const PixelRect& r : damage_) {
        if (box.intersection(r).empty()) continue;
        Quad part;
        const Cut c = cutToPixels(q, target, r, part);
        if (c == Cut::Misses) continue;
        if (c == Cut::Turned) {
          out.add(d.texture, d.blend, d.clip.intersection(r), &q, 1, false);
          open = false;
        } else {
          out.add(d.texture, d.blend, d.clip, &part, 1, open);
          open = true;
        }
      }
    }
  }
  return out.draws.size() <= kMaxDraws;
}

}  // namespace zw
