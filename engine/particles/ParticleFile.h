// Reads the property-list particle format into a ParticleConfig (no texture loading).
#pragma once

#include <string>

#include "engine/particles/ParticleSystem.h"

namespace zw {

/// Parses property-list text. False, with a short reason in `error`, when it is not a
/// well-formed `<plist><dict>` of keys and values; `out` is untouched then.
bool parseParticlePlist(const std::string& text, ParticleConfig& out, std::string& error);
/// Reads and parses a file; "not found" or "unreadable" as the error when it cannot be read.
bool loadParticleFile(const std::string& path, ParticleConfig& out, std::string& error);

}  // namespace zw
