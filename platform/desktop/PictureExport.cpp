/*
 * Turns a name supplied by the game into a copy in the pictures folder, stopping at the first
 * check that fails and putting the reason in the result. The source is checked and read in full
 * before the destination folder is created, so a bad name or a missing picture leaves no trace
 * there.
 */
#include "platform/desktop/PictureExport.h"

#include <sys/stat.h>

#include <cstdio>
#include <vector>

#include "engine/services/FileUtils.h"
#include "platform/common/PlainFileName.h"

namespace zw::desktop {

std::string timestampedName(const std::string& name, const std::tm& t) {
  char stamp[96];
  std::snprintf(stamp, sizeof stamp, "-%04d%02d%02d-%02d%02d%02d", t.tm_year + 1900, t.tm_mon + 1,
                t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
  // The stamp goes before the last dot: "a.b.png" becomes "a.b-<stamp>.png". A name with no dot,
  // or only a leading one such as ".hidden", gets it at the end.
  size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0) return name + stamp;
  return name.substr(0, dot) + stamp + name.substr(dot);
}

ExportResult exportPicture(const std::string& writableDir, const std::string& name,
                           const std::string& picturesDir, const std::tm& local) {
  ExportResult r;
  if (!isPlainFileName(name)) {
    r.error = "refused the file name \"" + name + "\" (only a plain name in the game's folder)";
    return r;
  }
  std::string dir = writableDir;
  if (!dir.empty() && dir.back() != '/') dir += '/';
  std::string source = dir + name;
  // lstat: a link planted in the writable folder must not lead the copy outside it.
  struct stat st {};
  if (::lstat(source.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    r.error = "there is no picture " + source;
    return r;
  }
  std::vector<uint8_t> bytes;
  if (!FileUtils::readFile(source, bytes)) {
    r.error = "cannot read " + source;
    return r;
  }
  if (!FileUtils::createDirectories(picturesDir)) {
    r.error = "cannot create the folder " + picturesDir;
    return r;
  }
  std::string base = timestampedName(name, local);
  std::string target = picturesDir + "/" + base;
  // Each suffix is added to base, not to the previous target, so names run "-2", "-3" and never
  // "-2-3". The last one tried is "-999", which may be taken too, hence the check after the loop.
  for (int n = 2; FileUtils::fileExists(target) && n < 1000; ++n) {
    size_t dot = base.rfind('.');
    std::string suffix = "-" + std::to_string(n);
    target = picturesDir + "/" +
             (dot == std::string::npos ? base + suffix
                                       : base.substr(0, dot) + suffix + base.substr(dot));
  }
  if (FileUtils::fileExists(target)) {
    r.error = "too many pictures named " + base + " in " + picturesDir;
    return r;
  }
  if (!FileUtils::writeFileAtomic(target, bytes.data(), bytes.size())) {
    r.error = "cannot write " + target;
    return r;
  }
  r.ok = true;
  r.path = target;
  return r;
}

}  // namespace zw::desktop
