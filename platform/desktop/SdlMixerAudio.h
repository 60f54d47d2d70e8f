// Sound through SDL_mixer: effects (MP3 and the other formats the mixer reads) loaded once per
// file and played on mixer channels, music streamed from its file. Game ids map to the channel
// an effect plays on; an id whose channel has since been reused no longer stops anything.
// A missing or unreadable file logs one line (once per file) and plays nothing. The mix runs in
// float and goes through a peak limiter, so overlapping sounds never clip.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/PeakLimiter.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace zw::desktop {

class SdlMixerAudio : public AudioBackend {
 public:
  /// Opens the audio device; null (and one log line) when there is none.
  static std::unique_ptr<SdlMixerAudio> open();
  ~SdlMixerAudio() override;
  SdlMixerAudio(const SdlMixerAudio&) = delete;
  SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

  void playMusic(const std::string& file, bool loop) override;
  void stopMusic() override;
  void setMusicVolume(float volume) override;
  void playEffect(unsigned id, const std::string& file, const EffectParams& p) override;
  void stopEffect(unsigned id) override;
  void setEffectsVolume(float volume) override;
  void setInterrupted(bool interrupted) override;

  /// Holds the music and every effect where they are (the app left the screen); what starts
  /// meanwhile waits too. Resuming goes on from there, unless a full-window ad still holds it.
  void pause();
  void resume();
  bool paused() const { return paused_; }
  /// Held, for either reason.
  bool held() const { return paused_ || interrupted_; }

  /// True while the effect with this id is still sounding.
  bool isEffectPlaying(unsigned id) const;
  /// Mixer volume (0..128) of the channel the id plays on; -1 when it is not playing.
  int effectChannelVolume(unsigned id) const;
  bool isMusicPlaying() const;
  /// Files that could not be loaded (each logged once).
  const std::set<std::string>& missingFiles() const { return missing_; }

  /// 0..1 to the mixer's 0..128.
  static int mixerVolume(float volume);

 private:
  SdlMixerAudio() = default;
  Mix_Chunk* chunkFor(const std::string& file);
  bool loadable(const std::string& file, std::string& path);
  int channelOf(unsigned id) const;
  void applyVolume(int channel);

  struct Voice {
    unsigned id = 0;
    float gain = 1;
  };
  std::map<std::string, Mix_Chunk*> chunks_;
  std::set<std::string> missing_;
  std::vector<Voice> voices_;             // by channel
  std::unique_ptr<PeakLimiter> limiter_;  // runs on the audio thread, after the mix
  Mix_Music* music_ = nullptr;
  std::string musicFile_;
  float effectsVolume_ = 1;
  float musicVolume_ = 1;
  bool paused_ = false;
  bool interrupted_ = false;
  void hold(bool& reason, bool on);
};

}  // namespace zw::desktop
