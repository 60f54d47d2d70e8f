// libzorbelwick.so's entry: JNI_OnLoad makes the one JniGame, registers the native methods of
// org.zorbelwick.ZorbelwickNative, binds the host class and runs the game's native start-up hook
// (and its GL-context request). The game object comes first: looking the host class up runs its
// static block, which may already call a native method (an ad SDK started there reports at once),
// and from any thread a native method may be called the moment it is registered. The native
// methods turn Java arguments into the game's and hand them to that JniGame.
#include <jni.h>

#include <iterator>
#include <memory>
#include <vector>

#include "engine/base/Log.h"
#include "game/core/Globals.h"
#include "platform/common/GameSession.h"
#include "platform/jni/JniEnv.h"
#include "platform/jni/JniGame.h"
#include "platform/jni/JniHostBridge.h"

namespace {

using zw::jni::JniGame;

constexpr const char* kNativeClass = "org/zorbelwick/ZorbelwickNative";

// Made once, when the library loads, and never freed: the host's threads may still be calling
// in while the process exits.
JniGame* gGame = nullptr;

void JNICALL surfaceCreated(JNIEnv* env, jclass, jstring assetsDir, jstring writableDir) {
  gGame->surfaceCreated(zw::jni::toString(env, assetsDir), zw::jni::toString(env, writableDir));
}

void JNICALL surfaceChanged(JNIEnv*, jclass, jint width, jint height) {
  gGame->surfaceChanged(width, height);
}

// The float widens to double; JniGame replaces a zero, negative or NaN step with 1/60 s and cuts a
// long one to 1/15 s.
void JNICALL drawFrame(JNIEnv*, jclass, jfloat dt) {
  gGame->drawFrame(dt);
}

// The fingers of one touch event: ids and view positions in three arrays of one length.
bool readFingers(JNIEnv* env, const char* call, jintArray ids, jfloatArray xs, jfloatArray ys,
                 std::vector<JniGame::Finger>& out) {
  // JNI's array functions must not be given null, so this comes before the lengths are read.
  if (!ids || !xs || !ys) {
    zw::log("jni: %s without its arrays: ignored", call);
    return false;
  }
  jsize n = env->GetArrayLength(ids);
  // Equal lengths let the one count n bound all three copies below.
  if (env->GetArrayLength(xs) != n || env->GetArrayLength(ys) != n) {
    zw::log("jni: %s with %d ids, %d x and %d y: ignored", call, static_cast<int>(n),
            static_cast<int>(env->GetArrayLength(xs)), static_cast<int>(env->GetArrayLength(ys)));
    return false;
  }
  std::vector<jint> id(n);
  std::vector<jfloat> x(n), y(n);
  env->GetIntArrayRegion(ids, 0, n, id.data());
  env->GetFloatArrayRegion(xs, 0, n, x.data());
  env->GetFloatArrayRegion(ys, 0, n, y.data());
  if (zw::jni::clearException(env, call)) return false;
  out.clear();
  // Arrays are paired by index: ids {4, 7}, xs {10, 20}, ys {30, 40} give finger 4 at (10, 30) and
  // finger 7 at (20, 40).
  for (jsize i = 0; i < n; ++i) out.push_back({id[i], {x[i], y[i]}});
  return true;
}

// The phase is a template argument because the Java side passes none: each of the four touch
// methods is registered with its own instance.
template <JniGame::Phase phase>
void JNICALL touches(JNIEnv* env, jclass, jintArray ids, jfloatArray xs, jfloatArray ys) {
  // Indexed by the phase's value, so the order must stay that of JniGame::Phase.
  static constexpr const char* kCalls[] = {"touchesBegan", "touchesMoved", "touchesEnded",
                                           "touchesCancelled"};
  std::vector<JniGame::Finger> fingers;
  if (readFingers(env, kCalls[static_cast<int>(phase)], ids, xs, ys, fingers))
    gGame->touches(phase, fingers);
}

void JNICALL backPressed(JNIEnv*, jclass) {
  gGame->backPressed();
}

void JNICALL pauseGame(JNIEnv*, jclass) {
  gGame->pause();
}

void JNICALL resumeGame(JNIEnv*, jclass) {
  gGame->resume();
}

// May run on a thread other than the game's: JniGame queues the placement under a lock and hands
// it on in a later drawFrame, once the game is out of the background.
void JNICALL adReceived(JNIEnv* env, jclass, jstring placement) {
  gGame->adReceived(zw::jni::toString(env, placement));
}

// JNI's tables take non-const strings.
char* str(const char* s) {
  return const_cast<char*>(s);
}

}  // namespace

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
  JNIEnv* env = nullptr;
  if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;

  const char* kTouch = "([I[F[F)V";
  const JNINativeMethod methods[] = {
      {str("surfaceCreated"), str("(Ljava/lang/String;Ljava/lang/String;)V"),
       reinterpret_cast<void*>(&surfaceCreated)},
      {str("surfaceChanged"), str("(II)V"), reinterpret_cast<void*>(&surfaceChanged)},
      {str("drawFrame"), str("(F)V"), reinterpret_cast<void*>(&drawFrame)},
      {str("touchesBegan"), str(kTouch), reinterpret_cast<void*>(&touches<JniGame::Phase::Began>)},
      {str("touchesMoved"), str(kTouch), reinterpret_cast<void*>(&touches<JniGame::Phase::Moved>)},
      {str("touchesEnded"), str(kTouch), reinterpret_cast<void*>(&touches<JniGame::Phase::Ended>)},
      {str("touchesCancelled"), str(kTouch),
       reinterpret_cast<void*>(&touches<JniGame::Phase::Cancelled>)},
      {str("backPressed"), str("()V"), reinterpret_cast<void*>(&backPressed)},
      {str("pause"), str("()V"), reinterpret_cast<void*>(&pauseGame)},
      {str("resume"), str("()V"), reinterpret_cast<void*>(&resumeGame)},
      {str("adReceived"), str("(Ljava/lang/String;)V"), reinterpret_cast<void*>(&adReceived)},
  };
  if (!gGame) gGame = new JniGame();
  jclass natives = env->FindClass(kNativeClass);
  if (zw::jni::clearException(env, "the class of the native methods is missing") || !natives)
    return JNI_ERR;
  jint registered = env->RegisterNatives(natives, methods, static_cast<jint>(std::size(methods)));
  env->DeleteLocalRef(natives);
  if (zw::jni::clearException(env, "the native methods do not match their class") ||
      registered != JNI_OK)
    return JNI_ERR;

  // Once, by the first load that got this far (a load that failed above may be tried again).
  static bool bound = false;
  if (!bound) {
    bound = true;
    gGame->setHost(std::make_unique<zw::jni::JniHostBridge>(vm, env, AppActivityClassName));
    zw::launchGame();
  }
  return JNI_VERSION_1_6;
}
