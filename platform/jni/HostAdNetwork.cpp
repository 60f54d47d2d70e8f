#include "platform/jni/HostAdNetwork.h"

#include "engine/base/Trace.h"

namespace zw::jni {
namespace {
void traceCall(const char* call, const std::string& placement) {
  traceRecord(TraceEvent("ad").str("call", call).str("placement", placement));
}
}  // namespace

void HostAdNetwork::init() {
  traceRecord(TraceEvent("ad").str("call", "init"));
}

void HostAdNetwork::cache(const std::string& placement) {
  traceCall("cache", placement);
}

void HostAdNetwork::show(const std::string& placement) {
  traceCall("show", placement);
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
  traceRecord(TraceEvent("ad").str("call", "listener"));
}

void HostAdNetwork::received(const std::string& placement) {
  traceCall("received", placement);
  available_.insert(placement);
  if (listener_) listener_->adViewDidReceiveAd(placement);
}

}  // namespace zw::jni
