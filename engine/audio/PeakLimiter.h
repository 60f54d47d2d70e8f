// A look-ahead peak limiter for backends that mix PCM themselves: sounds that overlap are turned
// down smoothly just before their peaks instead of being clipped. Channels are linked (one gain
// for all), so the stereo picture holds.
#pragma once

#include <cstddef>
#include <vector>

namespace zw {

class PeakLimiter {
 public:
  struct Settings {
    int channels = 2;
    int sampleRate = 44100;
    float ceiling = 0.944f;            ///< highest output magnitude (-0.5 dBFS)
    double lookAheadSeconds = 0.0015;  ///< how early the gain starts to fall before a peak
    double releaseSeconds = 0.08;      ///< how slowly it comes back up afterwards
  };

  explicit PeakLimiter(Settings s);

  /// Limits interleaved float frames in place. The output is the input delayed by
  /// lookAheadFrames(); at unit gain it is otherwise unchanged.
  void process(float* samples, size_t frames);

  int channels() const { return s_.channels; }
  int lookAheadFrames() const { return lookAhead_ - 1; }
  /// The gain applied to the last frame out (1 when nothing is limited).
  float gain() const { return gain_; }

 private:
  Settings s_;
  int lookAhead_;                // frames in the window, the current one included
  float release_;                // per-frame decay of the peak envelope
  float envelope_ = 0;           // peak level, held and released
  std::vector<float> needed_;    // gain each of the last lookAhead_ frames asks for (a ring)
  std::vector<float> smallest_;  // running minimum of needed_, kept for the last lookAhead_ frames
  std::vector<float> delay_;     // the last lookAhead_ input frames, interleaved (a ring)
  size_t at_ = 0;                // ring position
  float gain_ = 1;
};

}  // namespace zw
