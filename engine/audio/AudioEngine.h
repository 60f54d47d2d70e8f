// The game's audio front: background music and sound effects with ids. Every call is recorded
// in the trace (music, music_stop, effect, effect_stop, volume) and handed to the installed
// backend (silent until a player or test installs one).
#pragma once

#include <memory>
#include <string>
#include <vector>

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
  /// gets an id and a trace line. A one-shot effect asked for again in the same frame with the
  /// same file, pitch and pan is not started twice (copies in step only add up to a louder,
  /// clipping version of the same sound): the call gets the id of the one already started, and
  /// the trace shows it as `effect_again` rather than as another `effect`.
  unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1, float pan = 0,
                      float gain = 1);
  void stopEffect(unsigned id);
  /// Clamped to 0..1.
  void setEffectsVolume(float volume);
  float effectsVolume() const { return effectsVolume_; }

  /// Another window has the screen: every sound holds until it goes (see AudioBackend).
  void setInterrupted(bool interrupted);
  bool isInterrupted() const { return interrupted_; }

  /// The effects that are spoken lines (file names): the music and the other effects
  /// duck while one of them sounds (VoiceDuck).
  void setVoices(std::vector<std::string> files) { voices_ = std::move(files); }
  bool isVoice(const std::string& file) const;

  /// Game time moved on; the Director calls it every tick, before endFrame.
  void advance(double seconds) { backend_->advance(seconds); }
  /// Ends the frame of sounds; the Director calls it after every tick.
  void endFrame() { startedThisFrame_.clear(); }

  /// Back to the start state (silent backend, volumes 1, ids from 1, no voices); for tests and
  /// players.
  void reset();

 private:
  AudioEngine();
  void traceVolume();

  std::unique_ptr<AudioBackend> backend_;
  float musicVolume_ = 1, effectsVolume_ = 1;
  bool interrupted_ = false;
  unsigned nextId_ = 1;
  struct Started {
    std::string file;
    float pitch, pan;
    unsigned id;
  };
  std::vector<Started> startedThisFrame_;  // one-shots started since the last endFrame
  std::vector<std::string> voices_;
};

}  // namespace zw
