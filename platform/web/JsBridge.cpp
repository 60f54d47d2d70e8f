/*
 * Carries the game's calls out to the page's script, one way: these calls return nothing, so the
 * game does not learn here whether the page acted. A function of the namespace below flattens its
 * arguments to C types and calls its EM_JS twin, whose body is JavaScript that runs before the
 * call returns. Strings cross as pointers into the module's memory, and UTF8ToString copies them
 * out before the page object gets them; flags cross as integers, and !! makes booleans of them
 * again.
 */
#include "platform/web/JsBridge.h"

#include <emscripten/emscripten.h>

// Each forwards to the page object handed to the module at creation (Module.zwPage); a page
// without one (a bare module in a test harness) hears nothing.
// clang-format off
EM_JS(void, zw_js_play_music, (const char* path, int loop), {
  if (Module.zwPage) Module.zwPage.audio.playMusic(UTF8ToString(path), !!loop);
});
EM_JS(void, zw_js_stop_music, (), {
  if (Module.zwPage) Module.zwPage.audio.stopMusic();
});
EM_JS(void, zw_js_music_volume, (float v), {
  if (Module.zwPage) Module.zwPage.audio.setMusicVolume(v);
});
// The id crosses as a 32-bit integer that JavaScript reads as signed: 4294967295 arrives as -1.
// The stop call's id turns the same way, so both give the page the same number.
EM_JS(void, zw_js_play_effect, (unsigned id, const char* path, int loop, float pitch, float pan, float gain, int voice), {
  if (Module.zwPage) Module.zwPage.audio.playEffect(id, UTF8ToString(path), !!loop, pitch, pan, gain, !!voice);
});
EM_JS(void, zw_js_stop_effect, (unsigned id), {
  if (Module.zwPage) Module.zwPage.audio.stopEffect(id);
});
EM_JS(void, zw_js_effects_volume, (float v), {
  if (Module.zwPage) Module.zwPage.audio.setEffectsVolume(v);
});
EM_JS(void, zw_js_audio_interrupted, (int on), {
  if (Module.zwPage) Module.zwPage.audio.setInterrupted(!!on);
});
EM_JS(void, zw_js_exit_prompt, (), {
  if (Module.zwPage) Module.zwPage.exitPrompt();
});
EM_JS(void, zw_js_share, (const char* path), {
  if (Module.zwPage) Module.zwPage.sharePicture(UTF8ToString(path));
});
EM_JS(void, zw_js_open_url, (const char* url), {
  if (Module.zwPage) Module.zwPage.openInNewTab(UTF8ToString(url));
});
EM_JS(void, zw_js_review, (), {
  if (Module.zwPage) Module.zwPage.reviewPrompt();
});
EM_JS(void, zw_js_message, (const char* title, const char* text), {
  if (Module.zwPage) Module.zwPage.message(UTF8ToString(title), UTF8ToString(text));
});
EM_JS(void, zw_js_trace, (const char* json), {
  if (Module.zwPage) Module.zwPage.traceLine(UTF8ToString(json));
});
EM_JS(void, zw_js_persist, (), {
  if (Module.zwPage) Module.zwPage.persist();
});
EM_JS(void, zw_js_script_finger, (int phase, float x, float y), {
  if (Module.zwPage) Module.zwPage.scriptFinger(phase, x, y);
});
EM_JS(void, zw_js_script_back, (), {
  if (Module.zwPage) Module.zwPage.scriptBack();
});
EM_JS(void, zw_js_script_hidden, (int hidden), {
  if (Module.zwPage) Module.zwPage.scriptHidden(!!hidden);
});
// clang-format on

namespace zw::web::js {

void playMusic(const std::string& path, bool loop) {
  zw_js_play_music(path.c_str(), loop);
}
void stopMusic() {
  zw_js_stop_music();
}
void setMusicVolume(float volume) {
  zw_js_music_volume(volume);
}
// The arguments go by position through this list, the EM_JS one and the page's, and pitch, pan and
// gain are all floats: two swapped in one list would still compile.
void playEffect(unsigned id, const std::string& path, bool loop, float pitch, float pan, float gain,
                bool voice) {
  zw_js_play_effect(id, path.c_str(), loop, pitch, pan, gain, voice);
}
void stopEffect(unsigned id) {
  zw_js_stop_effect(id);
}
void setEffectsVolume(float volume) {
  zw_js_effects_volume(volume);
}
void setAudioInterrupted(bool interrupted) {
  zw_js_audio_interrupted(interrupted);
}
void exitPrompt() {
  zw_js_exit_prompt();
}
void sharePicture(const std::string& path) {
  zw_js_share(path.c_str());
}
void openInNewTab(const std::string& url) {
  zw_js_open_url(url.c_str());
}
void reviewPrompt() {
  zw_js_review();
}
// UTF8ToString reads up to the first zero byte, so a title or text with one inside reaches the
// page cut short there.
void message(const std::string& title, const std::string& text) {
  zw_js_message(title.c_str(), text.c_str());
}
void traceLine(const std::string& json) {
  zw_js_trace(json.c_str());
}
void persist() {
  zw_js_persist();
}

// The phase goes through unchecked; the caller keeps to the header's 0, 1 and 2.
void scriptFinger(int phase, float x, float y) {
  zw_js_script_finger(phase, x, y);
}
void scriptBack() {
  zw_js_script_back();
}
void scriptHidden(bool hidden) {
  zw_js_script_hidden(hidden ? 1 : 0);
}

}  // namespace zw::web::js
