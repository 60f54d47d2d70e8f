/*
 * Turns service calls into trace events, one event per call. A function names the event's kind,
 * adds its fields in a fixed order and hands it to traceRecord; no state is kept here.
 */
#include "engine/services/ServiceTrace.h"

#include "engine/base/Trace.h"

namespace zw {

void traceAdCall(const std::string& call, const std::string& placement) {
  TraceEvent e("ad");
  e.str("call", call);
  // Calls without a placement leave the field out instead of recording an empty one.
  if (!placement.empty()) e.str("placement", placement);
  traceRecord(std::move(e));
}

void traceHostCall(const std::string& method, const std::vector<std::string>& args, bool found) {
  traceRecord(TraceEvent("host").str("method", method).list("args", args).boolean("found", found));
}

void traceReviewInit() {
  traceRecord(TraceEvent("review").str("call", "init"));
}

void traceReviewShow(bool force) {
  traceRecord(TraceEvent("review").str("call", "show").boolean("force", force));
}

void traceUrlOpened(const std::string& url) {
  traceRecord(TraceEvent("url").str("url", url));
}

// The title comes first here, the reverse of MessageBox::show; both are strings, so swapped
// arguments would still build.
void traceMessage(const std::string& title, const std::string& text) {
  traceRecord(TraceEvent("message").str("title", title).str("text", text));
}

}  // namespace zw
