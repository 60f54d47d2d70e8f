// The `zorbelwick` window: SDL2 window and GLES2 context, the game run through GameSession with
// the GL renderer, mouse as the finger, Escape / Backspace as the back key, minimise as going to
// the background, SDL_mixer sound, dialogs, the host stand-in and the simulated ads.
#pragma once

#include "platform/common/PlayerOptions.h"

namespace zw::desktop {

/// Runs until the window is closed (or the exit prompt is answered yes, or an automatic run's
/// script ends). Exit codes: 0 done, 1 could not start, 2 bad set-up or script.
int runDesktop(const PlayerOptions& options);

}  // namespace zw::desktop
