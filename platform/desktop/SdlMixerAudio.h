// Sound through SDL_mixer: effects (MP3 and the other formats the mixer reads) loaded once per
// file and played on mixer channels, music streamed from its file. Game ids map to the channel
// an effect plays on; an id whose channel has since been reused no longer stops anything.
// A missing or unreadable file logs one line (once per file) and plays nothing. The mix runs in
// float and goes through a peak limiter, so overlapping sounds never clip. While a voice plays
// the music and the other effects duck (VoiceDuck, stepped on the audio thread once per mixed
// block), and a stopped effect fades out over 20 ms rather than being cut mid-wave.
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/VoiceDuck.h"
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
  /// What the music and the effects that are not voices are multiplied by for the voices now
  /// (1: not ducked).
  float musicDuck() const { return duckGain_.load(); }
  float effectsDuck() const { return effectsDuckGain_.load(); }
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
  void applyEffectsDuck();
  void applyMusicVolume();
  /// On the audio thread, after each block is mixed.
  void mixed(float* samples, size_t frames);
  void fadeOut(int channel);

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
  bool paused_ = false;
  bool interrupted_ = false;
  int rate_ = 44100, deviceChannels_ = 2, frameBytes_ = 8;
  bool floatMix_ = false;
  // Shared with the audio thread.
  std::atomic<float> musicVolume_{1};
  std::atomic<float> duckGain_{1};
  std::atomic<float> effectsDuckGain_{1};
  std::unique_ptr<std::atomic<float>[]> channelGain_;  // by channel: effects volume × gain
  std::atomic<bool> effectsHeard_{true};
  std::atomic<bool> holding_{false};
  std::atomic<uint32_t> voiceChannels_{0};  // bit per channel playing a voice
  VoiceDuck duck_;                          // audio thread only
  int effectsDuckSettle_ = 0;               // audio thread only
  struct Fade {
    int frames = 0, done = 0, channels = 2;
  };
  std::vector<Fade> fades_;  // by channel; the audio thread's while its fade is registered
  void hold(bool& reason, bool on);
};

}  // namespace zw::desktop
