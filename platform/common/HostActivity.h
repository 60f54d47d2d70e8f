// The host activity's two static methods as a player provides them: "popup1" "()V" (the exit
// prompt) and "ShareImageAndroidJNI" "(Ljava/lang/String;)V" (share a file of the writable
// folder by name), under one class path. Lookups and calls are traced like the test double's;
// what the methods do is the player's handlers.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/services/HostBridge.h"

namespace zw {

class HostActivity : public HostBridge {
 public:
  struct Handlers {
    std::function<void()> exitPrompt;
    std::function<void(const std::string& fileName)> share;
  };
  HostActivity(std::string classPath, Handlers handlers);

  HostMethod findStaticMethod(const std::string& classPath, const std::string& name,
                              const std::string& signature) override;
  void callStaticVoidMethod(const HostMethod& method,
                            const std::vector<std::string>& args = {}) override;
  void deleteLocalRef(HostMethod& method) override;
  /// Class references handed out and not yet released.
  int liveRefs() const { return liveRefs_; }

 private:
  std::string classPath_;
  Handlers handlers_;
  int nextRef_ = 1;
  int liveRefs_ = 0;
};

}  // namespace zw
