// The persistent key-value store: typed values in "UserDefault.txt" in FileUtils' writable
// folder. Every set rewrites the file atomically and records a `store` trace event. A missing
// file reads as empty; a corrupt, truncated or unreadable one reads as empty with one log line;
// a failed write logs one line and keeps the value in memory.
//
// File format (UTF-8 text, one entry a line, fields separated by a tab):
//   zw-userdefault 1
//   <key>\t<type>\t<value>      type: b (0/1), i, f, d, s; \\ \t \n escaped in keys and strings
//   end <number of entries>     absent or wrong: the file was cut short and is ignored
#pragma once

#include <map>
#include <string>
#include <variant>

namespace zw {

class UserDefault {
 public:
  /// The store of the process; the file is read on first use.
  static UserDefault& instance();

  bool getBool(const std::string& key, bool def = false);
  int getInt(const std::string& key, int def = 0);
  float getFloat(const std::string& key, float def = 0);
  double getDouble(const std::string& key, double def = 0);
  std::string getString(const std::string& key, const std::string& def = "");

  void setBool(const std::string& key, bool v);
  void setInt(const std::string& key, int v);
  void setFloat(const std::string& key, float v);
  void setDouble(const std::string& key, double v);
  void setString(const std::string& key, const std::string& v);

  bool hasKey(const std::string& key);
  void remove(const std::string& key);

  /// Drops what is in memory and reads the file again (from the current writable folder).
  void reload();
  /// Replaces what is in memory with the entries of `text`, in the file format above; nothing
  /// is written. False, leaving the store empty, when the text is damaged.
  bool loadFromText(const std::string& text);
  /// The store in the file format: what the next write puts in the file.
  std::string toText() const;
  /// Full path of the file in use.
  std::string filePath() const;
  static constexpr const char* kFileName = "UserDefault.txt";

 private:
  using Value = std::variant<bool, int, float, double, std::string>;
  void ensureLoaded();
  void set(const std::string& key, Value v);
  const Value* find(const std::string& key);
  bool save() const;

  std::map<std::string, Value> values_;
  bool loaded_ = false;
};

}  // namespace zw
