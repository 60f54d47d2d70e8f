// The JNI test's own native helper (libzwtestgl.so), standing in for what a GLSurfaceView gives
// the game: an EGL surfaceless GLES2 context current on the calling thread, with an offscreen
// framebuffer bound as the frame. Written against EGL and GLES directly, not through the engine:
// the context is the host's, not ours. It also catches the process's standard error in a file.
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <fcntl.h>
#include <jni.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <iterator>
#include <vector>

namespace {

// The one context of the process, shared by the functions below. The size stays 0 until a frame
// has been completed.
struct Context {
  EGLDisplay display = EGL_NO_DISPLAY;
  EGLContext context = EGL_NO_CONTEXT;
  GLuint fbo = 0, colour = 0, depthStencil = 0;
  int width = 0, height = 0;
} gContext;

// A duplicate of the real standard error while it is redirected, or -1 when it is not.
int gSavedStderr = -1;

// Matches whole names in a space-separated list: GL_OES_depth24 is not found in a list holding
// only GL_OES_depth24_x. After a partial match the search goes on behind it. A null list, which
// glGetString gives on an error, counts as empty.
bool hasExtension(const char* list, const char* name) {
  if (!list) return false;
  size_t n = std::strlen(name);
  for (const char* p = list; (p = std::strstr(p, name)); p += n)
    if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
  return false;
}

EGLDisplay surfacelessDisplay() {
  // An extension function has to be looked up at run time. A display that cannot be initialized is
  // reported as no display, so the caller has one value to test.
  auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
      eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (!getPlatformDisplay) return EGL_NO_DISPLAY;
  EGLDisplay d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  EGLint major = 0, minor = 0;
  return d != EGL_NO_DISPLAY && eglInitialize(d, &major, &minor) ? d : EGL_NO_DISPLAY;
}

// Writes to standard output, which catchStderr leaves alone, and returns false so that a caller
// can report and give up in one statement.
bool fail(const char* what) {
  std::printf("TestGL: %s (EGL error 0x%x, GL error 0x%x)\n", what, eglGetError(), glGetError());
  std::fflush(stdout);
  return false;
}

bool create(int width, int height) {
  Context& c = gContext;
  // The display outlives a destroyed context, so it is opened and initialized only once.
  if (c.display == EGL_NO_DISPLAY) c.display = surfacelessDisplay();
  if (c.display == EGL_NO_DISPLAY) return fail("no surfaceless EGL display");
  if (!eglBindAPI(EGL_OPENGL_ES_API)) return fail("no OpenGL ES");
  // A surface type of 0 asks for no kind of surface. Left out, it would default to window support
  // and could rule out every config of a surfaceless display.
  const EGLint attribs[] = {EGL_RED_SIZE,
                            8,
                            EGL_GREEN_SIZE,
                            8,
                            EGL_BLUE_SIZE,
                            8,
                            EGL_ALPHA_SIZE,
                            8,
                            EGL_RENDERABLE_TYPE,
                            EGL_OPENGL_ES2_BIT,
                            EGL_SURFACE_TYPE,
                            0,
                            EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  if (!eglChooseConfig(c.display, attribs, &config, 1, &count) || count < 1)
    return fail("no RGBA8 GLES2 config");
  const EGLint version[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
  c.context = eglCreateContext(c.display, config, EGL_NO_CONTEXT, version);
  if (c.context == EGL_NO_CONTEXT) return fail("no context");
  if (!eglMakeCurrent(c.display, EGL_NO_SURFACE, EGL_NO_SURFACE, c.context))
    return fail("the context cannot be made current");
  const char* exts = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  // Core GLES2 has neither an 8-bit RGBA renderbuffer format nor a packed depth-stencil one, so
  // both formats used below depend on these extensions.
  if (!hasExtension(exts, "GL_OES_rgb8_rgba8") ||
      !hasExtension(exts, "GL_OES_packed_depth_stencil"))
    return fail("no RGBA8 or packed depth-stencil renderbuffers");
  glGenFramebuffers(1, &c.fbo);
  glGenRenderbuffers(1, &c.colour);
  glGenRenderbuffers(1, &c.depthStencil);
  glBindFramebuffer(GL_FRAMEBUFFER, c.fbo);
  glBindRenderbuffer(GL_RENDERBUFFER, c.colour);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8_OES, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, c.colour);
  glBindRenderbuffer(GL_RENDERBUFFER, c.depthStencil);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, width, height);
  // GLES2 has no combined depth-stencil attachment point, so the same renderbuffer is attached
  // twice.
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, c.depthStencil);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, c.depthStencil);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    return fail("the frame's framebuffer is incomplete");
  c.width = width;
  c.height = height;
  glViewport(0, 0, width, height);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  return true;
}

// Gives the existing renderbuffers new storage. They stay attached, so the framebuffer keeps its
// name, but its old picture is lost. The frame is left bound and the viewport is not touched.
bool resize(int width, int height) {
  Context& c = gContext;
  if (c.context == EGL_NO_CONTEXT) return false;
  glBindRenderbuffer(GL_RENDERBUFFER, c.colour);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8_OES, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, c.depthStencil);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, c.fbo);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    return fail("the resized framebuffer is incomplete");
  c.width = width;
  c.height = height;
  return true;
}

void destroy() {
  Context& c = gContext;
  if (c.context == EGL_NO_CONTEXT) return;
  // A context that is still current is only marked for deletion, so it is released first. The
  // framebuffer and renderbuffers go with it, as it shares them with no other context.
  eglMakeCurrent(c.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  eglDestroyContext(c.display, c.context);
  c = Context{c.display};
}

jboolean JNICALL createContext(JNIEnv*, jclass, jint width, jint height) {
  // Drops an earlier context, including one left by a failed attempt, before its handle is
  // overwritten.
  destroy();
  return create(width, height) ? JNI_TRUE : JNI_FALSE;
}

jboolean JNICALL resizeFrame(JNIEnv*, jclass, jint width, jint height) {
  return resize(width, height) ? JNI_TRUE : JNI_FALSE;
}

void JNICALL destroyContext(JNIEnv*, jclass) {
  destroy();
}

jint JNICALL boundFramebuffer(JNIEnv*, jclass) {
  GLint bound = -1;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
  return bound;
}

// Without a surface there is no usable framebuffer 0, so the frame has a name of its own, to be
// compared with what boundFramebuffer returns.
jint JNICALL frameFramebuffer(JNIEnv*, jclass) {
  return static_cast<jint>(gContext.fbo);
}

jintArray JNICALL readPixels(JNIEnv* env, jclass) {
  const Context& c = gContext;
  std::vector<unsigned char> rgba(static_cast<size_t>(c.width) * c.height * 4);
  // The binding is put back after the read, so taking a picture does not change what
  // boundFramebuffer reports.
  GLint bound = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
  glBindFramebuffer(GL_FRAMEBUFFER, c.fbo);
  // RGBA rows are multiples of 4 bytes, so they are packed without gaps. An alignment of 8 left
  // set by other code would pad rows of odd width and overrun the buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, c.width, c.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
  std::vector<jint> argb(static_cast<size_t>(c.width) * c.height);
  for (int y = 0; y < c.height; ++y) {
    // GL returns the bottom row first, the result has the top row first. With height 3, row 0 is
    // taken from GL row 2.
    const unsigned char* row = &rgba[static_cast<size_t>(c.height - 1 - y) * c.width * 4];
    for (int x = 0; x < c.width; ++x) {
      const unsigned char* p = row + x * 4;
      // Alpha is forced to opaque: bytes 12 34 56 (hex) become ff123456, whatever the fourth byte
      // holds.
      argb[static_cast<size_t>(y) * c.width + x] =
          static_cast<jint>(0xff000000u | p[0] << 16 | p[1] << 8 | p[2]);
    }
  }
  // On failure this is null with a Java exception pending, which the caller sees on return.
  jintArray out = env->NewIntArray(static_cast<jsize>(argb.size()));
  if (out) env->SetIntArrayRegion(out, 0, static_cast<jsize>(argb.size()), argb.data());
  return out;
}

jboolean JNICALL catchStderr(JNIEnv* env, jclass, jstring path) {
  const char* p = env->GetStringUTFChars(path, nullptr);
  if (!p) return JNI_FALSE;
  int fd = ::open(p, O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0644);
  env->ReleaseStringUTFChars(path, p);
  if (fd < 0) return JNI_FALSE;
  // Text still buffered belongs to the old destination, so it is flushed before the switch.
  std::fflush(stderr);
  // Saved only on the first call; a second catch in a row would otherwise save the first file as
  // the real standard error.
  if (gSavedStderr < 0) gSavedStderr = ::dup(2);
  ::dup2(fd, 2);
  ::close(fd);
  return JNI_TRUE;
}

void JNICALL releaseStderr(JNIEnv*, jclass) {
  if (gSavedStderr < 0) return;
  // Sends buffered text to the catching file before the descriptor changes back.
  std::fflush(stderr);
  ::dup2(gSavedStderr, 2);
  ::close(gSavedStderr);
  gSavedStderr = -1;
}

// The name and signature fields of JNINativeMethod are non-const pointers, which string literals
// do not convert to.
char* str(const char* s) {
  return const_cast<char*>(s);
}

}  // namespace

// Runs when the library is loaded and binds the functions by table, so they need no exported Java_
// names. Each signature must agree with the native method declared in the Java class. Returning
// JNI_ERR makes the load itself fail.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
  JNIEnv* env = nullptr;
  if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
  const JNINativeMethod methods[] = {
      {str("createContext"), str("(II)Z"), reinterpret_cast<void*>(&createContext)},
      {str("resizeFrame"), str("(II)Z"), reinterpret_cast<void*>(&resizeFrame)},
      {str("destroyContext"), str("()V"), reinterpret_cast<void*>(&destroyContext)},
      {str("boundFramebuffer"), str("()I"), reinterpret_cast<void*>(&boundFramebuffer)},
      {str("frameFramebuffer"), str("()I"), reinterpret_cast<void*>(&frameFramebuffer)},
      {str("readPixels"), str("()[I"), reinterpret_cast<void*>(&readPixels)},
      {str("catchStderr"), str("(Ljava/lang/String;)Z"), reinterpret_cast<void*>(&catchStderr)},
      {str("releaseStderr"), str("()V"), reinterpret_cast<void*>(&releaseStderr)},
  };
  jclass cls = env->FindClass("org/zorbelwick/test/TestGL");
  if (!cls) return JNI_ERR;
  jint r = env->RegisterNatives(cls, methods, static_cast<jint>(std::size(methods)));
  env->DeleteLocalRef(cls);
  return r == JNI_OK ? JNI_VERSION_1_6 : JNI_ERR;
}
