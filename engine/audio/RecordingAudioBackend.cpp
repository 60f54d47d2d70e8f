/*
 * Stores each request as a Call and updates the state it leads to, so tests can read either.
 * Spoken lines also get a countdown in voices_, which advance runs down in game time while it
 * drives the duck. Interruption freezes both, but calls made meanwhile are still recorded.
 */
#include <algorithm>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/SoundLength.h"
#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/services/FileUtils.h"

namespace zw {
namespace {
RecordingAudioBackend::Call call(const char* op, const std::string& file = "", unsigned id = 0) {
  RecordingAudioBackend::Call c;
  c.op = op;
  c.file = file;
  c.id = id;
  return c;
}
}  // namespace

void RecordingAudioBackend::reportIfMissing(const std::string& file) {
  // Only missing names are remembered; a file that was found is looked up again on its next use.
  if (reported_.count(file) || !FileUtils::instance().fullPathForFilename(file).empty()) return;
  reported_.insert(file);
  log("audio: cannot find the sound \"%s\"; it stays silent", file.c_str());
  traceRecord(TraceEvent("missing").str("file", file));
}

void RecordingAudioBackend::playMusic(const std::string& file, bool loop) {
  reportIfMissing(file);
  Call c = call("music", file);
  c.loop = loop;
  calls_.push_back(c);
  musicFile_ = file;
  musicPlaying_ = true;
}

void RecordingAudioBackend::stopMusic() {
  calls_.push_back(call("music_stop"));
  // musicFile_ keeps the last name after a stop, so isMusicPlaying is what tells whether it plays.
  musicPlaying_ = false;
}

void RecordingAudioBackend::setMusicVolume(float volume) {
  Call c = call("music_volume");
  c.volume = volume;
  calls_.push_back(c);
  musicVolume_ = volume;
}

void RecordingAudioBackend::playEffect(unsigned id, const std::string& file,
                                       const EffectParams& p) {
  reportIfMissing(file);
  Call c = call("effect", file, id);
  c.loop = p.loop;
  c.pitch = p.pitch;
  c.pan = p.pan;
  c.gain = p.gain;
  calls_.push_back(c);
  if (p.loop) looping_.push_back(id);
  // A voice lasts its file's length divided by pitch: 3 s at pitch 1.5 sounds for 2 s. A pitch of
  // zero or below counts as 1. Looping voices, silent ones and files of unknown length get no
  // countdown and so never duck anything.
  if (p.voice && !p.loop) {
    const std::string path = FileUtils::instance().fullPathForFilename(file);
    const double seconds = path.empty() ? 0 : soundFileSeconds(path);
    const double pitch = p.pitch > 0 ? p.pitch : 1;
    if (seconds > 0 && p.gain > 0) voices_.push_back({id, seconds / pitch});
  }
}

void RecordingAudioBackend::stopEffect(unsigned id) {
  // The call is recorded even for an unknown id; the two erases then find nothing.
  calls_.push_back(call("effect_stop", "", id));
  std::erase(looping_, id);
  std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

bool RecordingAudioBackend::isVoiceSounding() const {
  // At effects volume 0 a voice is unheard and ducks nothing, yet advance keeps counting it down.
  // Raising the volume midway ducks for what is left.
  return !voices_.empty() && effectsVolume_ > 0;
}

void RecordingAudioBackend::advance(double seconds) {
  if (interrupted_ || seconds <= 0) return;
  // A voice that ends part-way through the step counts for the whole of it: the step is a
  // frame, well under the ramps.
  duck_.advance(isVoiceSounding(), seconds);
  // Voices age after the duck has moved; the other way round, a voice shorter than one step would
  // never duck.
  for (Voice& v : voices_) v.left -= seconds;
  std::erase_if(voices_, [](const Voice& v) { return v.left <= 0; });
}

void RecordingAudioBackend::setEffectsVolume(float volume) {
  Call c = call("effects_volume");
  c.volume = volume;
  calls_.push_back(c);
  effectsVolume_ = volume;
}

void RecordingAudioBackend::setInterrupted(bool interrupted) {
  if (interrupted == interrupted_) return;
  interrupted_ = interrupted;
  calls_.push_back(call(interrupted ? "interrupted" : "resumed"));
}

std::vector<std::string> RecordingAudioBackend::effectFiles() const {
  std::vector<std::string> out;
  for (const Call& c : calls_)
    if (c.op == "effect") out.push_back(c.file);
  return out;
}

}  // namespace zw
