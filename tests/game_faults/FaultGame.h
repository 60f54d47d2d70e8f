// The real game under a fault: the ordinary harness with the asset folder, the audio backend and
// the full-window ads made choosable, plus the broken surroundings the tests put it in (an asset
// pack with a file removed or cut short, a writable folder that takes no files, a full disk).
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "game/core/Globals.h"
#include "game/menus/Character_Selection.h"
#include "game/menus/Level_Screen.h"
#include "game/menus/Main_Screen.h"
#include "support/GameHarness.h"
#include "support/TempDir.h"

namespace faults_test {

namespace fs = std::filesystem;

using zw::test::TempDir;

/// The generated asset pack copied into `dir`, so a test can break one file of it.
inline void copyAssets(const std::string& dir) {
  fs::copy(ZW_ASSET_DIR, dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

/// Makes `dir` refuse new files. A read-only folder does that, except for root, which writes
/// through any mode; then each of `names` is blocked instead by a folder standing where its
/// temporary file would be made. Returns how it was done, for the test's messages.
inline std::string refuseWrites(const std::string& dir, const std::vector<std::string>& names) {
  ::chmod(dir.c_str(), 0555);
  const std::string probe = dir + "/.probe";
  std::FILE* f = std::fopen(probe.c_str(), "w");
  if (!f) return "read-only folder";
  std::fclose(f);
  std::remove(probe.c_str());
  ::chmod(dir.c_str(), 0755);
  for (const std::string& n : names) {
    fs::create_directories(dir + "/" + n + ".tmp");
    std::ofstream(dir + "/" + n + ".tmp/in-the-way") << "x";
  }
  return "temporary files blocked";
}

/// While alive, no file of this process may grow beyond `bytes`: writes past it fail as on a
/// full disk (EFBIG, with the signal that would end the process ignored).
class DiskFull {
 public:
  explicit DiskFull(rlim_t bytes) {
    oldSignal_ = ::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &old_);
    rlimit r = old_;
    r.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &r);
  }
  ~DiskFull() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    ::signal(SIGXFSZ, oldSignal_);
  }
  DiskFull(const DiskFull&) = delete;
  DiskFull& operator=(const DiskFull&) = delete;

 private:
  rlimit old_{};
  sighandler_t oldSignal_ = SIG_DFL;
};

struct FaultOptions {
  std::string assetsDir = ZW_ASSET_DIR;
  std::string writableDir;  ///< "" makes a fresh temporary folder
  bool adsOnline = false;
  bool adOverlay = false;       ///< full-window ads take the input until closed, as in the players
  double interstitialCap = 60;  ///< least seconds of play between two interstitials
  std::function<std::unique_ptr<zw::AudioBackend>()> audio;  ///< null: the recording backend
  bool start = true;
};

class FaultGame : public zw::test::GameHarness {
 public:
  explicit FaultGame(const FaultOptions& o) : GameHarness(harnessOptions(o)) {
    // The harness always boots on the generated pack; boot again on the one asked for.
    zw::SessionConfig c = session->config();
    c.assetsDir = o.assetsDir;
    c.adOverlay = o.adOverlay;
    c.interstitialCap = o.interstitialCap;
    session.reset();
    session = std::make_unique<zw::GameSession>(c, o.audio ? o.audio() : nullptr);
    if (o.start) started = session->start();
  }

  /// Where a node's position is on the screen, in design coordinates.
  static zw::Vec2 onScreen(const zw::Node* n) {
    return n->parent()->convertToWorldSpace(n->position());
  }
  void tapNode(const zw::Node* n) { tap(onScreen(n)); }

  /// Frames until screen `name` is on stage (at most `limit` seconds), then past its first
  /// second so that it takes input; true when it came.
  bool arrive(const std::string& name, double limit = 5.0) {
    for (int i = 0; i < static_cast<int>(limit * 60) && screen() != name; ++i) frames(1);
    if (screen() != name) return false;
    seconds(1.1);
    return true;
  }
  /// The menus as a player walks them: title, play, the character on show, the activity on
  /// show (the spa first). Each returns false when its screen did not come.
  bool toCharacters() {
    if (!arrive("Main_Screen")) return false;
    tapNode(screenAs<Main_Screen>()->playButton);
    return arrive("Character_Selection");
  }
  bool toLevels() {
    if (!toCharacters()) return false;
    tapNode(screenAs<Character_Selection>()->characterSprites[isSelectedChar]);
    return arrive("Level_Screen");
  }
  bool toSpa() {
    if (!toLevels()) return false;
    tapNode(screenAs<Level_Screen>()->iconSprites[isWhichLevel]);
    return arrive("Spa_View");
  }

  size_t logs(const std::string& text) const { return session->trace().count("log", "text", text); }
  /// Log lines that mention `what`.
  std::vector<std::string> logsAbout(const std::string& what) const {
    std::vector<std::string> out;
    for (const zw::TraceEvent* e : session->trace().find("log"))
      if (e->getStr("text").find(what) != std::string::npos) out.push_back(e->getStr("text"));
    return out;
  }

  bool started = false;

 private:
  static zw::test::GameOptions harnessOptions(const FaultOptions& o) {
    zw::test::GameOptions g;
    g.adsOnline = o.adsOnline;
    g.writableDir = o.writableDir;
    g.start = false;
    return g;
  }
};

}  // namespace faults_test
