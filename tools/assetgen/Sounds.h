// The pack's sounds: synthesised effects, the composed music and the spoken praise, levelled to
// one loudness and encoded as MP3.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zw::assets {

/// MP3 bytes for a named voice ("music", "chime", "say:Great!", ...); false when unknown or
/// when synthesis or encoding fails (the reason goes to `error`).
bool soundFile(const std::string& voice, std::vector<uint8_t>& out, std::string& error);

/// The notice that goes beside the sounds: the voice's and the soundfont's licences, which
/// ask for their copyright notices to be kept with what is made from them.
std::string soundNotice();

}  // namespace zw::assets
