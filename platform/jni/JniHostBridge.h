// The host application over real JNI: static methods of one Java class, whose global reference
// is taken when the library loads. That is the one moment FindClass is sure to see the app's
// classes: from a thread the VM did not start it sees only the system's. Methods take strings
// and return nothing, as the game's calls do; a method the class lacks is reported not found,
// its NoSuchMethodError logged and cleared, and so is anything the host's method throws.
#pragma once

#include <jni.h>

#include <string>

#include "engine/services/HostBridge.h"

namespace zw::jni {

class JniHostBridge : public HostBridge {
 public:
  /// Looks `classPath` (slash-separated) up through `env` and keeps a global reference to it; a
  /// class that cannot be found is logged, and every lookup then reports not found.
  JniHostBridge(JavaVM* vm, JNIEnv* env, std::string classPath);
  ~JniHostBridge() override;
  JniHostBridge(const JniHostBridge&) = delete;
  JniHostBridge& operator=(const JniHostBridge&) = delete;

  bool hasClass() const { return class_ != nullptr; }
  const std::string& classPath() const { return classPath_; }

  /// A found handle holds a local reference to the class, for the calling thread only; release
  /// it with deleteLocalRef before the host's call into the game returns.
  HostMethod findStaticMethod(const std::string& classPath, const std::string& name,
                              const std::string& signature) override;
  /// Each argument becomes a Java string; the signature must take exactly that many strings.
  void callStaticVoidMethod(const HostMethod& method,
                            const std::vector<std::string>& args = {}) override;
  void deleteLocalRef(HostMethod& method) override;

 private:
  JavaVM* vm_;
  std::string classPath_;
  jclass class_ = nullptr;  // global reference
};

/// The number of java.lang.String parameters of a "(...)V" signature, or -1 when it takes
/// anything else or returns a value.
int stringParameterCount(const std::string& signature);

}  // namespace zw::jni
