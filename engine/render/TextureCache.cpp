#include "engine/render/TextureCache.h"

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

TexturePtr TextureCache::load(const std::string& fileName) {
  if (auto t = find(fileName)) return t;
  std::string path = FileUtils::instance().fullPathForFilename(fileName);
  Image img;
  TexturePtr tex;
  if (!path.empty() && loadPng(path, img)) {
    premultiply(img.rgba);
    tex = std::make_shared<Texture2D>(fileName, img.width, img.height, std::move(img.rgba));
  } else {
    log("texture: cannot load \"%s\" (%s); showing a placeholder", fileName.c_str(),
        path.empty() ? "not found" : "not a readable PNG");
    traceRecord(TraceEvent("missing").str("file", fileName));
    tex = placeholder(fileName);
  }
  textures_[fileName] = tex;
  return tex;
}

TexturePtr TextureCache::loadFromPngData(const std::string& key, const uint8_t* data, size_t size) {
  if (auto t = find(key)) return t;
  Image img;
  if (!decodePng(data, size, img)) return nullptr;
  premultiply(img.rgba);
  auto tex = std::make_shared<Texture2D>(key, img.width, img.height, std::move(img.rgba));
  textures_[key] = tex;
  return tex;
}

void TextureCache::removeUnusedTextures() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.use_count() == 1)
      it = textures_.erase(it);
    else
      ++it;
  }
}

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
