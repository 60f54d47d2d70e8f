// A host bridge whose methods live in this process (a player's own host, a test's double): a
// lookup hands out a counted class reference, as a real host's local reference, and a method it
// does not provide is traced as not found. Subclasses say what they provide and what a call does.
#pragma once

#include <string>

#include "engine/services/HostBridge.h"

namespace zw {

class CountedHostBridge : public HostBridge {
 public:
  HostMethod findStaticMethod(const std::string& classPath, const std::string& name,
                              const std::string& signature) final;
  void deleteLocalRef(HostMethod& method) final;
  /// Class references handed out and not yet released.
  int liveRefs() const { return liveRefs_; }

 protected:
  virtual bool provides(const std::string& classPath, const std::string& name,
                        const std::string& signature) const = 0;

 private:
  int nextRef_ = 1;
  int liveRefs_ = 0;
};

}  // namespace zw
