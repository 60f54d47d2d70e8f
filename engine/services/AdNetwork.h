// The ad plug-in as the game sees it: placements ("home" banner, "gameover" interstitial,
// "rewarded" video) are pre-loaded, asked about and shown; one listener hears when an ad of a
// placement has been received. The plug-in delivers its callbacks on the game thread.
#pragma once

#include <string>

namespace zw {

/// Callbacks of the ad plug-in; all default to doing nothing.
class AdListener {
 public:
  virtual ~AdListener() = default;
  virtual void adViewDidReceiveAd(const std::string& name) { (void)name; }
  virtual void adViewDidFailToReceiveAd(const std::string& name, const std::string& error) {
    (void)name;
    (void)error;
  }
  virtual void adViewWillPresentScreen(const std::string& name) { (void)name; }
  virtual void adViewDidDismissScreen(const std::string& name) { (void)name; }
  virtual void interstitialReceiveAd(const std::string& name) { (void)name; }
  virtual void interstitialDidDismissScreen(const std::string& name) { (void)name; }
  virtual void reward(const std::string& name, const std::string& currency, double amount) {
    (void)name;
    (void)currency;
    (void)amount;
  }
};

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;
  virtual void init() = 0;
  /// Pre-loads a placement.
  virtual void cache(const std::string& placement) = 0;
  /// Shows a placement; does nothing visible when no ad is available.
  virtual void show(const std::string& placement) = 0;
  virtual bool hasAd(const std::string& placement) = 0;
  /// Current banner height in pixels (0 while none is shown); the name may be empty.
  virtual int bannerHeight(const std::string& placement) = 0;
  /// Installs the one listener (non-owning), replacing the previous one; null removes it.
  /// A listener must stay alive while installed.
  virtual void setListener(AdListener* listener) = 0;
  virtual AdListener* listener() const = 0;
};

}  // namespace zw
