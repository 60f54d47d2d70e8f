// Doubles and fixtures for the desktop player's tests: dialogs answered by a function, a fresh
// temporary folder, and an attached trace.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "platform/desktop/Dialogs.h"
#include "support/TempDir.h"

namespace zw::desktop::test {

/// Answers at once: questions through `answer`, the grown-up check through `grownUp`.
class AnsweringDialogs : public Dialogs {
 public:
  struct Asked {
    std::string title, text;
    std::vector<std::string> buttons;
  };
  /// Picks a button for each question (default: dismiss).
  std::function<int(const Asked&)> answer = [](const Asked&) { return -1; };
  bool grownUp = true;

  void ask(const std::string& title, const std::string& text, std::vector<std::string> buttons, int,
           Chosen done) override {
    asked.push_back({title, text, std::move(buttons)});
    int a = answer(asked.back());
    if (done) done(a);
  }
  void inform(const std::string& title, const std::string& text) override {
    informed.push_back({title, text, {}});
  }

  std::vector<Asked> asked;
  std::vector<Asked> informed;
  std::vector<std::string> gates;  ///< what each grown-up check was for

 protected:
  void askGrownUp(const std::string& purpose, Passed done) override {
    gates.push_back(purpose);
    done(grownUp);
  }
};

using zw::test::TempDir;

/// Attaches a trace for the test's life and keeps the log quiet.
class TraceScope {
 public:
  TraceScope() {
    setLogToStderr(false);
    Trace::setCurrent(&trace);
  }
  ~TraceScope() {
    Trace::setCurrent(nullptr);
    setLogToStderr(true);
  }
  Trace trace;
};

}  // namespace zw::desktop::test
