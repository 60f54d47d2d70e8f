/*
 * Drives the real game with a seeded random player for a stretch of game time and fails on the
 * first rule that breaks. The session has to start before the player is built on it, and the extra
 * checks are registered before play begins. Each check returns an empty string to go on or a
 * message that becomes the run's failure. The tallies of screens and ads are printed at the end,
 * with the seed needed to repeat the run.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Layer.h"
#include "game/dressup/DressUp_View.h"
#include "game/makeover/MackOver_View.h"
#include "game/spa/Spa_View.h"
#include "tests/monkey/Monkey.h"

namespace {
double envSeconds(const char* name, double def) {
  const char* v = std::getenv(name);
  // A variable that is set but not a number reads as 0, not as the default. Seeds pass through
  // here too, so whole numbers are exact only up to 2^53.
  return v ? std::atof(v) : def;
}

template <class S>
S* screenAs(zw::GameSession& s) {
  zw::Scene* scene = s.director().runningScene();
  if (!scene) return nullptr;
  // Looks at the scene's direct children only; a screen nested deeper gives null.
  for (const auto& c : scene->children())
    if (auto* p = dynamic_cast<S*>(c.get())) return p;
  return nullptr;
}

template <class S>
std::string oneListVisible(S* screen, int lists) {
  // None visible fails just as two do.
  int visible = 0;
  for (int c = 0; c < lists; ++c) visible += screen->itemLists[c]->isVisible() ? 1 : 0;
  return visible == 1 ? "" : std::to_string(visible) + " item lists visible on " + screen->name();
}

std::string spaCountersInRange(Spa_View* v) {
  struct Range {
    const char* name;
    int value, lo, hi;
  };
  // Both bounds are allowed: a rubbedProbeCount of 54 passes, 55 is reported.
  const Range ranges[] = {{"currentPage", v->currentPage, 0, 5},
                          {"rubbedProbeCount", v->rubbedProbeCount, 0, 54},
                          {"driedDropCount", v->driedDropCount, 0, 10},
                          {"pluckedHairCount", v->pluckedHairCount, 0, 12},
                          {"placedSliceCount", v->placedSliceCount, 0, 2},
                          {"removedPimpleCount", v->removedPimpleCount, 0, 6}};
  for (const Range& r : ranges)
    if (r.value < r.lo || r.value > r.hi)
      return std::string("spa ") + r.name + " out of range: " + std::to_string(r.value);
  return "";
}
}  // namespace

// Ten minutes of game time by default; ZW_MONKEY_SECONDS and ZW_MONKEY_SEED change the run.
TEST(Monkey, TenMinutesOfRandomPlayBreakNothing) {
  zw::setLogToStderr(false);
  std::string dir = (std::filesystem::temp_directory_path() / "zw-monkey").string();
  // Files left by an earlier run would make the same seed start from a different state.
  std::filesystem::remove_all(dir);
  zw::SessionConfig c;
  c.assetsDir = ZW_ASSET_DIR;
  c.writableDir = dir;
  c.seed = static_cast<uint64_t>(envSeconds("ZW_MONKEY_SEED", 7));
  zw::GameSession session(c);
  ASSERT_TRUE(session.start());

  zw::test::Monkey monkey(session, c.seed);
  // Whatever happens, a fresh title screen looks the same: nothing piles up across visits.
  size_t firstTitle = 0;
  // Only compared, never dereferenced, so it may outlive its scene.
  const void* measured = nullptr;
  monkey.addCheck([&](zw::GameSession& s) -> std::string {
    zw::Director& d = s.director();
    if (s.screenName() != "Main_Screen" || d.isInTransition() || d.runningScene() == measured)
      return "";
    measured = d.runningScene();
    size_t load = d.runningScene()->subtreeSize() + d.scheduler().timerCount() +
                  zw::TextureCache::instance().textureCount();
    // Later visits are held against the first, not the previous one, so slow growth adds up: from
    // 300, a load of 340 passes and 341 fails.
    if (firstTitle == 0) firstTitle = load;
    if (load > firstTitle + 40)
      return "the title screen grew from " + std::to_string(firstTitle) + " to " +
             std::to_string(load);
    return "";
  });
  monkey.addCheck([](zw::GameSession& s) -> std::string {
    if (auto* m = screenAs<MackOver_View>(s)) return oneListVisible(m, 9);
    if (auto* d = screenAs<DressUp_View>(s)) return oneListVisible(d, 6);
    if (auto* v = screenAs<Spa_View>(s)) return spaCountersInRange(v);
    return "";
  });
  zw::test::MonkeyReport r = monkey.play(envSeconds("ZW_MONKEY_SECONDS", 600));
  std::string before;
  for (const std::string& line : r.lastTrace) before += "\n  " + line;
  // Does not end the test, so the summary and the clean-up below still run after a failure.
  EXPECT_EQ(r.failure, "") << "at " << r.gameSeconds << " s; the trace before it:" << before;
  std::string visits, ads;
  for (auto& [screen, n] : r.visits) visits += " " + screen + "=" + std::to_string(n);
  for (auto& [placement, n] : r.ads) ads += " " + placement + "=" + std::to_string(n);
  std::printf("monkey: seed %llu, %llu events, %.0f s of game time, visits:%s; ads closed:%s\n",
              static_cast<unsigned long long>(c.seed), static_cast<unsigned long long>(r.events),
              r.gameSeconds, visits.c_str(), ads.c_str());
  // Guards against a run that breaks nothing because it hardly left its first screen.
  EXPECT_GT(r.visits.size(), 2u);
  std::filesystem::remove_all(dir);
}
