// Helpers for the particle tests: a scratch folder, property-list writing, and an emitter put on
// stage in a running scene.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "support/EngineHarness.h"

namespace zw::test {

inline std::string particleFixture(const std::string& name) {
  return std::string(ZW_TEST_DATA_DIR) + "/particles/" + name;
}

/// A folder of its own for one test, removed afterwards.
class ScratchDir {
 public:
  ScratchDir() {
    static int serial = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("zw_particles_" + std::to_string(::getpid()) + "_" + std::to_string(++serial));
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  std::string file(const std::string& name) const { return (path_ / name).string(); }
  std::string write(const std::string& name, const std::string& text) const {
    std::ofstream(file(name), std::ios::binary) << text;
    return file(name);
  }

 private:
  std::filesystem::path path_;
};

/// `<key>` and value-element pairs, e.g. {"maxParticles", "<integer>5</integer>"}.
using PlistEntries = std::vector<std::pair<std::string, std::string>>;

inline std::string plistText(const PlistEntries& entries) {
  std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
  for (const auto& [key, value] : entries) s += "  <key>" + key + "</key>\n  " + value + "\n";
  return s + "</dict>\n</plist>\n";
}

inline std::string real(double v) {
  return "<real>" + std::to_string(v) + "</real>";
}

/// Adds the emitter to an on-stage layer at a point; it steps once in every following frame.
inline ParticleSystem* onStage(Layer* layer, std::unique_ptr<ParticleSystem> ps,
                               Vec2 at = {384, 512}) {
  ps->setPosition(at);
  return layer->addChild(std::move(ps));
}

}  // namespace zw::test
