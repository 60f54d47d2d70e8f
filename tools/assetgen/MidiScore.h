// A score as the music is composed: programs, controls and notes on MIDI channels at ticks,
// written out as a Standard MIDI File (format 0, one track), which the synthesiser plays.
#pragma once

#include <cstdint>
#include <vector>

namespace zw::assets {

class MidiScore {
 public:
  static constexpr int kTicksPerBeat = 480;

  explicit MidiScore(int microsecondsPerBeat) : tempo_(microsecondsPerBeat) {}

  void program(int channel, int program);  ///< from the start
  void control(int tick, int channel, int controller, int value);
  /// A note of `length` ticks; velocity 1..127.
  void note(int tick, int channel, int key, int velocity, int length);

  /// The file's bytes. Events at the same tick go out controls first, then note-offs, then
  /// note-ons, each in the order given, so a note repeated end to end is struck again.
  std::vector<uint8_t> smf() const;

 private:
  struct Event {
    int tick, order;  // order: 0 program/control, 1 note-off, 2 note-on
    uint8_t status, data1, data2;
  };
  int tempo_;
  std::vector<Event> events_;
};

}  // namespace zw::assets
