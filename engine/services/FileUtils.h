// File locations: where assets are looked up, and the one folder the game may write to.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zw {

class FileUtils {
 public:
  static FileUtils& instance();

  /// Folders searched, in order, for a bare asset name.
  /// Folders names are looked up in, in order; kept absolute, so that a path found through one
  /// stays right wherever it is used again (a picture beside a particle file is loaded by it).
  void setSearchPaths(const std::vector<std::string>& paths);
  void addSearchPath(const std::string& path);
  const std::vector<std::string>& searchPaths() const { return searchPaths_; }
  /// Full path of an asset, or "" when no search folder has it. Absolute paths pass through.
  std::string fullPathForFilename(const std::string& name) const;

  /// The writable folder, always ending in '/'; created when missing.
  void setWritablePath(const std::string& dir);
  const std::string& writablePath() const { return writablePath_; }
  /// The writable folder followed by `name`.
  std::string writableFilePath(const std::string& name) const { return writablePath_ + name; }

  static bool fileExists(const std::string& path);
  /// Whole file into `out`; false when it cannot be read.
  static bool readFile(const std::string& path, std::vector<uint8_t>& out);
  /// Whole file as text; false when it cannot be read.
  static bool readTextFile(const std::string& path, std::string& out);
  /// Deletes a file; true when it is gone afterwards (also when it never existed).
  static bool removeFile(const std::string& path);
  /// Writes through a temporary file in the same folder and renames it over `path`, so a reader
  /// never sees half a file; the file and then its folder are flushed, so the new one survives a
  /// power cut. False (and the old file untouched) on any failure.
  static bool writeFileAtomic(const std::string& path, const void* data, size_t size);
  /// Creates the folder and its parents; true when it exists afterwards.
  static bool createDirectories(const std::string& dir);

 private:
  std::vector<std::string> searchPaths_;
  std::string writablePath_ = "./";
};

}  // namespace zw
