package org.zorbelwick;

/**
 * The game's native library, libzorbelwick.so, as a GL view drives it. Load it first with
 * {@code System.loadLibrary("zorbelwick")} from a class of the app, so that the library finds the
 * host activity's class.
 *
 * <p>Every method but {@link #adReceived} must be called on the thread that draws (a
 * GLSurfaceView's GL thread): post the others there, for example with queueEvent. Calls from
 * another thread, and calls before the first {@link #surfaceCreated}, are ignored with a log line.
 */
public final class ZorbelwickNative {
  private ZorbelwickNative() {}

  /**
   * A GL context is current on this thread, which becomes the game's thread. Every later call
   * means a new context: what the previous one held is made again. The folders are the asset pack
   * and the app's writable folder, taken when the game starts (at the first size).
   */
  public static native void surfaceCreated(String assetsDir, String writableDir);

  /** The surface's size in pixels: the first size starts the game, later ones resize it. */
  public static native void surfaceChanged(int width, int height);

  /**
   * A displayed frame, dt seconds after the last one: the game runs the whole 1/60 s steps that
   * time holds (none, one or more) and draws once into the framebuffer bound now.
   */
  public static native void drawFrame(float dt);

  /** Fingers by id, at view pixels (origin at the top left); the three arrays have one length. */
  public static native void touchesBegan(int[] ids, float[] xs, float[] ys);

  public static native void touchesMoved(int[] ids, float[] xs, float[] ys);

  public static native void touchesEnded(int[] ids, float[] xs, float[] ys);

  public static native void touchesCancelled(int[] ids, float[] xs, float[] ys);

  /** The device's back key, once released. */
  public static native void backPressed();

  /**
   * The app goes to the background: the game stops its frames until resume. Call it while the
   * context is still current (queue it before GLSurfaceView.onPause): it keeps what the game
   * drew off screen, for a new context to take over.
   */
  public static native void pause();

  public static native void resume();

  /** The ad SDK has received an ad of this placement; any thread, given to the game's next frame. */
  public static native void adReceived(String placement);
}
