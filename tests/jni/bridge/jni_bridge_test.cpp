// The host bridge over a real VM made in this process (-Xcheck:jni), called from native threads
// as a host with its own game thread would: each such thread is attached once and detached when
// it ends, and local references do not pile up on it. The VM's own output is caught, so its
// warnings fail the tests.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <jni.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/services/Services.h"
#include "game/core/Globals.h"
#include "game/core/ObjClass.h"
#include "platform/jni/JniEnv.h"
#include "platform/jni/JniHostBridge.h"

// A VM inside an instrumented process: it takes SIGSEGV for itself, and keeps what it allocates
// for the life of the process.
extern "C" const char* __asan_default_options() {
  return "handle_segv=0:allow_user_segv_handler=1";
}
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libjvm.so\n";
}

namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using zw::jni::JniHostBridge;

std::mutex gVmOutputMutex;
std::string gVmOutput;

jint JNICALL catchVmOutput(FILE*, const char* format, va_list args) {
  char line[2048];
  int n = std::vsnprintf(line, sizeof line, format, args);
  std::lock_guard<std::mutex> lock(gVmOutputMutex);
  gVmOutput += line;
  return n;
}

std::string vmOutput() {
  std::lock_guard<std::mutex> lock(gVmOutputMutex);
  return gVmOutput;
}

/// One VM a process (a VM cannot be made twice), with the test's host activity on its class path.
struct Vm {
  JavaVM* vm = nullptr;
  JNIEnv* env = nullptr;  // of the main thread, which made the VM

  static Vm& get() {
    static Vm v = [] {
      Vm made;
      std::string classPath = "-Djava.class.path=" ZW_JNI_CLASSES "/driver:" ZW_JNI_CLASSES "/host";
      JavaVMOption options[] = {
          {const_cast<char*>("-Xcheck:jni"), nullptr},
          {classPath.data(), nullptr},
          {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&catchVmOutput)}};
      JavaVMInitArgs args{JNI_VERSION_1_8, static_cast<jint>(std::size(options)), options,
                          JNI_FALSE};
      if (JNI_CreateJavaVM(&made.vm, reinterpret_cast<void**>(&made.env), &args) != JNI_OK)
        made.vm = nullptr;
      return made;
    }();
    return v;
  }

  void checked() {
    if (!env->ExceptionCheck()) return;
    env->ExceptionDescribe();
    ADD_FAILURE() << "the recorder threw";
  }

  /// A static method of the test's call recorder, org.zorbelwick.test.HostCalls.
  jint recorderInt(const char* name, const char* signature, const char* arg = nullptr) {
    jclass calls = env->FindClass("org/zorbelwick/test/HostCalls");
    jmethodID m = env->GetStaticMethodID(calls, name, signature);
    jint r = 0;
    if (arg) {
      jstring s = env->NewStringUTF(arg);
      r = env->CallStaticIntMethod(calls, m, s);
      env->DeleteLocalRef(s);
    } else if (std::string(signature) == "()Z") {
      r = env->CallStaticBooleanMethod(calls, m);
    } else {
      r = env->CallStaticIntMethod(calls, m);
    }
    checked();
    env->DeleteLocalRef(calls);
    return r;
  }
  std::string recorderString(const char* name) {
    jclass calls = env->FindClass("org/zorbelwick/test/HostCalls");
    jmethodID m = env->GetStaticMethodID(calls, name, "()Ljava/lang/String;");
    auto s = static_cast<jstring>(env->CallStaticObjectMethod(calls, m));
    checked();
    std::string out = zw::jni::toString(env, s);
    env->DeleteLocalRef(s);
    env->DeleteLocalRef(calls);
    return out;
  }
};

class JniBridge : public ::testing::Test {
 protected:
  void SetUp() override {
    zw::setLogToStderr(false);
    zw::Trace::setCurrent(&trace);
    ASSERT_NE(vm.vm, nullptr) << "no VM";
  }
  void TearDown() override {
    zw::resetServices();
    zw::Trace::setCurrent(nullptr);
    zw::setLogToStderr(true);
    EXPECT_THAT(vmOutput(), Not(HasSubstr("WARNING"))) << "-Xcheck:jni warned";
  }
  std::vector<std::string> logLines() const {
    std::vector<std::string> out;
    for (const zw::TraceEvent* e : trace.find("log")) out.push_back(e->getStr("text"));
    return out;
  }

  Vm& vm = Vm::get();
  zw::Trace trace;
};

TEST_F(JniBridge, AThousandSharesFromANativeThreadAttachItOnceAndLeakNoLocalReference) {
  JniHostBridge bridge(vm.vm, vm.env, AppActivityClassName);
  ASSERT_TRUE(bridge.hasClass());
  zw::installHostBridge(&bridge);
  // A thread the VM did not start and nobody attached, as a host's own game thread would be.
  std::thread game([] {
    for (int i = 0; i < 1000; ++i) ObjClass::ShareMyImage();
    ObjClass::exitGame();
  });
  game.join();

  EXPECT_EQ(vm.recorderInt("count", "(Ljava/lang/String;)I", "ShareImageAndroidJNI"), 1000);
  EXPECT_EQ(vm.recorderInt("count", "(Ljava/lang/String;)I", "popup1"), 1);
  EXPECT_EQ(vm.recorderInt("threadCount", "()I"), 1) << "the thread was attached more than once";
  EXPECT_EQ(vm.recorderString("firstThreadName"), "zorbelwick-game");
  EXPECT_FALSE(vm.recorderInt("anyThreadAlive", "()Z")) << "the thread was not detached at its end";
  // A local reference left behind on each share would have passed the VM's warning mark
  // (checked in TearDown) many times over.
}

TEST_F(JniBridge, LocalReferencesLeftOnANativeThreadAreWhatTheVmWarnsAbout) {
  // The check the test above relies on: the VM does see references pile up on such a thread.
  std::thread leaky([this] {
    JNIEnv* env = zw::jni::threadEnv(vm.vm);
    ASSERT_NE(env, nullptr);
    for (int i = 0; i < 100; ++i) env->NewStringUTF("left behind");
  });
  leaky.join();
  EXPECT_THAT(vmOutput(), HasSubstr("WARNING: JNI local refs"));
  std::lock_guard<std::mutex> lock(gVmOutputMutex);
  gVmOutput.clear();
}

TEST_F(JniBridge, AMissingClassOrMethodIsLoggedClearedAndNotFound) {
  JniHostBridge missing(vm.vm, vm.env, "org/zorbelwick/game/NoSuchActivity");
  EXPECT_FALSE(missing.hasClass());
  EXPECT_FALSE(
      missing.findStaticMethod("org/zorbelwick/game/NoSuchActivity", "popup1", "()V").found);

  JniHostBridge bridge(vm.vm, vm.env, AppActivityClassName);
  zw::HostMethod m = bridge.findStaticMethod(AppActivityClassName, "popup2", "()V");
  EXPECT_FALSE(m.found);
  EXPECT_EQ(m.classRef, 0u);
  zw::HostMethod other = bridge.findStaticMethod("org/zorbelwick/game/Other", "popup1", "()V");
  EXPECT_FALSE(other.found);
  EXPECT_FALSE(vm.env->ExceptionCheck());

  EXPECT_THAT(
      logLines(),
      ::testing::ElementsAre(HasSubstr("jni: the host class org/zorbelwick/game/NoSuchActivity is "
                                       "missing: java.lang.NoClassDefFoundError"),
                             HasSubstr("jni: the host lacks a method: java.lang.NoSuchMethodError"),
                             "jni: org/zorbelwick/game/Other is not the host class"));
  EXPECT_EQ(trace.count("host", "method", "popup1"), 2u);
}

TEST_F(JniBridge, ACallWhoseArgumentsDoNotFitItsSignatureIsNotMade) {
  JniHostBridge bridge(vm.vm, vm.env, AppActivityClassName);
  const int before = vm.recorderInt("count", "(Ljava/lang/String;)I", "popup1");
  zw::HostMethod m = bridge.findStaticMethod(AppActivityClassName, "popup1", "()V");
  ASSERT_TRUE(m.found);
  bridge.callStaticVoidMethod(m, {"ScreenShot.png"});
  bridge.deleteLocalRef(m);
  bridge.deleteLocalRef(m);  // a second release is harmless
  EXPECT_EQ(vm.recorderInt("count", "(Ljava/lang/String;)I", "popup1"), before);
  EXPECT_THAT(logLines(), ::testing::Contains(
                              "jni: org/zorbelwick/game/AppActivity.popup1()V not called: it does "
                              "not take 1 strings"));
}

TEST(JniSignature, CountsStringParametersOfVoidMethodsOnly) {
  struct Case {
    const char* signature;
    int strings;
  };
  for (const Case& c :
       {Case{"()V", 0}, Case{"(Ljava/lang/String;)V", 1},
        Case{"(Ljava/lang/String;Ljava/lang/String;)V", 2}, Case{"(I)V", -1}, Case{"()I", -1},
        Case{"(Ljava/lang/String;)Ljava/lang/String;", -1}, Case{"(Ljava/lang/Strin;)V", -1},
        Case{"(Ljava/lang/String;", -1}, Case{"", -1}})
    EXPECT_EQ(zw::jni::stringParameterCount(c.signature), c.strings) << c.signature;
}

}  // namespace
