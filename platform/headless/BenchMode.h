// `zorbelwick-headless --bench [--short]`: the whole-game figures, one JSON object a line on
// stdout (busy frames of every screen, first frame from process start, screenshot save, round
// trips through every screen). bench/run turns them into the table.
#pragma once

#include "platform/common/PlayerOptions.h"

namespace zw::headless {

/// Runs the figures (options of mode Bench).
int runBench(const PlayerOptions& options);

}  // namespace zw::headless
