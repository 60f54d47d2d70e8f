/*
 * Puts the game's questions about downloads to the page's script and brings the answers back as 0
 * or 1.
 */
#include "platform/web/WebAssets.h"

#include <emscripten/emscripten.h>

// clang-format off
EM_JS(int, zw_js_screen_ready, (const char* screen), {
  return Module.zwPage ? (Module.zwPage.screenReady(UTF8ToString(screen)) ? 1 : 0) : 1;
});
EM_JS(void, zw_js_wait_for, (const char* screen), {
  if (Module.zwPage) Module.zwPage.waitFor(UTF8ToString(screen));
});
// Without a page the answer is 0, where readiness answers 1: a bare module holds back no screen
// and expects no late file.
EM_JS(int, zw_js_file_coming, (const char* file), {
  return Module.zwPage && Module.zwPage.fileComing(UTF8ToString(file)) ? 1 : 0;
});
// clang-format on

namespace zw::web {

bool PageAssets::isReady(const std::string& screen) {
  return zw_js_screen_ready(screen.c_str()) != 0;
}

void PageAssets::waitFor(const std::string& screen) {
  zw_js_wait_for(screen.c_str());
}

bool isComing(const std::string& file) {
  return zw_js_file_coming(file.c_str()) != 0;
}

}  // namespace zw::web
