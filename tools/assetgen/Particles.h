// Particle definition files in the particle-editor property-list format.
#pragma once

#include <string>

namespace zw::assets {

/// The property list for a named emitter ("sparkle", "confetti", ...); false when unknown.
bool particleFile(const std::string& emitter, std::string& out);

}  // namespace zw::assets
