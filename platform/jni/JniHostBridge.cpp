/*
 * Calls static Java methods by way of handles. A lookup checks the class path and asks the VM for
 * a method id; the handle it fills is then passed to the call and at last to the release. The
 * global class reference made in the constructor is what all lookups rest on, and each failed
 * lookup is traced as a call that did not happen.
 */
#include "platform/jni/JniHostBridge.h"

#include <string_view>

#include "engine/base/Log.h"
#include "engine/services/ServiceTrace.h"
#include "platform/jni/JniEnv.h"

namespace zw::jni {

int stringParameterCount(const std::string& signature) {
  constexpr std::string_view kString = "Ljava/lang/String;";
  std::string_view s = signature;
  // "()V" is the shortest signature that passes; its parameter part is then empty and the count is
  // 0.
  if (s.size() < 3 || s.front() != '(' || s.substr(s.size() - 2) != ")V") return -1;
  std::string_view params = s.substr(1, s.size() - 3);
  int n = 0;
  for (; !params.empty(); ++n) {
    // "(Ljava/lang/String;I)V" loses its first 18 characters as one string, then "I" does not
    // match and the result is -1.
    if (params.substr(0, kString.size()) != kString) return -1;
    params.remove_prefix(kString.size());
  }
  return n;
}

JniHostBridge::JniHostBridge(JavaVM* vm, JNIEnv* env, std::string classPath)
    : vm_(vm), classPath_(std::move(classPath)) {
  jclass local = env->FindClass(classPath_.c_str());
  if (clearException(env, ("the host class " + classPath_ + " is missing").c_str()) || !local)
    return;
  class_ = static_cast<jclass>(env->NewGlobalRef(local));
  env->DeleteLocalRef(local);
}

JniHostBridge::~JniHostBridge() {
  if (!class_) return;
  if (JNIEnv* env = threadEnv(vm_)) env->DeleteGlobalRef(class_);
}

HostMethod JniHostBridge::findStaticMethod(const std::string& classPath, const std::string& name,
                                           const std::string& signature) {
  HostMethod m{classPath, name, signature};
  JNIEnv* env = class_ && classPath == classPath_ ? threadEnv(vm_) : nullptr;
  if (!env) {
    if (classPath != classPath_) log("jni: %s is not the host class", classPath.c_str());
    traceHostCall(name, {}, false);
    return m;
  }
  jmethodID id = env->GetStaticMethodID(class_, name.c_str(), signature.c_str());
  // A pending exception must be cleared before further JNI calls are made on this thread.
  if (clearException(env, "the host lacks a method") || !id) {
    traceHostCall(name, {}, false);
    return m;
  }
  m.found = true;
  // The handle gets its own reference, so releasing it leaves class_ usable for the next lookup.
  m.classRef = reinterpret_cast<std::uintptr_t>(env->NewLocalRef(class_));
  m.methodRef = reinterpret_cast<std::uintptr_t>(id);
  return m;
}

void JniHostBridge::callStaticVoidMethod(const HostMethod& m,
                                         const std::vector<std::string>& args) {
  if (!m.found || !m.classRef || !m.methodRef) return;
  const std::string what = m.classPath + "." + m.name + m.signature;
  // Arguments that do not match the signature would crash the VM, not raise an exception.
  if (stringParameterCount(m.signature) != static_cast<int>(args.size())) {
    log("jni: %s not called: it does not take %zu strings", what.c_str(), args.size());
    return;
  }
  JNIEnv* env = threadEnv(vm_);
  if (!env) return;
  std::vector<jvalue> values(args.size());
  size_t made = 0;
  // If a string cannot be made, `made` counts just those before it, and the loop at the end
  // releases exactly these.
  for (; made < args.size(); ++made) {
    values[made].l = env->NewStringUTF(args[made].c_str());
    if (clearException(env, ("the arguments of " + what).c_str()) || !values[made].l) break;
  }
  if (made == args.size()) {
    traceHostCall(m.name, args, true);
    env->CallStaticVoidMethodA(reinterpret_cast<jclass>(m.classRef),
                               reinterpret_cast<jmethodID>(m.methodRef), values.data());
    clearException(env, (what + " threw").c_str());
  }
  for (size_t i = 0; i < made; ++i) env->DeleteLocalRef(values[i].l);
}

void JniHostBridge::deleteLocalRef(HostMethod& m) {
  if (!m.classRef) return;
  if (JNIEnv* env = threadEnv(vm_)) env->DeleteLocalRef(reinterpret_cast<jobject>(m.classRef));
  // Zeroing makes a second release do nothing and stops a later call through this handle.
  m.classRef = 0;
}

}  // namespace zw::jni
