// The engine's audio interface on Web Audio. The page plays the sounds (looping music, effects
// by id with loop, pitch, pan and gain, both volumes, a limiter on the mix) and keeps them until
// the first touch lets the browser start sound. Here: asset names become paths in the module's
// file system, and a sound the pack lacks is reported once.
#pragma once

#include <set>
#include <string>
#include <utility>

#include "engine/audio/AudioBackend.h"

namespace zw::web {

class WebAudioBackend : public AudioBackend {
 public:
  /// `assetsDir` is where the page writes the pack's files as their bundles arrive.
  explicit WebAudioBackend(std::string assetsDir) : comingDir_(std::move(assetsDir) + "/") {}
  void playMusic(const std::string& file, bool loop) override;
  void stopMusic() override;
  void setMusicVolume(float volume) override;
  void playEffect(unsigned id, const std::string& file, const EffectParams& p) override;
  void stopEffect(unsigned id) override;
  void setEffectsVolume(float volume) override;
  void setInterrupted(bool interrupted) override;

 private:
  /// The file's path, or "" (reported once) when no search folder has it nor will.
  std::string locate(const std::string& file);
  std::string comingDir_;
  std::set<std::string> reported_;
};

}  // namespace zw::web
