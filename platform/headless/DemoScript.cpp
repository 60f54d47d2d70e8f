/*
 * Keeps the included demo text in one string, built on the first call.
 */
#include "platform/headless/HeadlessPlayer.h"

namespace zw::headless {

const std::string& demoScript() {
  static const std::string script =
#include "DemoScriptText.inc"
      ;
  return script;
}

}  // namespace zw::headless
