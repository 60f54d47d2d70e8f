// The stand-in asset pack's table of contents: every file the game loads, what kind it is and,
// for pictures, its pixel size and the design point its sprite stands at. The generator paints
// from this table and the asset tests check the pack against it.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace zw::assets {

enum class Kind { Picture, Particle, Sound, Text };

struct Entry {
  std::string name;  ///< file name inside the pack, exactly as the game asks for it
  Kind kind = Kind::Picture;
  std::string
      group;  ///< which painter (picture), emitter (particle), voice (sound) or text makes it
  int a = 0, b = 0;           ///< painter parameters: item number, character number, ...
  int width = 0, height = 0;  ///< picture size in pixels (one pixel is one design unit)
  Vec2 centre{-1, -1};        ///< design point the sprite's centre stands at; x < 0 when free
  bool placed() const { return centre.x >= 0; }
};

/// The whole pack, built once; names are unique.
const std::vector<Entry>& catalog();
/// The entry with this file name, or null.
const Entry* findEntry(const std::string& name);

/// Formats a name pattern with one or two "%d".
std::string format(const char* pattern, int a);
std::string format(const char* pattern, int a, int b);

}  // namespace zw::assets
