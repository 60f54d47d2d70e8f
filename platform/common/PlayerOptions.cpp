/*
 * Reads the command line through one table of flags, in which each entry holds its name, the modes
 * that take it, its help text and a function that stores its value. parsePlayerOptions goes over
 * the arguments twice: once to settle the mode, then to look up each flag, check it against that
 * mode and apply it. playerUsage prints from the same table, so one entry is enough for a flag to
 * be both parsed and listed. The smallest window size is checked last, when the flags have been
 * applied.
 */
#include "platform/common/PlayerOptions.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

namespace zw {
namespace {

// One bit for each mode, so a flag can name several: kWindow | kHeadless is 3.
constexpr unsigned kWindow = 1, kHeadless = 2, kBench = 4, kAll = 7;

// PlayerMode counts 0, 1, 2, so its values cannot serve as bits themselves.
unsigned bit(PlayerMode m) {
  switch (m) {
    case PlayerMode::Window:
      return kWindow;
    case PlayerMode::Headless:
      return kHeadless;
    case PlayerMode::Bench:
      return kBench;
  }
  return 0;
}

const char* modeName(PlayerMode m) {
  switch (m) {
    case PlayerMode::Window:
      return "the window";
    case PlayerMode::Headless:
      return "the headless player";
    case PlayerMode::Bench:
      return "the bench";
  }
  return "";
}

// Signs, spaces and decimal points are refused here, as is an empty string.
bool isDigits(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// A whole number >= 0; a negative one is named as such, since "-1" reads as a number.
bool parseWhole(const std::string& flag, const std::string& v, uint64_t& out, std::string& error) {
  const char* end = v.data() + v.size();
  if (isDigits(v) && std::from_chars(v.data(), end, out).ptr == end) return true;
  if (v.size() > 1 && v[0] == '-' && isDigits(v.substr(1)))
    error = flag + " wants a whole number, not negative (got " + v + ")";
  else
    error = flag + " wants a whole number (got " + v + ")";
  return false;
}

bool parseSeconds(const std::string& flag, const std::string& v, double& out, std::string& error) {
  char* end = nullptr;
  out = std::strtod(v.c_str(), &end);
  // For an empty string strtod leaves `end` at the terminator, so emptiness has to be tested on
  // its own.
  if (v.empty() || *end != '\0' || !std::isfinite(out)) {
    error = flag + " wants a number of seconds (got " + v + ")";
    return false;
  }
  if (out < 0) {
    error = flag + " wants a number of seconds, not negative (got " + v + ")";
    return false;
  }
  return true;
}

bool parseFrame(const std::string& v, Size& out, std::string& error) {
  // For "576x768" the x is at 3, which gives 576 and 768. In "100x200x3" the second part is
  // "200x3", which is not a whole number, so the size is refused.
  size_t x = v.find('x');
  uint64_t w = 0, h = 0;
  std::string ignored;
  // Below 64 nothing can be tapped; above 8192 no screen shows it.
  if (x == std::string::npos || !parseWhole("", v.substr(0, x), w, ignored) ||
      !parseWhole("", v.substr(x + 1), h, ignored) || w < 64 || h < 64 || w > 8192 || h > 8192) {
    error = "--frame wants WIDTHxHEIGHT between 64 and 8192, not " + v;
    return false;
  }
  out = {static_cast<float>(w), static_cast<float>(h)};
  return true;
}

using Apply = std::function<bool(PlayerOptions&, const std::string& value, std::string& error)>;

struct Flag {
  const char* name;
  // Also the placeholder shown in the help and in the "needs a value" error.
  const char* value;  ///< nullptr: takes no value
  unsigned modes;
  const char* help;  ///< nullptr: not listed
  Apply apply;
};

Apply text(std::string PlayerOptions::*field) {
  return [field](PlayerOptions& o, const std::string& v, std::string&) {
    o.*field = v;
    return true;
  };
}

// Takes the value to store, because --offline and --no-parental-gate switch a setting off.
Apply flag(bool PlayerOptions::*field, bool value) {
  return [field, value](PlayerOptions& o, const std::string&, std::string&) {
    o.*field = value;
    return true;
  };
}

Apply whole(const char* name, std::optional<uint64_t> PlayerOptions::*field) {
  return [name, field](PlayerOptions& o, const std::string& v, std::string& e) {
    // Parsed into a local first, so the option stays unset when the value is refused.
    uint64_t n = 0;
    if (!parseWhole(name, v, n, e)) return false;
    o.*field = n;
    return true;
  };
}

const std::vector<Flag>& flags() {
  using O = PlayerOptions;
  // The first pass of parsePlayerOptions has already set the mode, but the flag needs an entry or
  // the second pass would call it unknown.
  const Apply modeSwitch = [](O&, const std::string&, std::string&) { return true; };
  // Built on the first call and kept for the rest of the run, so the pointers findFlag returns
  // stay valid.
  static const std::vector<Flag> table = {
      {"--help", nullptr, kAll, "this text", flag(&O::help, true)},
      {"-h", nullptr, kAll, nullptr, flag(&O::help, true)},
      {"--headless", nullptr, kAll, "play a script without a display (see --headless --help)",
       modeSwitch},
      {"--bench", nullptr, kBench, nullptr, modeSwitch},
      {"--assets", "DIR", kAll, "the asset pack (default: the build's)", text(&O::assetsDir)},
      {"--data", "DIR", kAll,
       "the game's writable folder (default: $XDG_DATA_HOME/zorbelwick in the window, a fresh "
       "temporary folder headless)",
       text(&O::writableDir)},
      {"--frame", "WxH", kWindow | kHeadless,
       "frame size in pixels (default 576x768 in the window, at least 96x128 and at most the "
       "display, resizable and letterboxed; 768x1024 headless)",
       [](O& o, const std::string& v, std::string& e) {
         Size s;
         if (!parseFrame(v, s, e)) return false;
         o.frame = s;
         return true;
       }},
      {"--seed", "N", kWindow | kHeadless,
       "seed of the game's random choices (default: a new one each run in the window, 1 "
       "headless)",
       whole("--seed", &O::seed)},
      {"--trace", "FILE", kWindow | kHeadless, "write the event trace as JSON lines",
       text(&O::traceFile)},
      {"--script", "FILE", kWindow | kHeadless,
       "play this input script (headless default: the built-in demo visit)", text(&O::scriptFile)},
      {"--shots", "DIR", kWindow | kHeadless,
       "where a script's `shot` lines save the frame (default: shots)", text(&O::shotsDir)},
      {"--offline", nullptr, kWindow | kHeadless, "the simulated ad network has no connection",
       flag(&O::adsOnline, false)},
      {"--interstitial-cap", "SECONDS", kWindow | kHeadless,
       "at most one interstitial ad per SECONDS of play (default 60; 0: no cap)",
       [](O& o, const std::string& v, std::string& e) {
         return parseSeconds("--interstitial-cap", v, o.interstitialCap, e);
       }},
      {"--frames", "N", kHeadless, "play exactly N frames (stop early, or go on after the script)",
       whole("--frames", &O::frames)},
      {"--mute", nullptr, kWindow, "no sound device is opened", flag(&O::mute, true)},
      {"--no-parental-gate", nullptr, kWindow, "do not ask a grown-up before leaving the game",
       flag(&O::parentalGate, false)},
      {"--autotest", nullptr, kWindow,
       "play a script (default: a short built-in one) without dialogs and exit at its end",
       flag(&O::autotest, true)},
      {"--short", nullptr, kBench, "every figure once, quickly, for CI", flag(&O::shortRun, true)},
      {"--frames-only", nullptr, kBench,
       "only the figures of drawn frames (for a second run on fewer threads)",
       flag(&O::framesOnly, true)},
      {"--bench-first-frame", nullptr, kBench, nullptr, flag(&O::firstFrameProbe, true)},
  };
  return table;
}

const Flag* findFlag(const std::string& name) {
  for (const Flag& f : flags())
    if (name == f.name) return &f;
  return nullptr;
}

}  // namespace

Size PlayerOptions::frameOr() const {
  if (frame) return *frame;
  // The bench shares the headless size.
  return mode == PlayerMode::Window ? Size{576, 768} : Size{768, 1024};
}

std::string frameText(Size frame) {
  // The cast drops the decimals that to_string would print for a float.
  return std::to_string(static_cast<int>(frame.width)) + "x" +
         std::to_string(static_cast<int>(frame.height));
}

bool parsePlayerOptions(int argc, const char* const* argv, PlayerMode defaultMode, PlayerOptions& o,
                        std::string& error) {
  // The mode decides which flags apply, so it is read first.
  o.mode = defaultMode;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // The bench wins wherever it stands: `--headless --bench` and `--bench --headless` both end up
    // there, as --headless is accepted in all modes.
    if (a == "--bench" || a == "--bench-first-frame") {
      o.mode = PlayerMode::Bench;
      break;
    }
    if (a == "--headless") o.mode = PlayerMode::Headless;
    // In `--data --bench` the second word is a folder name and must not change the mode. Unknown
    // flags are left for the second pass to report.
    if (const Flag* f = findFlag(a); f && f->value) ++i;  // skip its value
  }
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    const Flag* f = findFlag(a);
    if (!f) {
      error = "unknown option " + a;
      return false;
    }
    if (!(f->modes & bit(o.mode))) {
      error = a + " is not an option of " + modeName(o.mode);
      return false;
    }
    std::string value;
    if (f->value) {
      // An empty argument counts as a missing one. A value may start with a dash, so `--seed
      // --mute` takes "--mute" as the seed and fails because it is not a whole number.
      if (i + 1 >= argc || argv[i + 1][0] == '\0') {
        error = a + " needs a value (" + f->value + ")";
        return false;
      }
      value = argv[++i];
    }
    // A repeated flag overwrites the earlier value. On a failure the flags before this one have
    // already been stored in `o`.
    if (!f->apply(o, value, error)) return false;
  }
  // parseFrame lets 80x200 through, which the headless player takes, but a window needs 96 by 128.
  // One side too small is enough to refuse it.
  if (o.mode == PlayerMode::Window && o.frame &&
      (o.frame->width < kMinWindowFrame.width || o.frame->height < kMinWindowFrame.height)) {
    error = "--frame " + frameText(*o.frame) + " is too small: the smallest window is " +
            frameText(kMinWindowFrame);
    return false;
  }
  return true;
}

std::string playerUsage(PlayerMode mode) {
  std::string out;
  switch (mode) {
    case PlayerMode::Window:
      out = "usage: zorbelwick [options]\n";
      break;
    case PlayerMode::Headless:
      out = "usage: zorbelwick --headless [options]   (or zorbelwick-headless [options])\n";
      break;
    case PlayerMode::Bench:
      out = "usage: zorbelwick --headless --bench [options]   (or zorbelwick-headless --bench)\n";
      break;
  }
  for (const Flag& f : flags()) {
    if (!f.help || !(f.modes & bit(mode))) continue;
    std::string left = std::string("  ") + f.name + (f.value ? std::string(" ") + f.value : "");
    // Pads short entries so the help texts line up. The longest one, `--interstitial-cap SECONDS`,
    // fills exactly 28 with its indent; resize would cut a longer one, hence the test.
    if (left.size() < 28) left.resize(28, ' ');
    out += left + " " + f.help + "\n";
  }
  if (mode == PlayerMode::Window)
    out +=
        "Mouse: the left button is the finger. Escape or Backspace: the back key. F11: full "
        "screen.\n";
  if (mode != PlayerMode::Bench)
    out +=
        "Script lines (design coordinates, y up): wait S | tap X Y | down X Y | move X Y S |\n"
        "  up | back | shot NAME.png | ads online | ads offline | background | foreground |\n"
        "  # comment\n";
  return out;
}

}  // namespace zw
