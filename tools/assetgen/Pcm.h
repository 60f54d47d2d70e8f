// Mono float sound at the pack's rate, and what the generator does to every sound before it is
// encoded: shaping its ends, levelling it, writing it as MP3.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zw::assets {

using Pcm = std::vector<float>;

constexpr int kRate = 44100;

/// Raised-cosine fades over the first and the last seconds given, so neither end clicks.
void fadeEnds(Pcm& p, double inSeconds, double outSeconds);
/// Cuts what lies below `floorDb` (relative to the loudest 5 ms) at each end, keeping `keep`
/// seconds either side of the first and last sound above it.
void trimQuiet(Pcm& p, double floorDb, double keep);
/// Multiplies every sample by the gain of `db` decibels.
void applyGain(Pcm& p, double db);
/// Loudest magnitude.
float peak(const Pcm& p);

/// MP3 bytes (mono, at kRate) with an info frame carrying the encoder's delay and padding, so a
/// gapless decoder gives back exactly `pcm.size()` samples.
bool encodeMp3(const Pcm& pcm, int kbps, std::vector<uint8_t>& out, std::string& error);

}  // namespace zw::assets
