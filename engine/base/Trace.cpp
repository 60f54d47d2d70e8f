/*
 * Builds events as a kind plus an ordered list of typed fields and turns them into JSON lines. A
 * recorded event is stamped with the trace's time, written to the file if one is open, then kept
 * in memory if that is on. The time is whatever was last set, so it must be set before the events
 * of a frame are recorded. The current trace is a plain global pointer that does not own its
 * target.
 */
#include "engine/base/Trace.h"

#include <cmath>

namespace zw {
namespace {
Trace* gCurrent = nullptr;

// Bytes are read as unsigned so that UTF-8 bytes of 0x80 and above pass through unchanged instead
// of looking like negative control characters.
void appendEscaped(std::string& out, const std::string& s) {
  out += '"';
  for (unsigned char ch : s) {
    switch (ch) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (ch < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", ch);
          out += buf;
        } else {
          out += static_cast<char>(ch);
        }
    }
  }
  out += '"';
}

void appendNumber(std::string& out, double v) {
  char buf[32];
  // JSON has no form for NaN or infinity.
  if (!std::isfinite(v)) {
    out += "null";
    return;
  }
  // Whole numbers keep one decimal, so 3 prints as 3.0, while 0.1234567 prints as 0.123457. The
  // 1e15 limit also keeps the fixed form within the buffer.
  if (v == std::floor(v) && std::fabs(v) < 1e15) {
    std::snprintf(buf, sizeof buf, "%.1f", v);
  } else {
    std::snprintf(buf, sizeof buf, "%.6g", v);
  }
  out += buf;
}
}  // namespace

// The setters append without looking for the key: after a duplicate, get() finds the first value,
// but toJson() writes both.
TraceEvent& TraceEvent::str(const std::string& key, std::string v) {
  fields_.emplace_back(key, std::move(v));
  return *this;
}
TraceEvent& TraceEvent::num(const std::string& key, double v) {
  fields_.emplace_back(key, v);
  return *this;
}
TraceEvent& TraceEvent::boolean(const std::string& key, bool v) {
  fields_.emplace_back(key, v);
  return *this;
}
TraceEvent& TraceEvent::list(const std::string& key, std::vector<std::string> v) {
  fields_.emplace_back(key, std::move(v));
  return *this;
}

const TraceEvent::Value* TraceEvent::get(const std::string& key) const {
  for (const auto& [k, v] : fields_)
    if (k == key) return &v;
  return nullptr;
}
std::string TraceEvent::getStr(const std::string& key) const {
  const Value* v = get(key);
  return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : std::string();
}
double TraceEvent::getNum(const std::string& key) const {
  const Value* v = get(key);
  return v && std::holds_alternative<double>(*v) ? std::get<double>(*v) : 0.0;
}
bool TraceEvent::getBool(const std::string& key) const {
  const Value* v = get(key);
  return v && std::holds_alternative<bool>(*v) && std::get<bool>(*v);
}

std::string TraceEvent::toJson() const {
  std::string out = "{\"t\":";
  // Game time is printed to the millisecond: enough to tell frames apart, stable across runs.
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", t_);
  out += buf;
  out += ",\"kind\":";
  appendEscaped(out, kind_);
  for (const auto& [k, v] : fields_) {
    out += ',';
    appendEscaped(out, k);
    out += ':';
    if (auto* s = std::get_if<std::string>(&v)) {
      appendEscaped(out, *s);
    } else if (auto* d = std::get_if<double>(&v)) {
      appendNumber(out, *d);
    } else if (auto* b = std::get_if<bool>(&v)) {
      out += *b ? "true" : "false";
    } else if (auto* l = std::get_if<std::vector<std::string>>(&v)) {
      out += '[';
      for (size_t i = 0; i < l->size(); ++i) {
        if (i) out += ',';
        appendEscaped(out, (*l)[i]);
      }
      out += ']';
    }
  }
  out += '}';
  return out;
}

Trace::~Trace() {
  // Only the current trace clears the global, so destroying another one leaves the attached trace
  // in place.
  if (gCurrent == this) gCurrent = nullptr;
  if (file_) std::fclose(file_);
}

bool Trace::openFile(const std::string& path) {
  // The old file is closed before the new one is tried, so a failed open leaves no file and
  // recording goes on in memory only. An existing file is emptied.
  if (file_) std::fclose(file_);
  file_ = std::fopen(path.c_str(), "w");
  return file_ != nullptr;
}

void Trace::record(TraceEvent e) {
  e.t_ = now_;
  if (file_) {
    std::string line = e.toJson();
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), file_);
    // Flushed after each event, so the lines so far have left the process's buffer if it stops
    // abruptly.
    std::fflush(file_);
  }
  // Last, because the move empties the event that the file line is built from.
  if (keep_) events_.push_back(std::move(e));
}

std::vector<const TraceEvent*> Trace::find(const std::string& kind, const std::string& key,
                                           const std::string& value) const {
  std::vector<const TraceEvent*> out;
  for (const TraceEvent& e : events_) {
    if (e.kind() != kind) continue;
    if (!key.empty() && e.getStr(key) != value) continue;
    // These point into events_: a later record() or clear() can leave them dangling. An empty
    // value also matches events where the field is absent or not a string.
    out.push_back(&e);
  }
  return out;
}

Trace* Trace::current() {
  return gCurrent;
}
void Trace::setCurrent(Trace* t) {
  gCurrent = t;
}

void traceRecord(TraceEvent e) {
  if (gCurrent) gCurrent->record(std::move(e));
}

}  // namespace zw
