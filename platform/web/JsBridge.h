// The calls from the game's side into the page's script (platform/web/page/page.js), which owns
// everything a browser does: Web Audio, the dialogs, sharing, new tabs, IndexedDB and the trace
// the browser tests read. Paths are paths in the module's file system.
#pragma once

#include <string>

namespace zw::web::js {

void playMusic(const std::string& path, bool loop);
void stopMusic();
void setMusicVolume(float volume);
/// `voice`: a spoken line, which the music ducks under.
void playEffect(unsigned id, const std::string& path, bool loop, float pitch, float pan, float gain,
                bool voice);
void stopEffect(unsigned id);
void setEffectsVolume(float volume);
/// A full-window ad is up (true) or gone: the page's sound holds meanwhile.
void setAudioInterrupted(bool interrupted);

/// The exit prompt: stay or leave the game.
void exitPrompt();
/// Hands the picture at `path` to the Web Share API or a download, behind the parental gate.
void sharePicture(const std::string& path);
/// Opens an http(s) address in a new tab, behind the parental gate.
void openInNewTab(const std::string& url);
void reviewPrompt();
void message(const std::string& title, const std::string& text);

/// One trace event as a JSON line (only while the page asked for the trace).
void traceLine(const std::string& json);
/// Writes the writable folder through to IndexedDB.
void persist();

// A script's input, handed to the page's own input at design points: the finger (phase 0 down,
// 1 move, 2 up), the back key, the page hidden (true) or shown again.
void scriptFinger(int phase, float x, float y);
void scriptBack();
void scriptHidden(bool hidden);

}  // namespace zw::web::js
