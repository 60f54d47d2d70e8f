// Finds the picture of a particle file: by file name beside the plist or on the search path,
// else from the data embedded in the file.
#pragma once

#include <string>

#include "engine/particles/ParticleSystem.h"

namespace zw {

/// The texture for `config`, loaded from `plistPath` (the file's full path) whose asset name is
/// `plistName`. A picture that loads nowhere logs and yields the cache's placeholder; null only
/// when the file names no picture at all.
TexturePtr loadParticleTexture(const ParticleConfig& config, const std::string& plistPath,
                               const std::string& plistName);

}  // namespace zw
