// The player's own dialogs: what they show, how a press answers them, the grown-up check's
// keypad and lock, and the pictures they are drawn with.
#include <gtest/gtest.h>

#include "platform/desktop/WindowDialogs.h"
#include "tests/desktop/DesktopTestSupport.h"

namespace zw::desktop {
namespace {

const Size kDesign{768, 1024};

struct DialogsFixture : ::testing::Test {
  test::TraceScope scope;
  // The dialogs read this through the lambda below, so a test moves time by changing it and never
  // has to wait for a lock to run out.
  double now = 100;
  WindowDialogs dialogs{[this] { return now; }, 7};

  // A missing layout is noted as a failure, but the function still has to return a reference, so
  // it hands out an empty static one. The at() calls in the tap helpers then throw instead of
  // reading past the end.
  const CardLayout& layout() {
    const CardLayout* l = dialogs.layout();
    EXPECT_TRUE(l);
    static const CardLayout none;
    return l ? *l : none;
  }
  static Vec2 centre(const Rect& r) { return {r.midX(), r.midY()}; }
  void tap(Vec2 p) {
    dialogs.pointerDown(p);
    dialogs.pointerUp(p);
  }
  // The layout is fetched anew for each tap, since the tap before may have changed the card.
  void tapButton(size_t i) { tap(centre(layout().buttons.at(i))); }
  void tapKey(int k) { tap(centre(layout().keys.at(k))); }
  /// Types a number on the keypad, then OK.
  void answer(int n) {
    // Keys 1 to 9 sit at indexes 0 to 8, so '7' becomes 6; zero has a place of its own.
    for (char c : std::to_string(n)) tapKey(c == '0' ? kKeyZero : c - '1');
    tapKey(kKeyOk);
  }
  // Reads the question now on show. A wrong answer brings a new one, so this is called again for
  // each try and not kept.
  int right() const { return dialogs.gate().question().answer(); }
  bool logged(const std::string& text) const {
    // Log lines also arrive in the attached trace as "log" events, which is how a test can read
    // them while stderr is quiet.
    for (const TraceEvent& e : scope.trace.events())
      if (e.kind() == "log" && e.getStr("text").find(text) != std::string::npos) return true;
    return false;
  }
};

TEST_F(DialogsFixture, AQuestionTakesTheButtonReleasedOnIt) {
  std::vector<int> chosen;
  dialogs.ask("Zorbelwick", "Leave the game?", {"Yes", "No"}, 1,
              [&](int c) { chosen.push_back(c); });
  ASSERT_TRUE(dialogs.isOpen());
  EXPECT_EQ(dialogs.card()->buttons, (std::vector<std::string>{"Yes", "No"}));

  // Pressed on Yes, slid off and released on No: nothing.
  dialogs.pointerDown(centre(layout().buttons[0]));
  dialogs.pointerMove(centre(layout().buttons[1]));
  dialogs.pointerUp(centre(layout().buttons[1]));
  // Taps beside the panel, where the game's buttons are, and on its text: nothing.
  for (Vec2 p : {Vec2{384, 150}, Vec2{51, 968}, Vec2{700, 100}, centre(layout().panel)}) tap(p);
  EXPECT_TRUE(chosen.empty());
  EXPECT_TRUE(dialogs.isOpen());

  // The callback gets the button's index, while the log line carries its label.
  tapButton(1);
  EXPECT_EQ(chosen, (std::vector<int>{1}));
  EXPECT_FALSE(dialogs.isOpen());
  EXPECT_TRUE(logged("dialog \"Zorbelwick\": Leave the game? -> No"));
}

TEST_F(DialogsFixture, KeysAnswerAsTheirButtons) {
  struct Case {
    const char* what;
    // Index of the button that the back key stands for, or -1 when there is none.
    int cancel;
    std::function<void(WindowDialogs&)> press;
    int expected;  // -2: still open
  };
  const Case cases[] = {
      {"back picks the cancel button", 1, [](WindowDialogs& d) { d.backKey(); }, 1},
      {"back without one dismisses", -1, [](WindowDialogs& d) { d.backKey(); }, -1},
      {"backspace is the back key", 1, [](WindowDialogs& d) { d.eraseKey(); }, 1},
      {"enter does not say yes", 1, [](WindowDialogs& d) { d.confirmKey(); }, -2},
      {"digits do nothing", 1, [](WindowDialogs& d) { d.digitKey(1); }, -2},
  };
  for (const Case& c : cases) {
    // No answer can be -2, since dismissing gives -1 and buttons count from 0. If it is still
    // there, the callback never ran.
    int got = -2;
    dialogs.ask("Q", "?", {"Yes", "No"}, c.cancel, [&](int b) { got = b; });
    c.press(dialogs);
    EXPECT_EQ(got, c.expected) << c.what;
    // Closes a question the key left open. Otherwise the next case's question would wait behind
    // it, and this callback would outlive the `got` it refers to.
    if (dialogs.isOpen()) dialogs.backKey();
  }
}

TEST_F(DialogsFixture, DialogsComeUpOneAtATimeInOrder) {
  std::vector<std::string> order;
  dialogs.inform("Picture saved", "Your picture is saved");
  dialogs.ask("Enjoying Zorbelwick?", "Rate it?", {"Rate now", "Not now"}, 1,
              [&](int) { order.push_back("rate"); });
  // Counts the cards that have come up so far, not those waiting: the question is already queued
  // but not yet included. It goes on to 2 when the note closes.
  EXPECT_EQ(dialogs.shownCount(), 1u);
  EXPECT_EQ(dialogs.card()->title, "Picture saved");
  EXPECT_EQ(dialogs.card()->buttons, std::vector<std::string>{"OK"});
  dialogs.confirmKey();  // Enter closes a note
  EXPECT_EQ(dialogs.shownCount(), 2u);
  EXPECT_EQ(dialogs.card()->title, "Enjoying Zorbelwick?");
  tapButton(1);
  EXPECT_EQ(order, std::vector<std::string>{"rate"});
  EXPECT_FALSE(dialogs.isOpen());
  EXPECT_EQ(dialogs.card(), nullptr);
}

TEST_F(DialogsFixture, TheGatePassesOnTheAnswerTypedOnItsKeypad) {
  std::vector<bool> results;
  auto record = [&](bool ok) { results.push_back(ok); };
  dialogs.passGate("open a web page outside the game", record);
  const DialogCard* c = dialogs.card();
  ASSERT_TRUE(c);
  EXPECT_TRUE(c->keypad);
  EXPECT_EQ(c->text, "Grown-ups only: open a web page outside the game.");
  EXPECT_EQ(c->question, dialogs.gate().question().text());
  EXPECT_EQ(layout().keys.size(), 12u);

  for (char d : std::to_string(right())) tapKey(d == '0' ? kKeyZero : d - '1');
  EXPECT_EQ(dialogs.card()->typed, std::to_string(right()));
  tapKey(kKeyErase);
  // Erase takes back only the last digit.
  EXPECT_EQ(dialogs.card()->typed.size(), std::to_string(right()).size() - 1);
  dialogs.pointerDown(centre(layout().keys[0]));  // held, not released: not typed
  dialogs.pointerUp({0, 0});
  // Leaving the check with the back key still calls back, with false, so the caller learns that it
  // was not passed.
  dialogs.backKey();
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_TRUE(logged("parental gate not passed"));

  // From the keyboard this time.
  dialogs.passGate("share", record);
  for (char d : std::to_string(right())) dialogs.digitKey(d - '0');
  dialogs.confirmKey();
  EXPECT_EQ(results, (std::vector<bool>{false, true}));
  EXPECT_TRUE(logged("parental gate passed"));
}

TEST_F(DialogsFixture, TheGateSaysWrongAndLocksAfterTwoWrongAnswers) {
  std::vector<bool> results;
  auto record = [&](bool ok) { results.push_back(ok); };
  dialogs.passGate("share", record);
  // One above the right answer is wrong for sure, and at most 82, so it fits on the keypad's three
  // digits.
  answer(right() + 1);
  ASSERT_TRUE(dialogs.isOpen());  // not closed silently
  EXPECT_EQ(dialogs.card()->note, "Wrong answer. Try this one.");
  EXPECT_TRUE(dialogs.card()->typed.empty());

  // right() is worked out again here because the first wrong answer replaced the question.
  answer(right() + 1);
  const DialogCard* c = dialogs.card();
  ASSERT_TRUE(c);
  EXPECT_FALSE(c->keypad);
  const std::string locked = "Wrong twice, so this is locked for now. Try again in\u00a0";
  EXPECT_EQ(c->note, locked + "60\u00a0seconds.");
  EXPECT_EQ(c->buttons, std::vector<std::string>{"OK"});
  // The lock was set at 100 and ends at 160. At 115.5 there are 44.5 s left, shown rounded up as
  // 45; at 159 one second is left and the word turns singular.
  now += 15.5;
  // The card is asked for again after each change of the clock, as its note follows the time
  // without any key being pressed.
  EXPECT_EQ(dialogs.card()->note, locked + "45\u00a0seconds.");
  now += 43.5;
  EXPECT_EQ(dialogs.card()->note, locked + "1\u00a0second.");
  tapButton(0);
  EXPECT_EQ(results, std::vector<bool>{false});

  // Asked again while locked: the lock shows at once, and typing does nothing.
  dialogs.passGate("share", record);
  EXPECT_FALSE(dialogs.card()->keypad);
  dialogs.digitKey(4);
  // With the lock on show, Enter closes the card like its OK button, and the caller gets another
  // false.
  dialogs.confirmKey();
  EXPECT_EQ(results, (std::vector<bool>{false, false}));

  // The lock runs out while the check is on show: the keypad comes back.
  dialogs.passGate("share", record);
  // The clock is now at 160.5, just past the end of the lock. Merely asking for the card has to
  // bring the question back.
  now += 1.5;
  ASSERT_TRUE(dialogs.card()->keypad);
  EXPECT_TRUE(dialogs.card()->note.empty());
  answer(right());
  EXPECT_EQ(results, (std::vector<bool>{false, false, true}));
}

TEST_F(DialogsFixture, EveryPartFitsOnTheCanvasWithRoomToTap) {
  // One word of 600 letters with no space to wrap at, the hardest case for keeping the panel on
  // the canvas.
  const std::string longText(600, 'w');
  dialogs.passGate("save a picture of the game to your pictures folder", [](bool) {});
  dialogs.inform("Zorbelwick", "The picture could not be saved: " + longText);
  // The first round sees the keypad card and the second the long note, which comes up when
  // backKey() closes the first.
  for (int shown = 0; shown < 2; ++shown) {
    const CardLayout& l = layout();
    const Rect canvas{0, 0, kDesign.width, kDesign.height};
    // Upright rectangles, so two opposite corners inside mean that the whole panel is inside.
    EXPECT_TRUE(canvas.containsPoint(l.panel.origin));
    EXPECT_TRUE(canvas.containsPoint({l.panel.maxX(), l.panel.maxY()}));
    std::vector<Rect> parts = l.keys;
    parts.insert(parts.end(), l.buttons.begin(), l.buttons.end());
    for (size_t i = 0; i < parts.size(); ++i) {
      const Rect& r = parts[i];
      EXPECT_TRUE(l.panel.containsPoint(r.origin) && l.panel.containsPoint({r.maxX(), r.maxY()}));
      // At the default window (0.75 px a unit) a finger has at least 48 px each way.
      EXPECT_GE(r.size.width * 0.75f, 48);
      // 48 px at 0.75 px a unit asks for at least 64 design units.
      EXPECT_GE(r.size.height * 0.75f, 48);
      // Starts after i, so each pair is compared once and no part is compared with itself.
      for (size_t j = i + 1; j < parts.size(); ++j)
        EXPECT_FALSE(r.intersectsRect(parts[j])) << i << " overlaps " << j;
    }
    dialogs.backKey();
  }
}

// The offline note's emoji reaches the picture as one character and is drawn in colour, not as
// the bytes of its UTF-8 spelled out in another encoding.
TEST(DialogCard, EmojiShowInColour) {
  DialogCard c;
  c.title = "Internet Connection..";
  c.text = "Please Check Your Internet Connection...\U0001F60C";
  c.buttons = {"OK"};
  CardLayout l = layoutCard(c, kDesign);
  Image img = paintCard(c, l, 1.0f, -1);
  // At scale 1 the picture has one pixel for each design unit of the panel.
  ASSERT_EQ(img.width, static_cast<int>(l.panel.size.width));
  int yellow = 0;
  // Four bytes a pixel. Strong red and green with little blue counts as yellow; grey or white
  // fails on the blue.
  for (size_t i = 0; i < img.rgba.size(); i += 4) {
    int r = img.rgba[i], g = img.rgba[i + 1], b = img.rgba[i + 2];
    if (r > 200 && g > 140 && b < 90) ++yellow;
  }
  EXPECT_GT(yellow, 100) << "the emoji did not draw in colour";

  // The same text spelled out byte by byte as Latin-1 draws no colour.
  c.text = "Please Check Your Internet Connection...\u00f0\u009f\u0098\u008c";
  // Laid out again because the text now has four characters where the emoji was one.
  img = paintCard(c, layoutCard(c, kDesign), 1.0f, -1);
  int yellowAfter = 0;
  for (size_t i = 0; i < img.rgba.size(); i += 4)
    if (img.rgba[i] > 200 && img.rgba[i + 1] > 140 && img.rgba[i + 2] < 90) ++yellowAfter;
  // Zero here also shows that nothing else on the card counts as yellow, so the pixels found
  // before came from the emoji.
  EXPECT_EQ(yellowAfter, 0);
}

TEST(DialogCard, BrokenUtf8StillDraws) {
  DialogCard c;
  c.title = "Zorbelwick";
  // The bytes ff and fe never occur in valid UTF-8. The slash after them is no hex digit, so it
  // ends the escape.
  c.text = std::string("Saved as \xff\xfe/tmp/pic.png");
  c.buttons = {"OK"};
  CardLayout l = layoutCard(c, kDesign);
  Image img = paintCard(c, l, 0.75f, 0);
  EXPECT_GT(img.width, 0);
  EXPECT_GT(l.panel.size.height, 150);
}

}  // namespace
}  // namespace zw::desktop
