// What lies outside the game, in a web page: the message box and the review prompt as in-page
// dialogs, store links in a new tab, the host activity's exit prompt and share. Each call is
// traced as the test doubles trace it; the page shows the dialogs and asks the parental gate
// before anything leaves the game.
#pragma once

#include <string>

#include "engine/services/MessageBox.h"
#include "engine/services/ReviewPrompt.h"
#include "engine/services/UrlOpener.h"
#include "platform/common/HostActivity.h"

namespace zw::web {

class PageMessageBox : public MessageBox {
 public:
  void show(const std::string& message, const std::string& title) override;
};

class PageReviewPrompt : public ReviewPrompt {
 public:
  void init() override;
  void show(bool force) override;
};

class NewTabUrlOpener : public UrlOpener {
 public:
  /// False for anything but an http(s) address; otherwise true (opened after the gate).
  bool openURL(const std::string& url) override;
};

/// The host activity: the exit prompt and the share of a file of the writable folder.
HostActivity makePageHost(const std::string& classPath);

}  // namespace zw::web
