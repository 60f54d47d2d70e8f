// What a player settles before any window or GL context exists, so a bad set-up is refused
// with one line (exit code 2) instead of a black screen: the asset pack, the trace file, the
// script and its shots folder, and the data folder, which one player at a time holds through a
// lock file. A second player on a folder in use says so and plays in a temporary folder.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/common/InputScript.h"
#include "platform/common/PlayerOptions.h"

namespace zw {

/// A fresh folder under the system's temporary folder, removed with its contents at the end.
class TempFolder {
 public:
  /// Null when none could be made.
  static std::unique_ptr<TempFolder> make(const std::string& prefix);
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  explicit TempFolder(std::string path) : path_(std::move(path)) {}
  std::string path_;
};

/// An exclusive lock on a data folder, held until destroyed (or the process ends, however it
/// ends: the system drops the lock with the process, so a crash leaves no stale lock).
class DataFolderLock {
 public:
  static constexpr const char* kFileName = "zorbelwick.lock";
  enum class Result {
    Locked,      ///< this process holds the folder
    InUse,       ///< another process does
    Unlockable,  ///< no lock file can be made there (a read-only folder): nothing to guard
  };
  /// Tries to take `dir` (which must exist). `holder` gets the process id written by the
  /// process that holds it, when the folder is in use.
  static Result acquire(const std::string& dir, std::unique_ptr<DataFolderLock>& out,
                        long* holder = nullptr);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

 private:
  explicit DataFolderLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

/// The asset pack a player is to use: a folder that holds the game's title picture.
/// False with one line in `error`.
bool checkAssetPack(const std::string& dir, std::string& error);

struct PreparedRun {
  std::string assetsDir;
  std::string writableDir;
  bool scripted = false;              ///< a script is to be played
  std::vector<ScriptCommand> script;  ///< its commands
  std::unique_ptr<TempFolder> temp;   ///< the writable folder, when it is a temporary one
  std::unique_ptr<DataFolderLock> lock;
  std::vector<std::string> notes;  ///< lines for the player to print (a folder in use)
};

/// What a mode uses where the command line says nothing.
struct RunDefaults {
  std::string writableDir;  ///< "" for a fresh temporary folder
  std::string scriptName;   ///< a built-in script played without --script ("" for none)
  std::string scriptText;
};

/// Checks the set-up of `o` and settles its folders. False with one line in `error`.
bool prepareRun(const PlayerOptions& o, const RunDefaults& defaults, PreparedRun& out,
                std::string& error);

}  // namespace zw
