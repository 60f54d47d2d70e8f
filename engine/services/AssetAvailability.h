// Whether the assets a screen uses can be loaded yet. A player that downloads the pack in parts
// (the web page) answers from what has arrived; every other player has the whole pack from the
// start, which is the default.
#pragma once

#include <string>

namespace zw {

class AssetAvailability {
 public:
  virtual ~AssetAvailability() = default;
  /// True when every asset the screen named `screen` (its class name) uses is there to load.
  virtual bool isReady(const std::string& screen) = 0;
  /// The game waits for `screen`'s assets, so they come before anything else; "" when it no
  /// longer waits.
  virtual void waitFor(const std::string& screen) = 0;
};

/// The whole pack is there: every screen is ready.
class WholePack : public AssetAvailability {
 public:
  bool isReady(const std::string&) override { return true; }
  void waitFor(const std::string&) override {}
};

}  // namespace zw
