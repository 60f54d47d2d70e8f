// The calling thread's JNI environment, and what every JNI call of this library does when the
// Java side throws: log the exception in one line and clear it, so the game goes on.
#pragma once

#include <jni.h>

#include <string>

namespace zw::jni {

/// The JNIEnv of the calling thread. A thread the VM does not know (one the host started in
/// native code) is attached once, as a daemon named "zorbelwick-game", and detached when it
/// ends. Null, with a log line, when the VM refuses.
JNIEnv* threadEnv(JavaVM* vm);

/// When an exception is pending: logs "jni: <what>: <the exception>", clears it, returns true.
bool clearException(JNIEnv* env, const char* what);

/// Java's modified UTF-8 of a string argument ("" for null); releases what it borrowed.
std::string toString(JNIEnv* env, jstring s);

}  // namespace zw::jni
