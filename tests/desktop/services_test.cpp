/*
 * Checks the desktop side of the game's requests: host methods, opening web addresses, the review
 * prompt and message boxes. These requests put their dialogs on a PendingQueue, and the tests call
 * runAll to stand for the end of the frame. AnsweringDialogs records what was shown and gives
 * scripted replies, while TraceScope collects the trace events that the tests count. Checks made
 * before runAll show what happens at once, and those after it show what was deferred.
 */
#include <gtest/gtest.h>

#include "engine/services/FileUtils.h"
#include "platform/desktop/DesktopServices.h"
#include "tests/desktop/DesktopTestSupport.h"

namespace zw::desktop {
namespace {

constexpr const char* kClass = "org/example/zorbelwick/AppActivity";

// Member order matters: host takes references to dialogs and queue, so it is declared after them
// and destroyed before them.
struct HostFixture : ::testing::Test {
  HostFixture() { FileUtils::instance().setWritablePath(tmp / "writable"); }

  test::TraceScope scope;
  test::TempDir tmp;
  test::AnsweringDialogs dialogs;
  PendingQueue queue;
  int quits = 0;
  DesktopHost host{
      {kClass, [this] { return tmp / "Pictures"; }, [this] { ++quits; }}, dialogs, queue};

  // Follows the order a JNI caller uses: look up by name and signature, call, then release the
  // local reference. The exit test relies on the release when it expects no live references.
  void call(const char* name, const char* sig, std::vector<std::string> args = {}) {
    HostMethod m = host.findStaticMethod(kClass, name, sig);
    ASSERT_TRUE(m.found) << name;
    host.callStaticVoidMethod(m, args);
    host.deleteLocalRef(m);
  }
};

TEST_F(HostFixture, ProvidesExactlyTheTwoMethodsOfItsClass) {
  EXPECT_TRUE(host.findStaticMethod(kClass, "popup1", "()V").found);
  EXPECT_TRUE(host.findStaticMethod(kClass, "ShareImageAndroidJNI", "(Ljava/lang/String;)V").found);
  // The signature is part of the match, so a known name with an int parameter is not found.
  EXPECT_FALSE(host.findStaticMethod(kClass, "popup1", "(I)V").found);
  EXPECT_FALSE(host.findStaticMethod("other/Activity", "popup1", "()V").found);
  EXPECT_FALSE(host.findStaticMethod(kClass, "launchMissiles", "()V").found);
  // Five lookups were made and two succeeded, so successful lookups leave no event here.
  EXPECT_EQ(scope.trace.count("host"), 3u);  // the lookups that failed
  for (const TraceEvent* e : scope.trace.find("host")) EXPECT_FALSE(e->getBool("found"));
}

TEST_F(HostFixture, ExitPromptAsksAfterTheFrameAndQuitsOnlyOnYes) {
  dialogs.answer = [](const auto&) { return 1; };  // No
  call("popup1", "()V");
  EXPECT_TRUE(dialogs.asked.empty());  // nothing blocks the game's own call
  queue.runAll();
  ASSERT_EQ(dialogs.asked.size(), 1u);
  EXPECT_EQ(dialogs.asked[0].text, "Leave the game?");
  EXPECT_EQ(quits, 0);

  dialogs.answer = [](const auto&) { return 0; };  // Yes
  call("popup1", "()V");
  queue.runAll();
  EXPECT_EQ(quits, 1);
  EXPECT_EQ(host.liveRefs(), 0);
  // Both calls are traced, whatever the player answered.
  EXPECT_EQ(scope.trace.count("host", "method", "popup1"), 2u);
}

TEST_F(HostFixture, ShareCopiesTheScreenshotToPicturesAfterTheGate) {
  std::string png = "not really a png";
  ASSERT_TRUE(FileUtils::writeFileAtomic(tmp / "writable/ScreenShot.png", png.data(), png.size()));
  call("ShareImageAndroidJNI", "(Ljava/lang/String;)V", {"ScreenShot.png"});
  queue.runAll();

  ASSERT_EQ(dialogs.gates.size(), 1u);
  ASSERT_EQ(dialogs.informed.size(), 1u);
  auto files = scope.trace.find("file");
  ASSERT_EQ(files.size(), 1u);
  // The name holds the time of the copy, so the test takes the path from the trace and checks just
  // its start.
  std::string saved = files[0]->getStr("path");
  EXPECT_EQ(saved.rfind(tmp / "Pictures/ScreenShot-", 0), 0u) << saved;
  EXPECT_NE(dialogs.informed[0].text.find(saved), std::string::npos);
  std::string copy;
  ASSERT_TRUE(FileUtils::readTextFile(saved, copy));
  EXPECT_EQ(copy, png);
}

TEST_F(HostFixture, ShareRefusedByTheGateOrForABadNameCopiesNothing) {
  std::string png = "x";
  ASSERT_TRUE(FileUtils::writeFileAtomic(tmp / "writable/ScreenShot.png", png.data(), png.size()));
  dialogs.grownUp = false;
  call("ShareImageAndroidJNI", "(Ljava/lang/String;)V", {"ScreenShot.png"});
  queue.runAll();
  EXPECT_TRUE(dialogs.informed.empty());

  dialogs.grownUp = true;
  call("ShareImageAndroidJNI", "(Ljava/lang/String;)V", {"../ScreenShot.png"});
  // A call without its string argument must be handled like a bad name, not read past the list.
  call("ShareImageAndroidJNI", "(Ljava/lang/String;)V", {});
  queue.runAll();
  EXPECT_EQ(dialogs.informed.size(), 2u);  // each says why
  EXPECT_EQ(scope.trace.count("file"), 0u);
  // The folder itself must not appear, so a refusal has to come before it is created.
  EXPECT_FALSE(std::filesystem::exists(tmp / "Pictures"));
}

TEST(DesktopUrlOpener, OpensWebAddressesAsGivenAfterTheGate) {
  test::TraceScope scope;
  test::AnsweringDialogs dialogs;
  PendingQueue queue;
  std::vector<std::string> launched;
  // Records the address in place of starting a program.
  SystemUrlOpener urls(dialogs, queue, [&](const std::string& u) {
    launched.push_back(u);
    return true;
  });

  std::string url = "https://store.example/developer?id=Zorbelwick+Games&x=1;rm -rf ~";
  dialogs.grownUp = false;
  // True means the request was accepted and queued. The gate is asked later, so its refusal cannot
  // change this result.
  EXPECT_TRUE(urls.openURL(url));
  queue.runAll();
  EXPECT_TRUE(launched.empty());

  dialogs.grownUp = true;
  EXPECT_TRUE(urls.openURL(url));
  queue.runAll();
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_EQ(launched[0], url);

  // An option-like word, two other schemes and an address with a line break are refused at once
  // with false.
  for (const char* bad :
       {"--help", "file:///etc/passwd", "javascript:alert(1)", "https://a.example/\nsecond"}) {
    EXPECT_FALSE(urls.openURL(bad)) << bad;
  }
  queue.runAll();
  EXPECT_EQ(launched.size(), 1u);
  // Two accepted requests plus four refused ones.
  EXPECT_EQ(scope.trace.count("url"), 6u);  // every request is traced, refused ones too
}

TEST(DesktopReviewPrompt, ShowsItsDialogOnlyPastTheGate) {
  test::TraceScope scope;
  test::AnsweringDialogs dialogs;
  PendingQueue queue;
  DialogReviewPrompt review(dialogs, queue);
  review.init();
  dialogs.grownUp = false;
  review.show(true);
  queue.runAll();
  EXPECT_EQ(dialogs.gates.size(), 1u);
  // With the gate refused, the rating question itself must not appear.
  EXPECT_TRUE(dialogs.asked.empty());

  dialogs.grownUp = true;
  dialogs.answer = [](const auto&) { return 0; };  // "Rate now"
  review.show(true);
  queue.runAll();
  ASSERT_EQ(dialogs.asked.size(), 1u);
  EXPECT_EQ(dialogs.asked[0].buttons[0], "Rate now");
  // Choosing "Rate now" leads to one further message.
  EXPECT_EQ(dialogs.informed.size(), 1u);
  EXPECT_EQ(scope.trace.count("review", "call", "init"), 1u);
  auto shows = scope.trace.find("review", "call", "show");
  ASSERT_EQ(shows.size(), 2u);
  EXPECT_TRUE(shows[0]->getBool("force"));
}

TEST(DesktopGate, SwitchedOffPassesWithoutAsking) {
  test::AnsweringDialogs dialogs;
  // This refusal would show up if the gate were asked in spite of being off.
  dialogs.grownUp = false;
  dialogs.setGateOn(false);
  bool passed = false;
  // The callback must run before passGate returns; no queue is involved here.
  dialogs.passGate("share", [&](bool ok) { passed = ok; });
  EXPECT_TRUE(passed);
  EXPECT_TRUE(dialogs.gates.empty());
}

TEST(DesktopMessageBox, TracesAtOnceAndShowsAfterTheFrame) {
  test::TraceScope scope;
  test::AnsweringDialogs dialogs;
  PendingQueue queue;
  DialogMessageBox box(dialogs, queue);
  box.show("No internet connection", "Zorbelwick");
  // The event is there before the queue runs, while the dialog still waits.
  EXPECT_EQ(scope.trace.count("message", "title", "Zorbelwick"), 1u);
  EXPECT_TRUE(dialogs.informed.empty());
  queue.runAll();
  ASSERT_EQ(dialogs.informed.size(), 1u);
  EXPECT_EQ(dialogs.informed[0].text, "No internet connection");
}

}  // namespace
}  // namespace zw::desktop
