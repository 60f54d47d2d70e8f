#include "tools/assetgen/Music.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <mutex>

#include "tools/assetgen/Loudness.h"
#include "tools/assetgen/MidiScore.h"

namespace zw::assets {

const char* const kSoundFont = "/usr/share/sounds/sf3/FluidR3Mono_GM.sf3";

namespace {

constexpr int kBeat = MidiScore::kTicksPerBeat;
constexpr int kBar = 4 * kBeat;
constexpr int kBars = 32;
// At 100 beats a minute a beat is 26,460 samples, so the loop is a whole number of them and
// the MIDI tempo (microseconds a beat) is exact.
constexpr int kBeatMicroseconds = 600000;
constexpr size_t kLoopSamples = size_t{kBars} * 4 * kRate * kBeatMicroseconds / 1000000;

enum Channel {
  kCelesta,
  kFlute,
  kGlockenspiel,
  kMarimba,
  kPizzicato,
  kStrings,
  kVibes,
  kDrums = 9
};

// General MIDI programs (counted from 0) and each channel's level and reverb.
struct Voice {
  Channel channel;
  int program, volume, reverb;
};
constexpr Voice kVoices[] = {
    {kCelesta, 8, 127, 50}, {kFlute, 73, 79, 55},     {kGlockenspiel, 9, 100, 60},
    {kMarimba, 12, 92, 40}, {kPizzicato, 45, 83, 35}, {kStrings, 48, 80, 70},
    {kVibes, 11, 127, 55},  {kDrums, 0, 127, 30},
};

// General MIDI percussion keys.
constexpr int kMaracas = 70, kTambourine = 54, kTriangle = 81;

// Triads in close position around middle C, for the marimba and the strings.
struct Chord {
  int root;  // the pizzicato bass plays it, an octave above a bass's usual register
  int tones[3];
};
constexpr Chord C{48, {55, 60, 64}}, Am{57, {57, 60, 64}}, F{53, {57, 60, 65}}, G{55, {55, 59, 62}},
    Dm{50, {57, 62, 65}}, E7{52, {56, 59, 64}}, D7{50, {57, 62, 66}};

struct Section {
  Chord chords[8];
  double dynamics;  // velocity scale
};
constexpr Section kSections[4] = {
    {{C, Am, F, G, C, Am, Dm, G}, 1.0},    // A
    {{C, Am, F, G, C, Am, Dm, E7}, 1.05},  // A': leads into the minor
    {{Am, F, C, G, Am, F, D7, G}, 0.92},   // B
    {{C, Am, F, G, C, Am, Dm, G}, 1.12},   // A'': fuller, back down in its last two bars
};

// Melodies as (beat in the section, key, beats).
struct Tone {
  double beat;
  int key;
  double length;
};
const std::vector<Tone> kTuneA = {
    {0, 76, 1},    {1, 79, 1},      {2, 84, 1.5}, {3.5, 83, 0.5}, {4, 81, 1},      {5, 76, 1},
    {6, 72, 2},    {8, 77, 1},      {9, 81, 1},   {10, 84, 1},    {11, 81, 1},     {12, 79, 1},
    {13, 74, 1},   {14, 71, 1},     {15, 74, 1},  {16, 76, 1},    {17, 79, 0.5},   {17.5, 81, 0.5},
    {18, 84, 1.5}, {19.5, 86, 0.5}, {20, 84, 1},  {21, 81, 1},    {22, 76, 2},     {24, 74, 1},
    {25, 77, 1},   {26, 81, 1},     {27, 77, 1},  {28, 79, 1.5},  {29.5, 77, 0.5}, {30, 74, 1},
    {31, 71, 1},
};
const std::vector<Tone> kTuneA2 = {
    {0, 76, 1},    {1, 79, 1},      {2, 84, 1},      {3, 86, 0.5},  {3.5, 83, 0.5},  {4, 81, 1},
    {5, 79, 0.5},  {5.5, 76, 0.5},  {6, 72, 2},      {8, 77, 1},    {9, 81, 1},      {10, 84, 1},
    {11, 81, 0.5}, {11.5, 77, 0.5}, {12, 79, 1},     {13, 74, 1},   {14, 71, 1},     {15, 74, 1},
    {16, 76, 1},   {17, 79, 0.5},   {17.5, 81, 0.5}, {18, 84, 1.5}, {19.5, 86, 0.5}, {20, 88, 1},
    {21, 84, 1},   {22, 81, 2},     {24, 74, 1},     {25, 77, 1},   {26, 81, 1},     {27, 77, 1},
    {28, 76, 1.5}, {29.5, 74, 0.5}, {30, 71, 1},     {31, 68, 1},
};
const std::vector<Tone> kTuneB = {
    {0, 76, 2},  {2, 72, 1},    {3, 76, 1},      {4, 77, 3},  {7, 81, 1},  {8, 79, 2},
    {10, 76, 1}, {11, 72, 1},   {12, 74, 4},     {16, 72, 1}, {17, 74, 1}, {18, 76, 1},
    {19, 81, 1}, {20, 81, 1.5}, {21.5, 79, 0.5}, {22, 77, 1}, {23, 76, 1}, {24, 74, 1},
    {25, 78, 1}, {26, 81, 1},   {27, 78, 1},     {28, 79, 2}, {30, 74, 1}, {31, 71, 1},
};
const std::vector<Tone> kTuneA3 = {
    {0, 76, 1},    {1, 79, 1},      {2, 84, 1.5}, {3.5, 83, 0.5}, {4, 81, 1},      {5, 76, 1},
    {6, 72, 2},    {8, 77, 1},      {9, 81, 1},   {10, 84, 1},    {11, 81, 1},     {12, 79, 1},
    {13, 74, 1},   {14, 71, 1},     {15, 74, 1},  {16, 79, 1},    {17, 84, 0.5},   {17.5, 86, 0.5},
    {18, 88, 1.5}, {19.5, 86, 0.5}, {20, 84, 1},  {21, 81, 1},    {22, 76, 2},     {24, 74, 1},
    {25, 77, 1},   {26, 81, 1},     {27, 77, 1},  {28, 79, 1.5},  {29.5, 77, 0.5}, {30, 74, 1},
    {31, 71, 1},
};

// A small fixed variation of loudness, so repeated notes are not struck identically.
int wobble(int tick, int key) {
  uint32_t h = static_cast<uint32_t>(tick) * 2654435761u ^ static_cast<uint32_t>(key) * 40503u;
  h ^= h >> 15;
  return static_cast<int>(h % 9) - 4;
}

class Composer {
 public:
  Composer() : score_(kBeatMicroseconds) {
    for (const Voice& v : kVoices) {
      if (v.channel != kDrums) score_.program(v.channel, v.program);
      score_.control(0, v.channel, 7, v.volume);   // channel volume
      score_.control(0, v.channel, 91, v.reverb);  // reverb send
      score_.control(0, v.channel, 93, 0);         // no chorus
    }
  }

  // Velocity for a note at `tick`: the section's dynamics, the beat's accent, and the last two
  // bars easing back to the opening's level so the loop joins at one loudness.
  int velocity(int tick, int base, double dynamics) const {
    const int inBar = tick % kBar;
    const double accent = inBar == 0 ? 1.08 : inBar == 2 * kBeat ? 1.04 : 1.0;
    const double ease = std::clamp((tick - (kBars - 2) * kBar) / double(2 * kBar), 0.0, 1.0);
    const double d = dynamics + (kSections[0].dynamics - dynamics) * ease;
    return static_cast<int>(std::lround(base * d * accent));
  }

  void play(int tick, Channel ch, int key, int base, double dynamics, int length) {
    score_.note(tick, ch, key, velocity(tick, base, dynamics) + wobble(tick, key), length);
  }

  void melody(int start, const std::vector<Tone>& tune, Channel ch, int base, double dynamics,
              int transpose = 0) {
    for (const Tone& t : tune) {
      const int tick = start + static_cast<int>(t.beat * kBeat);
      // Slightly detached, as a player would.
      play(tick, ch, t.key + transpose, base, dynamics,
           static_cast<int>(t.length * kBeat) - kBeat / 16);
    }
  }

  // Marimba: the chord broken in eighths, root, fifth, octave, third above.
  void arpeggio(int bar, const Chord& c, int base, double dynamics, bool sparse = false) {
    const int pattern[8] = {0, 2, 3, 4, 3, 2, 3, 4};
    const int tones[5] = {c.tones[0], c.tones[1], c.tones[2], c.tones[0] + 12, c.tones[1] + 12};
    for (int e = 0; e < 8; ++e) {
      if (sparse && e % 2) continue;
      const int tick = bar * kBar + e * kBeat / 2;
      play(tick, kMarimba, tones[pattern[e]], e == 0 ? base + 8 : base, dynamics,
           sparse ? kBeat : kBeat / 2);
    }
  }

  // Pizzicato on the first and third beats; root then fifth, with a passing eighth if `walk`.
  void bass(int bar, const Chord& c, const Chord& next, int base, double dynamics, bool walk) {
    const int t = bar * kBar;
    play(t, kPizzicato, c.root, base, dynamics, kBeat);
    play(t + 2 * kBeat, kPizzicato, c.root + 7 > 59 ? c.root - 5 : c.root + 7, base - 8, dynamics,
         kBeat);
    if (walk) {
      const int step = next.root > c.root ? next.root - 1 : next.root + 2;
      play(t + 3 * kBeat + kBeat / 2, kPizzicato, step, base - 14, dynamics, kBeat / 2);
    }
  }

  void pad(int bar, const Chord& c, int base, double dynamics) {
    for (int k : c.tones) play(bar * kBar, kStrings, k + 12, base, dynamics, kBar - kBeat / 8);
  }

  void shaker(int bar, int base, double dynamics) {
    for (int e = 0; e < 8; ++e)
      play(bar * kBar + e * kBeat / 2, kDrums, kMaracas, e % 2 ? base - 12 : base, dynamics,
           kBeat / 4);
  }

  void backbeat(int bar, int base, double dynamics) {
    for (int b : {1, 3})
      play(bar * kBar + b * kBeat, kDrums, kTambourine, base, dynamics, kBeat / 4);
  }

  void triangle(int bar, int base, double dynamics) {
    play(bar * kBar, kDrums, kTriangle, base, dynamics, kBeat);
  }

  // Glockenspiel sparkles off the last beat: the chord's top notes, which it sounds two
  // octaves up.
  void sparkle(int bar, const Chord& c, int base, double dynamics) {
    const int t = bar * kBar + 3 * kBeat;
    play(t, kGlockenspiel, c.tones[1], base, dynamics, kBeat / 2);
    play(t + kBeat / 2, kGlockenspiel, c.tones[2], base - 6, dynamics, kBeat / 2);
  }

  std::vector<uint8_t> write() {
    for (int s = 0; s < 4; ++s) {
      const Section& sec = kSections[s];
      const int first = s * 8, start = first * kBar;
      const double d = sec.dynamics;
      switch (s) {
        case 0:
          melody(start, kTuneA, kCelesta, 100, d);
          break;
        case 1:
          melody(start, kTuneA2, kFlute, 92, d);
          break;
        case 2:
          melody(start, kTuneB, kVibes, 96, d);
          break;
        case 3:
          melody(start, kTuneA3, kCelesta, 96, d);
          melody(start, kTuneA3, kFlute, 70, d, -12);
          break;
      }
      for (int b = 0; b < 8; ++b) {
        const int bar = first + b;
        const Chord& c = sec.chords[b];
        const Chord& next = b < 7 ? sec.chords[b + 1] : kSections[(s + 1) % 4].chords[0];
        arpeggio(bar, c, s == 2 ? 58 : 62, d, s == 2);
        bass(bar, c, next, 84, d, s == 3 || (s == 1 && b % 2));
        shaker(bar, s == 2 ? 44 : 56, d);
        if (s == 1 || s == 3) backbeat(bar, s == 3 ? 56 : 44, d);
        if (s == 2) pad(bar, c, 44, d);
        if (s >= 2 && b % 2 == 0) triangle(bar, 64, d);
        if ((s == 1 || s == 3) && b % 2) sparkle(bar, c, 68, d);
      }
    }
    return score_.smf();
  }

 private:
  MidiScore score_;
};

// The synthesiser's messages, kept for the error a failed render reports.
std::mutex gLogMutex;
std::string gLastMessage;
void keepMessage(int, const char* message, void*) {
  gLastMessage = message ? message : "";
}

// A second-order Butterworth high-pass.
Biquad highPass(double hz) {
  const double k = std::tan(M_PI * hz / kRate), q = M_SQRT1_2, a0 = 1 + k / q + k * k;
  return {1 / a0, -2 / a0, 1 / a0, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

}  // namespace

std::vector<uint8_t> musicScore() {
  return Composer().write();
}

bool renderMusic(Pcm& out, std::string& error) {
  const std::vector<uint8_t> smf = musicScore();
  std::lock_guard<std::mutex> lock(gLogMutex);
  gLastMessage.clear();
  for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
    fluid_set_log_function(level, keepMessage, nullptr);

  fluid_settings_t* settings = new_fluid_settings();
  fluid_settings_setnum(settings, "synth.sample-rate", kRate);
  fluid_settings_setint(settings, "synth.cpu-cores", 1);
  fluid_settings_setint(settings, "synth.chorus.active", 0);
  fluid_settings_setint(settings, "synth.reverb.active", 1);
  fluid_settings_setnum(settings, "synth.reverb.room-size", 0.45);
  fluid_settings_setnum(settings, "synth.reverb.damp", 0.4);
  fluid_settings_setnum(settings, "synth.reverb.level", 0.8);
  fluid_settings_setnum(settings, "synth.gain", 0.5);
  fluid_settings_setint(settings, "synth.polyphony", 128);
  // Events fall on the samples the file's ticks say, however fast the render runs.
  fluid_settings_setstr(settings, "player.timing-source", "sample");
  fluid_synth_t* synth = new_fluid_synth(settings);
  fluid_player_t* player = synth ? new_fluid_player(synth) : nullptr;
  bool ok = false;
  // The loop's last notes ring on; what they sound past the end is carried round to the start,
  // where a looping player hears it.
  const size_t tail = 4 * kRate;
  Pcm left(kLoopSamples + tail), right(kLoopSamples + tail);
  if (!player) {
    error = "the synthesiser did not start: " + gLastMessage;
  } else if (fluid_synth_sfload(synth, kSoundFont, 1) == FLUID_FAILED) {
    error = std::string("cannot load the soundfont ") + kSoundFont +
            " (install fluidr3mono-gm-soundfont: scripts/bootstrap)";
  } else if (fluid_player_add_mem(player, smf.data(), smf.size()) != FLUID_OK ||
             fluid_player_play(player) != FLUID_OK) {
    error = "the synthesiser refused the score: " + gLastMessage;
  } else {
    ok = true;
    for (size_t at = 0; ok && at < left.size(); at += 4096) {
      const int n = static_cast<int>(std::min<size_t>(4096, left.size() - at));
      ok = fluid_synth_write_float(synth, n, left.data() + at, 0, 1, right.data() + at, 0, 1) ==
           FLUID_OK;
    }
    if (!ok) error = "the synthesiser failed while playing: " + gLastMessage;
  }
  if (player) {
    fluid_player_stop(player);
    delete_fluid_player(player);
  }
  if (synth) delete_fluid_synth(synth);
  delete_fluid_settings(settings);
  for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
    fluid_set_log_function(level, nullptr, nullptr);
  if (!ok) return false;

  out.assign(kLoopSamples, 0);
  for (size_t i = 0; i < left.size(); ++i) out[i % kLoopSamples] += 0.5f * (left[i] + right[i]);
  // Phones' and tablets' speakers give next to nothing below 100 Hz: leave it out. The filter
  // runs once round the loop first, so it starts the file in the state it ends it in.
  Biquad hp = highPass(100);
  for (float v : out) hp.step(v);
  for (float& v : out) v = static_cast<float>(hp.step(v));
  return true;
}

}  // namespace zw::assets
