// Where the desktop player keeps things for the user: the game's writable folder under the XDG
// data folder, and the pictures folder shared screenshots are copied to.
#pragma once

#include <string>

namespace zw::desktop {

/// The environment the folders are worked out from (read from the process by `fromProcess`).
struct UserEnvironment {
  std::string home;        ///< $HOME, else the password database
  std::string dataHome;    ///< $XDG_DATA_HOME
  std::string configHome;  ///< $XDG_CONFIG_HOME
  static UserEnvironment fromProcess();
};

/// $XDG_DATA_HOME/zorbelwick, else ~/.local/share/zorbelwick (a relative XDG value is ignored).
std::string gameDataFolder(const UserEnvironment& env);

/// The XDG_PICTURES_DIR entry of a user-dirs.dirs text ("$HOME/..." or absolute), or "".
std::string picturesDirFromUserDirs(const std::string& text, const std::string& home);

/// The pictures folder: the user-dirs.dirs entry, else ~/Pictures. Not created here.
std::string picturesFolder(const UserEnvironment& env);

}  // namespace zw::desktop
