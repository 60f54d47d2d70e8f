// Textures by file name. A picture that is missing or broken logs one line, records a
// `missing` trace event and yields a magenta checker placeholder; it never fails.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/render/Texture.h"

namespace zw {

class TextureCache {
 public:
  static TextureCache& instance();

  /// The texture for an asset name (looked up through FileUtils' search path).
  TexturePtr load(const std::string& fileName);
  /// A texture made from PNG bytes (an embedded particle picture), cached under `key`.
  TexturePtr loadFromPngData(const std::string& key, const uint8_t* data, size_t size);
  /// Null when the name was never loaded.
  TexturePtr find(const std::string& fileName) const;
  /// Drops every texture only the cache still holds (called after scene changes).
  void removeUnusedTextures();
  /// Drops textures that have neither CPU pixels nor a GPU copy (their renderer has gone), so
  /// the next load reads the file again.
  void removeTexturesWithoutPixels();
  void clear();

  size_t textureCount() const { return textures_.size(); }
  size_t byteSize() const;

  static constexpr int kPlaceholderSize = 64;

 private:
  TexturePtr placeholder(const std::string& name);
  std::unordered_map<std::string, TexturePtr> textures_;
};

}  // namespace zw
