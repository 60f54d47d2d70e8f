/*
 * Makes a sound from its voice name and returns it as MP3 bytes. soundFile picks the source: synth
 * builds music and effects from tones and filtered noise, speak runs the speech engine, and the
 * title voice mixes speech with bells. These all yield mono float samples at one common rate,
 * which encodeMp3 turns into the final bytes. Synthesis keeps no state between calls and its noise
 * uses fixed seeds, so a voice comes out the same each time. The speech engine is global state
 * behind a mutex; it starts on the first spoken text and runs until releaseSpeech.
 */
#include "tools/assetgen/Sounds.h"

#include <espeak-ng/speak_lib.h>
#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace zw::assets {
namespace {

using Pcm = std::vector<float>;

constexpr int kRate = 44100;

// Equal temperament around note 69 at 440 Hz: twelve notes up doubles the frequency, so note 57
// gives 220 Hz.
double midiHz(double note) {
  return 440.0 * std::pow(2.0, (note - 69) / 12);
}

// Deterministic white noise.
class Noise {
 public:
  // Zero is replaced because the shifts and xors in next() would keep a zero state at zero for
  // ever.
  explicit Noise(uint32_t seed) : s_(seed ? seed : 1) {}
  float next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return static_cast<float>(s_) / 2147483648.0f - 1.0f;
  }

 private:
  uint32_t s_;
};

// Mixes src into dst from a start time in seconds, which must not be negative. dst never grows:
// samples past its end are dropped or, with wrap, carried round to its start. In music() the last
// bar's pads begin at 21 s and last 3.5 s, so 0.5 s lands on the opening. Wrapping needs a
// non-empty dst.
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
    const double attack = std::min(1.0, t / 0.004);
    out[i] = static_cast<float>(v * attack * 0.5);
  }
  return out;
}

// A soft pad tone with slow attack and release (sine plus a little second harmonic).
Pcm pad(double hz, double seconds) {
  Pcm out(static_cast<size_t>(seconds * kRate));
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) / kRate;
    const double env = std::min(1.0, t / 0.4) * std::min(1.0, (seconds - t) / 0.6);
    // The third sine is detuned by 0.3 percent and beats slowly against the first, about 0.8 times
    // a second at 262 Hz.
    const double v = std::sin(2 * M_PI * hz * t) + 0.25 * std::sin(4 * M_PI * hz * t + 0.3) +
                     0.1 * std::sin(2 * M_PI * hz * 1.003 * t);
    out[i] = static_cast<float>(v * std::max(0.0, env) * 0.22);
  }
  return out;
}

// A tone whose pitch glides from hz0 to hz1, with an exponential decay.
Pcm glide(double hz0, double hz1, double seconds, double decay, double gain = 0.6) {
  Pcm out(static_cast<size_t>(seconds * kRate));
  double phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) / kRate, f = t / seconds;
    const double hz = hz0 * std::pow(hz1 / hz0, f);
    // The phase is summed step by step because the pitch changes; multiplying the current hz by t
    // would sweep wrongly. The pitch moves by equal ratios, so halfway from 880 to 440 it is 622
    // Hz.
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
    const double f = double(i) / out.size();
    const double hz = hz0 + (hz1 - hz0) * f;
    // Tuning coefficient of a state-variable filter. Capping the centre at a sixth of the sample
    // rate, 7350 Hz, holds k at 1 or below, since a filter of this kind becomes unstable when
    // tuned too high.
    const double k = 2 * std::sin(M_PI * std::min(hz, kRate / 6.0) / kRate);
    const double x = n.next();
    low += k * band;
    const double high = x - low - band / q;
    band += k * high;
    // The envelope takes the elapsed fraction of the clip, not seconds, so one shape fits any
    // length.
    out[i] = static_cast<float>(band * envelope(f) * gain);
  }
  return out;
}

// Makes a clip loop without a click: its tail is cross-faded into its head.
Pcm loopable(const Pcm& in, double fadeSeconds) {
  const size_t fade = static_cast<size_t>(fadeSeconds * kRate);
  if (in.size() <= 2 * fade) return in;
  Pcm out(in.begin(), in.end() - fade);
  // out[0] is the sample that followed the last one kept, so playing on from the end to the start
  // is continuous; the head then takes over. The clip loses the length of the fade: 2.6 s with a
  // 0.3 s fade gives 2.3 s.
  for (size_t i = 0; i < fade; ++i) {
    const float w = float(i) / fade;
    out[i] = in[i] * w + in[in.size() - fade + i] * (1 - w);
  }
  return out;
}

// Brings the loudest sample, of either sign, to peak, so quiet clips are raised too. Silence is
// left alone, as scaling it would divide by zero.
void normalise(Pcm& p, float peak) {
  float m = 0;
  for (float v : p) m = std::max(m, std::fabs(v));
  if (m > 0)
    for (float& v : p) v *= peak / m;
}

// ---- The pieces -------------------------------------------------------------------------------

// A gentle looping tune: eight bars at 80 beats a minute (24 s) in C major, a music-box melody
// over soft pads and a round bass. Tails wrap to the start so the loop has no seam.
Pcm music() {
  const double beat = 0.75;
  const int bars = 8;
  Pcm out(static_cast<size_t>(bars * 4 * beat * kRate));
  // Chords as MIDI roots with their triads: C Am F G C Am Dm G.
  const int chords[bars][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62},
                               {60, 64, 67}, {57, 60, 64}, {50, 53, 57}, {55, 59, 62}};
  // Each pad outlasts its bar by half a second to overlap the next chord. The bass strikes on the
  // first and third beats, 24 notes (two octaves) below the root.
  for (int b = 0; b < bars; ++b) {
    for (int k = 0; k < 3; ++k)
      addAt(out, pad(midiHz(chords[b][k]), 4 * beat + 0.5), b * 4 * beat, 0.55, true);
    for (int h = 0; h < 2; ++h)
      addAt(out, glide(midiHz(chords[b][0] - 24), midiHz(chords[b][0] - 24), 1.4, 2.2, 0.35),
            (b * 4 + h * 2) * beat, 1, true);
  }
  // Melody: (beat position, MIDI note, length in beats).
  const double melody[][3] = {
      {0, 76, 1},  {1, 79, 1},    {2, 84, 1.5},    {3.5, 83, 0.5},  {4, 81, 1},
      {5, 76, 1},  {6, 72, 2},    {8, 77, 1},      {9, 81, 1},      {10, 84, 1},
      {11, 81, 1}, {12, 79, 1},   {13, 74, 1},     {14, 71, 1},     {15, 74, 1},
      {16, 76, 1}, {17, 79, 0.5}, {17.5, 81, 0.5}, {18, 84, 1.5},   {19.5, 86, 0.5},
      {20, 84, 1}, {21, 81, 1},   {22, 76, 2},     {24, 74, 1},     {25, 77, 1},
      {26, 81, 1}, {27, 77, 1},   {28, 79, 1.5},   {29.5, 77, 0.5}, {30, 74, 1},
      {31, 71, 1},
  };
  // Positions count beats from the start of the tune, so beat 31 falls at 23.25 s and its 2.5 s
  // bell carries 1.75 s into the beginning.
  for (const auto& m : melody) addAt(out, bell(midiHz(m[1]), 2.5, 2.0), m[0] * beat, 0.42, true);
  // Sparkles on the off-beats of every other bar.
  for (int b = 1; b < bars; b += 2)
    addAt(out, bell(midiHz(chords[b][2] + 24), 1.0, 5), (b * 4 + 3.5) * beat, 0.12, true);
  normalise(out, 0.6f);
  return out;
}

Pcm chime() {
  Pcm out(static_cast<size_t>(1.1 * kRate));
  const int notes[] = {84, 88, 91, 96};
  for (int k = 0; k < 4; ++k) addAt(out, bell(midiHz(notes[k]), 1.0, 3.5), k * 0.07, 0.5);
  normalise(out, 0.8f);
  return out;
}

double envPluck(double f) {
  return std::exp(-f * 6);
}
double envSwell(double f) {
  return std::sin(M_PI * f);
}
double envFlat(double f) {
  return std::min(1.0, std::min(f, 1 - f) * 20);
}
// Two humps, peaking at a quarter and three quarters of the clip and silent in the middle, so the
// towel is heard as two strokes.
double envRub(double f) {
  return std::pow(std::sin(M_PI * f * 2), 2);
}

// Returns an empty clip for an unknown voice, which soundFile turns into an error. In layered
// effects the first clip sets the length.
Pcm synth(const std::string& voice) {
  if (voice == "music") return music();
  if (voice == "chime") return chime();
  if (voice == "ball_tap") {
    Pcm p = glide(880, 440, 0.16, 22, 0.8);
    addAt(p, glide(1760, 1200, 0.05, 60, 0.2), 0);
    normalise(p, 0.8f);
    return p;
  }
  if (voice == "tap_button") {
    Pcm p = glide(1400, 1100, 0.07, 50, 0.7);
    addAt(p, noiseBand(0.03, 3000, 3000, 1.5, 7, envPluck, 0.4), 0);
    normalise(p, 0.7f);
    return p;
  }
  if (voice == "tool_entry") {
    Pcm p = noiseBand(0.45, 400, 2600, 4, 11, envSwell, 0.6);
    addAt(p, glide(500, 1000, 0.4, 4, 0.15), 0.02);
    normalise(p, 0.6f);
    return p;
  }
  if (voice == "shower") {
    Pcm p = noiseBand(2.6, 2500, 2500, 0.7, 21, envFlat, 0.5);
    Noise n(5);
    for (int k = 0; k < 40; ++k) {
      // Maps the noise to 0 to 2.5 s, so that each 0.03 s drop ends inside the 2.6 s clip. The
      // drops go in before loopable so that they are cross-faded along with the hiss.
      const double at = (n.next() + 1) * 1.25;
      addAt(p, glide(1800 + 600 * n.next(), 2600, 0.03, 80, 0.12), at);
    }
    p = loopable(p, 0.3);
    normalise(p, 0.55f);
    return p;
  }
  if (voice == "steam") {
    Pcm p = noiseBand(2.6, 5000, 5000, 0.6, 31, envFlat, 0.5);
    for (size_t i = 0; i < p.size(); ++i)
      p[i] *= static_cast<float>(0.8 + 0.2 * std::sin(2 * M_PI * 1.5 * i / kRate));
    p = loopable(p, 0.3);
    normalise(p, 0.5f);
    return p;
  }
  if (voice == "cream") {
    Pcm p = noiseBand(0.9, 500, 300, 6, 41, envSwell, 0.7);
    for (size_t i = 0; i < p.size(); ++i)
      p[i] *= static_cast<float>(0.6 + 0.4 * std::sin(2 * M_PI * 7 * i / kRate));
    normalise(p, 0.6f);
    return p;
  }
  if (voice == "towel") {
    Pcm p = noiseBand(0.7, 1800, 1400, 1.2, 51, envRub, 0.6);
    normalise(p, 0.55f);
    return p;
  }
  if (voice == "shimmer") {
    Pcm p(static_cast<size_t>(1.75 * kRate));
    const int notes[] = {88, 91, 93, 96, 98, 100, 103};
    for (int k = 0; k < 14; ++k) addAt(p, bell(midiHz(notes[k % 7]), 0.6, 6), k * 0.08, 0.3);
    normalise(p, 0.6f);
    return p;
  }
  if (voice == "pop") {
    Pcm p = glide(300, 1100, 0.12, 18, 0.8);
    normalise(p, 0.75f);
    return p;
  }
  if (voice == "pluck") {
    Pcm p = glide(2600, 2200, 0.12, 35, 0.6);
    addAt(p, noiseBand(0.02, 5000, 5000, 2, 61, envPluck, 0.3), 0);
    normalise(p, 0.6f);
    return p;
  }
  return {};
}

// ---- Speech ----------------------------------------------------------------------------------

std::mutex gSpeechMutex;  // the speech engine is one global instance
// Guarded by gSpeechMutex, like the two variables below. It is set only once the engine has
// started, so a failed start is tried again on the next call.
bool gSpeechReady = false;
int gSpeechRate = 0;
std::vector<short>* gSpeechSink = nullptr;

// The engine hands over its samples here block by block. Returning 0 asks it to go on; a null wav
// marks the end of synthesis.
int collect(short* wav, int n, espeak_EVENT*) {
  if (wav && n > 0 && gSpeechSink) gSpeechSink->insert(gSpeechSink->end(), wav, wav + n);
  return 0;
}

bool speak(const std::string& text, Pcm& out, std::string& error) {
  std::lock_guard<std::mutex> lock(gSpeechMutex);
  if (!gSpeechReady) {
    gSpeechRate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0);
    if (gSpeechRate <= 0) {
      error = "the speech engine did not start (is espeak-ng-data installed?)";
      return false;
    }
    espeak_SetSynthCallback(collect);
    gSpeechReady = true;
  }
  if (espeak_SetVoiceByName("en-us+f3") != EE_OK && espeak_SetVoiceByName("en") != EE_OK) {
    error = "no English voice for the speech engine";
    return false;
  }
  espeak_SetParameter(espeakRATE, 150, 0);
  espeak_SetParameter(espeakPITCH, 72, 0);
  espeak_SetParameter(espeakRANGE, 80, 0);
  std::vector<short> samples;
  gSpeechSink = &samples;
  const espeak_ERROR r = espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0,
                                      espeakCHARS_UTF8, nullptr, nullptr);
  // Makes sure synthesis is over before the sink is cleared; the sink points at a local vector
  // that is gone once speak() returns.
  espeak_Synchronize();
  gSpeechSink = nullptr;
  if (r != EE_OK || samples.empty()) {
    error = "speech synthesis failed for \"" + text + "\"";
    return false;
  }
  // Resample to the pack's rate (linear interpolation is plenty for speech).
  const double step = double(gSpeechRate) / kRate;
  // At an engine rate of 22050, step is 0.5 and the output has twice as many samples as the input.
  out.assign(static_cast<size_t>(samples.size() / step), 0);
  for (size_t i = 0; i < out.size(); ++i) {
    const double x = i * step;
    const size_t j = static_cast<size_t>(x);
    const double f = x - j;
    const double a = samples[j], b = j + 1 < samples.size() ? samples[j + 1] : a;
    out[i] = static_cast<float>((a + (b - a) * f) / 32768.0);
  }
  normalise(out, 0.85f);
  return true;
}

// ---- Encoding ---------------------------------------------------------------------------------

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
  // An automatic ID3 tag could come before the info frame, which is written at the first byte of
  // out below.
  lame_set_write_id3tag_automatic(gf, 0);
  if (lame_init_params(gf) < 0) {
    lame_close(gf);
    error = "the MP3 encoder refused its settings";
    return false;
  }
  std::vector<short> samples(pcm.size());
  for (size_t i = 0; i < pcm.size(); ++i)
    samples[i] = static_cast<short>(std::lround(std::clamp(pcm[i], -1.0f, 1.0f) * 32767));
  // LAME's worst case for n samples is 1.25 * n + 7200 bytes; the further 16384 leave room for the
  // flush, which writes into the rest of the same buffer.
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
  // When the buffer is too small, lame_get_lametag_frame copies nothing and returns the size it
  // needs, hence the second test.
  if (tag == 0 || tag > out.size()) {
    error = "the MP3 encoder wrote no info frame";
    return false;
  }
  return true;
}

}  // namespace

// Does nothing when the engine is not running. Speech may still follow, since speak() starts the
// engine again.
void releaseSpeech() {
  std::lock_guard<std::mutex> lock(gSpeechMutex);
  if (gSpeechReady) espeak_Terminate();
  gSpeechReady = false;
}

bool soundFile(const std::string& voice, std::vector<uint8_t>& out, std::string& error) {
  Pcm pcm;
  if (voice.rfind("say:", 0) == 0) {
    if (!speak(voice.substr(4), pcm, error)) return false;
  } else if (voice == "title") {
    Pcm words;
    if (!speak("Zorbelwick!", words, error)) return false;
    // Leaves a second of room around the words: they start at 0.45 s, so they end 0.55 s before
    // the clip does and are not cut by addAt.
    pcm.assign(static_cast<size_t>(0.5 * kRate) + words.size() + kRate / 2, 0);
    const int notes[] = {79, 84, 88, 91};
    for (int k = 0; k < 4; ++k) addAt(pcm, bell(midiHz(notes[k]), 1.2, 3), k * 0.08, 0.25);
    addAt(pcm, words, 0.45);
    normalise(pcm, 0.85f);
  } else {
    pcm = synth(voice);
    if (pcm.empty()) {
      error = "no sound is made for \"" + voice + "\"";
      return false;
    }
  }
  return encodeMp3(pcm, voice == "music" ? 96 : 64, out, error);
}

}  // namespace zw::assets
