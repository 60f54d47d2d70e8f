// Doubles and fixtures for the desktop player's tests: dialogs answered by a function, a fresh
// temporary folder, and an attached trace.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "platform/desktop/Dialogs.h"
#include "support/TempDir.h"

namespace zw::desktop::test {

class AnsweringDialogs : public Dialogs {
 public:
  struct Asked {
    std::string title, text;
    std::vector<std::string> buttons;
  };
  /// Picks a button for each question (default: dismiss).
  std::function<int(const Asked&)> answer = [](const Asked&) { return -1; };

  int ask(const std::string& title, const std::string& text,
          const std::vector<std::string>& buttons, int) override {
    asked.push_back({title, text, buttons});
    return answer(asked.back());
  }
  void inform(const std::string& title, const std::string& text) override {
    informed.push_back({title, text, {}});
  }

  std::vector<Asked> asked;
  std::vector<Asked> informed;
};

/// The right button of a gate question ("What is A x B?"), or -1 when it is not one.
inline int gateAnswer(const AnsweringDialogs::Asked& q) {
  int a = 0, b = 0;
  size_t at = q.text.find("What is ");
  if (at == std::string::npos || std::sscanf(q.text.c_str() + at, "What is %d x %d?", &a, &b) != 2)
    return -1;
  for (size_t i = 0; i < q.buttons.size(); ++i)
    if (q.buttons[i] == std::to_string(a * b)) return static_cast<int>(i);
  return -1;
}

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
