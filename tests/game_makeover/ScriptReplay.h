// Plays one of the demo input scripts through the headless player, as the demo does, and hands
// back its trace, so a test can check that the script still does what it says.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/headless/HeadlessPlayer.h"
#include "support/TempDir.h"

namespace wardrobe_test {

struct ScriptRun {
  int exitCode = -1;
  std::vector<std::string> trace;  ///< JSON lines
  std::filesystem::path dir;       ///< shots/ and w/ (the writable folder) live here

  size_t count(const std::string& fragment) const {
    size_t n = 0;
    for (const std::string& l : trace) n += l.find(fragment) != std::string::npos;
    return n;
  }
  /// Lines after the first one containing `from`.
  size_t countAfter(const std::string& from, const std::string& fragment) const {
    size_t n = 0;
    bool on = false;
    for (const std::string& l : trace) {
      if (on) n += l.find(fragment) != std::string::npos;
      if (l.find(from) != std::string::npos) on = true;
    }
    return n;
  }
};

class ScriptReplay {
 public:
  ScriptRun play(const std::string& scriptName) {
    ScriptRun run;
    run.dir = dir_.path;
    std::vector<std::string> args = {"zorbelwick",
                                     "--script",
                                     std::string(ZW_TEST_DATA_DIR) + "/scripts/" + scriptName,
                                     "--shots",
                                     dir_ / "shots",
                                     "--trace",
                                     dir_ / "trace.jsonl",
                                     "--data",
                                     dir_ / "w",
                                     "--assets",
                                     ZW_ASSET_DIR};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    run.exitCode = zw::headless::runHeadless(static_cast<int>(argv.size()), argv.data());
    std::ifstream in(dir_ / "trace.jsonl");
    for (std::string l; std::getline(in, l);) run.trace.push_back(l);
    return run;
  }

 private:
  zw::test::TempDir dir_{"zw-script"};
};

}  // namespace wardrobe_test
