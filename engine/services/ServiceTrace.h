// The trace events the backends of a platform service record, written in one place so that
// every backend (simulated, desktop, JNI) writes them alike.
#pragma once

#include <string>
#include <vector>

namespace zw {

/// `ad` with the call ("init", "cache", "show", "listener", ...) and the placement, if any.
void traceAdCall(const std::string& call, const std::string& placement = "");
/// `host`: a method called with its arguments (found), or one looked up in vain (no arguments).
void traceHostCall(const std::string& method, const std::vector<std::string>& args, bool found);

}  // namespace zw
