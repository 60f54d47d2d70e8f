/*
 * Keeps typed values in a map that mirrors one text file. The first access loads the file; after
 * that reads come from memory, while a set, or a remove that erased something, rewrites the whole
 * file. Loading splits the text into lines and fields and accepts it all or not at all. toText()
 * and loadFromText() are two halves of one format and must change together.
 */
#include "engine/services/UserDefault.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/services/FileUtils.h"

namespace zw {
namespace {
// Compared as a whole line on loading, so changing it makes files with the old header count as
// damaged.
constexpr const char* kHeader = "zw-userdefault 1";

// Tabs and line breaks separate fields and entries, so they must not appear raw in a key or
// string. The backslash is doubled so that a backslash followed by "t" in the data does not read
// back as a tab.
std::string escape(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '\\')
      out += "\\\\";
    else if (c == '\t')
      out += "\\t";
    else if (c == '\n')
      out += "\\n";
    else
      out += c;
  }
  return out;
}

bool unescape(const std::string& s, std::string& out) {
  out.clear();
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\') {
      out += s[i];
      continue;
    }
    // A backslash as the last character has nothing to escape, which marks the text as damaged.
    if (++i == s.size()) return false;
    if (s[i] == '\\')
      out += '\\';
    else if (s[i] == 't')
      out += '\t';
    else if (s[i] == 'n')
      out += '\n';
    else
      return false;
  }
  return true;
}

std::vector<std::string> split(const std::string& s, char sep) {
  std::vector<std::string> parts;
  size_t start = 0;
  // Runs one step past the end to push the last piece. An empty last field is therefore kept: a
  // key, "s" and an empty string still give three fields.
  for (size_t i = 0; i <= s.size(); ++i)
    if (i == s.size() || s[i] == sep) {
      parts.push_back(s.substr(start, i - start));
      start = i + 1;
    }
  return parts;
}

bool parseLong(const std::string& s, long& v) {
  if (s.empty()) return false;
  errno = 0;
  char* end = nullptr;
  v = std::strtol(s.c_str(), &end, 10);
  // The whole text has to be a number: "12x" stops at the "x" and is refused.
  return errno == 0 && *end == '\0';
}

bool parseDouble(const std::string& s, double& v) {
  if (s.empty()) return false;
  errno = 0;
  char* end = nullptr;
  v = std::strtod(s.c_str(), &end);
  // Underflow also reports a range error, but the store writes such tiny values itself; only
  // an overflow makes the text unusable.
  bool inRange = errno == 0 || (errno == ERANGE && std::fabs(v) < DBL_MIN);
  return inRange && *end == '\0';
}

// %g with 9 significant digits brings a float back exactly, and 17 do the same for a double; fewer
// could change a value on its way through the file.
std::string formatDouble(double v, int digits) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*g", digits, v);
  return buf;
}
}  // namespace

UserDefault& UserDefault::instance() {
  static UserDefault store;
  return store;
}

// Asks FileUtils each time, so a new writable folder takes effect at the next save; values already
// in memory stay until reload().
std::string UserDefault::filePath() const {
  return FileUtils::instance().writableFilePath(kFileName);
}

void UserDefault::reload() {
  values_.clear();
  // Set before the read, so a missing or damaged file is not tried again on every access.
  loaded_ = true;
  const std::string path = filePath();
  if (!FileUtils::fileExists(path)) return;
  std::string text;
  if (!FileUtils::readTextFile(path, text)) {
    log("UserDefault: cannot read %s, starting empty", path.c_str());
    return;
  }
  if (!loadFromText(text)) log("UserDefault: %s is damaged, starting empty", path.c_str());
}

bool UserDefault::loadFromText(const std::string& text) {
  loaded_ = true;
  values_.clear();
  // Entries gather here and reach values_ only after the last check, so a damaged text leaves no
  // partial set behind.
  std::map<std::string, Value> read;
  std::vector<std::string> lines = split(text, '\n');
  // A complete file ends with a newline, so the last piece is empty.
  bool ok = lines.size() >= 3 && lines.back().empty() && lines.front() == kHeader;
  size_t i = 1;
  // Stops before the last two pieces, the end line and the empty one. With two entries there are
  // five pieces, and i takes 1 and 2.
  for (; ok && i + 2 < lines.size(); ++i) {
    std::vector<std::string> f = split(lines[i], '\t');
    std::string key, str;
    long l = 0;
    double d = 0;
    // Tabs inside keys and strings are escaped, so a sound entry splits into exactly three fields.
    if (f.size() != 3 || f[1].size() != 1 || !unescape(f[0], key)) {
      ok = false;
      break;
    }
    switch (f[1][0]) {
      case 'b':
        ok = f[2] == "0" || f[2] == "1";
        if (ok) read[key] = f[2] == "1";
        break;
      case 'i':
        // long may have 64 bits: 3000000000 parses there but does not fit an int, so the entry is
        // refused instead of cut down.
        ok = parseLong(f[2], l) && l >= INT32_MIN && l <= INT32_MAX;
        if (ok) read[key] = static_cast<int>(l);
        break;
      case 'f':
        ok = parseDouble(f[2], d);
        if (ok) read[key] = static_cast<float>(d);
        break;
      case 'd':
        ok = parseDouble(f[2], d);
        if (ok) read[key] = d;
        break;
      case 's':
        ok = unescape(f[2], str);
        if (ok) read[key] = str;
        break;
      default:
        ok = false;
    }
  }
  if (ok) {
    long n = -1;
    const std::string& end = lines[lines.size() - 2];
    // The count must match the lines and the distinct keys: five pieces need "end 2" and two keys
    // in the map. A repeated key leaves the map one short and fails the text.
    ok = end.rfind("end ", 0) == 0 && parseLong(end.substr(4), n) &&
         n == static_cast<long>(lines.size() - 3) && read.size() == lines.size() - 3;
  }
  if (!ok) return false;
  values_ = std::move(read);
  return true;
}

void UserDefault::ensureLoaded() {
  if (!loaded_) reload();
}

// Returns a pointer into the map, or null for an unknown key; it holds only until the entry is
// erased or the store is loaded again.
const UserDefault::Value* UserDefault::find(const std::string& key) {
  ensureLoaded();
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

bool UserDefault::hasKey(const std::string& key) {
  return find(key) != nullptr;
}

bool UserDefault::getBool(const std::string& key, bool def) {
  const Value* v = find(key);
  if (!v) return def;
  if (auto* b = std::get_if<bool>(v)) return *b;
  // A number stored as int reads as true unless it is 0. Other types give the default, not a
  // conversion.
  if (auto* i = std::get_if<int>(v)) return *i != 0;
  return def;
}

int UserDefault::getInt(const std::string& key, int def) {
  const Value* v = find(key);
  if (!v) return def;
  // Only int and bool convert; a stored float or double gives the default instead of being
  // rounded.
  if (auto* i = std::get_if<int>(v)) return *i;
  if (auto* b = std::get_if<bool>(v)) return *b ? 1 : 0;
  return def;
}

double UserDefault::getDouble(const std::string& key, double def) {
  const Value* v = find(key);
  if (!v) return def;
  if (auto* d = std::get_if<double>(v)) return *d;
  if (auto* f = std::get_if<float>(v)) return *f;
  // Every int fits a double exactly. A stored bool does not count as a number here and gives the
  // default.
  if (auto* i = std::get_if<int>(v)) return *i;
  return def;
}

float UserDefault::getFloat(const std::string& key, float def) {
  // Passes through double, so a stored double or a large int is rounded to the nearest float:
  // 16777217 becomes 16777216.
  return static_cast<float>(getDouble(key, def));
}

std::string UserDefault::getString(const std::string& key, const std::string& def) {
  const Value* v = find(key);
  if (!v) return def;
  if (auto* s = std::get_if<std::string>(v)) return *s;
  return def;
}

// The parameter type of the setter picks the variant's type, and with it the type letter in the
// file. Setting a key through another setter changes its stored type.
void UserDefault::setBool(const std::string& key, bool v) {
  set(key, v);
}
void UserDefault::setInt(const std::string& key, int v) {
  set(key, v);
}
void UserDefault::setFloat(const std::string& key, float v) {
  set(key, v);
}
void UserDefault::setDouble(const std::string& key, double v) {
  set(key, v);
}
void UserDefault::setString(const std::string& key, const std::string& v) {
  set(key, v);
}

void UserDefault::set(const std::string& key, Value v) {
  // Load first: otherwise the save below would replace the file with this one entry, and a later
  // load would discard the new value.
  ensureLoaded();
  TraceEvent e("store");
  e.str("key", key);
  std::visit(
      [&e](const auto& x) {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, bool>)
          e.boolean("value", x);
        else if constexpr (std::is_same_v<T, std::string>)
          e.str("value", x);
        else
          e.num("value", static_cast<double>(x));
      },
      v);
  // The event has taken its copy by now, so the value can be moved. It must be in the map before
  // save(), which writes the map.
  values_[key] = std::move(v);
  traceRecord(std::move(e));
  if (!save()) log("UserDefault: cannot write %s, keeping the value in memory", filePath().c_str());
}

void UserDefault::remove(const std::string& key) {
  ensureLoaded();
  // An unknown key erases nothing, so the file is not rewritten.
  if (values_.erase(key) && !save())
    log("UserDefault: cannot write %s, keeping the value in memory", filePath().c_str());
}

std::string UserDefault::toText() const {
  std::string out = std::string(kHeader) + "\n";
  // The map is sorted by key, so equal content gives equal text whatever the order of the sets.
  for (const auto& [key, v] : values_) {
    out += escape(key);
    std::visit(
        [&out](const auto& x) {
          using T = std::decay_t<decltype(x)>;
          if constexpr (std::is_same_v<T, bool>)
            out += x ? "\tb\t1" : "\tb\t0";
          else if constexpr (std::is_same_v<T, int>)
            out += "\ti\t" + std::to_string(x);
          else if constexpr (std::is_same_v<T, float>)
            out += "\tf\t" + formatDouble(x, 9);
          else if constexpr (std::is_same_v<T, double>)
            out += "\td\t" + formatDouble(x, 17);
          else
            out += "\ts\t" + escape(x);
        },
        v);
    out += '\n';
  }
  out += "end " + std::to_string(values_.size()) + "\n";
  return out;
}

bool UserDefault::save() const {
  const std::string out = toText();
  return FileUtils::writeFileAtomic(filePath(), out.data(), out.size());
}

}  // namespace zw
