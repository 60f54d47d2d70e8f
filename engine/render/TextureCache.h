// Textures by file name. A picture that is missing or broken logs one line, records a
// `missing` trace event and yields a magenta checker placeholder; it never fails. Pictures
// with wide transparent borders are stored without them (Texture2D::storedRect), so they take
// less memory and their quads cover less of the screen.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/render/Image.h"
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
  /// Borders are trimmed only when that saves at least this much texture memory.
  static constexpr size_t kMinTrimBytes = 64 * 1024;

 private:
  TexturePtr placeholder(const std::string& name);
  static TexturePtr trimmedTexture(const std::string& name, Image img);
  std::unordered_map<std::string, TexturePtr> textures_;
};

}  // namespace zw
