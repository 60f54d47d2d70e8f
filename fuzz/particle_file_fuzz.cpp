// A particle file from memory: parsed, its embedded picture decoded, and the emitter it describes
// run for half a second, as ParticleSystem::create does with a file from the asset pack.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/particles/EmbeddedImage.h"
#include "engine/particles/ParticleFile.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (zw::setLogToStderr(false), true);
  (void)quiet;
  zw::ParticleConfig config;
  std::string error;
  if (!zw::parseParticlePlist(std::string(reinterpret_cast<const char*>(data), size), config,
                              error)) {
    if (error.empty()) std::abort();  // a rejection always says why
    return 0;
  }
  if (!config.textureImageData.empty()) {
    std::vector<uint8_t> raw, png;
    zw::Image img;
    if (zw::decodeBase64(config.textureImageData, raw) && zw::decompressIfNeeded(raw, png) &&
        zw::decodePng(png.data(), png.size(), img))
      zw::premultiply(img.rgba);
  }
  auto ps = zw::ParticleSystem::createWithConfig(config, nullptr);
  for (int i = 0; i < 30; ++i) ps->update(1.0f / 60);
  if (ps->particleCount() > ps->particles().size() ||
      ps->particleCount() > static_cast<size_t>(std::max(ps->config().maxParticles, 0)))
    std::abort();  // the pool never grows
  return 0;
}
