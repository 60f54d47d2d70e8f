package org.zorbelwick.game;

import org.zorbelwick.ZorbelwickNative;

/**
 * A host activity that talks to the game as soon as its class is set up: the ad SDK, started
 * from the class's static block, reports an ad at once. The library looks this class up while it
 * loads, so the report comes in the middle of that.
 */
public final class AppActivity {
  private AppActivity() {}

  static {
    ZorbelwickNative.adReceived("home");
  }

  public static void popup1() {}

  public static void ShareImageAndroidJNI(String fileName) {}
}
