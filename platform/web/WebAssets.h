// The asset pack as the page downloads it, bundle by bundle: a screen is ready once the page has
// written every bundle it needs into the module's file system. The page keeps the manifest and
// fetches by priority; the game only asks.
#pragma once

#include <string>

#include "engine/services/AssetAvailability.h"

namespace zw::web {

class PageAssets : public AssetAvailability {
 public:
  bool isReady(const std::string& screen) override;
  void waitFor(const std::string& screen) override;
};

/// True when `file` is in a bundle of the pack that has not arrived yet (it will be there).
bool isComing(const std::string& file);

}  // namespace zw::web
