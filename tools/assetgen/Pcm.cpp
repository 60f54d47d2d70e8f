/*
 * Shapes mono float samples in place and encodes them as a constant-bitrate MP3 through LAME. The
 * shaping functions do not clamp, so samples may pass 1.0 between steps; encodeMp3 clips them when
 * it converts to 16 bits. Its LAME calls depend on their order: settings, lame_init_params,
 * encode, flush, info frame, close.
 */
#include "tools/assetgen/Pcm.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>

namespace zw::assets {

void fadeEnds(Pcm& p, double inSeconds, double outSeconds) {
  // Limited to the clip's length, so a short sound gets overlapping fades whose gains multiply. A
  // length of 0 skips its loop, and with it the division by zero.
  const size_t in = std::min(p.size(), static_cast<size_t>(inSeconds * kRate));
  const size_t out = std::min(p.size(), static_cast<size_t>(outSeconds * kRate));
  for (size_t i = 0; i < in; ++i) p[i] *= static_cast<float>(0.5 - 0.5 * std::cos(M_PI * i / in));
  for (size_t i = 0; i < out; ++i)
    p[p.size() - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(M_PI * i / out));
}

void trimQuiet(Pcm& p, double floorDb, double keep) {
  const size_t w = kRate / 200;  // 5 ms
  if (p.size() < w) return;
  std::vector<double> level;
  double loudest = 0;
  for (size_t at = 0; at + w <= p.size(); at += w) {
    double sum = 0;
    for (size_t i = at; i < at + w; ++i) sum += double(p[i]) * p[i];
    level.push_back(sum / w);
    loudest = std::max(loudest, sum / w);
  }
  // Levels are mean squares, hence the division by 10 and not 20: a floorDb of -40 keeps windows
  // down to 1/10000 of the loudest one's power. In pure silence the floor is 0 and no window falls
  // below it.
  const double floor = loudest * std::pow(10.0, floorDb / 10);
  size_t first = 0, last = level.size() - 1;
  while (first < last && level[first] < floor) ++first;
  while (last > first && level[last] < floor) --last;
  const size_t margin = static_cast<size_t>(keep * kRate);
  // Compared before subtracting because size_t cannot go negative. Window 100 starts at sample
  // 22000; keeping 0.1 s (4410 samples) cuts at 17590.
  const size_t from = first * w > margin ? first * w - margin : 0;
  const size_t to = std::min(p.size(), (last + 1) * w + margin);
  p = Pcm(p.begin() + static_cast<std::ptrdiff_t>(from),
          p.begin() + static_cast<std::ptrdiff_t>(to));
}

void applyGain(Pcm& p, double db) {
  const float g = static_cast<float>(std::pow(10.0, db / 20));
  for (float& v : p) v *= g;
}

float peak(const Pcm& p) {
  float m = 0;
  for (float v : p) m = std::max(m, std::fabs(v));
  return m;
}

bool encodeMp3(const Pcm& pcm, int kbps, std::vector<uint8_t>& out, std::string& error) {
  lame_global_flags* gf = lame_init();
  if (!gf) {
    error = "the MP3 encoder did not start";
    return false;
  }
  lame_set_num_channels(gf, 1);
  lame_set_in_samplerate(gf, kRate);
  lame_set_out_samplerate(gf, kRate);
  lame_set_mode(gf, MONO);
  lame_set_brate(gf, kbps);
  lame_set_quality(gf, 5);
  // The info frame at the start carries the encoder's delay and end padding, so that decoders
  // trim them and a looping sound (the music, the shower) joins without a silent gap.
  lame_set_bWriteVbrTag(gf, 1);
  lame_set_write_id3tag_automatic(gf, 0);
  if (lame_init_params(gf) < 0) {
    lame_close(gf);
    error = "the MP3 encoder refused its settings";
    return false;
  }
  std::vector<short> samples(pcm.size());
  for (size_t i = 0; i < pcm.size(); ++i)
    samples[i] = static_cast<short>(std::lround(std::clamp(pcm[i], -1.0f, 1.0f) * 32767));
  // LAME's worst case is 1.25 bytes per sample plus 7200; the rest is room for the flush, which
  // writes behind the first n bytes.
  out.assign(samples.size() * 5 / 4 + 7200 + 16384, 0);
  const int n =
      lame_encode_buffer(gf, samples.data(), samples.data(), static_cast<int>(samples.size()),
                         out.data(), static_cast<int>(out.size()));
  if (n < 0) {
    lame_close(gf);
    error = "MP3 encoding failed";
    return false;
  }
  const int tail = lame_encode_flush(gf, out.data() + n, static_cast<int>(out.size()) - n);
  if (tail < 0) {
    lame_close(gf);
    error = "MP3 encoding failed at the end";
    return false;
  }
  out.resize(static_cast<size_t>(n + tail));
  // The encoder left room for the info frame at the very start; now that the padding is known
  // it can be filled in.
  const size_t tag = lame_get_lametag_frame(gf, out.data(), out.size());
  lame_close(gf);
  // LAME returns 0 when it has no frame, and the size it needs when the buffer is too small, so
  // both count as failure.
  if (tag == 0 || tag > out.size()) {
    error = "the MP3 encoder wrote no info frame";
    return false;
  }
  return true;
}

}  // namespace zw::assets
