/*
 * Hands out shared textures by key, decoding a picture only when the map has no entry for it. A
 * file goes from path lookup through PNG decoding and alpha premultiplication to border trimming
 * before it is stored, and a failed file takes the same last step with a placeholder. Embedded PNG
 * bytes skip the trimming and report failure as null. Entries stay until one of the removal
 * methods drops them, so callers that share a name share one texture object.
 */
#include "engine/render/TextureCache.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/render/Image.h"
#include "engine/services/FileUtils.h"

namespace zw {

TextureCache& TextureCache::instance() {
  static TextureCache c;
  return c;
}

TexturePtr TextureCache::find(const std::string& fileName) const {
  auto it = textures_.find(fileName);
  return it == textures_.end() ? nullptr : it->second;
}

TexturePtr TextureCache::placeholder(const std::string& name) {
  const int n = kPlaceholderSize;
  std::vector<uint8_t> px(static_cast<size_t>(n) * n * 4);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      // Cells are 8 pixels wide: (0,0) and (8,8) give even sums and are magenta, (8,0) gives 1 and
      // is dark grey.
      bool on = ((x / 8) + (y / 8)) % 2 == 0;
      uint8_t* p = &px[(static_cast<size_t>(y) * n + x) * 4];
      p[0] = on ? 255 : 40;
      p[1] = on ? 0 : 40;
      p[2] = on ? 255 : 40;
      p[3] = 255;
    }
  auto t = std::make_shared<Texture2D>(name, n, n, std::move(px));
  t->markPlaceholder();
  return t;
}

namespace {

/// The box of the pixels that are not fully transparent, widened by one transparent pixel so
/// filtering at its edges blends towards transparent as it does in the whole picture. Empty
/// when every pixel is transparent.
Rect visibleBox(const Image& img) {
  const int w = img.width, h = img.height;
  auto rowClear = [&](int y) {
    const uint8_t* p = img.rgba.data() + static_cast<size_t>(y) * w * 4;
    for (int x = 0; x < w; ++x)
      if (p[x * 4 + 3]) return false;
    return true;
  };
  int top = 0, bottom = h - 1;
  while (top < h && rowClear(top)) ++top;
  // The zero width of this empty box is what trimmedTexture tests for.
  if (top == h) return {};
  while (bottom > top && rowClear(bottom)) --bottom;
  // The bounds start inverted and only move outwards, so a row is scanned just where it could
  // widen them: once left is 10, later rows look at columns 0 to 9 only.
  int left = w, right = -1;
  for (int y = top; y <= bottom; ++y) {
    const uint8_t* p = img.rgba.data() + static_cast<size_t>(y) * w * 4;
    for (int x = 0; x < left; ++x)
      if (p[x * 4 + 3]) {
        left = x;
        break;
      }
    for (int x = w - 1; x > right; --x)
      if (p[x * 4 + 3]) {
        right = x;
        break;
      }
  }
  // Clamping keeps the extra pixel inside the picture. Visible columns 10 to 19 of 100 become 9 to
  // 20, a width of 12; a box already touching an edge gains nothing there.
  left = std::max(0, left - 1);
  top = std::max(0, top - 1);
  right = std::min(w - 1, right + 1);
  bottom = std::min(h - 1, bottom + 1);
  return {static_cast<float>(left), static_cast<float>(top), static_cast<float>(right - left + 1),
          static_cast<float>(bottom - top + 1)};
}

}  // namespace

TexturePtr TextureCache::trimmedTexture(const std::string& name, Image img) {
  const Size full{static_cast<float>(img.width), static_cast<float>(img.height)};
  Rect box = visibleBox(img);
  if (box.size.width == 0) box = {0, 0, 1, 1};  // all transparent: one transparent pixel
  // Four bytes a pixel: a 256x256 picture with a 128x128 box saves 196608 bytes and is trimmed,
  // while a 128x128 one with a 100x100 box saves 25536 and stays whole.
  const size_t saved =
      (static_cast<size_t>(img.width) * img.height -
       static_cast<size_t>(box.size.width) * static_cast<size_t>(box.size.height)) *
      4;
  if (saved < kMinTrimBytes)
    return std::make_shared<Texture2D>(name, img.width, img.height, std::move(img.rgba));
  const int bx = static_cast<int>(box.minX()), by = static_cast<int>(box.minY());
  const int bw = static_cast<int>(box.size.width), bh = static_cast<int>(box.size.height);
  std::vector<uint8_t> px(static_cast<size_t>(bw) * bh * 4);
  // Source rows are img.width pixels apart and target rows bw, so the box has to be copied row by
  // row.
  for (int y = 0; y < bh; ++y)
    std::copy_n(img.rgba.data() + ((static_cast<size_t>(by) + y) * img.width + bx) * 4,
                static_cast<size_t>(bw) * 4, px.data() + static_cast<size_t>(y) * bw * 4);
  auto tex = std::make_shared<Texture2D>(name, bw, bh, std::move(px));
  // The texture now holds fewer pixels than the picture had; the full size and the box record
  // where they belong in it.
  tex->setTrimmed(full, box);
  return tex;
}

TexturePtr TextureCache::load(const std::string& fileName) {
  if (auto t = find(fileName)) return t;
  std::string path = FileUtils::instance().fullPathForFilename(fileName);
  Image img;
  TexturePtr tex;
  if (!path.empty() && loadPng(path, img)) {
    premultiply(img.rgba);
    tex = trimmedTexture(fileName, std::move(img));
  } else {
    log("texture: cannot load \"%s\" (%s); showing a placeholder", fileName.c_str(),
        path.empty() ? "not found" : "not a readable PNG");
    traceRecord(TraceEvent("missing").str("file", fileName));
    tex = placeholder(fileName);
  }
  // Placeholders are stored too, so a missing file is logged and traced once, not on every load,
  // until its entry is dropped.
  textures_[fileName] = tex;
  return tex;
}

TexturePtr TextureCache::loadFromPngData(const std::string& key, const uint8_t* data, size_t size) {
  if (auto t = find(key)) return t;
  Image img;
  // Nothing is cached on failure, so another call with the same key decodes again.
  if (!decodePng(data, size, img)) return nullptr;
  premultiply(img.rgba);
  auto tex = std::make_shared<Texture2D>(key, img.width, img.height, std::move(img.rgba));
  textures_[key] = tex;
  return tex;
}

void TextureCache::removeUnusedTextures() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    // A count of one is the map's own reference. Erasing returns the next iterator, which is why
    // only the other branch advances.
    if (it->second.use_count() == 1)
      it = textures_.erase(it);
    else
      ++it;
  }
}

// Unlike removeUnusedTextures this ignores other holders: they keep their old object, and the next
// load under that name makes a new one.
void TextureCache::removeTexturesWithoutPixels() {
  std::erase_if(textures_, [](const auto& entry) {
    return entry.second->glName() == 0 && entry.second->pixels().empty();
  });
}

void TextureCache::clear() {
  textures_.clear();
}

size_t TextureCache::byteSize() const {
  size_t total = 0;
  for (const auto& [name, t] : textures_) total += t->byteSize();
  return total;
}

}  // namespace zw
