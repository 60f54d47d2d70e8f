// Everything else steps back while a voice speaks, as a mixing desk's ducker does: the music
// 9 dB and the other effects (the chime that follows a praise, taps, the tools' loops) 12 dB,
// both down within 60 ms of a voice starting and back up over 300 ms once no voice sounds.
// One envelope drives both, so they move together; levels move linearly in decibels, so the ear
// hears an even slope rather than a sudden drop at the end. Each backend drives it on its own
// clock (the audio thread's, the recording's game time); the page mirrors the same figures with
// Web Audio ramps.
#pragma once

#include <algorithm>
#include <cmath>

namespace zw {

class VoiceDuck {
 public:
  static constexpr float kMusicDb = -9.0f;
  static constexpr float kEffectsDb = -12.0f;
  static constexpr float kDownSeconds = 0.06f;
  static constexpr float kUpSeconds = 0.3f;

  /// Moves the envelope `seconds` on, towards ducked while a voice sounds and towards full level
  /// otherwise.
  void advance(bool voiceSounding, double seconds) {
    const auto step = static_cast<float>(seconds);
    if (voiceSounding)
      depth_ = std::min(1.0f, depth_ + step / kDownSeconds);
    else
      depth_ = std::max(0.0f, depth_ - step / kUpSeconds);
  }
  /// What the music is multiplied by now (1: not ducked).
  float musicGain() const { return gainAt(kMusicDb); }
  /// What every effect that is not a voice is multiplied by now (1: not ducked).
  float effectsGain() const { return gainAt(kEffectsDb); }

 private:
  float depth_ = 0;  // 0 full level .. 1 fully ducked
  float gainAt(float db) const { return depth_ <= 0 ? 1.0f : std::pow(10.0f, depth_ * db / 20); }
};

}  // namespace zw
