// Which names a player accepts for a file the game hands out of its writable folder (the
// screenshot it shares): a bare name of that folder, never a path that reaches elsewhere.
#pragma once

#include <string>

namespace zw {

/// Not empty, no '/' or '\', no "..", no NUL, not starting with '.'.
bool isPlainFileName(const std::string& name);

}  // namespace zw
