// The event trace: what the player would see and hear, with game time, one JSON object a line.
// Attach one with Trace::setCurrent; nothing is recorded while none is attached.
#pragma once

#include <cstdio>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace zw {

class TraceEvent {
 public:
  using Value = std::variant<std::string, double, bool, std::vector<std::string>>;

  explicit TraceEvent(std::string kind) : kind_(std::move(kind)) {}
  TraceEvent& str(const std::string& key, std::string v);
  TraceEvent& num(const std::string& key, double v);
  TraceEvent& boolean(const std::string& key, bool v);
  TraceEvent& list(const std::string& key, std::vector<std::string> v);

  const std::string& kind() const { return kind_; }
  double time() const { return t_; }
  /// Field value, or null when absent.
  const Value* get(const std::string& key) const;
  std::string getStr(const std::string& key) const;  ///< "" when absent or not a string
  double getNum(const std::string& key) const;       ///< 0 when absent or not a number
  bool getBool(const std::string& key) const;        ///< false when absent or not a bool
  std::string toJson() const;

 private:
  friend class Trace;
  std::string kind_;
  double t_ = 0;
  std::vector<std::pair<std::string, Value>> fields_;
};

class Trace {
 public:
  Trace() = default;
  ~Trace();
  Trace(const Trace&) = delete;
  Trace& operator=(const Trace&) = delete;

  /// Also writes every event to this file as it happens; false when it cannot be opened.
  bool openFile(const std::string& path);
  /// Whether events are also kept in memory for events()/find() (the default). A player that
  /// only writes the file turns this off, so a long session does not grow.
  void setKeepEvents(bool keep) { keep_ = keep; }
  void setTime(double seconds) { now_ = seconds; }
  double time() const { return now_; }
  void record(TraceEvent e);
  const std::vector<TraceEvent>& events() const { return events_; }
  void clear() { events_.clear(); }

  /// Events of a kind, optionally with one string field equal to a value.
  std::vector<const TraceEvent*> find(const std::string& kind, const std::string& key = "",
                                      const std::string& value = "") const;
  size_t count(const std::string& kind, const std::string& key = "",
               const std::string& value = "") const {
    return find(kind, key, value).size();
  }

  static Trace* current();
  static void setCurrent(Trace* t);

 private:
  std::vector<TraceEvent> events_;
  double now_ = 0;
  bool keep_ = true;
  std::FILE* file_ = nullptr;
};

/// Records into the current trace, if any.
void traceRecord(TraceEvent e);

}  // namespace zw
