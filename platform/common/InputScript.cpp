/*
 * Turns the text of an input script into a list of commands that a player can run in order.
 * readScriptFile loads the file and hands its text to parseScript, which goes line by line, splits
 * each line into words and checks them against the verb that starts it. Parsing stops at the first
 * bad line, and the commands of the lines before it stay in the output, so the output counts only
 * when the result is true.
 */
#include "platform/common/InputScript.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace zw {
namespace {

// The whole word must be a number: for "1.5s" strtod stops at the s, so the word is refused. The
// isfinite test drops "inf", "nan" and numbers too large for a double.
bool parseNumber(const std::string& s, double& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return end && *end == '\0' && std::isfinite(out);
}

// Points are stored as floats; a larger number would become an infinite coordinate.
bool fitsFloat(double v) {
  return std::fabs(v) <= FLT_MAX;
}

// A shot name becomes a file in the shots folder: no folders, no hidden files, PNG only.
bool validShotName(const std::string& n) {
  // Five characters is the least that leaves one before ".png".
  if (n.size() < 5 || n.size() > 128 || n[0] == '.') return false;
  if (n.compare(n.size() - 4, 4, ".png") != 0) return false;
  for (char c : n)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.'))
      return false;
  return true;
}

}  // namespace

bool parseScript(const std::string& text, std::vector<ScriptCommand>& out, ScriptError& error) {
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  out.clear();
  while (std::getline(in, raw)) {
    ++lineNo;
    // A file with CRLF line ends leaves a '\r' here, which would otherwise end up in the quoted
    // error text.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    // With no '#', find gives npos and substr keeps the whole line.
    std::string line = raw.substr(0, raw.find('#'));
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string t; words >> t;) w.push_back(t);
    if (w.empty()) continue;

    auto fail = [&](const std::string& why) {
      error.line = lineNo;
      error.message = "line " + std::to_string(lineNo) + ": " + why + ": \"" + raw + "\"";
      return false;
    };
    auto numbers = [&](size_t from, size_t count, double* dst) {
      // The count must match exactly, so `tap 10 20 30` fails just as `tap 10` does.
      if (w.size() != from + count) return false;
      for (size_t i = 0; i < count; ++i)
        if (!parseNumber(w[from + i], dst[i])) return false;
      return true;
    };

    ScriptCommand c{ScriptCommand::Kind::Wait, {}, 0, "", lineNo};
    const std::string& verb = w[0];
    double v[3] = {0, 0, 0};
    if (verb == "wait") {
      if (!numbers(1, 1, v) || v[0] < 0) return fail("expected `wait SECONDS` with SECONDS >= 0");
      c.kind = ScriptCommand::Kind::Wait;
      c.seconds = v[0];
    } else if (verb == "tap" || verb == "down") {
      if (!numbers(1, 2, v) || !fitsFloat(v[0]) || !fitsFloat(v[1]))
        return fail("expected `" + verb + " X Y`");
      c.kind = verb == "tap" ? ScriptCommand::Kind::Tap : ScriptCommand::Kind::Down;
      c.point = {static_cast<float>(v[0]), static_cast<float>(v[1])};
    } else if (verb == "move") {
      if (!numbers(1, 3, v) || !fitsFloat(v[0]) || !fitsFloat(v[1]) || v[2] < 0)
        return fail("expected `move X Y SECONDS`");
      c.kind = ScriptCommand::Kind::Move;
      c.point = {static_cast<float>(v[0]), static_cast<float>(v[1])};
      c.seconds = v[2];
    } else if (verb == "up" || verb == "back" || verb == "background" || verb == "foreground") {
      if (w.size() != 1) return fail("`" + verb + "` takes no arguments");
      c.kind = verb == "up"           ? ScriptCommand::Kind::Up
               : verb == "back"       ? ScriptCommand::Kind::Back
               : verb == "background" ? ScriptCommand::Kind::Background
                                      : ScriptCommand::Kind::Foreground;
    } else if (verb == "shot") {
      if (w.size() != 2 || !validShotName(w[1]))
        return fail("expected `shot NAME.png` (letters, digits, _ - . only)");
      c.kind = ScriptCommand::Kind::Shot;
      c.name = w[1];
    } else if (verb == "ads") {
      if (w.size() != 2 || (w[1] != "online" && w[1] != "offline"))
        return fail("expected `ads online` or `ads offline`");
      c.kind = w[1] == "online" ? ScriptCommand::Kind::AdsOnline : ScriptCommand::Kind::AdsOffline;
    } else {
      return fail("unknown command `" + verb + "`");
    }
    out.push_back(std::move(c));
  }
  return true;
}

bool readScriptFile(const std::string& path, std::vector<ScriptCommand>& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  std::error_code ec;
  // Opening a folder can succeed on Linux, and it could then pass for an empty script.
  if (!in || std::filesystem::is_directory(path, ec)) {
    error = "cannot read the script " + path;
    return false;
  }
  std::stringstream text;
  // An empty file gives an empty script, which parses without error.
  text << in.rdbuf();
  ScriptError e;
  if (parseScript(text.str(), out, e)) return true;
  error = path + ": " + e.message;
  return false;
}

}  // namespace zw
