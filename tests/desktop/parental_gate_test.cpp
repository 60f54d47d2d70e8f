/*
 * Checks the multiplication question put to grown-ups and the gate that asks it. Questions are
 * drawn in bulk from a seeded generator and tested for their rules. The gate then runs against
 * scripted dialogs whose answer function picks a button index.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/desktop/ParentalGate.h"
#include "tests/desktop/DesktopTestSupport.h"

namespace zw::desktop {
namespace {

TEST(ParentalGate, QuestionsHaveThreeDifferentAnswersAndOneIsRight) {
  std::mt19937 rng(7);
  std::set<int> positions;
  for (int i = 0; i < 500; ++i) {
    GateQuestion q = makeGateQuestion(rng);
    ASSERT_GE(q.a, 3);
    ASSERT_LE(q.a, 9);
    ASSERT_GE(q.b, 3);
    ASSERT_LE(q.b, 9);
    // Stops the test here on a wrong size, because the correct index is used on the list just
    // below.
    ASSERT_EQ(q.answers.size(), 3u);
    EXPECT_EQ(std::set<int>(q.answers.begin(), q.answers.end()).size(), 3u);
    EXPECT_EQ(q.answers[q.correct], q.a * q.b);
    EXPECT_EQ(std::count(q.answers.begin(), q.answers.end(), q.a * q.b), 1);
    for (int n : q.answers) EXPECT_GT(n, 0);
    positions.insert(q.correct);
  }
  // The right answer is not always on the same button.
  EXPECT_EQ(positions.size(), 3u);
}

TEST(ParentalGate, PassesOnlyOnTheRightAnswer) {
  test::TraceScope quiet;
  test::AnsweringDialogs dialogs;
  ParentalGate gate(dialogs, true);

  dialogs.answer = test::gateAnswer;
  EXPECT_TRUE(gate.pass("open a page"));
  ASSERT_EQ(dialogs.asked.size(), 1u);
  EXPECT_NE(dialogs.asked[0].text.find("open a page"), std::string::npos);

  // Picks a button that is certainly wrong: 1 when the right one is 0, otherwise 0.
  dialogs.answer = [](const test::AnsweringDialogs::Asked& q) {
    int right = test::gateAnswer(q);
    return right == 0 ? 1 : 0;
  };
  EXPECT_FALSE(gate.pass("open a page"));
  dialogs.answer = [](const auto&) { return -1; };  // closed
  EXPECT_FALSE(gate.pass("open a page"));
  // The answers take indexes 0 to 2, so Cancel comes after them as 3.
  dialogs.answer = [](const auto&) { return 3; };  // Cancel
  EXPECT_FALSE(gate.pass("open a page"));
}

TEST(ParentalGate, SwitchedOffAsksNothing) {
  test::AnsweringDialogs dialogs;
  ParentalGate gate(dialogs, false);
  EXPECT_TRUE(gate.pass("share"));
  EXPECT_TRUE(dialogs.asked.empty());
}

}  // namespace
}  // namespace zw::desktop
