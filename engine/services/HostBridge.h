// The host application, reached like JNI static methods: look a method up by class path, name
// and signature, call it with string arguments, release the class reference. A method the host
// does not provide is reported as not found, and calling a not-found handle does nothing.
#pragma once

#include <string>
#include <vector>

namespace zw {

struct HostMethod {
  std::string classPath, name, signature;
  bool found = false;
  int classRef = 0;  ///< the local class reference held by this handle (0: none)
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
