// A simulated ad network for tests and the players, set up as a real one is for a children's
// app. Every call is traced (`ad` with call init/cache/show/listener and the placement; call
// `banner` with the height when the banner appears, `capped` for an interstitial it held back).
// Availability is scripted by the test, or simulated: while online a cached placement fills
// `fillDelay` seconds of advance() later and the listener hears adViewDidReceiveAd; the rewarded
// video loads by itself, `rewardedDelay` after init() and again after each one is shown; at most
// one interstitial is shown per `interstitialCap` seconds of advance(); one full-screen ad shows
// at a time. Time passes only through advance(); the clock is never read.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/services/AdNetwork.h"

namespace zw {

class FakeAdNetwork : public AdNetwork {
 public:
  static constexpr const char* kRewarded = "rewarded";

  void init() override;
  void cache(const std::string& placement) override;
  void show(const std::string& placement) override;
  bool hasAd(const std::string& placement) override;
  int bannerHeight(const std::string& placement) override;
  void setListener(AdListener* listener) override;
  AdListener* listener() const override { return listener_; }

  // ---- scripting ----
  /// Makes a placement available (or not) at once, without telling the listener.
  void setAvailable(const std::string& placement, bool available);
  /// Makes the placement available and calls the listener's adViewDidReceiveAd.
  void deliver(const std::string& placement);
  /// Pixel height the banner has once shown (default 100).
  void setBannerHeightPixels(int h) { bannerHeight_ = h; }
  /// Which placement is the banner (default "home").
  void setBannerPlacement(const std::string& p) { bannerPlacement_ = p; }

  // ---- simulation ----
  /// Offline: nothing fills and nothing is available; online again: cached placements refill.
  void setOnline(bool online);
  bool isOnline() const { return online_; }
  /// Seconds from cache (or from an interstitial being shown) to the fill (default 2.0).
  void setFillDelay(double seconds) { fillDelay_ = seconds; }
  /// Seconds from init (or from a rewarded video being shown) to the next one (default 5.0).
  void setRewardedDelay(double seconds) { rewardedDelay_ = seconds; }
  /// Least seconds of play from one interstitial shown to the next (default 60; 0: no cap).
  /// A request inside the gap shows nothing; the ad stays loaded.
  void setInterstitialCap(double seconds) { interstitialCap_ = seconds; }
  /// Runs the simulated network for dt seconds: fills that are due reach the listener.
  void advance(double dt);

  // ---- what happened ----
  bool isBannerShown() const { return bannerShown_; }
  /// Full-screen placements shown, in order (what a player overlays).
  const std::vector<std::string>& shownFullScreen() const { return shown_; }
  /// Called when a full-screen ad is shown (players draw their overlay from it). The ad is then
  /// up until fullScreenClosed(), and one asked for meanwhile is refused (traced as `refused`,
  /// with the placement `showing`; the ad stays loaded). Without a presenter an ad is over as
  /// soon as it is shown.
  void setOnFullScreen(std::function<void(const std::string&)> fn) {
    onFullScreen_ = std::move(fn);
  }
  /// The presenter has closed the full-screen ad on show.
  void fullScreenClosed() { up_.clear(); }
  /// The full-screen placement on show ("" when none).
  const std::string& fullScreenUp() const { return up_; }
  bool wasCached(const std::string& placement) const;
  /// Back to the start state (online, nothing cached, no listener).
  void reset();

 private:
  struct Slot {
    bool cached = false;
    bool available = false;
    double fillIn = -1;  // seconds until the simulated fill; < 0: none pending
  };
  Slot& slot(const std::string& p) { return slots_[p]; }
  double refillDelay(const std::string& p) const {
    return p == kRewarded ? rewardedDelay_ : fillDelay_;
  }
  bool interstitialCapped() const;

  std::map<std::string, Slot> slots_;
  AdListener* listener_ = nullptr;
  std::string bannerPlacement_ = "home";
  int bannerHeight_ = 100;
  bool bannerShown_ = false;
  bool online_ = true;
  double fillDelay_ = 2.0;
  double rewardedDelay_ = 5.0;
  double interstitialCap_ = 60.0;
  double sinceInterstitial_ = -1;  // seconds of play since the last one shown; < 0: none yet
  std::vector<std::string> shown_;
  std::string up_;
  std::function<void(const std::string&)> onFullScreen_;
};

}  // namespace zw
