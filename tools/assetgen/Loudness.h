// How loud a sound is to the ear, by the loudest 100 ms of it, in dB of full scale: plain RMS,
// and K-weighted (the loudness meters' pre-filter: a shelf lifting what is above 1.5 kHz by
// 4 dB, a high-pass below 38 Hz), which hears a hiss as louder than a hum of the same RMS. A
// short sound counts as its 100 ms, silence included, as the ear adds it up. The generator
// levels the pack's effects and voices by these and the asset tests check them. Header-only, so
// the tests need none of the generator's libraries.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace zw::assets {

/// One second-order section, direct form I.
struct Biquad {
  double b0, b1, b2, a1, a2;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  double step(double x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
};

/// The K-weighting's two sections for a sample rate, from their analogue definitions.
inline std::vector<Biquad> kWeighting(int rate) {
  std::vector<Biquad> out;
  {
    const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
    const double k = std::tan(M_PI * f0 / rate), vh = std::pow(10.0, gainDb / 20);
    const double vb = std::pow(vh, 0.4996667741545416), a0 = 1 + k / q + k * k;
    out.push_back({(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0,
                   (vh - vb * k / q + k * k) / a0, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0});
  }
  {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(M_PI * f0 / rate), a0 = 1 + k / q + k * k;
    out.push_back({1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0});
  }
  return out;
}

/// Mean square of the loudest `window` seconds of `s`, after `filters` (none: the plain RMS).
inline double loudestMeanSquare(const float* s, size_t n, int rate, double window,
                                std::vector<Biquad> filters) {
  const size_t w = std::max<size_t>(1, static_cast<size_t>(window * rate));
  std::vector<double> sq(n);
  for (size_t i = 0; i < n; ++i) {
    double v = s[i];
    for (Biquad& f : filters) v = f.step(v);
    sq[i] = v * v;
  }
  // A running sum over the window, restarted now and then so rounding does not build up.
  double sum = 0, best = 0;
  for (size_t i = 0; i < n; ++i) {
    sum += sq[i];
    if (i >= w) sum -= sq[i - w];
    if (i % 65536 == 0 && i >= w) {
      sum = 0;
      for (size_t j = i + 1 - w; j <= i; ++j) sum += sq[j];
    }
    best = std::max(best, sum);
  }
  return best / w;
}

inline double toDb(double meanSquare) {
  return 10 * std::log10(std::max(meanSquare, 1e-20));
}

inline double weightedLoudnessDb(const float* s, size_t n, int rate) {
  return toDb(loudestMeanSquare(s, n, rate, 0.1, kWeighting(rate)));
}

inline double plainLoudnessDb(const float* s, size_t n, int rate) {
  return toDb(loudestMeanSquare(s, n, rate, 0.1, {}));
}

}  // namespace zw::assets
