/*
 * Chooses a particle file's picture by trying sources in order: a named file, then the embedded
 * data, then the texture cache's placeholder. The lookups by name and the decoded pictures all go
 * through the shared TextureCache, so emitters using the same plist can share one texture.
 */
#include "engine/particles/ParticleTexture.h"

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/particles/EmbeddedImage.h"
#include "engine/render/TextureCache.h"
#include "engine/services/FileUtils.h"

namespace zw {
namespace {

// Keeps the trailing slash, so "fx/a.plist" gives "fx/"; a path without a slash gives an empty
// string.
std::string folderOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

TexturePtr loadByName(const std::string& name, const std::string& plistPath) {
  if (name.empty()) return nullptr;
  std::string beside = name[0] == '/' ? name : folderOf(plistPath) + name;
  TextureCache& cache = TextureCache::instance();
  // A picture beside the plist wins over one of the same name on the search path.
  if (FileUtils::fileExists(beside)) return cache.load(beside);
  if (!FileUtils::instance().fullPathForFilename(name).empty()) return cache.load(name);
  return nullptr;
}

TexturePtr loadEmbedded(const ParticleConfig& c, const std::string& plistPath) {
  TextureCache& cache = TextureCache::instance();
  // Keyed by the plist too: two files may embed different pictures under one name.
  std::string key = plistPath + "#" + c.textureFileName;
  // A hit skips decoding the data again.
  if (auto t = cache.find(key)) return t;
  std::vector<uint8_t> raw, png;
  if (!decodeBase64(c.textureImageData, raw) || !decompressIfNeeded(raw, png)) return nullptr;
  return cache.loadFromPngData(key, png.data(), png.size());
}

}  // namespace

TexturePtr loadParticleTexture(const ParticleConfig& c, const std::string& plistPath,
                               const std::string& plistName) {
  TexturePtr byName = loadByName(c.textureFileName, plistPath);
  // A placeholder does not count as found, so embedded data still gets its chance.
  if (byName && !byName->isPlaceholder()) return byName;
  if (!c.textureImageData.empty()) {
    if (TexturePtr embedded = loadEmbedded(c, plistPath)) return embedded;
    log("particles: the picture embedded in \"%s\" is not a readable PNG", plistName.c_str());
  }
  if (byName) return byName;  // the cache's placeholder for a broken file (already logged)
  if (c.textureFileName.empty()) {
    // With unreadable embedded data the failure was logged above, so only the trace event is
    // added.
    if (c.textureImageData.empty()) log("particles: \"%s\" names no picture", plistName.c_str());
    traceRecord(TraceEvent("missing").str("file", plistName));
    return nullptr;
  }
  // Logs the missing picture and gives the visible placeholder.
  return TextureCache::instance().load(c.textureFileName);
}

}  // namespace zw
