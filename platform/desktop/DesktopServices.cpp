/*
 * Turns the game's requests for a message, a review, a web page, an exit or a shared picture into
 * dialogs and system actions. A request that is taken up goes to the queue, the queued callback
 * opens a dialog, and that dialog's own callback takes the next step, so the work runs on after
 * the call that asked for it has returned. The callbacks hold `this`, so a service has to live
 * until its queued work has run and its dialogs have closed.
 */
#include "platform/desktop/DesktopServices.h"

#include <cstdio>
#include <ctime>

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/services/ServiceTrace.h"
#include "engine/services/FileUtils.h"
#include "platform/common/WebUrl.h"
#include "platform/desktop/PictureExport.h"
#include "platform/desktop/SystemLauncher.h"

namespace zw::desktop {

void DialogMessageBox::show(const std::string& message, const std::string& title) {
  traceMessage(title, message);
  // The strings are captured by copy because the caller's references may be gone when the queue
  // runs.
  queue_.post([this, message, title] { dialogs_.inform(title, message); });
}

void DialogReviewPrompt::init() {
  traceReviewInit();
}

void DialogReviewPrompt::show(bool force) {
  traceReviewShow(force);
  queue_.post([this] {
    dialogs_.passGate("rate the game", [this](bool passed) {
      if (!passed) return;
      dialogs_.ask("Enjoying Zorbelwick?", "Would you like to rate Zorbelwick in the store?",
                   {"Rate now", "Not now"}, 1, [this](int chosen) {
                     if (chosen == 0)
                       dialogs_.inform("Thank you!",
                                       "The desktop player has no store, so nothing was sent.");
                   });
    });
  });
}

SystemUrlOpener::SystemUrlOpener(Dialogs& dialogs, PendingQueue& queue, Launcher launch)
    : dialogs_(dialogs), queue_(queue), launch_(std::move(launch)) {
  // Calling an empty std::function throws, so a missing launcher is replaced here and openURL can
  // call launch_ unchecked.
  if (!launch_) launch_ = [](const std::string& url) { return launchDetached("xdg-open", url); };
}

bool SystemUrlOpener::openURL(const std::string& url) {
  traceUrlOpened(url);
  if (!isWebUrl(url)) {
    zw::log("desktop: refused to open \"%s\" (not a web address)", url.c_str());
    return false;
  }
  queue_.post([this, url] {
    dialogs_.passGate("open a web page outside the game", [this, url](bool passed) {
      if (!passed) return;
      if (!launch_(url)) {
        zw::log("desktop: could not open %s", url.c_str());
        dialogs_.inform("Zorbelwick", "Could not open the web page:\n" + url);
      }
    });
  });
  // True means only that the request was queued: a refusal at the gate or a failed launch comes
  // later and does not reach the caller.
  return true;
}

// The base class is built first, so it reads classPath before config is moved into config_. Its
// callbacks use queue_, which is set after that, so they must not run during construction.
DesktopHost::DesktopHost(Config config, Dialogs& dialogs, PendingQueue& queue)
    : HostActivity(config.classPath, {[this] { queue_.post([this] { exitPrompt(); }); },
                                      [this](const std::string& name) {
                                        queue_.post([this, name] { share(name); });
                                      }}),
      config_(std::move(config)),
      dialogs_(dialogs),
      queue_(queue) {}

void DesktopHost::exitPrompt() {
  dialogs_.ask("Zorbelwick", "Leave the game?", {"Yes", "No"}, 1, [this](int chosen) {
    if (chosen == 0 && config_.quit) config_.quit();
  });
}

void DesktopHost::share(const std::string& name) {
  dialogs_.passGate("save a picture of the game to your pictures folder",
                    [this, name](bool passed) {
                      if (passed) savePicture(name);
                    });
}

void DesktopHost::savePicture(const std::string& name) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::string pictures = config_.picturesFolder ? config_.picturesFolder() : std::string();
  ExportResult r = exportPicture(FileUtils::instance().writablePath(), name, pictures, local);
  if (!r.ok) {
    zw::log("desktop: share failed: %s", r.error.c_str());
    dialogs_.inform("Zorbelwick", "The picture could not be saved: " + r.error);
    return;
  }
  traceRecord(TraceEvent("file").str("path", r.path).boolean("ok", true));
  std::printf("zorbelwick: saved the picture to %s\n", r.path.c_str());
  // Flushed at once, since stdout is normally held back in a buffer when it goes to a pipe or a
  // file.
  std::fflush(stdout);
  dialogs_.inform("Picture saved", "Your picture is saved as\n" + r.path);
}

}  // namespace zw::desktop
