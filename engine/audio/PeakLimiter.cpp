#include "engine/audio/PeakLimiter.h"

#include <algorithm>
#include <cmath>

namespace zw {

PeakLimiter::PeakLimiter(Settings s)
    : s_(s),
      lookAhead_(std::max(1, static_cast<int>(std::lround(s.lookAheadSeconds * s.sampleRate)))),
      release_(static_cast<float>(std::exp(-1.0 / std::max(1.0, s.releaseSeconds * s.sampleRate)))),
      needed_(lookAhead_, 1.0f),
      smallest_(lookAhead_, 1.0f),
      delay_(static_cast<size_t>(lookAhead_) * std::max(1, s.channels), 0.0f) {
  s_.channels = std::max(1, s_.channels);
}

void PeakLimiter::process(float* samples, size_t frames) {
  const size_t ch = static_cast<size_t>(s_.channels);
  const size_t n = static_cast<size_t>(lookAhead_);
  for (size_t f = 0; f < frames; ++f) {
    float* frame = samples + f * ch;
    float peak = 0;
    for (size_t c = 0; c < ch; ++c) peak = std::max(peak, std::fabs(frame[c]));
    envelope_ = std::max(peak, envelope_ * release_);
    needed_[at_] = envelope_ > s_.ceiling ? s_.ceiling / envelope_ : 1.0f;

    // The lowest gain asked for within the look-ahead, then averaged over the same span: the
    // gain glides down over lookAhead_ frames and has reached every peak's need when that peak
    // leaves the delay line.
    smallest_[at_] = *std::min_element(needed_.begin(), needed_.end());
    float sum = 0;
    for (float g : smallest_) sum += g;
    gain_ = std::min(1.0f, sum / static_cast<float>(n));

    std::copy(frame, frame + ch, delay_.begin() + static_cast<std::ptrdiff_t>(at_ * ch));
    at_ = (at_ + 1) % n;
    const float* out = delay_.data() + at_ * ch;  // the oldest frame, lookAhead_ - 1 back
    for (size_t c = 0; c < ch; ++c) frame[c] = std::clamp(out[c] * gain_, -s_.ceiling, s_.ceiling);
  }
}

}  // namespace zw
