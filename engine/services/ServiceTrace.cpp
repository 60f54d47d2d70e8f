#include "engine/services/ServiceTrace.h"

#include "engine/base/Trace.h"

namespace zw {

void traceAdCall(const std::string& call, const std::string& placement) {
  TraceEvent e("ad");
  e.str("call", call);
  if (!placement.empty()) e.str("placement", placement);
  traceRecord(std::move(e));
}

void traceHostCall(const std::string& method, const std::vector<std::string>& args, bool found) {
  traceRecord(TraceEvent("host").str("method", method).list("args", args).boolean("found", found));
}

}  // namespace zw
