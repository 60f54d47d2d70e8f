/*
 * Turns the game's sound requests into trace events and backend calls, and keeps the state that
 * must outlive a backend: clamped volumes, interruption, voice names and the next id. A
 * replacement backend is brought up to date from that state. One-shot effects are remembered until
 * endFrame clears the list, which is how playEffect recognises a repeat within one frame.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>

#include "engine/base/Trace.h"

namespace zw {
namespace {
float clampVolume(float v) {
  // NaN counts as silence rather than reaching a backend.
  return v >= 0 ? std::min(v, 1.0f) : 0.0f;
}
}  // namespace

AudioEngine::AudioEngine() : backend_(std::make_unique<SilentAudioBackend>()) {}

AudioEngine& AudioEngine::instance() {
  static AudioEngine engine;
  return engine;
}

// Sounds already started are not replayed on the new backend; it gets only the volumes and a
// pending interruption.
void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
  backend_ = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
  backend_->setMusicVolume(musicVolume_);
  backend_->setEffectsVolume(effectsVolume_);
  if (interrupted_) backend_->setInterrupted(true);
}

void AudioEngine::setInterrupted(bool interrupted) {
  // The backend hears of changes only, so repeated calls with the same value cost nothing.
  if (interrupted == interrupted_) return;
  interrupted_ = interrupted;
  backend_->setInterrupted(interrupted);
}

// Ids start over, so an id kept from before a reset can match a new sound.
void AudioEngine::reset() {
  backend_ = std::make_unique<SilentAudioBackend>();
  musicVolume_ = effectsVolume_ = 1;
  interrupted_ = false;
  nextId_ = 1;
  startedThisFrame_.clear();
  voices_.clear();
}

bool AudioEngine::isVoice(const std::string& file) const {
  return std::find(voices_.begin(), voices_.end(), file) != voices_.end();
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
  traceRecord(TraceEvent("music").str("file", file).boolean("loop", loop));
  if (!file.empty()) backend_->playMusic(file, loop);
}

void AudioEngine::stopBackgroundMusic() {
  traceRecord(TraceEvent("music_stop"));
  backend_->stopMusic();
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
  musicVolume_ = clampVolume(volume);
  backend_->setMusicVolume(musicVolume_);
  traceVolume();
}

void AudioEngine::setEffectsVolume(float volume) {
  effectsVolume_ = clampVolume(volume);
  backend_->setEffectsVolume(effectsVolume_);
  traceVolume();
}

void AudioEngine::traceVolume() {
  traceRecord(TraceEvent("volume").num("music", musicVolume_).num("effects", effectsVolume_));
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan,
                                 float gain) {
  // Gain is not compared: a repeat at gain 0.5 of a sound started at gain 1 gets the first id, and
  // gain 1 stands. Loops skip the check, so each has its own id to stop it by.
  if (!loop && !file.empty()) {
    auto same = std::find_if(
        startedThisFrame_.begin(), startedThisFrame_.end(),
        [&](const Started& s) { return s.file == file && s.pitch == pitch && s.pan == pan; });
    if (same != startedThisFrame_.end()) {
      traceRecord(TraceEvent("effect_again").str("file", file).num("id", same->id));
      return same->id;
    }
  }
  unsigned id = nextId_++;
  if (nextId_ == 0) nextId_ = 1;  // 0 is never an id
  traceRecord(TraceEvent("effect")
                  .str("file", file)
                  .num("id", id)
                  .boolean("loop", loop)
                  .num("pitch", pitch)
                  .num("pan", pan)
                  .num("gain", gain));
  // Returning before the sound is remembered means that two empty names get two different ids.
  if (file.empty()) return id;
  if (!loop) startedThisFrame_.push_back({file, pitch, pan, id});
  backend_->playEffect(id, file, {loop, pitch, pan, gain, isVoice(file)});
  return id;
}

void AudioEngine::stopEffect(unsigned id) {
  traceRecord(TraceEvent("effect_stop").num("id", id));
  backend_->stopEffect(id);
}

}  // namespace zw
