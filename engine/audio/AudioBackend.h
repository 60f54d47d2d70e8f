// What the AudioEngine plays through. The desktop backend makes sound; the silent one does
// nothing; the recording one keeps every call for tests. File names are asset names as the game
// gives them (never empty); a backend finds them with FileUtils::fullPathForFilename and decides
// what a missing file means. Volumes are 0..1.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/audio/VoiceDuck.h"

namespace zw {

struct EffectParams {
  bool loop = false;
  float pitch = 1, pan = 0, gain = 1;
  /// A spoken line: while one sounds (and effects are heard), the music and the other effects
  /// duck (VoiceDuck).
  bool voice = false;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void playMusic(const std::string& file, bool loop) = 0;
  virtual void stopMusic() = 0;
  virtual void setMusicVolume(float volume) = 0;
  /// `id` is the front's handle for this sound (unique, never 0).
  virtual void playEffect(unsigned id, const std::string& file, const EffectParams& p) = 0;
  /// Unknown or finished ids are ignored.
  virtual void stopEffect(unsigned id) = 0;
  virtual void setEffectsVolume(float volume) = 0;
  /// Another window has the screen (a full-window ad): every sound holds where it is, as in the
  /// background, what starts meanwhile waits too, and all goes on from there once it has gone.
  virtual void setInterrupted(bool interrupted) { (void)interrupted; }
  /// Game time moved on by this much (the Director's frame). Backends that play sound keep
  /// their own clock; the recording one keeps time with this.
  virtual void advance(double seconds) { (void)seconds; }
};

class SilentAudioBackend : public AudioBackend {
 public:
  void playMusic(const std::string&, bool) override {}
  void stopMusic() override {}
  void setMusicVolume(float) override {}
  void playEffect(unsigned, const std::string&, const EffectParams&) override {}
  void stopEffect(unsigned) override {}
  void setEffectsVolume(float) override {}
};

/// Keeps the calls in memory, and the state they lead to (music, volumes, looping effects).
/// Like a device, it looks each file up: one that is not on the search path is reported once
/// (one log line and a `missing` trace event) and still recorded. It keeps game time as a
/// device would keep sound time: a voice sounds for its file's length (not while interrupted),
/// and the music and the other effects duck under it.
class RecordingAudioBackend : public AudioBackend {
 public:
  struct Call {
    std::string op;  ///< "music", "music_stop", "music_volume", "effect", "effect_stop",
                     ///< "effects_volume", "interrupted", "resumed"
    std::string file;
    unsigned id = 0;
    bool loop = false;
    float pitch = 1, pan = 0, gain = 1;
    float volume = 0;
  };

  void playMusic(const std::string& file, bool loop) override;
  void stopMusic() override;
  void setMusicVolume(float volume) override;
  void playEffect(unsigned id, const std::string& file, const EffectParams& p) override;
  void stopEffect(unsigned id) override;
  void setEffectsVolume(float volume) override;
  void setInterrupted(bool interrupted) override;
  void advance(double seconds) override;

  const std::vector<Call>& calls() const { return calls_; }
  void clear() { calls_.clear(); }
  /// Effect files played, in order.
  std::vector<std::string> effectFiles() const;
  const std::string& musicFile() const { return musicFile_; }
  bool isMusicPlaying() const { return musicPlaying_; }
  float musicVolume() const { return musicVolume_; }
  float effectsVolume() const { return effectsVolume_; }
  bool isInterrupted() const { return interrupted_; }
  /// Looping effects started and not stopped yet (one-shot effects end at once here).
  const std::vector<unsigned>& loopingEffects() const { return looping_; }
  /// Whether a voice sounds now, and what the music and the other effects are multiplied by
  /// for it (1: not ducked).
  bool isVoiceSounding() const;
  float musicDuck() const { return duck_.musicGain(); }
  float effectsDuck() const { return duck_.effectsGain(); }
  /// The music's level as heard: its volume, ducked.
  float musicLevel() const { return musicVolume_ * duck_.musicGain(); }

 private:
  std::vector<Call> calls_;
  std::string musicFile_;
  bool musicPlaying_ = false;
  float musicVolume_ = 1, effectsVolume_ = 1;
  bool interrupted_ = false;
  std::vector<unsigned> looping_;
  struct Voice {
    unsigned id;
    double left;  // seconds still to sound
  };
  std::vector<Voice> voices_;
  VoiceDuck duck_;
  std::set<std::string> reported_;  // missing files already reported
  void reportIfMissing(const std::string& file);
};

}  // namespace zw
