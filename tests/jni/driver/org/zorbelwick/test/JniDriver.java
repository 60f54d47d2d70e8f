package org.zorbelwick.test;

import java.awt.image.BufferedImage;
import java.io.IOException;
import java.io.PrintStream;
import java.nio.ByteBuffer;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.HashSet;
import java.util.Set;
import javax.imageio.ImageIO;
import org.zorbelwick.ZorbelwickNative;

/**
 * Drives libzorbelwick.so as an app's GL view would: one thread makes the GL context and the
 * surface, draws frames of 1/60 s and hands in touches and keys, and the host activity on the
 * class path records what the game asks of it. The game's log is read back from standard error.
 *
 * <p>Usage: {@code JniDriver host|bare|early ASSETS WORK}. "host" plays against the test's host
 * activity, "bare" against one that lacks the game's methods, "early" against one that reports
 * an ad while the library is still loading. Exits 1 when a check fails.
 */
public final class JniDriver {
  private static final float DT = 1f / 60;
  private static final String HOST = "org/zorbelwick/game/AppActivity";
  private static final String SHARE = "ShareImageAndroidJNI";
  private static final PrintStream out = System.out;

  private final String mode;
  private final String assets;
  private final Path work;
  private final Path writable;
  private final Path logFile;
  private int width;
  private int height;
  private Thread drawThread;
  private int logRead;
  private int checks;
  private int failed;

  private JniDriver(String mode, String assets, Path work) {
    this.mode = mode;
    this.assets = assets;
    this.work = work;
    this.writable = work.resolve("writable");
    this.logFile = work.resolve("game.log");
  }

  public static void main(String[] args) throws Exception {
    if (args.length != 3 || !java.util.List.of("host", "bare", "early").contains(args[0])) {
      out.println("usage: JniDriver host|bare|early ASSETS WORK");
      System.exit(2);
    }
    JniDriver driver = new JniDriver(args[0], args[1], Paths.get(args[2]));
    System.exit(driver.run() ? 0 : 1);
  }

  private boolean run() throws Exception {
    Files.createDirectories(writable);
    Files.deleteIfExists(writable.resolve("ScreenShot.png"));
    System.loadLibrary("zwtestgl");
    if (!TestGL.catchStderr(logFile.toString())) {
      out.println("FAIL: standard error cannot be caught in " + logFile);
      return false;
    }
    Throwable[] thrown = {null};
    try {
      System.loadLibrary("zorbelwick");
      check(newLog().contains("main: native start-up"), "loading the library runs the game's start-up hook");
      drawThread = new Thread(() -> {
        try {
          switch (mode) {
            case "host" -> playWithHost();
            case "bare" -> playWithBareHost();
            default -> playWithEarlyHost();
          }
        } catch (Throwable t) {
          thrown[0] = t;
        }
      }, "GLThread-test");
      drawThread.start();
      drawThread.join();
    } finally {
      TestGL.releaseStderr();
    }
    if (thrown[0] != null) {
      ++failed;
      out.println("FAIL: the drawing thread threw");
      thrown[0].printStackTrace(out);
    }
    if (failed > 0) {
      out.println("--- the game's log ---");
      out.print(Files.readString(logFile, StandardCharsets.UTF_8));
    }
    out.printf("jni driver (%s host): %d checks, %d failed%n", mode, checks, failed);
    return failed == 0;
  }

  // ---- the visits ----

  private void playWithHost() throws Exception {
    startSurface(480, 640);

    // In the background no frame counts: 5 s paused at 0.5 s leave the back key unarmed (it
    // arms 2 s after the title is built).
    seconds(0.5);
    ZorbelwickNative.pause();
    frames(300);
    ZorbelwickNative.resume();
    back();
    check(HostCalls.count("popup1") == 0, "paused frames are no game time: the back key is not armed yet");
    seconds(2.0);
    checkDrawn("the title", "title");

    newLog();
    back();
    String log = newLog();
    check(HostCalls.count("popup1") == 1, "back on the title asks the host's popup1 once");
    check(count(log, "showAd called") == 2, "the exit prompt logs \"showAd called\" before and after the lookup");

    onAnotherThread(ZorbelwickNative::backPressed);
    frames(1);
    check(HostCalls.count("popup1") == 1
            && newLog().contains("jni: backPressed called off the thread that draws: ignored"),
        "a back key from another thread is refused with a log line");

    // Two fingers at once, given in view pixels: the title follows the first (a listener holds
    // one finger at a time); the second, put down alone afterwards, reaches it at its design
    // point. A cancelled finger ends too, and its id can start again.
    touches("began", new int[] {0, 1}, 192, 640, 384, 160);
    frames(1);
    touches("ended", new int[] {0, 1}, 192, 640, 384, 160);
    touches("began", new int[] {1}, 384, 160);
    touches("ended", new int[] {1}, 384, 160);
    touches("began", new int[] {7}, 96, 512);
    touches("cancelled", new int[] {7}, 96, 512);
    touches("began", new int[] {7}, 288, 512);
    touches("ended", new int[] {7}, 288, 512);
    log = newLog();
    for (String point : new String[] {"192,POSY*640", "384,POSY*160", "96,POSY*512", "288,POSY*512"})
      check(log.contains("Vec2(POSX*" + point + ")"), "a finger's end is logged at design point " + point);
    check(count(log, "Vec2(POSX*384,POSY*160)") == 1, "a second finger down with the first passes the title by");

    // The window grows: the frame and the touches follow.
    check(TestGL.resizeFrame(600, 800), "the helper resizes its frame");
    ZorbelwickNative.surfaceChanged(600, 800);
    width = 600;
    height = 800;
    frames(1);
    tap(384, 160);
    check(newLog().contains("Vec2(POSX*384,POSY*160)"), "after a resize a touch maps onto the new size");
    checkDrawn("the title at 600 x 800", "title-600x800");

    // The ad SDK reports from its own thread; the game hears it at its next frame.
    onAnotherThread(() -> ZorbelwickNative.adReceived("home"));
    onAnotherThread(() -> ZorbelwickNative.adReceived(null));
    log = newLog();
    check(!log.contains("adViewDidReceiveAd home"), "an ad report waits for the game's next frame");
    check(log.contains("jni: adReceived without a placement: ignored"), "a report without a placement is refused");
    frames(1);
    check(newLog().contains("adViewDidReceiveAd home"), "the report reaches the game's listener at its next frame");

    // The spa, half rubbed with the soap. A paused GLSurfaceView may let its context go: the
    // next surfaceCreated brings a new one, and the face comes back as it was left.
    toSpa();
    rubWithSoap();
    seconds(1.5);
    int[] left = TestGL.readPixels();
    ZorbelwickNative.pause();
    TestGL.destroyContext();
    check(TestGL.createContext(600, 800), "the helper makes a second context");
    ZorbelwickNative.surfaceCreated(assets, writable.toString());
    ZorbelwickNative.surfaceChanged(600, 800);
    ZorbelwickNative.resume();
    frames(1);
    checkDrawn("the spa in a new GL context", "spa-new-context");
    double changed = changedShare(left, TestGL.readPixels());
    check(changed < 0.01, String.format("the half-rubbed face is drawn as it was left (%.1f %% of the pixels changed)", changed * 100));

    // A share from the spa's settings panel. The host throws the first time; the game goes on.
    openSettings();
    HostCalls.failNext();
    share();
    log = newLog();
    check(HostCalls.count(SHARE) == 1, "the share button asks the host to share once");
    check(log.contains("jni: " + HOST + "." + SHARE + "(Ljava/lang/String;)V threw: "
            + "java.lang.IllegalStateException: the test host fails this " + SHARE),
        "what the host's method throws is logged and cleared");
    checkScreenshot();
    share();
    check(HostCalls.count(SHARE) == 2, "after the host threw, the next share reaches it too");
    boolean allShares = true;
    boolean allOnDrawThread = true;
    for (HostCalls.Call c : HostCalls.calls()) {
      if (c.method.equals(SHARE)) allShares &= "ScreenShot.png".equals(c.argument);
      allOnDrawThread &= c.thread == drawThread;
    }
    check(allShares, "the host is handed the bare file name \"ScreenShot.png\"");
    check(allOnDrawThread, "every host call arrives on the thread that draws the frames");
  }

  private void playWithBareHost() throws Exception {
    // A wrong asset folder is refused before anything is drawn; the next surface brings the
    // right one and the game starts.
    check(TestGL.createContext(480, 640), "the helper makes an EGL surfaceless context");
    ZorbelwickNative.surfaceCreated(writable.toString(), writable.toString());
    ZorbelwickNative.surfaceChanged(480, 640);
    frames(10);
    check(hasLine(newLog(), "jni: " + writable + " is not an asset pack", "the game cannot start"),
        "a folder without the asset pack is refused with a log line");
    check(TestGL.readPixels()[0] == 0xff000000, "nothing is drawn without a game");
    TestGL.destroyContext();
    startSurface(480, 640);
    seconds(2.1);
    newLog();
    back();
    String log = newLog();
    check(count(log, "showAd called") == 1, "without popup1 the exit prompt logs \"showAd called\" once");
    check(hasLine(log, "jni: the host lacks a method: java.lang.NoSuchMethodError", "popup1()V"),
        "the missing popup1 is logged and its NoSuchMethodError cleared");

    // The game goes on: the visit reaches the spa and shares, twice, with nobody to share to.
    toSpa();
    openSettings();
    for (int i = 0; i < 2; ++i) {
      share();
      log = newLog();
      check(log.contains("Share Image Android JNI\nShare Image Android\n"), "the share logs its two lines");
      check(hasLine(log, "jni: the host lacks a method: java.lang.NoSuchMethodError",
              SHARE + "(Ljava/lang/String;)V"),
          "the share method of another signature is not taken, and that is logged");
    }
    checkScreenshot();
    check(HostCalls.calls().isEmpty(), "the bare host was never called");
    checkDrawn("the spa", "spa");
  }

  private void playWithEarlyHost() throws Exception {
    // The host class's static block reported an ad while the library was loading: the game
    // object was there to take it, and the game hears it at its first frame.
    startSurface(480, 640);
    frames(1);
    check(newLog().contains("adViewDidReceiveAd home"),
        "an ad reported while the library loads reaches the game at its first frame");
    seconds(2.1);
    checkDrawn("the title", "title");
  }

  // ---- the host's side of a GL view ----

  private void startSurface(int w, int h) {
    check(TestGL.createContext(w, h), "the helper makes an EGL surfaceless context");
    width = w;
    height = h;
    ZorbelwickNative.surfaceCreated(assets, writable.toString());
    ZorbelwickNative.surfaceChanged(w, h);
  }

  private void frames(int n) {
    for (int i = 0; i < n; ++i) ZorbelwickNative.drawFrame(DT);
  }

  private void seconds(double s) {
    frames((int) Math.round(s * 60));
  }

  private void back() {
    ZorbelwickNative.backPressed();
    frames(1);
  }

  /** Fingers by id at design points (x, y pairs; y up), sent as view pixels. */
  private void touches(String phase, int[] ids, float... design) {
    float[] xs = new float[ids.length];
    float[] ys = new float[ids.length];
    for (int i = 0; i < ids.length; ++i) {
      xs[i] = design[2 * i] * width / 768f;
      ys[i] = (1024f - design[2 * i + 1]) * height / 1024f;
    }
    switch (phase) {
      case "began" -> ZorbelwickNative.touchesBegan(ids, xs, ys);
      case "moved" -> ZorbelwickNative.touchesMoved(ids, xs, ys);
      case "ended" -> ZorbelwickNative.touchesEnded(ids, xs, ys);
      default -> ZorbelwickNative.touchesCancelled(ids, xs, ys);
    }
  }

  private void tap(float x, float y) {
    touches("began", new int[] {0}, x, y);
    frames(1);
    touches("ended", new int[] {0}, x, y);
  }

  /** From the title: play, the first character, the spa. */
  private void toSpa() {
    tap(550, 472);
    seconds(2.6);
    tap(384, 512);
    seconds(2.6);
    tap(384, 512);
    seconds(2.4);
  }

  private void openSettings() throws IOException {
    tap(51, 968);
    seconds(1.1);
    newLog();
  }

  /** The soap picked up from the tool panel and rubbed over the left half of the face. */
  private void rubWithSoap() {
    float[] path = {126, 115, 294, 344, 269, 369, 254, 400, 243, 435, 239, 475, 277, 470, 315, 470};
    touches("began", new int[] {0}, path[0], path[1]);
    for (int i = 2; i < path.length; i += 2) {
      for (int step = 1; step <= 5; ++step) {
        float f = step / 5f;
        touches("moved", new int[] {0}, path[i - 2] + (path[i] - path[i - 2]) * f,
            path[i - 1] + (path[i + 1] - path[i - 1]) * f);
        frames(1);
      }
    }
    touches("ended", new int[] {0}, path[path.length - 2], path[path.length - 1]);
  }

  private void share() {
    tap(51, 864);
    seconds(0.5);
  }

  private static void onAnotherThread(Runnable r) throws InterruptedException {
    Thread t = new Thread(r, "not-the-GL-thread");
    t.start();
    t.join();
  }

  // ---- checks ----

  private void check(boolean ok, String what) {
    ++checks;
    if (!ok) ++failed;
    out.println((ok ? "ok   " : "FAIL ") + what);
  }

  /**
   * A real picture in the host's framebuffer, which is still the one bound. The frame is kept as
   * WORK/NAME.png, to look at what the host was shown.
   */
  private void checkDrawn(String what, String name) throws IOException {
    int[] px = TestGL.readPixels();
    BufferedImage frame = new BufferedImage(width, height, BufferedImage.TYPE_INT_RGB);
    frame.setRGB(0, 0, width, height, px, 0, width);
    ImageIO.write(frame, "png", work.resolve(name + ".png").toFile());
    Set<Integer> colours = new HashSet<>();
    for (int i = 0; i < px.length; i += 7) colours.add(px[i]);
    check(colours.size() > 200, what + " is drawn (" + colours.size() + " colours in a sample)");
    check(TestGL.boundFramebuffer() == TestGL.frameFramebuffer(),
        "the host's framebuffer is still bound after drawing " + what);
  }

  /** The share of pixels that differ by more than a little in some channel. */
  private static double changedShare(int[] a, int[] b) {
    if (a.length != b.length) return 1;
    int changed = 0;
    for (int i = 0; i < a.length; ++i) {
      for (int shift = 0; shift < 24; shift += 8) {
        if (Math.abs((a[i] >> shift & 0xff) - (b[i] >> shift & 0xff)) > 24) {
          ++changed;
          break;
        }
      }
    }
    return (double) changed / a.length;
  }

  /** "ScreenShot.png" in the writable folder: a PNG of the whole 768 x 1024 canvas. */
  private void checkScreenshot() throws IOException {
    Path shot = writable.resolve("ScreenShot.png");
    boolean ok = Files.isRegularFile(shot);
    if (ok) {
      ByteBuffer b = ByteBuffer.wrap(Files.readAllBytes(shot));
      ok = b.capacity() > 24 && b.getLong(0) == 0x89504e470d0a1a0aL && b.getInt(16) == 768 && b.getInt(20) == 1024;
    }
    check(ok, "ScreenShot.png in the writable folder is a 768 x 1024 PNG");
  }

  /** The game's log written since the last call. */
  private String newLog() throws IOException {
    String all = Files.readString(logFile, StandardCharsets.UTF_8);
    String fresh = all.substring(Math.min(logRead, all.length()));
    logRead = all.length();
    return fresh;
  }

  /** A line of the log that starts with `start` and names `what`. */
  private static boolean hasLine(String log, String start, String what) {
    for (String l : log.split("\n")) {
      if (l.startsWith(start) && l.contains(what)) return true;
    }
    return false;
  }

  private static int count(String log, String line) {
    int n = 0;
    for (String l : log.split("\n")) n += l.equals(line) ? 1 : 0;
    return n;
  }
}
