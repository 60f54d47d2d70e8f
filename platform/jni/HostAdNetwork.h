// The ad plug-in as far as this library goes without a vendor's SDK: a placement is available
// once the host reports it received (the callback reaches the game's listener on the game
// thread), a full-screen one is used up by showing it, and no banner takes room on the screen
// because nothing here draws one. Every call is traced like the simulated network's.
#pragma once

#include <set>
#include <string>

#include "engine/services/AdNetwork.h"

namespace zw::jni {

class HostAdNetwork : public AdNetwork {
 public:
  void init() override;
  void cache(const std::string& placement) override;
  void show(const std::string& placement) override;
  bool hasAd(const std::string& placement) override;
  int bannerHeight(const std::string& placement) override;
  void setListener(AdListener* listener) override;
  AdListener* listener() const override { return listener_; }

  /// The host's report that an ad of `placement` has been received; game thread only.
  void received(const std::string& placement);

  /// The banner's placement: showing it does not use it up.
  static constexpr const char* kBanner = "home";

 private:
  std::set<std::string> available_;
  AdListener* listener_ = nullptr;
};

}  // namespace zw::jni
