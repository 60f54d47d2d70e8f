/*
 * Gathers channel messages as events with absolute ticks and turns them into file bytes on
 * request. Each call appends to one list in any tick order; smf() sorts a copy, so the score can
 * still grow and be written again. Ticks become deltas there, and the track is built before its
 * chunk header, which needs the byte count.
 */
#include "tools/assetgen/MidiScore.h"

#include <algorithm>

namespace zw::assets {
namespace {

uint8_t byte(int v) {
  return static_cast<uint8_t>(std::clamp(v, 0, 127));
}

// Seven bits a byte, highest group first, with the top bit set on all but the last: 480 gives 0x83
// 0x60. Zero still gives one byte.
void variableLength(std::vector<uint8_t>& out, uint32_t v) {
  uint8_t groups[5];
  int n = 0;
  do {
    groups[n++] = v & 0x7F;
    v >>= 7;
  } while (v);
  while (n--) out.push_back(static_cast<uint8_t>(groups[n] | (n ? 0x80 : 0)));
}

void bigEndian(std::vector<uint8_t>& out, uint32_t v, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

}  // namespace

void MidiScore::program(int channel, int program) {
  events_.push_back({0, 0, static_cast<uint8_t>(0xC0 | channel), byte(program), 0});
}

void MidiScore::control(int tick, int channel, int controller, int value) {
  events_.push_back({tick, 0, static_cast<uint8_t>(0xB0 | channel), byte(controller), byte(value)});
}

void MidiScore::note(int tick, int channel, int key, int velocity, int length) {
  // Velocity stops at 1 because MIDI reads a note-on with velocity 0 as a note-off.
  events_.push_back({tick, 2, static_cast<uint8_t>(0x90 | channel), byte(key),
                     static_cast<uint8_t>(std::clamp(velocity, 1, 127))});
  events_.push_back({tick + length, 1, static_cast<uint8_t>(0x80 | channel), byte(key), 0});
}

std::vector<uint8_t> MidiScore::smf() const {
  std::vector<Event> sorted = events_;
  std::stable_sort(sorted.begin(), sorted.end(), [](const Event& a, const Event& b) {
    return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
  });
  std::vector<uint8_t> track;
  variableLength(track, 0);
  track.insert(track.end(), {0xFF, 0x51, 0x03});  // tempo
  bigEndian(track, static_cast<uint32_t>(tempo_), 3);
  int at = 0;
  for (const Event& e : sorted) {
    // Sorted ticks keep deltas from going negative, provided the first is not below 0; a negative
    // one would wrap to a huge wait.
    variableLength(track, static_cast<uint32_t>(e.tick - at));
    at = e.tick;
    track.push_back(e.status);
    track.push_back(e.data1);
    // A program change carries one data byte; a second would be read as the next delta.
    if ((e.status & 0xF0) != 0xC0) track.push_back(e.data2);
  }
  variableLength(track, 0);
  track.insert(track.end(), {0xFF, 0x2F, 0x00});  // end of track

  std::vector<uint8_t> out = {'M', 'T', 'h', 'd'};
  bigEndian(out, 6, 4);
  bigEndian(out, 0, 2);  // format 0
  bigEndian(out, 1, 2);  // one track
  bigEndian(out, kTicksPerBeat, 2);
  out.insert(out.end(), {'M', 'T', 'r', 'k'});
  bigEndian(out, static_cast<uint32_t>(track.size()), 4);
  out.insert(out.end(), track.begin(), track.end());
  return out;
}

}  // namespace zw::assets
