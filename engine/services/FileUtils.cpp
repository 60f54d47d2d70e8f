/*
 * Finds assets by trying the search folders in order, and reads, deletes and replaces whole files
 * through C and POSIX calls. The folder list and the writable folder are state of the one shared
 * instance, while the file operations are static and use neither. The first folder holding a
 * regular file of the wanted name wins, so the order of adding folders decides between duplicates.
 */
#include "engine/services/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

namespace zw {

FileUtils& FileUtils::instance() {
  static FileUtils f;
  return f;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
  if (name.empty()) return "";
  if (name[0] == '/') return fileExists(name) ? name : "";
  for (const std::string& dir : searchPaths_) {
    // A slash is added only where it is missing: "/assets" and "/assets/" both turn "a.png" into
    // "/assets/a.png". An empty folder leaves the name alone, which looks it up in the working
    // directory.
    std::string p = dir.empty() || dir.back() == '/' ? dir + name : dir + "/" + name;
    if (fileExists(p)) return p;
  }
  return "";
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
  searchPaths_.clear();
  for (const std::string& p : paths) addSearchPath(p);
}

void FileUtils::addSearchPath(const std::string& path) {
  std::error_code ec;
  const std::string full = path.empty() ? path : std::filesystem::absolute(path, ec).string();
  searchPaths_.push_back(ec ? path : full);
}

void FileUtils::setWritablePath(const std::string& dir) {
  writablePath_ = dir.empty() ? "./" : dir;
  if (writablePath_.back() != '/') writablePath_ += '/';
  createDirectories(writablePath_);
}

bool FileUtils::fileExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FileUtils::readFile(const std::string& path, std::vector<uint8_t>& out) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  std::vector<uint8_t> buf;
  uint8_t chunk[65536];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) buf.insert(buf.end(), chunk, chunk + n);
  bool ok = !std::ferror(f);
  std::fclose(f);
  // Handed over only after a clean read, so a failure midway leaves the caller's buffer as it was.
  if (ok) out = std::move(buf);
  return ok;
}

bool FileUtils::readTextFile(const std::string& path, std::string& out) {
  std::vector<uint8_t> bytes;
  if (!readFile(path, bytes)) return false;
  out.assign(bytes.begin(), bytes.end());
  return true;
}

bool FileUtils::removeFile(const std::string& path) {
  return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

namespace {
// The rename lives in the folder's entries: without flushing them a power cut can bring back the
// old file (or none). Best effort: some file systems cannot flush a folder, and the new file is
// in place either way.
void syncFolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  // "data/save.txt" gives "data", "/save.txt" gives "/" and "save.txt" gives ".".
  const std::string dir = slash == std::string::npos ? "."
                          : slash == 0               ? "/"
                                                     : path.substr(0, slash);
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}
}  // namespace

bool FileUtils::writeFileAtomic(const std::string& path, const void* data, size_t size) {
  std::string tmp = path + ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const char* p = static_cast<const char*>(data);
  size_t left = size;
  while (left > 0) {
    // A write may take fewer bytes than asked: if 3000 of 5000 go out, the next round sends the
    // other 2000 from there.
    ssize_t w = ::write(fd, p, left);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) {
      ::close(fd);
      ::unlink(tmp.c_str());
      return false;
    }
    p += w;
    left -= static_cast<size_t>(w);
  }
  // Closed whatever the flush said: a game that keeps failing to save must not run out of
  // descriptors.
  const bool flushed = ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  if (!flushed || !closed) {
    ::unlink(tmp.c_str());
    return false;
  }
  // Must follow the flush, or a crash could leave the final name on a file whose data never
  // reached the disk.
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    ::unlink(tmp.c_str());
    return false;
  }
  syncFolderOf(path);
  return true;
}

bool FileUtils::createDirectories(const std::string& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // Asked afresh because create_directories also returns false for a folder that already exists.
  return std::filesystem::is_directory(dir, ec);
}

}  // namespace zw
