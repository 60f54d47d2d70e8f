/*
 * Keeps the set of placements that have an ad ready: a host report adds one, showing a placement
 * other than the banner removes it, and queries only look it up.
 */
#include "platform/jni/HostAdNetwork.h"

#include "engine/services/ServiceTrace.h"

namespace zw::jni {

void HostAdNetwork::init() {
  traceAdCall("init");
}

void HostAdNetwork::cache(const std::string& placement) {
  traceAdCall("cache", placement);
}

void HostAdNetwork::show(const std::string& placement) {
  traceAdCall("show", placement);
  if (placement != kBanner) available_.erase(placement);
}

bool HostAdNetwork::hasAd(const std::string& placement) {
  return available_.count(placement) != 0;
}

int HostAdNetwork::bannerHeight(const std::string&) {
  return 0;
}

void HostAdNetwork::setListener(AdListener* listener) {
  listener_ = listener;
  traceAdCall("listener");
}

void HostAdNetwork::received(const std::string& placement) {
  traceAdCall("received", placement);
  // Added before the listener is told, so a listener that asks hasAd from its callback gets true.
  // A repeated report changes nothing in the set.
  available_.insert(placement);
  if (listener_) listener_->adViewDidReceiveAd(placement);
}

}  // namespace zw::jni
