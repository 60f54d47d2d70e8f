// A fresh folder under the system's temporary folder for one test, removed at the end whatever
// the test did to its modes (a read-only data folder, say).
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

namespace zw::test {

class TempDir {
 public:
  explicit TempDir(const char* prefix = "zw-test") : path(make(prefix)) {}
  ~TempDir() {
    namespace fs = std::filesystem;
    if (path.empty()) return;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(path, ec); !ec && it != end(it);
         it.increment(ec))
      if (it->is_directory(ec)) fs::permissions(it->path(), fs::perms::owner_all, ec);
    fs::permissions(path, fs::perms::owner_all, ec);
    fs::remove_all(path, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  std::string operator/(const std::string& name) const { return path + "/" + name; }

  /// Empty when no folder could be made.
  const std::string path;

 private:
  static std::string make(const char* prefix) {
    std::string tmpl = (std::filesystem::temp_directory_path() / prefix).string() + "-XXXXXX";
    return ::mkdtemp(tmpl.data()) ? tmpl : std::string();
  }
};

}  // namespace zw::test
