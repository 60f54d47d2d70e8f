// `zorbelwick-headless --bench [--short]`: the whole-game figures, one JSON object a line on
// stdout (busy frames of every screen, first frame from process start, screenshot save, round
// trips through every screen). bench/run turns them into the table.
#pragma once

namespace zw::headless {

/// Runs the figures; `args` are the player's own command line (for the assets folder etc.).
int runBench(int argc, char** argv);

/// True when the command line asks for the bench mode.
bool wantsBench(int argc, char** argv);

}  // namespace zw::headless
