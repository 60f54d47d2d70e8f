// Starts a program with one argument, detached from the player, without a shell: the argument
// reaches the program as exactly one argv entry, whatever characters it holds.
#pragma once

#include <string>

namespace zw::desktop {

/// Runs `program` (looked up in PATH) with `argument`. True once the program has started; false
/// when it could not be started (not found, no processes left). Leaves no zombie behind.
bool launchDetached(const std::string& program, const std::string& argument);

}  // namespace zw::desktop
