// The pack's sounds: synthesised tunes and effects and the spoken praise, encoded as MP3.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zw::assets {

/// MP3 bytes for a named voice ("music", "chime", "say:Great!", ...); false when unknown or
/// when synthesis or encoding fails (the reason goes to `error`).
bool soundFile(const std::string& voice, std::vector<uint8_t>& out, std::string& error);
/// Shuts the speech engine down once no more sounds will be made.
void releaseSpeech();

}  // namespace zw::assets
