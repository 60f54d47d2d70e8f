#include "engine/services/FakeAdNetwork.h"

#include <algorithm>

#include "engine/base/Trace.h"
#include "engine/services/ServiceTrace.h"

namespace zw {

void FakeAdNetwork::init() {
  traceAdCall("init");
  // The rewarded placement is set up on the network's side: nobody asks it to load.
  Slot& r = slot(kRewarded);
  r.cached = true;
  // A countdown already running is left alone, so a repeated init() does not postpone the fill.
  if (!r.available && r.fillIn < 0) r.fillIn = rewardedDelay_;
}

bool FakeAdNetwork::interstitialCapped() const {
  // A negative time means no interstitial has been shown, so the first is never held back. With a
  // cap of 60, 59.5 seconds is too early; the tiny margin lets summed steps landing just short of
  // 60 pass.
  return interstitialCap_ > 0 && sinceInterstitial_ >= 0 &&
         sinceInterstitial_ + 1e-9 < interstitialCap_;
}

void FakeAdNetwork::cache(const std::string& placement) {
  traceAdCall("cache", placement);
  Slot& s = slot(placement);
  s.cached = true;
  if (!s.available && s.fillIn < 0) s.fillIn = refillDelay(placement);
}

void FakeAdNetwork::show(const std::string& placement) {
  traceAdCall("show", placement);
  Slot& s = slot(placement);
  if (!online_ || !s.available) return;
  if (placement == bannerPlacement_) {
    if (!bannerShown_) {
      bannerShown_ = true;
      traceRecord(TraceEvent("ad").str("call", "banner").num("height", bannerHeight_));
    }
    return;
  }
  if (!up_.empty()) {
    // A phone's ad SDK presents one at a time; queueing this one would put a second ad in
    // front of the child the moment the first is closed.
    traceRecord(
        TraceEvent("ad").str("call", "refused").str("placement", placement).str("showing", up_));
    return;
  }
  if (placement != kRewarded) {
    if (interstitialCapped()) {
      traceAdCall("capped", placement);
      return;
    }
    sinceInterstitial_ = 0;
  }
  // A full-screen ad is used up by showing it; the network loads the next one by itself.
  s.available = false;
  if (s.cached) s.fillIn = refillDelay(placement);
  shown_.push_back(placement);
  if (onFullScreen_) {
    up_ = placement;
    onFullScreen_(placement);
  }
}

bool FakeAdNetwork::hasAd(const std::string& placement) {
  if (!online_) return false;
  auto it = slots_.find(placement);
  return it != slots_.end() && it->second.available;
}

int FakeAdNetwork::bannerHeight(const std::string&) {
  return bannerShown_ && online_ ? bannerHeight_ : 0;
}

void FakeAdNetwork::setListener(AdListener* listener) {
  listener_ = listener;
  traceAdCall("listener");
}

void FakeAdNetwork::setAvailable(const std::string& placement, bool available) {
  Slot& s = slot(placement);
  s.available = available;
  s.fillIn = -1;
}

void FakeAdNetwork::deliver(const std::string& placement) {
  setAvailable(placement, true);
  if (listener_) listener_->adViewDidReceiveAd(placement);
}

void FakeAdNetwork::setOnline(bool online) {
  online_ = online;
  if (!online) return;
  for (auto& [name, s] : slots_)
    if (s.cached && !s.available && s.fillIn < 0) s.fillIn = refillDelay(name);
}

void FakeAdNetwork::advance(double dt) {
  // The interstitial gap keeps growing offline, whereas pending fills stand still until the
  // network is back.
  if (sinceInterstitial_ >= 0) sinceInterstitial_ += dt;
  if (!online_) return;
  std::vector<std::string> due;
  for (auto& [name, s] : slots_) {
    if (s.fillIn < 0) continue;
    s.fillIn -= dt;
    if (s.fillIn <= 1e-9) {
      s.fillIn = -1;
      due.push_back(name);
    }
  }
  // The listener may cache or show, changing the table, so fills are delivered afterwards.
  for (const std::string& name : due) deliver(name);
}

bool FakeAdNetwork::wasCached(const std::string& placement) const {
  auto it = slots_.find(placement);
  return it != slots_.end() && it->second.cached;
}

void FakeAdNetwork::reset() {
  *this = FakeAdNetwork();
}

}  // namespace zw
