// Copies a file the game wrote (a screenshot to share) out of its writable folder into the
// user's pictures folder under a timestamped name. Only a plain name of a regular file directly
// inside the writable folder is accepted, so the game can never hand out anything else.
#pragma once

#include <ctime>
#include <string>

namespace zw::desktop {

/// "ScreenShot.png" at 2024-05-01 15:30:12 -> "ScreenShot-20240501-153012.png".
std::string timestampedName(const std::string& name, const std::tm& local);

struct ExportResult {
  bool ok = false;
  std::string path;   ///< where the copy is (when ok)
  std::string error;  ///< why not (when not ok), for the user
};

/// Copies writableDir/name to picturesDir (created when missing) under the timestamped name,
/// adding "-2", "-3", ... rather than replacing a picture that is already there.
ExportResult exportPicture(const std::string& writableDir, const std::string& name,
                           const std::string& picturesDir, const std::tm& local);

}  // namespace zw::desktop
