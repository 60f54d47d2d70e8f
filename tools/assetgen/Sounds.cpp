/*
 * Turns the name of a sound into MP3 bytes. soundFile picks the source (the rendered music,
 * speech, or an effect that synth builds from bells, glides and filtered noise), then fades
 * one-shots, brings the clip to its target loudness and encodes it. The helpers return new clips
 * at kRate, which addAt mixes together. Noise runs from fixed seeds, so the synthesised effects do
 * not vary by chance from run to run. soundNotice stands apart and returns the licence text.
 */
#include "tools/assetgen/Sounds.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/PeakLimiter.h"
#include "tools/assetgen/Loudness.h"
#include "tools/assetgen/Music.h"
#include "tools/assetgen/Pcm.h"
#include "tools/assetgen/Speech.h"

namespace zw::assets {
namespace {

// Equal temperament around note 69 at 440 Hz, doubling every 12 notes: note 84 gives 440 *
// 2^(15/12), about 1046.5 Hz.
double midiHz(double note) {
  return 440.0 * std::pow(2.0, (note - 69) / 12);
}

// Deterministic white noise.
class Noise {
 public:
  // The xorshift in next() can never leave a state of 0, so a seed of 0 becomes 1.
  explicit Noise(uint32_t seed) : s_(seed ? seed : 1) {}
  float next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    // Maps the 32-bit state to the range -1 to 1.
    return static_cast<float>(s_) / 2147483648.0f - 1.0f;
  }

 private:
  uint32_t s_;
};

// Mixes src into dst from `at` seconds on, without ever lengthening dst. What runs past the end is
// dropped, or with wrap carried on from the start: in a clip of 100 samples, position 105 lands on
// 5. `at` must not be negative, as it is converted to an unsigned index.
void addAt(Pcm& dst, const Pcm& src, double at, float gain = 1, bool wrap = false) {
  const size_t start = static_cast<size_t>(at * kRate);
  for (size_t i = 0; i < src.size(); ++i) {
    size_t j = start + i;
    if (j >= dst.size()) {
      if (!wrap) break;
      j %= dst.size();
    }
    dst[j] += src[i] * gain;
  }
}

// A music-box bell: a few inharmonic partials decaying at their own rates.
Pcm bell(double hz, double seconds, double decay = 3.0) {
  Pcm out(static_cast<size_t>(seconds * kRate));
  const double partial[] = {1.0, 2.0, 3.01, 4.2};
  const double amp[] = {1.0, 0.35, 0.12, 0.05};
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) / kRate;
    double v = 0;
    for (int k = 0; k < 4; ++k)
      v += amp[k] * std::sin(2 * M_PI * hz * partial[k] * t) * std::exp(-t * decay * (1 + k));
    // Ramps up over 4 ms so the note does not start with a click. The four amplitudes add up to
    // 1.52, so after the factor 0.5 a bell stays below 0.77.
    const double attack = std::min(1.0, t / 0.004);
    out[i] = static_cast<float>(v * attack * 0.5);
  }
  return out;
}

// A tone whose pitch glides from hz0 to hz1, with an exponential decay.
Pcm glide(double hz0, double hz1, double seconds, double decay, double gain = 0.6) {
  Pcm out(static_cast<size_t>(seconds * kRate));
  double phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) / kRate, f = t / seconds;
    // Moves evenly in pitch and not in hertz: halfway from 880 to 440 it is at about 622 Hz, the
    // geometric mean. Neither end may be 0.
    const double hz = hz0 * std::pow(hz1 / hz0, f);
    // The phase is summed sample by sample because the frequency changes. Computing sin(2 * pi *
    // hz * t) from the current hz would bend the pitch away from the intended glide.
    phase += 2 * M_PI * hz / kRate;
    const double env = std::min(1.0, t / 0.003) * std::exp(-t * decay);
    out[i] = static_cast<float>(std::sin(phase) * env * gain);
  }
  return out;
}

// Noise through a resonant band-pass whose centre moves from hz0 to hz1.
Pcm noiseBand(double seconds, double hz0, double hz1, double q, uint32_t seed,
              double (*envelope)(double), double gain = 0.5) {
  Pcm out(static_cast<size_t>(seconds * kRate));
  Noise n(seed);
  double low = 0, band = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    // The sweep and the envelope both run on the fraction of the clip from 0 to just under 1, so
    // an envelope keeps its shape at any length.
    const double f = double(i) / out.size();
    const double hz = hz0 + (hz1 - hz0) * f;
    // The coefficient of a state-variable filter. The cap at kRate / 6 (7350 Hz) holds it to 2 *
    // sin(pi / 6) = 1, as such a filter can become unstable with large coefficients.
    const double k = 2 * std::sin(M_PI * std::min(hz, kRate / 6.0) / kRate);
    const double x = n.next();
    // The order of updates is part of the filter: low takes the previous band, high takes the new
    // low, and band takes the new high. A larger q damps less and so rings in a narrower band.
    low += k * band;
    const double high = x - low - band / q;
    band += k * high;
    out[i] = static_cast<float>(band * envelope(f) * gain);
  }
  return out;
}

// Makes a clip loop without a click: its tail is cross-faded into its head.
Pcm loopable(const Pcm& in, double fadeSeconds) {
  const size_t fade = static_cast<size_t>(fadeSeconds * kRate);
  // A clip too short for two separate fades comes back as it is.
  if (in.size() <= 2 * fade) return in;
  // The result is shorter by the fade: 2.6 s with a fade of 0.3 s loops every 2.3 s.
  Pcm out(in.begin(), in.end() - fade);
  for (size_t i = 0; i < fade; ++i) {
    const float w = float(i) / fade;
    // At i = 0 this is purely the sample that followed the result's last one in the original clip,
    // so the jump back to the start continues the waveform. By the end of the fade the head has
    // taken over.
    out[i] = in[i] * w + in[in.size() - fade + i] * (1 - w);
  }
  return out;
}

// ---- The pieces -------------------------------------------------------------------------------

Pcm chime() {
  // The last bell starts at 0.21 s and would ring until 1.21 s, so addAt cuts its final 0.11 s.
  // The fade-out in soundFile smooths that edge.
  Pcm out(static_cast<size_t>(1.1 * kRate));
  const int notes[] = {84, 88, 91, 96};
  for (int k = 0; k < 4; ++k) addAt(out, bell(midiHz(notes[k]), 1.0, 3.5), k * 0.07, 0.5);
  return out;
}

// Falls from 1 to about 0.0025 at the end of the clip.
double envPluck(double f) {
  return std::exp(-f * 6);
}
// Rises from 0 to 1 in the middle and falls back to 0.
double envSwell(double f) {
  return std::sin(M_PI * f);
}
// Ramps over the first and last twentieth and holds 1 between them: f = 0.02 gives 0.4. For the
// 2.6 s loops each ramp lasts 0.13 s, inside the 0.3 s that loopable blends.
double envFlat(double f) {
  return std::min(1.0, std::min(f, 1 - f) * 20);
}
// Two strokes: peaks at a quarter and three quarters of the clip, silence in the middle.
double envRub(double f) {
  return std::pow(std::sin(M_PI * f * 2), 2);
}

// Builds the named effect at a rough level, since soundFile sets the final loudness. The relative
// gains of the layers do matter, as they make up the timbre. An unknown name gives an empty clip,
// which soundFile reports as an error.
Pcm synth(const std::string& voice) {
  if (voice == "chime") return chime();
  if (voice == "ball_tap") {
    // The first layer sets the length of the clip, so what is mixed into it has to fit. Here a
    // quiet, shorter glide brightens the onset.
    Pcm p = glide(880, 440, 0.16, 22, 0.8);
    addAt(p, glide(1760, 1200, 0.05, 60, 0.2), 0);
    return p;
  }
  if (voice == "tap_button") {
    Pcm p = glide(1400, 1100, 0.07, 50, 0.7);
    addAt(p, noiseBand(0.03, 3000, 3000, 1.5, 7, envPluck, 0.4), 0);
    return p;
  }
  if (voice == "tool_entry") {
    Pcm p = noiseBand(0.45, 400, 2600, 4, 11, envSwell, 0.6);
    // Starts 0.02 s late and lasts 0.4 s, so it ends within the 0.45 s of noise.
    addAt(p, glide(500, 1000, 0.4, 4, 0.15), 0.02);
    return p;
  }
  if (voice == "shower") {
    Pcm p = noiseBand(2.6, 2500, 2500, 0.7, 21, envFlat, 0.5);
    Noise n(5);
    for (int k = 0; k < 40; ++k) {
      // Spreads the drops over 0 to 2.5 s, so that each one of 0.03 s fits in the 2.6 s clip. The
      // next draw from the same generator sets the drop's starting pitch between 1200 and 2400 Hz;
      // adding or reordering draws changes all the later drops.
      const double at = (n.next() + 1) * 1.25;
      addAt(p, glide(1800 + 600 * n.next(), 2600, 0.03, 80, 0.12), at);
    }
    // Looped last, so that drops near the ends are cross-faded together with the noise.
    return loopable(p, 0.3);
  }
  if (voice == "steam") {
    Pcm p = noiseBand(2.6, 5000, 5000, 0.6, 31, envFlat, 0.5);
    // A slow swell, 1.5 times a second, between 0.6 and 1.0 of the level.
    for (size_t i = 0; i < p.size(); ++i)
      p[i] *= static_cast<float>(0.8 + 0.2 * std::sin(2 * M_PI * 1.5 * i / kRate));
    return loopable(p, 0.3);
  }
  if (voice == "cream") {
    Pcm p = noiseBand(0.9, 500, 300, 6, 41, envSwell, 0.7);
    // Seven pulses a second between 0.2 and 1.0 of the level, under the single swell of envSwell.
    for (size_t i = 0; i < p.size(); ++i)
      p[i] *= static_cast<float>(0.6 + 0.4 * std::sin(2 * M_PI * 7 * i / kRate));
    return p;
  }
  if (voice == "towel") return noiseBand(0.7, 1800, 1400, 1.2, 51, envRub, 0.6);
  if (voice == "shimmer") {
    Pcm p(static_cast<size_t>(1.75 * kRate));
    const int notes[] = {88, 91, 93, 96, 98, 100, 103};
    // Runs through the seven notes twice. The last bell starts at 1.04 s and ends at 1.64 s,
    // inside the 1.75 s clip.
    for (int k = 0; k < 14; ++k) addAt(p, bell(midiHz(notes[k % 7]), 0.6, 6), k * 0.08, 0.3);
    return p;
  }
  if (voice == "pop") return glide(300, 1100, 0.12, 18, 0.8);
  if (voice == "pluck") {
    Pcm p = glide(2600, 2200, 0.12, 35, 0.6);
    addAt(p, noiseBand(0.02, 5000, 5000, 2, 61, envPluck, 0.3), 0);
    return p;
  }
  return {};
}

// Every effect and voice is levelled to one loudness, so a tap is as clear as a praise; the
// music sits under them (the game also plays it at half volume).
constexpr double kEffectLoudness = -12;
constexpr double kMusicLoudness = -16.5;
constexpr float kCeiling = 0.89f;  // -1 dBFS: room for the encoder's overshoot

// An effect's or a voice's loudness: the mean of the plain and the K-weighted level of its
// loudest 100 ms. The two differ by up to 6 dB on the pack's hisses, and levelling by either
// alone leaves that much spread by the other.
double effectLoudness(const Pcm& p) {
  // Averages in decibels and not in power: -20 plain and -16 weighted give -18.
  return (weightedLoudnessDb(p.data(), p.size(), kRate) +
          plainLoudnessDb(p.data(), p.size(), kRate)) /
         2;
}

// The music's: the K-weighted level of its loudest 3 s, a phrase rather than a note.
double musicLoudness(const Pcm& p) {
  return toDb(loudestMeanSquare(p.data(), p.size(), kRate, 3, kWeighting(kRate)));
}

// Turns the sound up or down by `db`. A one-shot whose peaks would pass the ceiling has them
// turned down by a look-ahead limiter rather than the whole sound; a loop is only turned down
// as a whole, as a limiter would leave its end in another state than its start.
void level(Pcm& p, double db, bool loops) {
  // Limits the gain to the room below the ceiling: a loop peaking at 0.5 can rise by about 5 dB,
  // so a request for 8 gets 5 and the loop stays quieter than its target.
  if (loops) db = std::min(db, 20 * std::log10(double(kCeiling) / peak(p)));
  applyGain(p, db);
  if (loops || peak(p) <= kCeiling) return;
  PeakLimiter limiter({.channels = 1, .sampleRate = kRate, .ceiling = kCeiling});
  // The limiter's output is taken to lag by its look-ahead. Zeros added before processing push the
  // end of the sound out, and dropping as many samples from the front afterwards restores length
  // and timing.
  const size_t delay = static_cast<size_t>(limiter.lookAheadFrames());
  p.resize(p.size() + delay, 0);
  limiter.process(p.data(), p.size());
  p.erase(p.begin(), p.begin() + static_cast<std::ptrdiff_t>(delay));
}

}  // namespace

// Makes the sound called `voice`, where a name starting with "say:" speaks the text after the
// colon. False leaves `error` set by the step that failed, and `out` should then not be used.
bool soundFile(const std::string& voice, std::vector<uint8_t>& out, std::string& error) {
  const bool music = voice == "music";
  // The looping sounds skip the fades, which would leave a dip at each repeat, and level() keeps
  // the limiter away from them.
  const bool loops = music || voice == "shower" || voice == "steam";
  Pcm pcm;
  if (music) {
    if (!renderMusic(pcm, error)) return false;
  } else if (voice.rfind("say:", 0) == 0) {
    if (!speak(voice.substr(4), pcm, error)) return false;
  } else if (voice == "title") {
    Pcm words;
    if (!speak("Zorbelwick!", words, error)) return false;
    // The speech length plus a second. The words begin at 0.45 s, over the ringing bells, which
    // leaves 0.55 s after them.
    pcm.assign(static_cast<size_t>(0.5 * kRate) + words.size() + kRate / 2, 0);
    const int notes[] = {79, 84, 88, 91};
    for (int k = 0; k < 4; ++k) addAt(pcm, bell(midiHz(notes[k]), 1.2, 3), k * 0.08, 0.25);
    addAt(pcm, words, 0.45);
  } else {
    pcm = synth(voice);
    if (pcm.empty()) {
      error = "no sound is made for \"" + voice + "\"";
      return false;
    }
  }
  // A sound that stops while it is still sounding clicks: every one-shot fades at both ends.
  if (!loops) fadeEnds(pcm, 0.003, 0.02);
  // Measured after the fades, so that the level fits what is encoded. The gain is target minus
  // measurement: an effect at -20 gets 8 dB to reach -12.
  level(pcm, music ? kMusicLoudness - musicLoudness(pcm) : kEffectLoudness - effectLoudness(pcm),
        loops);
  // Music gets 96 kbit/s, everything else 64.
  return encodeMp3(pcm, music ? 96 : 64, out, error);
}

// Returns the notices that the voice and soundfont licences want kept with copies, so their
// wording has to stay exact and the list has to follow any change of voice or soundfont.
// Everything inside the raw string is output, line breaks included, and a closing parenthesis
// directly followed by a double quote would end it.
std::string soundNotice() {
  return R"(The sounds of this asset pack

The effects are synthesised by the pack's generator. The spoken praise and the title's voice
are made with festival's text2wave and the CMU US SLT HTS voice (Debian's festival and
festvox-us-slt-hts). The music is the generator's own score, played with libfluidsynth and the
Fluid (R3) Mono General MIDI soundfont (Debian's fluidr3mono-gm-soundfont). Their notices
follow.


== The voice: festvox_us_slt_arctic_hts ==

Copyright (c) 2003 Carnegie Mellon University
                       All Rights Reserved.

Permission to use, copy, modify,  and licence this software and its
documentation for any purpose, is hereby granted without fee,
subject to the following conditions:
 1. The code must retain the above copyright notice, this list of
    conditions and the following disclaimer.
 2. Any modifications must be clearly marked as such.
 3. Original authors' names are not deleted.

THE AUTHORS OF THIS WORK DISCLAIM ALL WARRANTIES WITH REGARD TO
THIS SOFTWARE, INCLUDING ALL IMPLIED WARRANTIES OF MERCHANTABILITY
AND FITNESS, IN NO EVENT SHALL THE AUTHORS BE LIABLE FOR ANY
SPECIAL, INDIRECT OR CONSEQUENTIAL DAMAGES OR ANY DAMAGES
WHATSOEVER RESULTING FROM LOSS OF USE, DATA OR PROFITS, WHETHER IN
AN ACTION OF CONTRACT, NEGLIGENCE OR OTHER TORTIOUS ACTION,
ARISING OUT OF OR IN CONNECTION WITH THE USE OR PERFORMANCE OF
THIS SOFTWARE.

Parts of the voice:
Copyright (c) 1998-2000 Carnegie Mellon University, Alan W Black, Kevin Lenzo
Copyright (c) 2002 Nagoya Institute of Technology, Carnegie Mellon University
                         All Rights Reserved.

Permission is hereby granted, free of charge, to use and
distribute this software and its documentation without
restriction, including without limitation the rights to use,
copy, modify, merge, publish, distribute, sublicense, and/or
sell copies of this work, and to permit persons to whom this
work is furnished to do so, subject to the following conditions:

  1. The source code must retain the above copyright notice,
     this list of conditions and the following disclaimer.

  2. Any modifications to the source code must be clearly
     marked as such.

  3. Original authors' names are not deleted.

  4. The authors' names are not used to endorse or promote
     products derived from this software without specific prior
     written permission.

THE COPYRIGHT HOLDERS AND THE CONTRIBUTORS TO THIS WORK DISCLAIM
ALL WARRANTIES WITH REGARD TO THIS SOFTWARE, INCLUDING
ALL IMPLIED WARRANTIES OF MERCHANTABILITY AND FITNESS, IN NO
EVENT SHALL THE COPYRIGHT HOLDERS NOR THE CONTRIBUTORS
BE LIABLE FOR ANY SPECIAL, INDIRECT OR CONSEQUENTIAL DAMAGES OR
ANY DAMAGES WHATSOEVER RESULTING FROM LOSS OF USE, DATA OR
PROFITS, WHETHER IN AN ACTION OF CONTRACT, NEGLIGENCE OR OTHER
TORTUOUS ACTION, ARISING OUT OF OR IN CONNECTION WITH THE USE OR
PERFORMANCE OF THIS SOFTWARE.

The voice's feature list:
Copyright (c) 2001-2010 Nagoya Institute of Technology, Department of Computer Science
Copyright (c) 2001-2008 Tokyo Institute of Technology, Interdisciplinary Graduate School of
Science and Engineering
All rights reserved.

Redistribution and use in source and binary forms, with or without modification, are
permitted provided that the following conditions are met:
- Redistributions of source code must retain the above copyright notice, this list of
  conditions and the following disclaimer.
- Redistributions in binary form must reproduce the above copyright notice, this list of
  conditions and the following disclaimer in the documentation and/or other materials
  provided with the distribution.
- Neither the name of the HTS working group nor the names of its contributors may be used
  to endorse or promote products derived from this software without specific prior written
  permission.

THIS SOFTWARE IS PROVIDED BY THE COPYRIGHT HOLDERS AND CONTRIBUTORS "AS IS" AND ANY EXPRESS
OR IMPLIED WARRANTIES, INCLUDING, BUT NOT LIMITED TO, THE IMPLIED WARRANTIES OF
MERCHANTABILITY AND FITNESS FOR A PARTICULAR PURPOSE ARE DISCLAIMED. IN NO EVENT SHALL THE
COPYRIGHT OWNER OR CONTRIBUTORS BE LIABLE FOR ANY DIRECT, INDIRECT, INCIDENTAL, SPECIAL,
EXEMPLARY, OR CONSEQUENTIAL DAMAGES (INCLUDING, BUT NOT LIMITED TO, PROCUREMENT OF SUBSTITUTE
GOODS OR SERVICES; LOSS OF USE, DATA, OR PROFITS; OR BUSINESS INTERRUPTION) HOWEVER CAUSED
AND ON ANY THEORY OF LIABILITY, WHETHER IN CONTRACT, STRICT LIABILITY, OR TORT (INCLUDING
NEGLIGENCE OR OTHERWISE) ARISING IN ANY WAY OUT OF THE USE OF THIS SOFTWARE, EVEN IF ADVISED
OF THE POSSIBILITY OF SUCH DAMAGE.


== The instruments: Fluid (R3) Mono GM soundfont (MIT) ==

Mono version Copyright (c) 2014-2017 Michael Cowgill
Temple Blocks instrument Copyright (c) 2002 Ethan Winer
Drumline Percussion Copyright (c) 2016 Michael Schorsch
(Original stereo version) Fluid (R3) GM SoundFont
Copyright (c) 2000-2002, 2008 Frank Wen

Permission is hereby granted, free of charge, to any person
obtaining a copy of this software and associated documentation
files (the "Software"), to deal in the Software without
restriction, including without limitation the rights to use,
copy, modify, merge, publish, distribute, sublicense, and/or sell
copies of the Software, and to permit persons to whom the
Software is furnished to do so, subject to the following
conditions:

The above copyright notice and this permission notice shall be
included in all copies or substantial portions of the Software.

THE SOFTWARE IS PROVIDED "AS IS", WITHOUT WARRANTY OF ANY KIND,
EXPRESS OR IMPLIED, INCLUDING BUT NOT LIMITED TO THE WARRANTIES
OF MERCHANTABILITY, FITNESS FOR A PARTICULAR PURPOSE AND
NONINFRINGEMENT. IN NO EVENT SHALL THE AUTHORS OR COPYRIGHT
HOLDERS BE LIABLE FOR ANY CLAIM, DAMAGES OR OTHER LIABILITY,
WHETHER IN AN ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING
FROM, OUT OF OR IN CONNECTION WITH THE SOFTWARE OR THE USE OR
OTHER DEALINGS IN THE SOFTWARE.
)";
}

}  // namespace zw::assets
