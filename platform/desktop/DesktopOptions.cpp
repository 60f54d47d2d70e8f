/*
 * Turns the argument list into option fields in one left-to-right pass, so a repeated flag
 * overwrites its earlier value. Parsing stops at the first bad argument and leaves the fields set
 * so far as they are, so the result must be checked before they are used. The request for the
 * headless player is a separate scan that has to come first, because the parser takes that flag
 * for an unknown option.
 */
#include "platform/desktop/DesktopOptions.h"

#include <charconv>
#include <cstring>

namespace zw::desktop {
namespace {

// The whole text must be the number: "12x" stops at the x and fails, as do empty text, a leading
// space or plus sign, and a value too big for long long.
bool parseInt(const std::string& s, long long& out) {
  const char* end = s.data() + s.size();
  auto r = std::from_chars(s.data(), end, out);
  return r.ec == std::errc() && r.ptr == end;
}

// Splits at the first x, so "800x600x2" leaves "600x2" as the height and is refused. `out` is
// written only on success.
bool parseFrame(const std::string& s, Size& out) {
  size_t x = s.find('x');
  if (x == std::string::npos) return false;
  long long w = 0, h = 0;
  if (!parseInt(s.substr(0, x), w) || !parseInt(s.substr(x + 1), h)) return false;
  // Below this nothing can be tapped; above it no screen shows the window.
  if (w < 64 || h < 64 || w > 8192 || h > 8192) return false;
  out = {static_cast<float>(w), static_cast<float>(h)};
  return true;
}

}  // namespace

const char* usageText() {
  return "usage: zorbelwick [options]\n"
         "  --frame WxH          window size in pixels (default 576x768; the window is "
         "resizable)\n"
         "  --assets DIR         the asset pack (default: the build's)\n"
         "  --offline            the simulated ad network has no connection\n"
         "  --mute               no sound device is opened\n"
         "  --no-parental-gate   do not ask a grown-up before leaving the game\n"
         "  --data DIR           the game's writable folder (default: "
         "$XDG_DATA_HOME/zorbelwick)\n"
         "  --seed N             seed of the game's random choices (default: a new one each "
         "run)\n"
         "  --trace FILE         write the event trace as JSON lines\n"
         "  --script FILE        play an input script in the window (headless script format)\n"
         "  --shots DIR          where a script's `shot` lines save the frame (default: .)\n"
         "  --headless ...       run the headless player instead (see zorbelwick --headless "
         "--help)\n"
         "  --help               this text\n"
         "Mouse: the left button is the finger. Escape or Backspace: the back key.\n";
}

bool wantsHeadless(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--headless") == 0) return true;
  return false;
}

bool parseOptions(int argc, const char* const* argv, DesktopOptions& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the next argument and moves `i` onto it, so the loop's own step lands on the following
    // flag: for `--seed 7` at 1, `i` becomes 2 and the loop goes on at 3. An empty argument counts
    // as missing.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc || argv[i + 1][0] == '\0') {
        error = a + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--frame") {
      if (!value(v)) return false;
      if (!parseFrame(v, o.frame)) {
        error = "--frame wants WIDTHxHEIGHT between 64 and 8192, not " + v;
        return false;
      }
    } else if (a == "--assets") {
      if (!value(o.assetsDir)) return false;
    } else if (a == "--data") {
      if (!value(o.writableDir)) return false;
    } else if (a == "--trace") {
      if (!value(o.traceFile)) return false;
    } else if (a == "--script") {
      if (!value(o.scriptFile)) return false;
    } else if (a == "--shots") {
      if (!value(o.shotsDir)) return false;
    } else if (a == "--seed") {
      if (!value(v)) return false;
      long long n = 0;
      // A negative number would wrap to a huge seed in the cast below.
      if (!parseInt(v, n) || n < 0) {
        error = "--seed wants a whole number, not " + v;
        return false;
      }
      o.seed = static_cast<uint64_t>(n);
    } else if (a == "--offline") {
      o.adsOnline = false;
    } else if (a == "--mute") {
      o.mute = true;
    } else if (a == "--no-parental-gate") {
      o.parentalGate = false;
    } else if (a == "--autotest") {
      // Accepted here though the help text does not list it.
      o.autotest = true;
    } else {
      error = "unknown option " + a;
      return false;
    }
  }
  return true;
}

}  // namespace zw::desktop
