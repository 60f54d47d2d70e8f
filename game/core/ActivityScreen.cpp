/*
 * Switches the every-frame banner fit off and on around a capture, and plays the praise clips.
 */
#include "game/core/ActivityScreen.h"

#include <iterator>

#include "engine/base/Log.h"
#include "engine/base/Random.h"

namespace {
constexpr const char* kPraise[7] = {"NiceOne.mp3",   "Well_Done.mp3", "YouRock.mp3", "correct.mp3",
                                    "Excellent.mp3", "Fantastic.mp3", "Great.mp3"};
}

void ActivityScreen::Scale_Full() {
  // The timer goes first, or its next tick would overwrite the full scale.
  unschedule("viewScale");
  setScaleY(1.0f);
}

void ActivityScreen::Scale_View() {
  viewScale();
  schedule("viewScale", [this](float) { viewScale(); });
}

std::vector<std::string> ActivityScreen::praiseFiles() {
  return {std::begin(kPraise), std::end(kPraise)};
}

void ActivityScreen::appriciation() {
  zw::log("Appriciation....");
  // Drawn from 1, hence n - 1 below: 1 plays NiceOne.mp3, 7 plays Great.mp3.
  int n = zw::gameRandom().uniformInt(1, 7);
  playEffect(kPraise[n - 1]);
}
