// Doubles and fixtures for the desktop player's tests: dialogs answered by a function, a fresh
// temporary folder, an attached trace, and the reading of a device's raw output.
#pragma once

#include <SDL_audio.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstring>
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

/// One frame of a device's raw output (SDL's disk driver writes it): the sample of the channel
/// with the larger magnitude, 16-bit samples scaled so that a clamped one reads as exactly 1.
inline float loudestChannel(const uint8_t* frame, uint16_t format, int channels) {
  float loudest = 0;
  for (int c = 0; c < channels; ++c) {
    const uint8_t* p = frame + c * SDL_AUDIO_BITSIZE(format) / 8;
    float v = 0;
    if (SDL_AUDIO_ISFLOAT(format)) {
      std::memcpy(&v, p, sizeof v);
    } else {
      int16_t s;
      std::memcpy(&s, p, sizeof s);
      v = s / 32767.0f;
    }
    if (std::fabs(v) > std::fabs(loudest)) loudest = v;
  }
  return loudest;
}

}  // namespace zw::desktop::test
