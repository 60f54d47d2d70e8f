// The host application, reached like JNI static methods: look a method up by class path, name
// and signature, call it with string arguments, release the class reference. A method the host
// does not provide is reported as not found, and calling a not-found handle does nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zw {

struct HostMethod {
  std::string classPath, name, signature;
  bool found = false;
  /// The bridge's own tokens: the class reference this handle holds (0: none) and the method.
  /// A JNI bridge keeps a local reference and a method ID here, so a handle belongs to the thread
  /// that looked it up and lasts no longer than the host's call into the game.
  std::uintptr_t classRef = 0;
  std::uintptr_t methodRef = 0;
};

class HostBridge {
 public:
  virtual ~HostBridge() = default;
  virtual HostMethod findStaticMethod(const std::string& classPath, const std::string& name,
                                      const std::string& signature) = 0;
  /// Calls a found method; ignored for a handle that was not found.
  virtual void callStaticVoidMethod(const HostMethod& method,
                                    const std::vector<std::string>& args = {}) = 0;
  /// Releases the handle's class reference (safe to call twice or on a not-found handle).
  virtual void deleteLocalRef(HostMethod& method) = 0;
};

}  // namespace zw
