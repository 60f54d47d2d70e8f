// The desktop stand-ins for what lies outside the game on a phone: system dialogs for the message
// box and the review prompt, the system's URL opener, and the host activity (exit prompt, share).
// Each records its calls in the trace as the test doubles do, and defers the visible part to the
// PendingQueue. Anything that leaves the game passes the dialogs' grown-up check first. All
// references handed in must outlive the services.
#pragma once

#include <functional>
#include <string>

#include "engine/services/MessageBox.h"
#include "engine/services/ReviewPrompt.h"
#include "engine/services/UrlOpener.h"
#include "platform/common/HostActivity.h"
#include "platform/desktop/Dialogs.h"
#include "platform/desktop/PendingQueue.h"

namespace zw::desktop {

class DialogMessageBox : public MessageBox {
 public:
  DialogMessageBox(Dialogs& dialogs, PendingQueue& queue) : dialogs_(dialogs), queue_(queue) {}
  void show(const std::string& message, const std::string& title) override;

 private:
  Dialogs& dialogs_;
  PendingQueue& queue_;
};

class DialogReviewPrompt : public ReviewPrompt {
 public:
  DialogReviewPrompt(Dialogs& dialogs, PendingQueue& queue) : dialogs_(dialogs), queue_(queue) {}
  void init() override;
  void show(bool force) override;

 private:
  Dialogs& dialogs_;
  PendingQueue& queue_;
};

class SystemUrlOpener : public UrlOpener {
 public:
  /// `launch` starts the system's opener with the URL (default: xdg-open, no shell).
  using Launcher = std::function<bool(const std::string& url)>;
  SystemUrlOpener(Dialogs& dialogs, PendingQueue& queue, Launcher launch = {});
  /// False for anything but an http(s) address; otherwise true (opened after the gate).
  bool openURL(const std::string& url) override;

 private:
  Dialogs& dialogs_;
  PendingQueue& queue_;
  Launcher launch_;
};

/// The host activity's static methods "popup1" "()V" and "ShareImageAndroidJNI"
/// "(Ljava/lang/String;)V" under `classPath`: the exit prompt and a share to the pictures folder.
class DesktopHost : public HostActivity {
 public:
  struct Config {
    std::string classPath;
    std::function<std::string()> picturesFolder;  ///< where shared pictures go
    std::function<void()> quit;                   ///< the player leaves (exit prompt: yes)
  };
  DesktopHost(Config config, Dialogs& dialogs, PendingQueue& queue);

 private:
  void exitPrompt();
  void share(const std::string& name);
  void savePicture(const std::string& name);

  Config config_;
  Dialogs& dialogs_;
  PendingQueue& queue_;
};

}  // namespace zw::desktop
