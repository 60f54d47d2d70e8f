#include "platform/common/ParentalGate.h"

#include <gtest/gtest.h>

#include <set>

namespace zw {
namespace {

using State = ParentalGate::State;

void typeNumber(ParentalGate& g, int n) {
  for (char c : std::to_string(n)) g.type(c - '0');
}

TEST(ParentalGate, QuestionsAreTwoDigitProductsOfSmallFactors) {
  std::mt19937 rng(3);
  std::set<int> answers;
  for (int i = 0; i < 2000; ++i) {
    GateQuestion q = makeGateQuestion(rng);
    ASSERT_GE(q.a, 3);
    ASSERT_LE(q.a, 9);
    ASSERT_GE(q.b, 3);
    ASSERT_LE(q.b, 9);
    ASSERT_GE(q.answer(), 12);
    answers.insert(q.answer());
  }
  EXPECT_GT(answers.size(), 20u);  // not a handful to learn by heart
  EXPECT_EQ((GateQuestion{7, 8}).text(), "What is 7 \u00d7 8?");
}

TEST(ParentalGate, TheTypedAnswerPasses) {
  ParentalGate g(1);
  ASSERT_EQ(g.begin(0), State::Asking);
  EXPECT_EQ(g.submit(0), State::Asking);  // nothing typed yet: not a try
  g.type(9);
  g.erase();
  g.erase();  // more than was typed: nothing happens
  typeNumber(g, g.question().answer());
  EXPECT_EQ(g.typed(), std::to_string(g.question().answer()));
  EXPECT_EQ(g.submit(0), State::Passed);
}

TEST(ParentalGate, AnswersHoldAtMostThreeDigits) {
  ParentalGate g(2);
  g.begin(0);
  for (int d : {1, 2, 3, 4, 5}) g.type(d);
  g.type(10);
  g.type(-1);
  EXPECT_EQ(g.typed(), "123");
}

TEST(ParentalGate, SaysWrongThenLocksAfterTheSecondWrongAnswer) {
  ParentalGate g(4);
  g.begin(0);
  GateQuestion first = g.question();
  typeNumber(g, first.answer() + 1);
  EXPECT_EQ(g.submit(1), State::Wrong);
  EXPECT_TRUE(g.typed().empty());
  EXPECT_EQ(g.note(1), "Wrong answer. Try this one.");
  // Closing and opening again keeps the count.
  g.begin(2);
  EXPECT_EQ(g.note(2), "");
  typeNumber(g, g.question().answer() + 1);
  EXPECT_EQ(g.submit(3), State::Locked);
  EXPECT_EQ(g.lockSecondsLeft(3), 60);
  EXPECT_EQ(g.note(3),
            "Wrong twice, so this is locked for now. Try again in\u00a060\u00a0seconds.");
  EXPECT_EQ(g.note(62.5),
            "Wrong twice, so this is locked for now. Try again in\u00a01\u00a0second.");
  // A clock in thousandths of a second does not add a second to a lock just set.
  ParentalGate h(4);
  const double t = 4.001;
  h.begin(t);
  for (int i = 0; i < 2; ++i) {
    typeNumber(h, h.question().answer() + 1);
    h.submit(t);
  }
  EXPECT_EQ(h.lockSecondsLeft(t), 60);
  EXPECT_EQ(g.lockSecondsLeft(62.5), 1);

  // While locked, even the right answer is not taken.
  EXPECT_EQ(g.begin(30), State::Locked);
  typeNumber(g, g.question().answer());
  EXPECT_TRUE(g.typed().empty());
  EXPECT_EQ(g.submit(30), State::Locked);

  // The lock ends; two fresh tries.
  EXPECT_EQ(g.begin(63), State::Asking);
  EXPECT_EQ(g.lockSecondsLeft(63), 0);
  typeNumber(g, g.question().answer() + 1);
  EXPECT_EQ(g.submit(64), State::Wrong);
  typeNumber(g, g.question().answer());
  EXPECT_EQ(g.submit(65), State::Passed);
}

TEST(ParentalGate, EachWrongAnswerBringsANewQuestion) {
  ParentalGate g(5);
  g.begin(0);
  int changed = 0;
  for (int i = 0; i < 20; ++i) {
    GateQuestion before = g.question();
    typeNumber(g, before.answer() + 1);
    g.submit(i * 100.0);
    g.begin(i * 100.0 + 61);
    GateQuestion after = g.question();
    if (after.a != before.a || after.b != before.b) ++changed;
  }
  EXPECT_GE(changed, 15);  // the same question may come up again by chance, rarely
}

// A child mashing the twelve keys (ten digits, erase, OK) and reopening the check whenever it
// locks: the typed answer is right about once in a hundred tries, and the lock allows two tries
// a minute.
TEST(ParentalGate, RandomTappingAlmostNeverPasses) {
  ParentalGate g(6);
  std::mt19937 child(99);
  std::uniform_int_distribution<int> key(0, 11);
  double now = 0;
  int tries = 0, passes = 0;
  g.begin(now);
  while (now < 8 * 3600.0) {
    now += 0.5;  // two taps a second
    int k = key(child);
    if (k < 10) {
      g.type(k);
    } else if (k == 10) {
      g.erase();
    } else if (!g.typed().empty()) {
      ++tries;
      State s = g.submit(now);
      if (s == State::Passed) ++passes;
      if (s != State::Wrong) g.begin(now);
    }
    if (g.state() == State::Locked) g.begin(now);
  }
  EXPECT_LE(tries, 2 * 8 * 60 + 2);
  EXPECT_LT(passes * 50, tries) << passes << " passes in " << tries << " tries";
}

}  // namespace
}  // namespace zw
