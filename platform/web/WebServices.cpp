#include "platform/web/WebServices.h"

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/services/FileUtils.h"
#include "platform/common/WebUrl.h"
#include "platform/web/JsBridge.h"

namespace zw::web {

void PageMessageBox::show(const std::string& message, const std::string& title) {
  traceRecord(TraceEvent("message").str("title", title).str("text", message));
  js::message(title, message);
}

void PageReviewPrompt::init() {
  traceRecord(TraceEvent("review").str("call", "init"));
}

void PageReviewPrompt::show(bool force) {
  traceRecord(TraceEvent("review").str("call", "show").boolean("force", force));
  js::reviewPrompt();
}

bool NewTabUrlOpener::openURL(const std::string& url) {
  traceRecord(TraceEvent("url").str("url", url));
  if (!isWebUrl(url)) {
    log("web: refused to open \"%s\" (not a web address)", url.c_str());
    return false;
  }
  js::openInNewTab(url);
  return true;
}

bool isPlainFileName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

HostActivity makePageHost(const std::string& classPath) {
  HostActivity::Handlers h;
  h.exitPrompt = [] { js::exitPrompt(); };
  h.share = [](const std::string& name) {
    if (!isPlainFileName(name)) {
      log("web: refused to share \"%s\" (not a file of the game's folder)", name.c_str());
      return;
    }
    js::sharePicture(FileUtils::instance().writableFilePath(name));
  };
  return HostActivity(classPath, std::move(h));
}

}  // namespace zw::web
