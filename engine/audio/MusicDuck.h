// The music steps back while a voice speaks, as a mixing desk's ducker does: about 9 dB down
// within 60 ms of the voice starting, back up over 300 ms once no voice sounds. The level moves
// linearly in decibels, so the ear hears an even slope rather than a sudden drop at the end.
// Each backend drives it on its own clock (the audio thread's, the recording's game time); the
// page mirrors the same figures with Web Audio ramps.
#pragma once

#include <algorithm>
#include <cmath>

namespace zw {

class MusicDuck {
 public:
  static constexpr float kDepthDb = -9.0f;
  static constexpr float kDownSeconds = 0.06f;
  static constexpr float kUpSeconds = 0.3f;

  /// Moves the level `seconds` on, towards the ducked level while a voice sounds and towards
  /// full level otherwise; returns the gain to apply to the music.
  float advance(bool voiceSounding, double seconds) {
    if (voiceSounding)
      db_ = std::max(kDepthDb, db_ + kDepthDb * static_cast<float>(seconds / kDownSeconds));
    else
      db_ = std::min(0.0f, db_ - kDepthDb * static_cast<float>(seconds / kUpSeconds));
    return gain();
  }
  float gain() const { return db_ >= 0 ? 1.0f : std::pow(10.0f, db_ / 20.0f); }

 private:
  float db_ = 0;
};

}  // namespace zw
