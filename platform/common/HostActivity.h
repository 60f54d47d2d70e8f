// The host activity's two static methods as a player provides them: "popup1" "()V" (the exit
// prompt) and "ShareImageAndroidJNI" "(Ljava/lang/String;)V" (share a file of the writable
// folder by name), under one class path. Lookups and calls are traced like the test double's;
// what the methods do is the player's handlers.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/services/CountedHostBridge.h"

namespace zw {

class HostActivity : public CountedHostBridge {
 public:
  struct Handlers {
    std::function<void()> exitPrompt;
    std::function<void(const std::string& fileName)> share;
  };
  HostActivity(std::string classPath, Handlers handlers);

  void callStaticVoidMethod(const HostMethod& method,
                            const std::vector<std::string>& args = {}) override;

 protected:
  bool provides(const std::string& classPath, const std::string& name,
                const std::string& signature) const override;

 private:
  std::string classPath_;
  Handlers handlers_;
};

}  // namespace zw
