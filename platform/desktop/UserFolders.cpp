/*
 * Works out folder paths from a few environment values, which fromProcess gathers in one place so
 * that the other functions need not look at the process. An XDG value counts only when it is
 * absolute; otherwise a path under the home folder takes its place. The pictures folder also
 * depends on a configuration file, read on each call.
 */
#include "platform/desktop/UserFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

#include "engine/services/FileUtils.h"

namespace zw::desktop {
namespace {

std::string envOr(const char* name) {
  const char* v = std::getenv(name);
  // getenv gives null for an unset variable, which a std::string cannot be built from. Unset and
  // empty therefore look the same to callers.
  return v ? v : "";
}

bool isAbsolute(const std::string& p) {
  return !p.empty() && p[0] == '/';
}

// A lone "/" is kept, since stripping it would turn the root into an empty, relative path.
std::string withoutTrailingSlash(std::string p) {
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return p;
}

// The value of a user-dirs.dirs line: a double-quoted, shell-escaped string.
bool unquote(const std::string& raw, std::string& out) {
  // Anything after the closing quote is ignored. A backslash makes the next character literal, so
  // an escaped quote does not end the value.
  if (raw.size() < 2 || raw.front() != '"') return false;
  out.clear();
  for (size_t i = 1; i < raw.size(); ++i) {
    char c = raw[i];
    if (c == '"') return true;
    if (c == '\\' && i + 1 < raw.size()) c = raw[++i];
    out += c;
  }
  return false;  // no closing quote
}

}  // namespace

UserEnvironment UserEnvironment::fromProcess() {
  UserEnvironment e;
  e.home = envOr("HOME");
  if (e.home.empty()) {
    // The lookup can fail as well, and home then stays empty.
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) e.home = pw->pw_dir;
  }
  e.dataHome = envOr("XDG_DATA_HOME");
  e.configHome = envOr("XDG_CONFIG_HOME");
  return e;
}

std::string gameDataFolder(const UserEnvironment& env) {
  std::string base = isAbsolute(env.dataHome) ? withoutTrailingSlash(env.dataHome)
                                              : withoutTrailingSlash(env.home) + "/.local/share";
  return base + "/zorbelwick";
}

std::string picturesDirFromUserDirs(const std::string& text, const std::string& home) {
  std::istringstream in(text);
  std::string line, found;
  while (std::getline(in, line)) {
    size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    const std::string key = "XDG_PICTURES_DIR=";
    if (line.compare(start, key.size(), key) != 0) continue;
    std::string value;
    if (!unquote(line.substr(start + key.size()), value)) continue;
    // The sixth character must be a slash or absent, so "$HOMEWORK/x" is not taken for the home
    // folder. With home "/home/me/", "$HOME/Pics" becomes "/home/me/Pics".
    if (value.rfind("$HOME", 0) == 0 && (value.size() == 5 || value[5] == '/')) {
      if (home.empty()) continue;
      value = withoutTrailingSlash(home) + value.substr(5);
    } else if (!isAbsolute(value)) {
      continue;  // only "$HOME/..." and absolute paths are valid entries
    }
    found = withoutTrailingSlash(value);  // the last valid entry wins, as in a shell
  }
  return found;
}

std::string picturesFolder(const UserEnvironment& env) {
  std::string config = isAbsolute(env.configHome) ? withoutTrailingSlash(env.configHome)
                                                  : withoutTrailingSlash(env.home) + "/.config";
  std::string text;
  // A file that cannot be read and one without a usable entry both fall through to the default
  // below.
  if (FileUtils::readTextFile(config + "/user-dirs.dirs", text)) {
    std::string dir = picturesDirFromUserDirs(text, env.home);
    // An entry pointing at the home folder itself means the user turned the folder off.
    if (!dir.empty() && dir != withoutTrailingSlash(env.home)) return dir;
  }
  return withoutTrailingSlash(env.home) + "/Pictures";
}

}  // namespace zw::desktop
