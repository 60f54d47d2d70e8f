/*
 * Answers for two static methods under one class path and forwards matching calls to the player's
 * handlers. provides decides what exists and is asked again at call time, so a mismatched handle
 * is dropped before it is traced.
 */
#include "platform/common/HostActivity.h"

#include "engine/services/ServiceTrace.h"

namespace zw {
namespace {
constexpr const char* kExitName = "popup1";
constexpr const char* kExitSignature = "()V";
constexpr const char* kShareName = "ShareImageAndroidJNI";
constexpr const char* kShareSignature = "(Ljava/lang/String;)V";

}  // namespace

HostActivity::HostActivity(std::string classPath, Handlers handlers)
    : classPath_(std::move(classPath)), handlers_(std::move(handlers)) {}

bool HostActivity::provides(const std::string& classPath, const std::string& name,
                            const std::string& signature) const {
  // Name and signature must match as a pair: "popup1" with the share signature is refused.
  return classPath == classPath_ && ((name == kExitName && signature == kExitSignature) ||
                                     (name == kShareName && signature == kShareSignature));
}

void HostActivity::callStaticVoidMethod(const HostMethod& m, const std::vector<std::string>& args) {
  if (!m.found || !provides(m.classPath, m.name, m.signature)) return;
  traceHostCall(m.name, args, true);
  if (m.name == kExitName) {
    if (handlers_.exitPrompt) handlers_.exitPrompt();
  } else if (handlers_.share) {
    // A call without arguments shares an empty name instead of reading past the list.
    handlers_.share(args.empty() ? std::string() : args[0]);
  }
}

}  // namespace zw
