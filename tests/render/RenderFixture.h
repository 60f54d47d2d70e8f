// Pixel-test scaffolding: a Director with a view of the given frame size, a real GLES2 renderer
// on an EGL surfaceless context, and small PNG pictures written into a temporary search folder.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/services/FileUtils.h"
#include "platform/headless/HeadlessGL.h"
#include "support/EngineHarness.h"

namespace zw {
inline void PrintTo(const Size& s, std::ostream* os) {
  *os << s.width << "x" << s.height;
}
}  // namespace zw

namespace zw::test {

struct Rgba {
  int r, g, b, a;
};

/// A picture of one colour (straight alpha).
inline Image solidImage(int w, int h, Rgba c) {
  Image img{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4)};
  for (size_t i = 0; i < img.rgba.size(); i += 4) {
    img.rgba[i] = static_cast<uint8_t>(c.r);
    img.rgba[i + 1] = static_cast<uint8_t>(c.g);
    img.rgba[i + 2] = static_cast<uint8_t>(c.b);
    img.rgba[i + 3] = static_cast<uint8_t>(c.a);
  }
  return img;
}

/// Colour of pixel (x, y) of a picture, y counted from the top.
inline Rgba pixelAt(const Image& img, int x, int y) {
  const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

inline bool near(Rgba a, Rgba b, int tol) {
  return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol &&
         std::abs(a.a - b.a) <= tol;
}

/// The largest difference of one channel between two pictures (256 when their sizes differ).
inline int worstDifference(const Image& a, const Image& b) {
  int worst = 0;
  for (size_t i = 0; i < a.rgba.size() && i < b.rgba.size(); ++i)
    worst = std::max(worst, std::abs(a.rgba[i] - b.rgba[i]));
  return a.rgba.size() == b.rgba.size() ? worst : 256;
}

inline std::ostream& operator<<(std::ostream& os, Rgba c) {
  return os << "(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
}

/// A smooth opaque gradient filling the frame.
inline Image backdrop(int w, int h) {
  Image img = solidImage(w, h, {0, 0, 0, 255});
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &img.rgba[(static_cast<size_t>(y) * w + x) * 4];
      p[0] = static_cast<uint8_t>(40 + x * 150 / w);
      p[1] = static_cast<uint8_t>(200 - y * 120 / h);
      p[2] = 160;
    }
  return img;
}

/// A disc with a soft rim and a wide opaque middle, transparent around it.
inline Image softDisc(int size) {
  Image img = solidImage(size, size, {0, 0, 0, 0});
  const float c = (size - 1) / 2.0f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float d = std::hypot(x - c, y - c) / c;
      const float a = std::clamp((1.0f - d) * 6.0f, 0.0f, 1.0f);
      uint8_t* p = &img.rgba[(static_cast<size_t>(y) * size + x) * 4];
      p[0] = 250;
      p[1] = static_cast<uint8_t>(120 + 100 * y / size);
      p[2] = 60;
      p[3] = static_cast<uint8_t>(std::lround(a * 255));
    }
  return img;
}

/// Pixels of `img` (rows from the top) whose colour is within `tol` of `c`, as a box in frame
/// pixels with y up: {minX, minY, maxX + 1, maxY + 1}; all -1 when none match.
struct PixelBox {
  int x0 = -1, y0 = -1, x1 = -1, y1 = -1;
  int count = 0;
  bool operator==(const PixelBox& o) const {
    return x0 == o.x0 && y0 == o.y0 && x1 == o.x1 && y1 == o.y1;
  }
};
inline std::ostream& operator<<(std::ostream& os, const PixelBox& b) {
  return os << "[" << b.x0 << "," << b.y0 << " .. " << b.x1 << "," << b.y1 << ") n=" << b.count;
}
inline PixelBox findColour(const Image& img, Rgba c, int tol = 2) {
  PixelBox b;
  for (int row = 0; row < img.height; ++row)
    for (int x = 0; x < img.width; ++x) {
      if (!near(pixelAt(img, x, row), c, tol)) continue;
      int y = img.height - 1 - row;
      if (b.count++ == 0) {
        b = {x, y, x + 1, y + 1, 1};
        continue;
      }
      b.x0 = std::min(b.x0, x);
      b.y0 = std::min(b.y0, y);
      b.x1 = std::max(b.x1, x + 1);
      b.y1 = std::max(b.y1, y + 1);
    }
  return b;
}

/// Clips its children to its own box, as a scrolling list does.
class ClipNode : public Node {
 public:
  void visit(Renderer& r, const AffineTransform& parentToWorld) override {
    if (!isVisible()) return;
    const AffineTransform world = parentToWorld * nodeToParentTransform();
    r.pushScissor(world.applyToRect({0, 0, contentSize().width, contentSize().height}));
    Node::visit(r, parentToWorld);
    r.popScissor();
  }
};

class RenderTest : public ::testing::Test {
 protected:
  explicit RenderTest(Size frame = {768, 1024}) : harness_(frame) {
    dir_ = std::filesystem::temp_directory_path() /
           ("zw_render_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "assets");
    savedSearch_ = FileUtils::instance().searchPaths();
    savedWritable_ = FileUtils::instance().writablePath();
    FileUtils::instance().setSearchPaths({(dir_ / "assets").string()});
    FileUtils::instance().setWritablePath((dir_ / "out").string());
    TextureCache::instance().clear();
    gl_ = HeadlessGL::create();
  }
  ~RenderTest() override {
    gl_.reset();
    TextureCache::instance().clear();
    FileUtils::instance().setSearchPaths(savedSearch_);
    FileUtils::instance().setWritablePath(savedWritable_);
    std::filesystem::remove_all(dir_);
  }
  void SetUp() override { ASSERT_TRUE(gl_) << "no EGL surfaceless GLES2 context"; }

 public:
  /// Writes a picture into the search folder under `name`.
  void writePicture(const std::string& name, const Image& img) {
    ASSERT_TRUE(savePng((dir_ / "assets" / name).string(), img));
  }
  void writeSolid(const std::string& name, int w, int h, Rgba c) {
    writePicture(name, solidImage(w, h, c));
  }
  /// A scene with one layer, run as the first scene; returns the layer.
  Layer* stage() { return harness_.runLayer<Layer>(); }
  Image frame() {
    harness_.frames(1);
    Image img;
    EXPECT_TRUE(gl_->readFrame(img));
    return img;
  }

  EngineHarness harness_;
  std::unique_ptr<HeadlessGL> gl_;
  std::filesystem::path dir_;

 private:
  std::vector<std::string> savedSearch_;
  std::string savedWritable_;
};

}  // namespace zw::test
