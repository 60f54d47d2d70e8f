// Widget test fixture: a running 768 x 1024 scene, a layer listener that records the touches
// nobody else took, and pictures of known sizes written once to a temporary asset folder.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/services/FileUtils.h"
#include "support/EngineHarness.h"

namespace zw::test {

/// "w x h.png" pictures (e.g. "100x80.png"), one colour each, in a folder of this process (test
/// processes run in parallel), removed when the process ends.
inline std::string pictureFolder() {
  struct Folder {
    std::string path;
    ~Folder() {
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    }
  };
  static Folder dir{[] {
    std::string d = ::testing::TempDir() + "zw_ui_pictures_" + std::to_string(::getpid()) + "/";
    FileUtils::createDirectories(d);
    for (auto [w, h] : std::vector<std::pair<int, int>>{{100, 100}, {100, 80}, {120, 60}, {80, 40}})
      for (const char* tint : {"", "_pressed", "_disabled"}) {
        Image img{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4, 200)};
        savePng(d + std::to_string(w) + "x" + std::to_string(h) + tint + ".png", img);
      }
    return d;
  }()};
  return dir.path;
}

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TextureCache::instance().clear();
    FileUtils::instance().setSearchPaths({pictureFolder()});
    layer = h.runLayer();
    auto l = std::make_unique<TouchListener>();
    l->onBegan = [this](Touch*) {
      layerTouches++;
      return true;
    };
    h.director->eventDispatcher().addTouchListener(layer, std::move(l));
    h.frames(1);
  }

  /// A finger going from `from` to `to` in `steps` moves, one frame apart, then lifting.
  void drag(Vec2 from, Vec2 to, int steps = 10) {
    h.down(from);
    h.frames(1);
    for (int i = 1; i <= steps; ++i) {
      h.move(from + (to - from) * (static_cast<float>(i) / steps));
      h.frames(1);
    }
    h.up(to);
  }

  EngineHarness h;
  Layer* layer = nullptr;
  int layerTouches = 0;  // touches that reached the layer, i.e. that no widget took
};

}  // namespace zw::test
