// Pictures the PNG fuzzer once made trouble with (tests/data/fuzz-regressions/png/), through the
// texture cache's path: decodePng, then premultiply.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/render/Image.h"
#include "engine/services/FileUtils.h"

namespace {

const std::filesystem::path kKept = ZW_TEST_DATA_DIR "/fuzz-regressions/png";

std::vector<uint8_t> bytesOf(const std::filesystem::path& p) {
  std::vector<uint8_t> out;
  zw::FileUtils::readFile(p.string(), out);
  return out;
}

TEST(PngFuzzRegressions, KeptInputsDecodeWholeOrNotAtAll) {
  int seen = 0;
  for (const auto& entry : std::filesystem::directory_iterator(kKept)) {
    SCOPED_TRACE(entry.path().filename().string());
    std::vector<uint8_t> png = bytesOf(entry.path());
    ASSERT_FALSE(png.empty());
    ++seen;
    for (bool fromFile : {false, true}) {
      zw::Image img;
      bool ok = fromFile ? zw::loadPng(entry.path().string(), img)
                         : zw::decodePng(png.data(), png.size(), img);
      if (!ok) {
        EXPECT_TRUE(img.rgba.empty() && img.width == 0);
        continue;
      }
      ASSERT_EQ(img.rgba.size(), static_cast<size_t>(img.width) * img.height * 4);
      zw::premultiply(img.rgba);
    }
  }
  EXPECT_GT(seen, 0);
}

#if defined(__SANITIZE_ADDRESS__)
#define ZW_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZW_ASAN 1
#endif
#endif

#ifndef ZW_ASAN
/// Decodes in a child whose address space may grow by at most `room` bytes; the child exits 0
/// when the picture was refused, 1 when decoded, and dies when memory ran out.
void decodeWithLittleRoom(const std::vector<uint8_t>& png, size_t room) {
  std::ifstream statm("/proc/self/statm");
  size_t pages = 0;
  statm >> pages;
  rlimit r{};
  r.rlim_cur = r.rlim_max = pages * static_cast<size_t>(sysconf(_SC_PAGESIZE)) + room;
  setrlimit(RLIMIT_AS, &r);
  zw::Image img;
  std::_Exit(zw::decodePng(png.data(), png.size(), img) ? 1 : 0);
}

#endif

TEST(PngFuzzRegressions, ATinyFileClaimingAHugePictureIsRefusedBeforeItsPixelsAreAllocated) {
#ifdef ZW_ASAN
  GTEST_SKIP() << "the sanitizer reserves more address space than the limit allows";
#else
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // 41 bytes whose header says 10497 x 9730: 400 MB of pixels, and no data for them.
  std::vector<uint8_t> png = bytesOf(kKept / "huge-size-41-bytes.png");
  ASSERT_EQ(png.size(), 41u);
  EXPECT_EXIT(decodeWithLittleRoom(png, 64u << 20), ::testing::ExitedWithCode(0), "");
  // A genuine picture of the same kind still decodes within that room.
  zw::Image big{2048, 2048, std::vector<uint8_t>(2048u * 2048 * 4, 200)};
  std::vector<uint8_t> good;
  ASSERT_TRUE(zw::encodePng(big, good, 9));
  EXPECT_EXIT(decodeWithLittleRoom(good, 64u << 20), ::testing::ExitedWithCode(1), "");
#endif
}

}  // namespace
