/*
 * Checks and prepares what a run needs before it starts, so a bad option ends in one message.
 * prepareRun goes through the asset pack, the trace file, the script and the shots folder, and
 * takes the data folder last. If another process holds the lock on that folder, the run moves to a
 * temporary one instead of failing. The lock and the temporary folder are handed over in the
 * PreparedRun, which must therefore last as long as the run.
 */
#include "platform/common/PlayerSetup.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace zw {
namespace fs = std::filesystem;

namespace {
// The title screen's picture: every asset pack has it, and nothing can be shown without it.
constexpr const char* kPackMarker = "MS_TaiTal.png";
constexpr const char* kAssetsHint = "build the `assets` target or pass --assets DIR";
}  // namespace

std::unique_ptr<TempFolder> TempFolder::make(const std::string& prefix) {
  std::error_code ec;
  std::string tmpl = (fs::temp_directory_path(ec) / (prefix + "-XXXXXX")).string();
  // mkdtemp makes the folder and writes its final name over the X's, so `tmpl` holds the real path
  // afterwards.
  if (ec || !::mkdtemp(tmpl.data())) return nullptr;
  return std::unique_ptr<TempFolder>(new TempFolder(tmpl));
}

TempFolder::~TempFolder() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

DataFolderLock::Result DataFolderLock::acquire(const std::string& dir,
                                               std::unique_ptr<DataFolderLock>& out, long* holder) {
  out.reset();
  const std::string path = (fs::path(dir) / kFileName).string();
  // O_CLOEXEC keeps the descriptor out of programs started later; one that inherited it could hold
  // the lock after this player is gone.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return Result::Unlockable;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Read errno now, since pread and close may change it.
    const bool busy = errno == EWOULDBLOCK;
    if (busy && holder) {
      char buf[32] = {};
      ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
      *holder = n > 0 ? std::strtol(buf, nullptr, 10) : 0;
    }
    ::close(fd);
    return busy ? Result::InUse : Result::Unlockable;
  }
  // Who holds it, for the second player's message; the lock holds without the note.
  const std::string pid = std::to_string(::getpid()) + "\n";
  // Emptied first, so no digits of a longer old number stay behind.
  const bool noted = ::ftruncate(fd, 0) == 0 &&
                     ::pwrite(fd, pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size());
  (void)noted;
  out.reset(new DataFolderLock(fd));
  return Result::Locked;
}

DataFolderLock::~DataFolderLock() {
  // Closing the descriptor frees the lock, and the system does the same when the process dies, so
  // a leftover lock file blocks nobody.
  if (fd_ >= 0) ::close(fd_);
}

bool checkAssetPack(const std::string& dir, std::string& error) {
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    error = "no asset folder at " + dir + " (" + kAssetsHint + ")";
    return false;
  }
  if (!fs::is_regular_file(fs::path(dir) / kPackMarker, ec)) {
    error = dir + " is not an asset pack: it has no " + kPackMarker + " (" + kAssetsHint + ")";
    return false;
  }
  return true;
}

namespace {

bool checkTraceFile(const std::string& file, std::string& error) {
  const fs::path parent = fs::path(file).parent_path();
  std::error_code ec;
  if (!parent.empty() && !fs::is_directory(parent, ec)) {
    error = "cannot write the trace " + file + ": there is no folder " + parent.string();
    return false;
  }
  // Append mode creates a missing file but leaves the content of an existing one alone.
  std::FILE* f = std::fopen(file.c_str(), "a");
  if (!f) {
    error = "cannot write the trace " + file + ": " + std::strerror(errno);
    return false;
  }
  std::fclose(f);
  return true;
}

bool takesShots(const std::vector<ScriptCommand>& script) {
  for (const ScriptCommand& c : script)
    if (c.kind == ScriptCommand::Kind::Shot) return true;
  return false;
}

}  // namespace

bool prepareRun(const PlayerOptions& o, const RunDefaults& defaults, PreparedRun& out,
                std::string& error) {
  out.assetsDir = o.assetsDir.empty() ? std::string(ZW_DEFAULT_ASSET_DIR) : o.assetsDir;
  if (!checkAssetPack(out.assetsDir, error)) return false;
  if (!o.traceFile.empty() && !checkTraceFile(o.traceFile, error)) return false;

  out.script.clear();
  out.scripted = !o.scriptFile.empty() || !defaults.scriptName.empty();
  if (!o.scriptFile.empty()) {
    if (!readScriptFile(o.scriptFile, out.script, error)) return false;
  } else if (!defaults.scriptName.empty()) {
    ScriptError e;
    if (!parseScript(defaults.scriptText, out.script, e)) {
      error = defaults.scriptName + ": " + e.message;
      return false;
    }
  }
  std::error_code ec;
  // create_directories also returns false when the folder is already there, so is_directory has
  // the last word.
  if (takesShots(out.script) && !fs::create_directories(o.shotsDir, ec) &&
      !fs::is_directory(o.shotsDir, ec)) {
    error = "cannot make the shots folder " + o.shotsDir;
    return false;
  }

  out.writableDir = o.writableDir.empty() ? defaults.writableDir : o.writableDir;
  if (!out.writableDir.empty()) {
    // A folder that cannot be made is the game's to live with (it keeps its store in memory).
    fs::create_directories(out.writableDir, ec);
    long holder = 0;
    // Unlockable counts as success: the run goes on in this folder without a lock, and `out.lock`
    // stays empty.
    if (DataFolderLock::acquire(out.writableDir, out.lock, &holder) !=
        DataFolderLock::Result::InUse)
      return true;
    // A holder of 0 means no process number could be read from the lock file, so none is shown.
    std::string by = holder > 0 ? " (process " + std::to_string(holder) + ")" : "";
    out.notes.push_back("the data folder " + out.writableDir + " is in use by another player" + by +
                        "; this one plays in a temporary folder and keeps nothing");
  }
  out.temp = TempFolder::make("zorbelwick-data");
  if (!out.temp) {
    error = "cannot make a temporary data folder";
    return false;
  }
  // The folder and its content are removed when `out.temp` is destroyed.
  out.writableDir = out.temp->path();
  return true;
}

}  // namespace zw
