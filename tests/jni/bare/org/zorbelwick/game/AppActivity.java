package org.zorbelwick.game;

/**
 * A host activity without the methods the game calls: no exit prompt at all, and a share
 * method of another signature, so that only the name matches.
 */
public final class AppActivity {
  private AppActivity() {}

  public static void ShareImageAndroidJNI() {
    throw new AssertionError("the game must not find a share method without its file name");
  }
}
