/*
 * Answers platform requests in memory: a request is appended to a list, then written to the trace.
 * The host double also keeps a table of methods, filled by provide(), and runs the matching
 * handler once the call is recorded, so calls made from inside a handler come later in the list.
 */
#include "engine/services/FakeServices.h"

#include "engine/services/ServiceTrace.h"

namespace zw {
namespace {
// The line breaks keep the parts apart; without them "ab" + "c" and "a" + "bc" would share a key.
std::string methodKey(const std::string& classPath, const std::string& name,
                      const std::string& signature) {
  return classPath + '\n' + name + '\n' + signature;
}
}  // namespace

void FakeReviewPrompt::init() {
  ++inits_;
  traceReviewInit();
}

void FakeReviewPrompt::show(bool force) {
  shows_.push_back(force);
  traceReviewShow(force);
}

void FakeHostBridge::provide(const std::string& classPath, const std::string& name,
                             const std::string& signature, Handler handler) {
  // Calling an empty std::function throws, so a missing handler becomes one that does nothing.
  // Providing the same method again replaces its handler.
  methods_[methodKey(classPath, name, signature)] =
      handler ? std::move(handler) : [](const auto&) {};
}

bool FakeHostBridge::provides(const std::string& classPath, const std::string& name,
                              const std::string& signature) const {
  return methods_.count(methodKey(classPath, name, signature)) != 0;
}

void FakeHostBridge::callStaticVoidMethod(const HostMethod& method,
                                          const std::vector<std::string>& args) {
  auto it = methods_.find(methodKey(method.classPath, method.name, method.signature));
  // A handle found before reset() still says found although the table is empty, so both are
  // checked.
  if (!method.found || it == methods_.end()) return;
  calls_.push_back({method.classPath, method.name, method.signature, args});
  traceHostCall(method.name, args, true);
  // Copy: a handler may provide more methods and so rehash the table.
  Handler h = it->second;
  h(args);
}

bool FakeUrlOpener::openURL(const std::string& url) {
  opened_.push_back(url);
  traceUrlOpened(url);
  return true;
}

void FakeMessageBox::show(const std::string& message, const std::string& title) {
  shown_.push_back({message, title});
  traceMessage(title, message);
}

}  // namespace zw
