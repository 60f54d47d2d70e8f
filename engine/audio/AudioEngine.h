// The game's audio front: background music and sound effects with ids. Every call is recorded
// in the trace (music, music_stop, effect, effect_stop, volume) and handed to the installed
// backend (silent until a player or test installs one).
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace zw {

class AudioEngine {
 public:
  /// The one audio engine of the process.
  static AudioEngine& instance();

  /// Takes ownership; null installs a silent backend. Volumes are re-sent to the new backend.
  void setBackend(std::unique_ptr<AudioBackend> backend);
  AudioBackend& backend() { return *backend_; }

  void playBackgroundMusic(const std::string& file, bool loop);
  void stopBackgroundMusic();
  /// Clamped to 0..1; the music keeps playing at volume 0.
  void setBackgroundMusicVolume(float volume);
  float backgroundMusicVolume() const { return musicVolume_; }

  /// Plays an effect and returns its id (never 0). An empty file name plays nothing but still
  /// gets an id and a trace line.
  unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1, float pan = 0,
                      float gain = 1);
  void stopEffect(unsigned id);
  /// Clamped to 0..1.
  void setEffectsVolume(float volume);
  float effectsVolume() const { return effectsVolume_; }

  /// Back to the start state (silent backend, volumes 1, ids from 1); for tests and players.
  void reset();

 private:
  AudioEngine();
  void traceVolume();

  std::unique_ptr<AudioBackend> backend_;
  float musicVolume_ = 1, effectsVolume_ = 1;
  unsigned nextId_ = 1;
};

}  // namespace zw
