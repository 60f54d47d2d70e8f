// The web page's bundles against the real game: a random visit on an asset folder that fills up
// bundle by bundle, as the page fills the module's file system (the bundle the game waits for
// first, then the plan's order), must never ask for a file that is not there yet. That is what
// keeps `missing` out of the page's trace on a slow network: a bundle plan that leaves a file a
// screen uses in a later bundle fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <cstring>
#include <set>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/services/Services.h"
#include "game/core/Globals.h"
#include "game/dressup/DressUp_View.h"
#include "game/makeover/MackOver_View.h"
#include "game/spa/Spa_View.h"
#include "support/TempDir.h"
#include "tests/monkey/Monkey.h"

namespace {
namespace fs = std::filesystem;

struct Bundle {
  std::string name;
  std::set<std::string> screens;
  std::vector<std::regex> patterns;
  std::vector<std::string> files;
};

// platform/web/bundles.txt, read as platform/web/bundle.mjs reads it.
std::vector<Bundle> readPlan(const std::string& path) {
  std::vector<Bundle> plan;
  std::ifstream in(path);
  std::string line;
  const std::regex head(R"(^bundle\s+([a-z0-9_-]+)\s*:(.*)$)");
  while (std::getline(in, line)) {
    line = std::regex_replace(line, std::regex(R"(^\s+|\s+$)"), "");
    if (line.empty() || line[0] == '#') continue;
    std::smatch m;
    if (std::regex_match(line, m, head)) {
      Bundle b;
      b.name = m[1];
      std::istringstream screens(m[2].str());
      for (std::string s; screens >> s;) b.screens.insert(s);
      plan.push_back(std::move(b));
      continue;
    }
    std::string re;
    for (char c : line) re += c == '*' ? std::string(".*") : std::string(std::strchr(".+?^${}()|[]\\", c) ? "\\" : "") + c;
    plan.back().patterns.emplace_back(re);
  }
  return plan;
}

// What the page ships outside the bundles: the app icons and the licence notice.
bool pageLeavesOut(const std::string& name) {
  return name.rfind("app-icon/", 0) == 0 || name == "NOTICE.txt";
}

// The pack as the page gets it: files copied in as their bundle arrives, one bundle every
// `gap` seconds of game time; the bundles of a screen the game waits for come first.
class ArrivingPack : public zw::AssetAvailability {
 public:
  ArrivingPack(std::vector<Bundle> plan, std::string dir, double gap)
      : plan_(std::move(plan)), dir_(std::move(dir)), gap_(gap) {
    for (const auto& e : fs::recursive_directory_iterator(ZW_ASSET_DIR)) {
      if (!e.is_regular_file()) continue;
      const std::string name = fs::relative(e.path(), ZW_ASSET_DIR).generic_string();
      if (pageLeavesOut(name)) continue;
      for (Bundle& b : plan_) {
        if (std::any_of(b.patterns.begin(), b.patterns.end(),
                        [&](const std::regex& re) { return std::regex_match(name, re); })) {
          b.files.push_back(name);
          break;
        }
      }
    }
    // The page starts the game with the title's bundle in. A bundle no screen needs (the music)
    // the page's audio plays once it lands, which the browser tests follow; here it is in too.
    for (const Bundle& b : plan_)
      if (&b == &plan_.front() || (b.screens.empty() && &b != &plan_.back())) arrive(b);
  }

  bool isReady(const std::string& screen) override {
    return std::all_of(plan_.begin(), plan_.end(), [&](const Bundle& b) {
      return !b.screens.count(screen) || arrived_.count(b.name);
    });
  }
  void waitFor(const std::string& screen) override {
    if (!screen.empty()) waited.push_back(screen);
    else ++waitsEnded;
    waiting_ = screen;
  }

  /// One frame of the network.
  void frame(double dt) {
    clock_ += dt;
    if (clock_ < gap_) return;
    clock_ = 0;
    const Bundle* next = nullptr;
    for (const Bundle& b : plan_) {
      if (arrived_.count(b.name)) continue;
      if (!next) next = &b;
      if (b.screens.count(waiting_)) {
        next = &b;
        break;
      }
    }
    if (next) arrive(*next);
  }
  bool complete() const { return arrived_.size() == plan_.size(); }
  std::vector<std::string> waited;  ///< the screens waited for, in order
  size_t waitsEnded = 0;

 private:
  void arrive(const Bundle& b) {
    for (const std::string& f : b.files) {
      fs::create_directories((fs::path(dir_) / f).parent_path());
      fs::copy_file(fs::path(ZW_ASSET_DIR) / f, fs::path(dir_) / f);
    }
    arrived_.insert(b.name);
  }

  std::vector<Bundle> plan_;
  std::string dir_;
  double gap_, clock_ = 0;
  std::string waiting_;
  std::set<std::string> arrived_;
};

TEST(Bundles, EveryFileOfThePackIsInABundleAndTheLastTakesNone) {
  std::vector<Bundle> plan = readPlan(ZW_BUNDLE_PLAN);
  ASSERT_GE(plan.size(), 2u);
  zw::test::TempDir dir;
  ArrivingPack pack(plan, dir.path, 1);
  // The catch-all at the end is for files the plan forgot; the plan should forget none.
  EXPECT_EQ(plan.back().patterns.size(), 1u);
  std::vector<std::string> left;
  for (const auto& e : fs::recursive_directory_iterator(ZW_ASSET_DIR)) {
    const std::string name = fs::relative(e.path(), ZW_ASSET_DIR).generic_string();
    if (!e.is_regular_file() || pageLeavesOut(name)) continue;
    bool named = false;
    for (size_t i = 0; i + 1 < plan.size() && !named; ++i)
      for (const std::regex& re : plan[i].patterns) named = named || std::regex_match(name, re);
    if (!named) left.push_back(name);
  }
  EXPECT_TRUE(left.empty()) << "no bundle names " << left.front();
}

struct Visit {
  const char* screen;
  std::unique_ptr<zw::Scene> (*make)();
  int character;
};

// Names the case in ctest's listing instead of gtest's dump of the struct's bytes.
void PrintTo(const Visit& v, std::ostream* os) { *os << v.screen << ", character " << v.character; }

class BundlesArriving : public ::testing::TestWithParam<Visit> {};

// Straight from the title into an activity, then five minutes of random play there and
// wherever it leads, while the bundles come in one every 10 s: the change waits for the
// activity's bundles, every screen is entered only once its files are there, the waits end,
// and no picture, sound or particle is ever missing.
TEST_P(BundlesArriving, RandomPlayNeverAsksForAFileThatIsNotInYet) {
  zw::setLogToStderr(false);
  zw::test::TempDir assets, data;
  ArrivingPack pack(readPlan(ZW_BUNDLE_PLAN), assets.path, 10.0);
  zw::SessionConfig c;
  c.assetsDir = assets.path;
  c.writableDir = data.path;
  c.seed = GetParam().character * 7u;
  c.adOverlay = true;
  zw::GameSession session(c);
  zw::installAssetAvailability(&pack);
  ASSERT_TRUE(session.start());
  isSelectedChar = GetParam().character;
  session.director().replaceSceneWhenReady(GetParam().screen, GetParam().make,
                                           zw::SceneTransition::fade(1.0));
  zw::test::Monkey monkey(session, c.seed);
  monkey.addCheck([&](zw::GameSession&) {
    pack.frame(1.0 / 60);
    return std::string();
  });
  zw::test::MonkeyReport r = monkey.play(300);
  zw::installAssetAvailability(nullptr);
  zw::setLogToStderr(true);
  EXPECT_EQ(r.failure, "");
  EXPECT_TRUE(pack.complete());
  EXPECT_GT(r.visits[GetParam().screen], 0);
  ASSERT_FALSE(pack.waited.empty());
  EXPECT_EQ(pack.waited[0], GetParam().screen);
  EXPECT_EQ(pack.waitsEnded, pack.waited.size());
}

INSTANTIATE_TEST_SUITE_P(Activities, BundlesArriving,
                         ::testing::Values(Visit{"Spa_View", &Spa_View::createScene, 1},
                                           Visit{"MackOver_View", &MackOver_View::createScene, 2},
                                           Visit{"DressUp_View", &DressUp_View::createScene, 3}),
                         [](const auto& info) { return std::string(info.param.screen); });

}  // namespace
