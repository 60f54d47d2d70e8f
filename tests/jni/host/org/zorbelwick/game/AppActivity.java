package org.zorbelwick.game;

import org.zorbelwick.test.HostCalls;

/** The test's host activity: the two static methods the game calls, recorded with their thread. */
public final class AppActivity {
  private AppActivity() {}

  /** The exit prompt. */
  public static void popup1() {
    HostCalls.record("popup1", null);
  }

  /** Share the picture saved under this name in the game's writable folder. */
  public static void ShareImageAndroidJNI(String fileName) {
    HostCalls.record("ShareImageAndroidJNI", fileName);
  }
}
