package org.zorbelwick.test;

/**
 * The test's stand-in for a GLSurfaceView, in a small native helper (libzwtestgl.so): an EGL
 * surfaceless context current on the calling thread, with an offscreen framebuffer bound as the
 * frame the game draws into. Also catches the process's standard error (the game's log) in a
 * file, as a phone's log would hold it.
 */
final class TestGL {
  private TestGL() {}

  /** A new context with a framebuffer of this size, current on this thread and bound. */
  static native boolean createContext(int width, int height);

  /** The window changed size: the frame's framebuffer takes the new one (contents are lost). */
  static native boolean resizeFrame(int width, int height);

  /** Destroys the context (and everything made in it), as a paused GLSurfaceView does. */
  static native void destroyContext();

  /** GL_FRAMEBUFFER_BINDING now, and the framebuffer this helper made for the frame. */
  static native int boundFramebuffer();

  static native int frameFramebuffer();

  /** The frame as ARGB pixels, rows from the top. */
  static native int[] readPixels();

  /** Standard error goes to this file from now on, until {@link #releaseStderr}. */
  static native boolean catchStderr(String path);

  static native void releaseStderr();
}
