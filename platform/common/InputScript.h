// The players' input script: one command a line, design coordinates (y up).
//   # comment | wait S | tap X Y | down X Y | move X Y S | up | back | shot NAME.png
//   ads online | ads offline | background | foreground
#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace zw {

struct ScriptCommand {
  enum class Kind {
    Wait,
    Tap,
    Down,
    Move,
    Up,
    Back,
    Shot,
    AdsOnline,
    AdsOffline,
    Background,
    Foreground
  };
  Kind kind;
  Vec2 point;          ///< tap, down, move
  double seconds = 0;  ///< wait, move
  std::string name;    ///< shot
  int line = 0;        ///< 1-based line in the script
};

struct ScriptError {
  int line = 0;
  std::string message;  ///< names the line and what is wrong with it
};

/// Parses a whole script. False with `error` set at the first bad line.
bool parseScript(const std::string& text, std::vector<ScriptCommand>& out, ScriptError& error);

/// Reads and parses a script file. False with one line in `error` naming the file (and the
/// bad line, when there is one).
bool readScriptFile(const std::string& path, std::vector<ScriptCommand>& out, std::string& error);

}  // namespace zw
