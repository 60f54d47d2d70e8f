// The background music: a score the generator composes, written as MIDI and played by
// libfluidsynth with the FluidR3 Mono General MIDI soundfont (Debian's fluidr3mono-gm-soundfont).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/assetgen/Pcm.h"

namespace zw::assets {

/// Where the soundfont is installed.
extern const char* const kSoundFont;

/// The score as a Standard MIDI File: 32 bars at 100 beats a minute, sections A A' B A''.
std::vector<uint8_t> musicScore();
/// The score played once as a seamless loop (its ringing end carried round to its start), with
/// little below 100 Hz; levelled by the caller. False with the reason when the synthesiser or
/// the soundfont is missing.
bool renderMusic(Pcm& out, std::string& error);

}  // namespace zw::assets
