// Which addresses a player may hand to a browser: the game's store and more-apps links are web
// pages, and nothing else it asks for leaves the game.
#pragma once

#include <string>

namespace zw {

/// http:// or https:// with no control characters.
bool isWebUrl(const std::string& url);

}  // namespace zw
