#include "platform/desktop/SdlMixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/services/FileUtils.h"

namespace zw::desktop {
namespace {
// Enough for the longest overlap the game makes (voices, chimes, a looping tool, taps).
constexpr int kChannels = 32;
static_assert(kChannels <= 32, "voiceChannels_ keeps one bit a channel");
}  // namespace

int SdlMixerAudio::mixerVolume(float v) {
  return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

std::unique_ptr<SdlMixerAudio> SdlMixerAudio::open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    zw::log("desktop: no audio (%s); playing silently", SDL_GetError());
    return nullptr;
  }
  Mix_Init(MIX_INIT_MP3);
  // Float samples: the mixer adds voices up without clamping, so the limiter below sees the
  // true sum and turns it down smoothly where a 16-bit mix would have clipped.
  if (Mix_OpenAudio(44100, AUDIO_F32SYS, 2, 1024) != 0) {
    zw::log("desktop: no audio device (%s); playing silently", Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<SdlMixerAudio> a(new SdlMixerAudio());
  a->voices_.resize(Mix_AllocateChannels(kChannels));
  a->fades_.resize(a->voices_.size());
  a->channelGain_ = std::make_unique<std::atomic<float>[]>(a->voices_.size());
  int rate = 0, channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&rate, &format, &channels)) {
    a->rate_ = rate;
    a->deviceChannels_ = channels;
    a->floatMix_ = format == AUDIO_F32SYS;
    a->frameBytes_ = channels * SDL_AUDIO_BITSIZE(format) / 8;
  }
  if (a->floatMix_)
    a->limiter_ = std::make_unique<PeakLimiter>(
        PeakLimiter::Settings{.channels = channels, .sampleRate = rate});
  else
    zw::log("desktop: the audio device mixes without a limiter; loud overlaps may clip");
  Mix_SetPostMix(
      [](void* self, Uint8* stream, int bytes) {
        auto* audio = static_cast<SdlMixerAudio*>(self);
        audio->mixed(audio->floatMix_ ? reinterpret_cast<float*>(stream) : nullptr,
                     static_cast<size_t>(bytes / audio->frameBytes_));
      },
      a.get());
  return a;
}

SdlMixerAudio::~SdlMixerAudio() {
  // The callback holds a raw pointer to limiter_, so it is removed before that member is
  // destroyed. Playback is halted before the chunks and music are freed, and these are freed while
  // the mixer is still open.
  Mix_SetPostMix(nullptr, nullptr);
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  if (music_) Mix_FreeMusic(music_);
  for (auto& [file, chunk] : chunks_) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMixerAudio::loadable(const std::string& file, std::string& path) {
  if (missing_.count(file)) return false;
  path = FileUtils::instance().fullPathForFilename(file);
  if (!path.empty()) return true;
  missing_.insert(file);
  zw::log("desktop: cannot find the sound \"%s\"; it stays silent", file.c_str());
  traceRecord(TraceEvent("missing").str("file", file));
  return false;
}

// Only chunks that loaded are cached. The pointers stay owned by chunks_ until the destructor, so
// callers must not free them.
Mix_Chunk* SdlMixerAudio::chunkFor(const std::string& file) {
  auto it = chunks_.find(file);
  if (it != chunks_.end()) return it->second;
  std::string path;
  if (!loadable(file, path)) return nullptr;
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  if (!chunk) {
    missing_.insert(file);
    zw::log("desktop: cannot read the sound %s (%s)", path.c_str(), Mix_GetError());
    traceRecord(TraceEvent("missing").str("file", file));
    return nullptr;
  }
  chunks_[file] = chunk;
  return chunk;
}

void SdlMixerAudio::playMusic(const std::string& file, bool loop) {
  if (music_ && file == musicFile_) {
    Mix_PlayMusic(music_, loop ? -1 : 1);
    if (held()) Mix_PauseMusic();
    return;
  }
  std::string path;
  if (!loadable(file, path)) return;
  Mix_Music* m = Mix_LoadMUS(path.c_str());
  if (!m) {
    missing_.insert(file);
    zw::log("desktop: cannot read the music %s (%s)", path.c_str(), Mix_GetError());
    traceRecord(TraceEvent("missing").str("file", file));
    return;
  }
  Mix_HaltMusic();
  if (music_) Mix_FreeMusic(music_);
  music_ = m;
  musicFile_ = file;
  applyMusicVolume();
  if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0)
    zw::log("desktop: cannot play the music %s (%s)", file.c_str(), Mix_GetError());
  if (held()) Mix_PauseMusic();
}

void SdlMixerAudio::hold(bool& reason, bool on) {
  const bool was = held();
  reason = on;
  holding_ = held();
  if (held() == was) return;
  if (held()) {
    Mix_Pause(-1);
    Mix_PauseMusic();
  } else {
    Mix_Resume(-1);
    Mix_ResumeMusic();
  }
}

void SdlMixerAudio::pause() {
  hold(paused_, true);
}

void SdlMixerAudio::resume() {
  hold(paused_, false);
}

void SdlMixerAudio::setInterrupted(bool interrupted) {
  hold(interrupted_, interrupted);
}

void SdlMixerAudio::stopMusic() {
  Mix_HaltMusic();
}

void SdlMixerAudio::setMusicVolume(float v) {
  musicVolume_ = std::clamp(v, 0.0f, 1.0f);
  applyMusicVolume();
}

void SdlMixerAudio::applyMusicVolume() {
  Mix_VolumeMusic(mixerVolume(musicVolume_.load() * duckGain_.load()));
}

void SdlMixerAudio::mixed(float* samples, size_t frames) {
  if (samples && limiter_) limiter_->process(samples, frames);
  // Held, the sounds stand still and so does the duck: back from the background mid-duck, the
  // music goes on from the level it had.
  if (holding_) return;
  bool voice = false;
  if (effectsHeard_) {
    const uint32_t bits = voiceChannels_;
    for (int c = 0; c < static_cast<int>(voices_.size()) && !voice; ++c)
      voice = (bits >> c & 1u) && Mix_Playing(c);
  }
  duck_.advance(voice, static_cast<double>(frames) / rate_);
  // Set for the next block; the lock SDL holds around this callback is taken again freely.
  if (duck_.musicGain() != duckGain_) {
    duckGain_ = duck_.musicGain();
    applyMusicVolume();
  }
  // A channel started on the game thread as the duck moves may have got the level of the
  // block before: the levels are set again one block after the last change.
  if (duck_.effectsGain() != effectsDuckGain_) {
    effectsDuckGain_ = duck_.effectsGain();
    effectsDuckSettle_ = 2;
  }
  if (effectsDuckSettle_ > 0) {
    --effectsDuckSettle_;
    applyEffectsDuck();
  }
}

// On the audio thread; the volumes it reads are atomics, and Mix_Volume takes the mixer's lock.
void SdlMixerAudio::applyEffectsDuck() {
  const uint32_t voices = voiceChannels_;
  const float duck = effectsDuckGain_;
  for (int c = 0; c < static_cast<int>(voices_.size()); ++c)
    Mix_Volume(c, mixerVolume(channelGain_[c] * ((voices >> c & 1u) ? 1.0f : duck)));
}

bool SdlMixerAudio::isMusicPlaying() const {
  // A paused track still counts as playing.
  return Mix_PlayingMusic() != 0;
}

void SdlMixerAudio::applyVolume(int channel) {
  channelGain_[channel] = effectsVolume_ * voices_[channel].gain;
  const bool voice = voiceChannels_ >> channel & 1u;
  Mix_Volume(channel, mixerVolume(channelGain_[channel] * (voice ? 1.0f : effectsDuckGain_.load())));
}

void SdlMixerAudio::playEffect(unsigned id, const std::string& file, const EffectParams& p) {
  Mix_Chunk* chunk = chunkFor(file);
  if (!chunk) return;
  int channel = Mix_PlayChannel(-1, chunk, p.loop ? -1 : 0);
  if (channel < 0 || channel >= static_cast<int>(voices_.size())) return;  // all channels busy
  if (held()) Mix_Pause(channel);
  voices_[channel] = {id, std::clamp(p.gain, 0.0f, 1.0f)};
  const uint32_t bit = 1u << channel;
  if (p.voice && p.gain > 0 && !p.loop)
    voiceChannels_ |= bit;
  else
    voiceChannels_ &= ~bit;
  applyVolume(channel);
  // Pan -1..1 as left/right levels; centre unregisters the effect.
  float pan = std::clamp(p.pan, -1.0f, 1.0f);
  Uint8 left = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f - pan)));
  Uint8 right = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f + pan)));
  Mix_SetPanning(channel, left, right);
}

int SdlMixerAudio::channelOf(unsigned id) const {
  // Id 0 marks a free slot, so it must never match. A finished effect leaves its id behind, which
  // is why Mix_Playing has the final say; a paused channel still counts as playing.
  if (id == 0) return -1;
  for (size_t c = 0; c < voices_.size(); ++c)
    if (voices_[c].id == id) return Mix_Playing(static_cast<int>(c)) ? static_cast<int>(c) : -1;
  return -1;
}

void SdlMixerAudio::stopEffect(unsigned id) {
  int c = channelOf(id);
  if (c < 0) return;
  voices_[c].id = 0;
  fadeOut(c);
}

// A sound cut mid-wave clicks: it is taken down over 20 ms, sample by sample, on the channel's
// own data (the mixer's own fade sets one volume per mixed block, as abrupt as a cut), then
// halted. Held, nothing is heard anyway: halted at once.
void SdlMixerAudio::fadeOut(int c) {
  constexpr int kFadeMs = 20;
  if (held() || !floatMix_) {
    Mix_HaltChannel(c);
    return;
  }
  fades_[c] = {rate_ * kFadeMs / 1000, 0, deviceChannels_};
  auto ramp = [](int, void* stream, int bytes, void* state) {
    Fade& f = *static_cast<Fade*>(state);
    auto* s = static_cast<float*>(stream);
    const int frames = bytes / static_cast<int>(sizeof(float)) / f.channels;
    for (int i = 0; i < frames; ++i, ++f.done) {
      const float g = f.done < f.frames ? 1.0f - static_cast<float>(f.done) / f.frames : 0.0f;
      for (int k = 0; k < f.channels; ++k) s[i * f.channels + k] *= g;
    }
  };
  if (!Mix_RegisterEffect(c, ramp, nullptr, &fades_[c])) {
    Mix_HaltChannel(c);
    return;
  }
  Mix_ExpireChannel(c, 2 * kFadeMs);  // silent by then
}

void SdlMixerAudio::setEffectsVolume(float v) {
  effectsVolume_ = std::clamp(v, 0.0f, 1.0f);
  effectsHeard_ = effectsVolume_ > 0;
  for (size_t c = 0; c < voices_.size(); ++c) applyVolume(static_cast<int>(c));
}

bool SdlMixerAudio::isEffectPlaying(unsigned id) const {
  return channelOf(id) >= 0;
}

int SdlMixerAudio::effectChannelVolume(unsigned id) const {
  int c = channelOf(id);
  // A volume of -1 reads the channel's level without changing it.
  return c < 0 ? -1 : Mix_Volume(c, -1);
}

}  // namespace zw::desktop
