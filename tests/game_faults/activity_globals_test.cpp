// The globals that name an activity's settings panel and celebration overlays are cleared when
// the activity goes: nothing can reach its freed overlays afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/dressup/DressUp_View.h"
#include "game/makeover/MackOver_View.h"
#include "game/spa/Spa_View.h"
#include "game_faults/FaultGame.h"

namespace faults_test {
namespace {

struct Activity {
  const char* screen;
  int level;  ///< isWhichLevel; the activity list pages to it
  std::vector<const void*> (*globals)();
};

const Activity kActivities[] = {
    {"Spa_View", 1,
     [] {
       return std::vector<const void*>{SpaSetting, SV_Indication};
     }},
    {"MackOver_View", 2,
     [] {
       return std::vector<const void*>{MackUpSetting, MV_Indication[0], MV_Indication[1]};
     }},
    {"DressUp_View", 3,
     [] {
       return std::vector<const void*>{DressUpSetting, DV_Indication[0], DV_Indication[1]};
     }},
};

class ActivityGlobals : public ::testing::TestWithParam<Activity> {};

TEST_P(ActivityGlobals, AreClearedWhenTheActivityGoesAndSetAgainOnTheNextVisit) {
  const Activity& a = GetParam();
  FaultGame g({});
  ASSERT_TRUE(g.toLevels());
  for (int visit = 0; visit < 2; ++visit) {
    Level_Screen* levels = g.screenAs<Level_Screen>();
    ASSERT_NE(levels, nullptr);
    while (isWhichLevel != a.level) {
      g.tapNode(levels->nextArrow);
      g.seconds(1.1);
    }
    g.tapNode(levels->iconSprites[isWhichLevel]);
    ASSERT_TRUE(g.arrive(a.screen));
    const zw::Node* layer = g.session->director().runningScene()->children().front().get();
    for (const void* p : a.globals()) {
      ASSERT_NE(p, nullptr);
      EXPECT_EQ(static_cast<const zw::Node*>(p)->parent(), layer);
    }
    g.seconds(1.0);  // the panel takes the back key from 2 s
    g.back();
    ASSERT_TRUE(g.arrive("Level_Screen"));
    for (const void* p : a.globals()) EXPECT_EQ(p, nullptr) << "visit " << visit;
  }
}

INSTANTIATE_TEST_SUITE_P(, ActivityGlobals, ::testing::ValuesIn(kActivities),
                         [](const auto& info) { return std::string(info.param.screen); });

}  // namespace
}  // namespace faults_test
