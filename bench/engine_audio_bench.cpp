// Cost of the desktop mixer's limiter on one second of loud stereo at 44.1 kHz: the audio
// thread must spend a small fraction of that second on it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/PeakLimiter.h"

using namespace zw;

static void BM_PeakLimiterOneSecondStereo(benchmark::State& state) {
  std::vector<float> loud(44100 * 2);
  for (size_t i = 0; i < loud.size(); ++i)
    loud[i] = 1.6f * static_cast<float>(std::sin(i * 0.013) * std::sin(i * 0.0007));
  PeakLimiter limiter({});
  std::vector<float> buffer;
  for (auto _ : state) {
    buffer = loud;
    // In the mixer's buffers of 1024 frames.
    for (size_t f = 0; f < buffer.size() / 2; f += 1024)
      limiter.process(&buffer[f * 2], std::min<size_t>(1024, buffer.size() / 2 - f));
    benchmark::DoNotOptimize(buffer.data());
  }
}
BENCHMARK(BM_PeakLimiterOneSecondStereo)->Unit(benchmark::kMillisecond);
