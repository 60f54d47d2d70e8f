// The trace events the backends of a platform service record, written in one place so that
// every backend (simulated, desktop, web, JNI) writes them alike.
#pragma once

#include <string>
#include <vector>

namespace zw {

/// `ad` with the call ("init", "cache", "show", "listener", ...) and the placement, if any.
void traceAdCall(const std::string& call, const std::string& placement = "");
/// `host`: a method called with its arguments (found), or one looked up in vain (no arguments).
void traceHostCall(const std::string& method, const std::vector<std::string>& args, bool found);
/// `review`: the prompt's "init", or its "show" with whether it was forced.
void traceReviewInit();
void traceReviewShow(bool force);
/// `url`: a web address handed to the system.
void traceUrlOpened(const std::string& url);
/// `message`: a message box with its title and text.
void traceMessage(const std::string& title, const std::string& text);

}  // namespace zw
