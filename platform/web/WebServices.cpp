/*
 * Forwards the game's requests to the page through the `js::` bridge, after a trace call for
 * message boxes, review prompts and URLs. Addresses and share names are checked first, and a
 * refused one is logged and never reaches the bridge.
 */
#include "platform/web/WebServices.h"

#include "engine/base/Log.h"
#include "engine/services/ServiceTrace.h"
#include "engine/services/FileUtils.h"
#include "platform/common/PlainFileName.h"
#include "platform/common/WebUrl.h"
#include "platform/web/JsBridge.h"

namespace zw::web {

void PageMessageBox::show(const std::string& message, const std::string& title) {
  traceMessage(title, message);
  js::message(title, message);
}

void PageReviewPrompt::init() {
  traceReviewInit();
}

void PageReviewPrompt::show(bool force) {
  traceReviewShow(force);
  js::reviewPrompt();
}

bool NewTabUrlOpener::openURL(const std::string& url) {
  // Traced before the check, so a refused address is in the trace too.
  traceUrlOpened(url);
  if (!isWebUrl(url)) {
    log("web: refused to open \"%s\" (not a web address)", url.c_str());
    return false;
  }
  js::openInNewTab(url);
  return true;
}

HostActivity makePageHost(const std::string& classPath) {
  HostActivity::Handlers h;
  h.exitPrompt = [] { js::exitPrompt(); };
  h.share = [](const std::string& name) {
    if (!isPlainFileName(name)) {
      log("web: refused to share \"%s\" (not a file of the game's folder)", name.c_str());
      return;
    }
    // Only a plain name gets here, and it is resolved to a path in the writable folder.
    js::sharePicture(FileUtils::instance().writableFilePath(name));
  };
  return HostActivity(classPath, std::move(h));
}

}  // namespace zw::web
