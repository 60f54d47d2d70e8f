// Work the desktop services defer until the frame has ended: the game's calls return at once
// (as on a phone, where dialogs and other apps do not block the game thread) and the player runs
// what they asked for between frames.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace zw::desktop {

class PendingQueue {
 public:
  void post(std::function<void()> fn) { pending_.push_back(std::move(fn)); }
  /// Runs what was posted, in order; work posted meanwhile runs in the same call.
  void runAll() {
    while (!pending_.empty()) {
      std::vector<std::function<void()>> now;
      now.swap(pending_);
      for (auto& fn : now) fn();
    }
  }
  bool empty() const { return pending_.empty(); }

 private:
  std::vector<std::function<void()>> pending_;
};

}  // namespace zw::desktop
