/*
 * Feeds particle property lists to ParticleSystem::create and checks the resulting configuration,
 * picture and trace. Fixtures cover complete files, while the small helpers build PNG, compressed
 * and base64 data so that each embedded form can be written to a scratch folder at run time.
 * Picture tests follow the lookup from embedded data to the plist's own folder and then the search
 * path. The failure tests require a usable object in every case, with a placeholder picture or an
 * emitter that never emits, and a limited number of log lines.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>

#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/services/FileUtils.h"
#include "particles/ParticleTestSupport.h"

using namespace zw;
using test::PlistEntries;

namespace {

// Three bytes become four characters of 6 bits each. A tail of one or two bytes is padded with
// zero bits and `=`: the single byte 77 gives 19 and 16, so "TQ==". Empty input gives an empty
// string; the index tests add to i rather than subtract from size(), which would wrap around
// there.
std::string base64(const std::vector<uint8_t>& bytes) {
  static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
    for (int s = 18; s >= 0; s -= 6) out += abc[(v >> s) & 63];
  }
  if (i + 1 == bytes.size()) {
    uint32_t v = bytes[i] << 16;
    out += std::string{abc[(v >> 18) & 63], abc[(v >> 12) & 63], '=', '='};
  } else if (i + 2 == bytes.size()) {
    uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8);
    out += std::string{abc[(v >> 18) & 63], abc[(v >> 12) & 63], abc[(v >> 6) & 63], '='};
  }
  return out;
}

// windowBits 15: zlib stream; 31: gzip stream.
std::vector<uint8_t> deflateBytes(const std::vector<uint8_t>& in, int windowBits) {
  // The zeroed structure selects zlib's default allocators, and must be set up before deflateBound
  // can size the output for these settings.
  z_stream zs{};
  deflateInit2(&zs, 9, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
  std::vector<uint8_t> out(deflateBound(&zs, in.size()) + 32);
  zs.next_in = const_cast<Bytef*>(in.data());
  zs.avail_in = static_cast<uInt>(in.size());
  zs.next_out = out.data();
  zs.avail_out = static_cast<uInt>(out.size());
  // One call is enough because the buffer holds the worst case; with a smaller one the stream
  // could be left unfinished.
  deflate(&zs, Z_FINISH);
  // total_out is the real length; the unused rest of the buffer would otherwise be encoded as part
  // of the picture.
  out.resize(zs.total_out);
  deflateEnd(&zs);
  return out;
}

// PNG bytes of a 3 x 1 picture: opaque cyan, then nothing, then opaque black.
std::vector<uint8_t> smallPng(const test::ScratchDir& dir) {
  // Four bytes a pixel, red first. Alpha is either 255 or 0 with black, so premultiplying changes
  // nothing and the loaded pixels can be compared with these same values.
  Image img{3, 1, {0, 255, 255, 255, 0, 0, 0, 0, 0, 0, 0, 255}};
  std::string path = dir.file("small.png");
  EXPECT_TRUE(savePng(path, img));
  std::vector<uint8_t> bytes;
  EXPECT_TRUE(FileUtils::readFile(path, bytes));
  std::filesystem::remove(path);
  return bytes;
}

// Rows follow one another at four bytes a pixel: in a picture 4 wide, (1, 1) starts at byte (4 +
// 1) * 4 = 20. The caller must keep x and y inside the picture, as nothing is checked here.
std::vector<uint8_t> pixelAt(const Texture2D& t, int x, int y) {
  const uint8_t* p = &t.pixels()[(static_cast<size_t>(y) * t.pixelsWide() + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

}  // namespace

// The configuration must keep the file's own blend while the emitter draws with a converted one.
// Colours already multiplied by alpha would be dimmed twice under source alpha: 128 at half alpha
// would add only 64.
TEST(ParticleLoader, ReadsAHandWrittenFileWithAnEmbeddedGzipPicture) {
  test::EngineHarness h;
  auto ps = ParticleSystem::create(test::particleFixture("gravity_embedded.plist"));
  ASSERT_TRUE(ps->isLoaded());
  EXPECT_EQ(h.trace.count("log"), 0u);
  EXPECT_EQ(h.trace.count("missing"), 0u);

  const ParticleConfig& c = ps->config();
  EXPECT_EQ(c.maxParticles, 50);
  EXPECT_FLOAT_EQ(c.duration, 1.0f);
  // 50 / 2.5 = 20 a second.
  EXPECT_FLOAT_EQ(c.emissionRate, 20.0f);  // not in the file: maxParticles / lifespan
  EXPECT_EQ(c.mode, ParticleConfig::Mode::Gravity);
  EXPECT_FLOAT_EQ(c.life, 2.5f);
  EXPECT_FLOAT_EQ(c.angle, 90.0f);
  EXPECT_FLOAT_EQ(c.speed, 100.0f);
  EXPECT_FLOAT_EQ(c.speedVariance, 0.0f);
  EXPECT_EQ(c.gravity, Vec2(0, -50.5f));    // gravityx is an empty <integer/>
  EXPECT_EQ(c.sourceVariance, Vec2(0, 0));  // the editor's own position is not a variance
  EXPECT_FLOAT_EQ(c.startSize, 16.0f);
  EXPECT_FLOAT_EQ(c.finishSize, -1.0f);
  EXPECT_EQ(c.startColor, (Color4F{1, 0.5f, 0, 0.5f}));
  EXPECT_EQ(c.finishColor, (Color4F{1, 0.5f, 0, 0}));
  EXPECT_TRUE(c.rotationIsDir);
  EXPECT_EQ(c.blend, (BlendFunc{blend::kSrcAlpha, blend::kOne}));
  EXPECT_EQ(ps->blendFunc(), (BlendFunc{blend::kOne, blend::kOne}));  // premultiplied picture

  ASSERT_TRUE(ps->texture());
  const Texture2D& t = *ps->texture();
  EXPECT_FALSE(t.isPlaceholder());
  ASSERT_EQ(t.pixelsWide(), 4);
  ASSERT_EQ(t.pixelsHigh(), 2);
  EXPECT_EQ(pixelAt(t, 0, 0), (std::vector<uint8_t>{255, 0, 0, 255}));
  EXPECT_EQ(pixelAt(t, 2, 0), (std::vector<uint8_t>{0, 0, 255, 255}));
  // White at alpha 128, stored with its colour already multiplied by alpha.
  EXPECT_EQ(pixelAt(t, 3, 0), (std::vector<uint8_t>{128, 128, 128, 128}));
  EXPECT_EQ(pixelAt(t, 1, 1), (std::vector<uint8_t>{0, 0, 0, 0}));
}

// Each case writes only the keys it is about, so the other expectations pin down defaults. A
// missing duration is -1, but an empty one is 0. The default rate is the division: 30 / 1.5 = 20,
// and 3e1 / 0.5 = 60. In the last case the flag counts as 1 and the string as no lifespan, since a
// lifespan of 4 would have given a rate of 0.25.
TEST(ParticleLoader, NumbersComeAsRealOrIntegerAndTheRateDefaultsToMaxOverLife) {
  struct Case {
    const char* what;
    PlistEntries entries;
    int maxParticles;
    float emissionRate;
    float duration;
  };
  const Case cases[] = {
      {"integers",
       {{"maxParticles", "<integer>30</integer>"}, {"particleLifespan", "<integer>2</integer>"}},
       30,
       15,
       -1},
      {"reals",
       {{"maxParticles", "<real>30.0</real>"}, {"particleLifespan", "<real>1.5</real>"}},
       30,
       20,
       -1},
      {"exponent and spaces",
       {{"maxParticles", "<real> 3e1 </real>"}, {"particleLifespan", "<real>0.5</real>"}},
       30,
       60,
       -1},
      {"rate given",
       {{"maxParticles", "<integer>30</integer>"},
        {"particleLifespan", "<integer>2</integer>"},
        {"emissionRate", "<real>7.25</real>"},
        {"duration", "<integer>3</integer>"}},
       30,
       7.25f,
       3},
      {"empty integers are zero",
       {{"maxParticles", "<integer/>"},
        {"particleLifespan", "<integer>2</integer>"},
        {"duration", "<real></real>"}},
       0,
       0,
       0},
      {"no lifespan: no rate rather than a division by zero",
       {{"maxParticles", "<integer>30</integer>"}},
       30,
       0,
       -1},
      {"a true/false flag or a string where a number is expected",
       {{"maxParticles", "<true/>"}, {"particleLifespan", "<string>4</string>"}},
       1,
       0,
       -1},
  };
  test::EngineHarness h;
  test::ScratchDir dir;
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string file =
        dir.write("numbers" + std::to_string(++n) + ".plist", test::plistText(c.entries));
    auto ps = ParticleSystem::create(file);
    ASSERT_TRUE(ps->isLoaded());
    EXPECT_EQ(ps->config().maxParticles, c.maxParticles);
    EXPECT_FLOAT_EQ(ps->config().emissionRate, c.emissionRate);
    EXPECT_FLOAT_EQ(ps->config().duration, c.duration);
  }
}

// Every form carries the same picture, so one set of expectations serves all. The file name beside
// the data points at nothing, and the empty log at the end shows that good embedded data is used
// without complaint about that name.
TEST(ParticleLoader, EmbeddedPictureMayBeGzipZlibOrPlain) {
  test::EngineHarness h;
  test::ScratchDir dir;
  const std::vector<uint8_t> png = smallPng(dir);
  std::string wrapped = base64(deflateBytes(png, 31));
  // The break and spaces land in the middle of the text, so a decoder that only trims the ends, or
  // stops at the first blank, fails this form.
  wrapped.insert(wrapped.size() / 2, "\n   \n");  // editors wrap long lines
  const std::pair<const char*, std::string> forms[] = {
      {"gzip", base64(deflateBytes(png, 31))},
      {"zlib", base64(deflateBytes(png, 15))},
      {"plain", base64(png)},
      {"wrapped", wrapped},
  };
  int n = 0;
  for (const auto& [what, data] : forms) {
    SCOPED_TRACE(what);
    // The number gives each form its own file, so none can be answered by something kept under
    // another's name.
    std::string file =
        dir.write("embedded" + std::to_string(++n) + ".plist",
                  test::plistText({{"maxParticles", "<integer>4</integer>"},
                                   {"textureFileName", "<string>gone.png</string>"},
                                   {"textureImageData", "<string>" + data + "</string>"}}));
    auto ps = ParticleSystem::create(file);
    ASSERT_TRUE(ps->texture());
    EXPECT_FALSE(ps->texture()->isPlaceholder());
    ASSERT_EQ(ps->texture()->pixelsWide(), 3);
    EXPECT_EQ(pixelAt(*ps->texture(), 0, 0), (std::vector<uint8_t>{0, 255, 255, 255}));
    EXPECT_EQ(pixelAt(*ps->texture(), 2, 0), (std::vector<uint8_t>{0, 0, 0, 255}));
  }
  EXPECT_EQ(h.trace.count("log"), 0u);
}

// An opaque yellow pixel and the width of 2 identify the real picture, beyond the mere absence of
// a placeholder.
TEST(ParticleLoader, PictureIsLookedUpBesideThePlistFirst) {
  test::EngineHarness h;
  auto ps = ParticleSystem::create(test::particleFixture("radius_file.plist"));
  ASSERT_TRUE(ps->texture());
  EXPECT_FALSE(ps->texture()->isPlaceholder());
  EXPECT_EQ(ps->texture()->pixelsWide(), 2);
  EXPECT_EQ(pixelAt(*ps->texture(), 1, 1), (std::vector<uint8_t>{255, 255, 0, 255}));
  EXPECT_EQ(h.trace.count("log"), 0u);
}

TEST(ParticleLoader, PictureFallsBackToTheSearchPath) {
  test::EngineHarness h;
  // Two separate folders: the picture is not beside the plist, so only the search path can lead to
  // it.
  test::ScratchDir plistDir, assets;
  std::filesystem::copy_file(test::particleFixture("spark.png"), assets.file("searched.png"));
  auto saved = FileUtils::instance().searchPaths();
  FileUtils::instance().setSearchPaths({assets.file("")});
  auto ps = ParticleSystem::create(plistDir.write(
      "p.plist", test::plistText({{"textureFileName", "<string>searched.png</string>"}})));
  // Search paths are shared by the whole process and a failed ASSERT leaves the test at once, so
  // they are put back before the first one. This also means create() itself must have loaded the
  // picture.
  FileUtils::instance().setSearchPaths(saved);
  ASSERT_TRUE(ps->texture());
  EXPECT_FALSE(ps->texture()->isPlaceholder());
  EXPECT_EQ(ps->texture()->pixelsWide(), 2);
}

TEST(ParticleLoader, APictureBesideAPlistFoundThroughARelativeSearchPathLoads) {
  // As `--assets build/assets` gives it: the plist is found through the relative folder, and the
  // picture beside it must not then be looked for inside that folder again.
  test::EngineHarness h;
  // The wrong lookup would be pack/pack/beside.png: the plist's folder is already relative, and
  // joining it to the search path once more doubles it.
  test::ScratchDir root;
  std::filesystem::create_directories(root.file("pack"));
  std::filesystem::copy_file(test::particleFixture("spark.png"), root.file("pack/beside.png"));
  root.write("pack/p.plist", test::plistText({{"textureFileName", "<string>beside.png</string>"}}));
  const auto savedDir = std::filesystem::current_path();
  const auto saved = FileUtils::instance().searchPaths();
  // The relative search path "pack" only resolves from this folder, so the working directory has
  // to change before create() runs. It is restored before the assertions and before the scratch
  // folder is removed.
  std::filesystem::current_path(root.file(""));
  FileUtils::instance().setSearchPaths({"pack"});
  auto ps = ParticleSystem::create("p.plist");
  FileUtils::instance().setSearchPaths(saved);
  std::filesystem::current_path(savedDir);
  ASSERT_TRUE(ps->texture());
  EXPECT_FALSE(ps->texture()->isPlaceholder());
  // A failed first try would show here even if a later one found the picture.
  EXPECT_EQ(h.trace.count("missing"), 0u);
}

// Both sources fail in turn: the embedded text has characters outside the base64 alphabet, and the
// named file does not exist. Each failure logs its own line, naming the plist for the first and
// the picture for the second.
TEST(ParticleLoader, UnloadablePictureGivesAPlaceholderAndOneLine) {
  test::EngineHarness h;
  test::ScratchDir dir;
  std::string file =
      dir.write("broken_picture.plist",
                test::plistText({{"maxParticles", "<integer>4</integer>"},
                                 {"textureFileName", "<string>nowhere_at_all.png</string>"},
                                 {"textureImageData", "<string>H4sIAAAA!!not base64</string>"}}));
  auto ps = ParticleSystem::create(file);
  EXPECT_TRUE(ps->isLoaded());  // the emitter works; only its picture is a stand-in
  ASSERT_TRUE(ps->texture());
  EXPECT_TRUE(ps->texture()->isPlaceholder());
  EXPECT_EQ(h.trace.count("missing", "file", "nowhere_at_all.png"), 1u);
  auto lines = h.trace.find("log");
  // An ASSERT, because the two lines are indexed just below.
  ASSERT_EQ(lines.size(), 2u);  // the embedded data, then the named file
  EXPECT_NE(lines[0]->getStr("text").find("broken_picture.plist"), std::string::npos);
  EXPECT_NE(lines[1]->getStr("text").find("nowhere_at_all.png"), std::string::npos);
}

// create() must return an object even for these files, so callers can add it to a layer without a
// null check. An unreadable number rejects the whole file, unlike an empty number element, which
// is read as zero.
TEST(ParticleLoader, MissingOrMalformedFileGivesAnInertEmitterOneLineAndAMissingEvent) {
  test::ScratchDir dir;
  // The first entry is only a path; nothing is written there.
  const std::pair<const char*, std::string> files[] = {
      {"missing", dir.file("no_such_effect.plist")},
      {"not XML", dir.write("garbage.plist", "\x89PNG this is not a property list")},
      {"truncated", dir.write("truncated.plist", "<plist><dict><key>maxParticles</key><int")},
      {"no dict", dir.write("nodict.plist", "<plist><array/></plist>")},
      {"empty", dir.write("empty.plist", "")},
      {"bad number", dir.write("badnumber.plist",
                               test::plistText({{"maxParticles", "<integer>many</integer>"}}))},
      {"key without value",
       dir.write("dangling.plist", "<plist><dict><key>maxParticles</key></dict></plist>")},
  };
  for (const auto& [what, file] : files) {
    SCOPED_TRACE(what);
    // A new harness for each file keeps the exact counts below from including earlier cases.
    test::EngineHarness h;
    Layer* layer = h.runLayer();
    auto created = ParticleSystem::create(file);
    ASSERT_TRUE(created);
    ParticleSystem* ps = test::onStage(layer, std::move(created));
    EXPECT_FALSE(ps->isLoaded());
    EXPECT_FALSE(ps->isActive());
    h.frames(30);
    // A restart revives a stopped emitter, but must not start one that has no loaded
    // configuration.
    ps->resetSystem();
    h.frames(30);
    EXPECT_EQ(ps->particleCount(), 0u);
    auto lines = h.trace.find("log");
    // Still one line after 60 frames and a restart, so the failure is reported at loading and not
    // again while the emitter is on stage.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0]->getStr("text").find(file), std::string::npos);
    EXPECT_EQ(h.trace.count("missing", "file", file), 1u);
  }
}
