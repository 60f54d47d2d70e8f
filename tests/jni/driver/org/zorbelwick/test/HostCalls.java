package org.zorbelwick.test;

import java.util.ArrayList;
import java.util.List;

/** What the test's host activity was asked, and on which thread. */
public final class HostCalls {
  private HostCalls() {}

  /** One call: the method, its argument (null for none) and the thread it came on. */
  public static final class Call {
    public final String method;
    public final String argument;
    public final Thread thread;

    Call(String method, String argument, Thread thread) {
      this.method = method;
      this.argument = argument;
      this.thread = thread;
    }
  }

  private static final List<Call> calls = new ArrayList<>();
  private static boolean failNext;

  /** Records a call; throws, as a broken host would, when armed by {@link #failNext}. */
  public static synchronized void record(String method, String argument) {
    calls.add(new Call(method, argument, Thread.currentThread()));
    if (failNext) {
      failNext = false;
      throw new IllegalStateException("the test host fails this " + method);
    }
  }

  /** The next call throws once it is recorded. */
  public static synchronized void failNext() {
    failNext = true;
  }

  public static synchronized List<Call> calls() {
    return new ArrayList<>(calls);
  }

  public static synchronized int count(String method) {
    int n = 0;
    for (Call c : calls) n += c.method.equals(method) ? 1 : 0;
    return n;
  }

  /** How many threads the calls came on, and whether any of them is still alive. */
  public static synchronized int threadCount() {
    return (int) calls.stream().map(c -> c.thread).distinct().count();
  }

  public static synchronized boolean anyThreadAlive() {
    return calls.stream().anyMatch(c -> c.thread.isAlive());
  }

  public static synchronized String firstThreadName() {
    return calls.isEmpty() ? "" : calls.get(0).thread.getName();
  }

  public static synchronized void clear() {
    calls.clear();
    failNext = false;
  }
}
