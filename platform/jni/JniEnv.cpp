/*
 * Finds the calling thread's JNI environment, attaching the thread if the VM does not know it, and
 * turns pending Java exceptions into log lines. A thread-local record made on attaching undoes it
 * when the thread ends.
 */
#include "platform/jni/JniEnv.h"

#include "engine/base/Log.h"

namespace zw::jni {
namespace {

// Detaches, when its thread ends, a thread this library attached. Threads the VM started
// (every thread Java code runs on) are never attached or detached here.
struct Attachment {
  JavaVM* vm = nullptr;
  ~Attachment() {
    if (vm) vm->DetachCurrentThread();
  }
};
thread_local Attachment tAttachment;

std::string describe(JNIEnv* env, jthrowable thrown) {
  const char* unknown = "an exception that cannot be described";
  jclass cls = env->GetObjectClass(thrown);
  jmethodID toString = env->GetMethodID(cls, "toString", "()Ljava/lang/String;");
  env->DeleteLocalRef(cls);
  if (!toString) {
    // A failed lookup leaves its own exception pending, which must be cleared before further JNI
    // calls.
    env->ExceptionClear();
    return unknown;
  }
  auto text = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
  if (env->ExceptionCheck()) {
    env->ExceptionClear();
    return unknown;
  }
  // The qualifier is needed because the local method ID hides the function of the same name.
  std::string out = jni::toString(env, text);
  env->DeleteLocalRef(text);
  return out;
}

}  // namespace

JNIEnv* threadEnv(JavaVM* vm) {
  JNIEnv* env = nullptr;
  jint got = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
  if (got == JNI_OK) return env;
  if (got != JNI_EDETACHED) {
    log("jni: the VM gives this thread no environment (error %d)", static_cast<int>(got));
    return nullptr;
  }
  char name[] = "zorbelwick-game";
  JavaVMAttachArgs args{JNI_VERSION_1_6, name, nullptr};
#ifdef __ANDROID__
  // Android's jni.h declares this parameter as JNIEnv**, the JDK's as void**.
  jint attached = vm->AttachCurrentThreadAsDaemon(&env, &args);
#else
  jint attached = vm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), &args);
#endif
  if (attached != JNI_OK) {
    log("jni: this thread could not be attached to the VM (error %d)", static_cast<int>(attached));
    return nullptr;
  }
  // Set only after a successful attach, so a thread that was already attached is not detached by
  // this library.
  tAttachment.vm = vm;
  return env;
}

bool clearException(JNIEnv* env, const char* what) {
  if (!env->ExceptionCheck()) return false;
  jthrowable thrown = env->ExceptionOccurred();
  // Cleared before describing it, because calling Java methods with an exception pending is not
  // allowed; the local reference keeps the exception object available.
  env->ExceptionClear();
  std::string text = describe(env, thrown);
  env->DeleteLocalRef(thrown);
  log("jni: %s: %s", what, text.c_str());
  return true;
}

std::string toString(JNIEnv* env, jstring s) {
  if (!s) return "";
  const char* chars = env->GetStringUTFChars(s, nullptr);
  if (!chars) {  // out of memory: an OutOfMemoryError is pending
    // Cleared here so that the caller gets an empty string and no pending exception.
    env->ExceptionClear();
    return "";
  }
  std::string out(chars);
  env->ReleaseStringUTFChars(s, chars);
  return out;
}

}  // namespace zw::jni
