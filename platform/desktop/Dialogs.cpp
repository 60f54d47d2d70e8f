/*
 * Shows dialogs in two ways: SdlDialogs through SDL's message boxes, ScriptedDialogs by logging
 * the text and giving a preset answer. In both, ask returns the index of the chosen button, or -1
 * when there is no choice, so callers need not know which one they have.
 */
#include "platform/desktop/Dialogs.h"

#include <SDL.h>

#include "engine/base/Log.h"

namespace zw::desktop {

int SdlDialogs::ask(const std::string& title, const std::string& text,
                    const std::vector<std::string>& buttons, int cancel) {
  std::vector<SDL_MessageBoxButtonData> data;
  for (size_t i = 0; i < buttons.size(); ++i) {
    Uint32 flags = 0;
    if (static_cast<int>(i) == cancel) flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    // The index doubles as the button's id, which is what SDL hands back in `chosen`. The label is
    // only pointed to, so `buttons` must stay unchanged until the box closes.
    data.push_back({flags, static_cast<int>(i), buttons[i].c_str()});
  }
  SDL_MessageBoxData box{};
  box.flags = SDL_MESSAGEBOX_INFORMATION;
  box.window = parent_;
  box.title = title.c_str();
  box.message = text.c_str();
  box.numbuttons = static_cast<int>(data.size());
  box.buttons = data.data();
  int chosen = -1;
  if (SDL_ShowMessageBox(&box, &chosen) != 0) {
    zw::log("desktop: cannot show a dialog (%s)", SDL_GetError());
    return -1;
  }
  return chosen;
}

void SdlDialogs::inform(const std::string& title, const std::string& text) {
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), parent_) !=
      0)
    zw::log("desktop: cannot show a dialog (%s)", SDL_GetError());
}

int ScriptedDialogs::ask(const std::string& title, const std::string& text,
                         const std::vector<std::string>& buttons, int) {
  ++asked_;
  // An answer outside the offered buttons counts as a dismissal: 2 with two buttons gives -1. This
  // also keeps the lookup in the log line within range.
  int a = answer_ >= 0 && answer_ < static_cast<int>(buttons.size()) ? answer_ : -1;
  zw::log("desktop: dialog \"%s\": %s -> %s", title.c_str(), text.c_str(),
          a < 0 ? "dismissed" : buttons[a].c_str());
  return a;
}

void ScriptedDialogs::inform(const std::string& title, const std::string& text) {
  zw::log("desktop: dialog \"%s\": %s", title.c_str(), text.c_str());
}

}  // namespace zw::desktop
