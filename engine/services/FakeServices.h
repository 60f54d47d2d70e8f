// Recording doubles of the review prompt, host bridge, URL opener and message box. Each call is
// traced (`review`, `host`, `url`, `message`) and kept for the test to read. They are the
// registry's defaults, so nothing outside the process happens unless a player installs its own.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/services/CountedHostBridge.h"
#include "engine/services/FakeAdNetwork.h"
#include "engine/services/Services.h"

namespace zw {

class FakeReviewPrompt : public ReviewPrompt {
 public:
  void init() override;
  void show(bool force) override;
  int initCount() const { return inits_; }
  /// Force flags of the show calls, in order.
  const std::vector<bool>& shows() const { return shows_; }
  void reset() { *this = FakeReviewPrompt(); }

 private:
  int inits_ = 0;
  std::vector<bool> shows_;
};

class FakeHostBridge : public CountedHostBridge {
 public:
  using Handler = std::function<void(const std::vector<std::string>& args)>;
  struct Call {
    std::string classPath, name, signature;
    std::vector<std::string> args;
  };

  /// Makes the host provide a static method (the handler, if any, runs on each call).
  void provide(const std::string& classPath, const std::string& name, const std::string& signature,
               Handler handler = {});

  void callStaticVoidMethod(const HostMethod& method,
                            const std::vector<std::string>& args = {}) override;

  const std::vector<Call>& calls() const { return calls_; }
  void reset() { *this = FakeHostBridge(); }

 protected:
  bool provides(const std::string& classPath, const std::string& name,
                const std::string& signature) const override;

 private:
  std::map<std::string, Handler> methods_;  // by class path, name and signature
  std::vector<Call> calls_;
};

class FakeUrlOpener : public UrlOpener {
 public:
  bool openURL(const std::string& url) override;
  const std::vector<std::string>& opened() const { return opened_; }
  void reset() { opened_.clear(); }

 private:
  std::vector<std::string> opened_;
};

class FakeMessageBox : public MessageBox {
 public:
  struct Shown {
    std::string message, title;
  };
  void show(const std::string& message, const std::string& title) override;
  const std::vector<Shown>& shown() const { return shown_; }
  void reset() { shown_.clear(); }

 private:
  std::vector<Shown> shown_;
};

/// The defaults the registry holds (the same objects for the life of the process).
FakeAdNetwork& defaultFakeAds();
FakeReviewPrompt& defaultFakeReview();
FakeHostBridge& defaultFakeHost();
FakeUrlOpener& defaultFakeUrls();
FakeMessageBox& defaultFakeMessages();

}  // namespace zw
