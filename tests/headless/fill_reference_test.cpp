// The renderer's fill savings change nothing a player sees: at every shot of the built-in demo
// the frame as drawn is compared with the same frame drawn again through the reference path
// (every quad whole and in order), and so is the scene drawn into a render texture, where
// alpha is kept as well. A cut quad's pixels are interpolated from its pieces' corners rather
// than its own, so a filtered sample may round one level the other way; at a translucent edge
// its colour and its alpha may both do so, and the blend then lands two levels off. That is
// allowed on a handful of pixels, nothing more.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Image.h"
#include "engine/scene/Layer.h"
#include "engine/scene/RenderTexture.h"
#include "platform/common/GameSession.h"
#include "platform/common/InputScript.h"
#include "platform/common/ScriptDriver.h"
#include "platform/common/SessionScript.h"
#include "platform/headless/HeadlessGL.h"
#include "platform/headless/HeadlessPlayer.h"

namespace fs = std::filesystem;

namespace {

constexpr int kMaxPixelsTwoOff = 4;

struct Difference {
  int worst = 0;       // largest difference of one channel
  int pixels = 0;      // pixels with a channel more than one level off
  int x = -1, y = -1;  // where the worst one is
};

Difference compare(const zw::Image& a, const zw::Image& b) {
  Difference d;
  if (a.width != b.width || a.height != b.height) {
    d.worst = 256;
    return d;
  }
  for (size_t p = 0; p < a.rgba.size(); p += 4) {
    int pixel = 0;
    for (size_t c = p; c < p + 4; ++c) pixel = std::max(pixel, std::abs(a.rgba[c] - b.rgba[c]));
    if (pixel > 1) ++d.pixels;
    if (pixel > d.worst) {
      d.worst = pixel;
      d.x = static_cast<int>(p / 4 % a.width);
      d.y = static_cast<int>(p / 4 / a.width);
    }
  }
  return d;
}

std::ostream& operator<<(std::ostream& os, const Difference& d) {
  return os << "worst " << d.worst << " at (" << d.x << ", " << d.y << "), " << d.pixels
            << " pixels off by more than 1";
}

}  // namespace

TEST(FillReference, EveryDemoShotLooksTheSameAsWhenDrawnWholeAndInOrder) {
  zw::setLogToStderr(false);
  std::string tmpl = (fs::temp_directory_path() / "zw-fill-XXXXXX").string();
  ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
  const fs::path dir = tmpl;
  zw::SessionConfig c;
  c.assetsDir = ZW_ASSET_DIR;
  c.writableDir = (dir / "w").string();
  zw::GameSession session(c);
  auto gl = zw::HeadlessGL::create(c.frame);
  ASSERT_TRUE(gl) << "no EGL surfaceless GLES2 context";
  gl->attach(session.director());
  ASSERT_TRUE(session.start());
  std::vector<zw::ScriptCommand> commands;
  zw::ScriptError err;
  ASSERT_TRUE(zw::parseScript(zw::headless::demoScript(), commands, err)) << err.message;

  zw::GLRenderer& renderer = gl->renderer();
  auto capture = [&](zw::Image& out) {
    const zw::Size win = session.director().winSize();
    auto rt = zw::RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height));
    rt->begin();
    rt->drawNode(session.director().runningScene());
    rt->end();
    return rt->readPixels(out);
  };
  int shots = 0;
  double fastPixels = 0, plainPixels = 0;
  auto shot = [&](const std::string& name) {
    ++shots;
    zw::Image fast, plain, fastTexture, plainTexture;
    ASSERT_TRUE(gl->readFrame(fast));
    fastPixels += renderer.lastFrameStats().pixels;
    ASSERT_TRUE(capture(fastTexture));
    renderer.setReferencePath(true);
    session.director().drawFrame();
    ASSERT_TRUE(gl->readFrame(plain));
    plainPixels += renderer.lastFrameStats().pixels;
    ASSERT_TRUE(capture(plainTexture));
    renderer.setReferencePath(false);
    const Difference onScreen = compare(fast, plain),
                     inTexture = compare(fastTexture, plainTexture);
    const std::pair<const char*, Difference> views[] = {{"on screen", onScreen},
                                                        {"in a render texture", inTexture}};
    for (const auto& [where, d] : views) {
      EXPECT_LE(d.worst, 2) << name << " " << where << ": " << d;
      EXPECT_LE(d.pixels, kMaxPixelsTwoOff) << name << " " << where << ": " << d;
    }
    if (onScreen.worst > 2 || onScreen.pixels > kMaxPixelsTwoOff) {
      zw::savePng((dir / ("fast-" + name)).string(), fast);
      zw::savePng((dir / ("plain-" + name)).string(), plain);
      std::printf("kept the differing shots in %s\n", dir.c_str());
    }
  };
  zw::SessionScriptTarget target(session, shot);
  zw::ScriptDriver driver(std::move(commands), target);
  zw::playScript(driver, 1.0 / 60, [&] {
    session.frame();
    return true;
  });
  gl->detach();
  EXPECT_GT(shots, 20);
  // What the savings are for: far fewer pixels drawn for the same pictures.
  EXPECT_LT(fastPixels, plainPixels * 0.8);
  if (!HasFailure()) fs::remove_all(dir);
}
