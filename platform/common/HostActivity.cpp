#include "platform/common/HostActivity.h"

#include "engine/services/ServiceTrace.h"

namespace zw {
namespace {
constexpr const char* kExitName = "popup1";
constexpr const char* kExitSignature = "()V";
constexpr const char* kShareName = "ShareImageAndroidJNI";
constexpr const char* kShareSignature = "(Ljava/lang/String;)V";

bool provides(const std::string& name, const std::string& signature) {
  return (name == kExitName && signature == kExitSignature) ||
         (name == kShareName && signature == kShareSignature);
}
}  // namespace

HostActivity::HostActivity(std::string classPath, Handlers handlers)
    : classPath_(std::move(classPath)), handlers_(std::move(handlers)) {}

HostMethod HostActivity::findStaticMethod(const std::string& classPath, const std::string& name,
                                          const std::string& signature) {
  HostMethod m{classPath, name, signature};
  m.found = classPath == classPath_ && provides(name, signature);
  if (m.found) {
    m.classRef = nextRef_++;
    ++liveRefs_;
  } else {
    traceHostCall(name, {}, false);
  }
  return m;
}

void HostActivity::callStaticVoidMethod(const HostMethod& m, const std::vector<std::string>& args) {
  if (!m.found || m.classPath != classPath_ || !provides(m.name, m.signature)) return;
  traceHostCall(m.name, args, true);
  if (m.name == kExitName) {
    if (handlers_.exitPrompt) handlers_.exitPrompt();
  } else if (handlers_.share) {
    handlers_.share(args.empty() ? std::string() : args[0]);
  }
}

void HostActivity::deleteLocalRef(HostMethod& m) {
  if (m.classRef == 0) return;
  m.classRef = 0;
  --liveRefs_;
}

}  // namespace zw
