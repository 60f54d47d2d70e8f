/*
 * Turns the engine's sound requests into calls to the page: starts go through locate first, while
 * stops, volumes and interruptions pass straight on. Between calls only the set of names already
 * reported missing changes.
 */
#include "platform/web/WebAudio.h"

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/services/FileUtils.h"
#include "platform/web/JsBridge.h"
#include "platform/web/WebAssets.h"

namespace zw::web {

std::string WebAudioBackend::locate(const std::string& file) {
  std::string path = FileUtils::instance().fullPathForFilename(file);
  // A sound whose bundle is still on the way (the music, fetched behind the title) is played by
  // the page once it lands.
  if (path.empty() && isComing(file)) return comingDir_ + file;
  // The insert's second is true just for a name new to the set, so a missing sound asked for
  // repeatedly is logged and traced once. The search above still runs each time.
  if (path.empty() && reported_.insert(file).second) {
    log("web: cannot find the sound \"%s\"; it stays silent", file.c_str());
    traceRecord(TraceEvent("missing").str("file", file));
  }
  return path;
}

void WebAudioBackend::playMusic(const std::string& file, bool loop) {
  std::string path = locate(file);
  // Without this stop, the track before would play on in place of the one not found.
  if (path.empty()) {
    js::stopMusic();
    return;
  }
  js::playMusic(path, loop);
}

void WebAudioBackend::stopMusic() {
  js::stopMusic();
}

void WebAudioBackend::setMusicVolume(float volume) {
  js::setMusicVolume(volume);
}

void WebAudioBackend::playEffect(unsigned id, const std::string& file, const EffectParams& p) {
  std::string path = locate(file);
  if (!path.empty()) js::playEffect(id, path, p.loop, p.pitch, p.pan, p.gain, p.voice);
}

void WebAudioBackend::stopEffect(unsigned id) {
  js::stopEffect(id);
}

void WebAudioBackend::setEffectsVolume(float volume) {
  js::setEffectsVolume(volume);
}

void WebAudioBackend::setInterrupted(bool interrupted) {
  js::setAudioInterrupted(interrupted);
}

}  // namespace zw::web
