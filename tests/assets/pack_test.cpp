// The generated pack holds every file the game loads, each one readable by the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <pugixml.hpp>
#include <set>

#include "engine/services/FileUtils.h"
#include "tests/assets/AssetPack.h"

namespace zw::test {
namespace {

using assets::Entry;
using assets::Kind;

// Looks names up in the catalogue only and opens no file; EveryPictureDecodesAtItsCatalogSize is
// what proves the pictures behind them load. A new item number or tool means widening its range
// here, or the added names go unchecked.
TEST(AssetPack, EveryNamePatternIsExpandedOverItsWholeRange) {
  struct Range {
    const char* pattern;
    int first, last, second = 0;  // second > 0: a two-number pattern, the second from 1
  };
  const Range ranges[] = {
      {"Char_Body_%d.png", 1, 3},         {"CS_Character_%d.png", 1, 3},
      {"LV_Icon_%d.png", 1, 3},           {"DV_Char_Body_%d.png", 1, 3},
      {"DV_Char_Hand_%d.png", 1, 3},      {"DV_Char_HandFront_%d.png", 1, 3},
      {"EyeBro_Cut_L%d.png", 1, 6},       {"EyeBro_Cut_R%d.png", 1, 6},
      {"MV_PanalTool_%d.png", 0, 8},      {"DV_PanalIcon_%d.png", 1, 6},
      {"MV_HairCrown_Use_%d.png", 0, 10}, {"MV_EyeBall_Use_%d.png", 0, 10},
      {"MV_EyeLash_Use_%d.png", 0, 10},   {"MV_EyeBro_Use_%d.png", 0, 10},
      {"MV_Lips_Use_%d.png", 0, 10},      {"MV_Blush_Use_%d.png", 0, 10},
      {"MV_EyeShaow_Use_%d.png", 0, 10},  {"MV_Earing_Use_%d.png", 0, 10},
      {"MV_NeckLash_Use_%d.png", 0, 10},  {"DV_HairCrown_Use_%d.png", 0, 10},
      {"DV_Dress_Use_%d.png", 0, 10},     {"DV_NeckLash_Use_%d.png", 0, 10},
      {"DV_Earing_Use_%d.png", 0, 10},    {"DV_Bag_Use_%d.png", 0, 10},
      {"DV_Shoese_Use_%d.png", 0, 10},    {"DV_Char_Eyeball_%d.png", 0, 10},
      {"DV_EyeLash_Use_%d.png", 0, 10},   {"DV_EyeBro_Use_%d.png", 0, 10},
      {"DV_Lips_Use_%d.png", 0, 10},      {"DV_Blush_Use_%d.png", 0, 10},
      {"DV_EyeShaow_Use_%d.png", 0, 10},  {"MV_Thumb_%d_%d.png", 1, 9, 10},
      {"DV_Thumb_%d_%d.png", 1, 6, 10},
  };
  // Both ends of a range count. The inner loop runs once for a one-number pattern, since max(1, 0)
  // is 1, and its b is then not used. "MV_Thumb_%d_%d.png" with 1, 9, 10 gives 90 names, from
  // MV_Thumb_1_1.png to MV_Thumb_9_10.png.
  for (const Range& r : ranges)
    for (int a = r.first; a <= r.last; ++a)
      for (int b = 1; b <= std::max(1, r.second); ++b) {
        const std::string name =
            r.second ? assets::format(r.pattern, a, b) : assets::format(r.pattern, a);
        EXPECT_NE(assets::findEntry(name), nullptr) << name;
      }
}

// The odd spellings, capitals and spaces are the point of this list: tidying one here would ask
// the catalogue for a different name.
TEST(AssetPack, NamesSpelledByTheGameAreInTheCatalog) {
  const char* names[] = {"MS_Saund_On.png",
                         "MS_Saund_Off.png",
                         "MS_TaiTal.png",
                         "MS_hand2.png",
                         "Speaker_On.png",
                         "Speaker_OFF.png",
                         "Btn_sound_on.png",
                         "Btn_sound_off.png",
                         "HInt_arrow.png",
                         "Use_EyeClipper2_1.png",
                         "Use_EyeClipper2_2.png",
                         "SV_Pnl_Kakkumber.png",
                         "Character_pimpal.png",
                         "Spa_eye_Durt_L.png",
                         "CloseNormal.png",
                         "Ball Tap.mp3",
                         "Tool entry.mp3",
                         "Correct Put.mp3",
                         "QVTL_Title.mp3",
                         "QVTL_BG.mp3",
                         "tap button.mp3",
                         "Shower.mp3",
                         "steam machine.mp3",
                         "Cream_mask.mp3",
                         "towel RUB.mp3",
                         "EyeDarkCercleRmv.mp3",
                         "pimple remove.mp3",
                         "eyebrow hair pick.mp3",
                         "NiceOne.mp3",
                         "Well_Done.mp3",
                         "YouRock.mp3",
                         "correct.mp3",
                         "Excellent.mp3",
                         "Fantastic.mp3",
                         "Great.mp3",
                         "play_particle.plist",
                         "PhaseCompleteParticle.plist",
                         "bubbles.plist",
                         "Shower_Particle.plist",
                         "steamParticle.plist",
                         "New_pimple.plist"};
  for (const char* n : names) EXPECT_NE(assets::findEntry(n), nullptr) << n;
}

TEST(AssetPack, EveryPictureDecodesAtItsCatalogSize) {
  for (const Entry& e : assets::catalog()) {
    if (e.kind != Kind::Picture) continue;
    Image img;
    // Fatal, because the size checks below mean nothing for a picture that did not load.
    ASSERT_TRUE(loadPng(assetPath(e.name), img)) << e.name << " is missing or broken";
    // AssetEdges picks the pictures it skips as screen-sized by the catalogue's width and height,
    // so that choice is only right while these sizes match the real ones.
    EXPECT_EQ(img.width, e.width) << e.name;
    EXPECT_EQ(img.height, e.height) << e.name;
  }
}

TEST(AssetPack, AppIconsComeInEverySizeThePlayersLoad) {
  // Players load these by name: the window icon, the page's favicon and manifest icons.
  for (int size : {48, 64, 128, 192, 512}) {
    const std::string name = "app-icon/icon-" + std::to_string(size) + ".png";
    Image img;
    ASSERT_TRUE(loadPng(assetPath(name), img)) << name;
    // The size checks are fatal because the pixel index below uses size as the row length and
    // would read the wrong place, or past the end, in a smaller picture.
    ASSERT_EQ(img.width, size) << name;
    ASSERT_EQ(img.height, size) << name;
    // A rounded tile: clear corners, a solid middle.
    EXPECT_EQ(img.rgba[3], 0) << name;
    // Alpha is the fourth byte of a pixel, hence the + 3. For size 48 the middle pixel is (24,
    // 24), so the byte read is (24 * 48 + 24) * 4 + 3 = 4707.
    EXPECT_EQ(img.rgba[(static_cast<size_t>(size / 2) * size + size / 2) * 4 + 3], 255) << name;
  }
  // The maskable one is cut by the launcher, so it must fill the whole square.
  Image maskable;
  ASSERT_TRUE(loadPng(assetPath("app-icon/icon-maskable-512.png"), maskable));
  ASSERT_EQ(maskable.width, 512);
  // Starting at 3 and stepping by 4 visits the alpha bytes alone. Dividing by 4 turns the offset
  // back into a pixel number counted row by row: byte 2051 is pixel 512, the first of the second
  // row.
  for (size_t i = 3; i < maskable.rgba.size(); i += 4)
    ASSERT_EQ(maskable.rgba[i], 255) << "transparent at pixel " << i / 4;
}

// A round button's symbol as a coarse map over its inner disc: each cell holds the share of its
// pixels that are not the disc's own colour (the commonest one there), so two buttons compare by
// what they draw whatever their colour and size.
std::vector<double> symbolMap(const Image& img) {
  constexpr int kCells = 8;
  const double cx = img.width / 2.0, cy = img.height / 2.0;
  // Only the inner 60% of the radius is looked at, which keeps the rim and what lies outside the
  // button out of the map. A 100 by 100 picture gives a reach of 30 pixels around its centre.
  const double reach = 0.6 * std::min(cx, cy);
  // Maps an offset from -reach to reach onto cells 0 to 7. With a reach of 30, -30 falls in cell
  // 0, 0 in cell 4 and 29.5 in cell 7; exactly 30 would give 8, which the clamp brings back to 7.
  auto cell = [&](double d) {
    return std::clamp(static_cast<int>((d + reach) / (2 * reach) * kCells), 0, kCells - 1);
  };
  // Pixels are kept with their cell because the disc's colour is known only once all of them have
  // been counted; the second pass then compares each one with it.
  std::vector<std::pair<int, std::array<int, 3>>> inside;  // cell, colour
  std::map<std::array<int, 3>, int> counts;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      // Measured from the pixel's middle, so that the left and right halves, and the top and
      // bottom ones, are treated alike.
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      if (dx * dx + dy * dy > reach * reach) continue;
      const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
      inside.push_back({cell(dy) * kCells + cell(dx), {p[0], p[1], p[2]}});
      ++counts[inside.back().second];
    }
  // The comparison must look at the counts: the map is ordered by colour, so comparing whole
  // entries would pick the highest colour instead of the commonest. On a tie the lowest colour
  // wins.
  const std::array<int, 3> disc =
      std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
        return a.second < b.second;
      })->first;
  std::vector<double> drawn(kCells * kCells), total(kCells * kCells);
  for (const auto& [c, p] : inside) {
    total[c] += 1;
    // The three channel differences are added up, which lets slight shading of the disc pass as
    // disc. A pixel 20 levels off in each channel sums to 60 and still counts as disc; 61 counts
    // as drawn.
    if (std::abs(p[0] - disc[0]) + std::abs(p[1] - disc[1]) + std::abs(p[2] - disc[2]) > 60)
      drawn[c] += 1;
  }
  // The guard is needed: the nearest point of a corner cell lies 0.75 * 1.41 = 1.06 reaches from
  // the centre, so the four corner cells get no pixels and would divide by zero.
  for (size_t c = 0; c < drawn.size(); ++c) drawn[c] = total[c] > 0 ? drawn[c] / total[c] : 0;
  return drawn;
}

TEST(AssetPack, MenuAndMoreAppsDrawDifferentSymbols) {
  // One symbol in two colours reads as one button: a child cannot tell "back to the
  // activities" from "other apps".
  Image menu, more;
  ASSERT_TRUE(loadPng(assetPath("Btn_Menu.png"), menu));
  ASSERT_TRUE(loadPng(assetPath("Btn_MoreApps.png"), more));
  const std::vector<double> a = symbolMap(menu), b = symbolMap(more);
  double apart = 0, drawn = 0;
  for (size_t c = 0; c < a.size(); ++c) {
    apart += std::abs(a[c] - b[c]);
    drawn += std::max(a[c], b[c]);
  }
  // Two blank maps would make the ratio below 0 / 0.
  ASSERT_GT(drawn, 0);
  // The ratio is 0 for equal maps and 1 for symbols that share no cell. Shares of 0.5 and 0.5 in
  // one cell and 1 and 0 in another give apart 1 and drawn 1.5, so 0.67, which passes.
  EXPECT_GT(apart / drawn, 0.4) << "the two symbols cover nearly the same places";
}

TEST(AssetPack, EveryParticleFileIsAPropertyListWithALoadablePicture) {
  for (const Entry& e : assets::catalog()) {
    if (e.kind != Kind::Particle) continue;
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(assetPath(e.name).c_str())) << e.name;
    const pugi::xml_node dict = doc.child("plist").child("dict");
    ASSERT_TRUE(dict) << e.name;
    std::map<std::string, std::string> values;
    // In a property list's dict, keys and values are siblings that take turns, so the loop steps
    // from key to key and takes the node right after each as its value.
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key")) {
      const pugi::xml_node v = k.next_sibling();
      ASSERT_TRUE(v) << e.name << ": key " << k.text().get() << " has no value";
      const std::string type = v.name();
      EXPECT_TRUE(type == "real" || type == "integer" || type == "string") << e.name;
      values[k.text().get()] = v.text().get();
    }
    for (const char* key : {"maxParticles", "duration", "particleLifespan", "startParticleSize",
                            "emitterType", "textureFileName"})
      EXPECT_TRUE(values.count(key)) << e.name << " lacks " << key;
    Image texture;
    // The texture is looked up by name in the pack's own folder, so a particle file cannot rely on
    // a picture kept elsewhere.
    EXPECT_TRUE(loadPng(assetPath(values["textureFileName"]), texture)) << e.name;
  }
}

TEST(AssetPack, ParticleBurstsEndByThemselvesAndJetsRunUntilStopped) {
  struct Case {
    const char* file;
    double longest;  // seconds until the last particle has died; < 0: runs until stopped
  };
  const Case cases[] = {{"play_particle.plist", 0.6},  {"PhaseCompleteParticle.plist", 1.7},
                        {"New_pimple.plist", 0.6},     {"bubbles.plist", -1},
                        {"Shower_Particle.plist", -1}, {"steamParticle.plist", -1}};
  for (const Case& c : cases) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(assetPath(c.file).c_str())) << c.file;
    std::map<std::string, double> v;
    const pugi::xml_node dict = doc.child("plist").child("dict");
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key"))
      v[k.text().get()] = k.next_sibling().text().as_double();
    if (c.longest < 0) {
      // A duration of -1 marks an emitter that does not stop by itself. A file without the key
      // reads as 0 here and fails.
      EXPECT_EQ(v["duration"], -1) << c.file;
    } else {
      EXPECT_GT(v["duration"], 0) << c.file;
      // The worst case: a particle born at the very end of the emission that lives as long as the
      // variance allows. A missing variance reads as 0.
      const double end = v["duration"] + v["particleLifespan"] + v["particleLifespanVariance"];
      EXPECT_LE(end, c.longest) << c.file;
      // The lower bound catches a burst cut too short to see: with a limit of 1.7 the end must
      // fall between 1.02 and 1.7 seconds.
      EXPECT_GE(end, c.longest * 0.6) << c.file;
    }
  }
}

TEST(AssetPack, EverySoundIsAChainOfMp3FramesOfAFittingLength) {
  struct Length {
    double min, max;
  };
  std::map<std::string, Length> lengths = {
      {"QVTL_BG.mp3", {60, 90}},          {"Shower.mp3", {1, 4}},
      {"steam machine.mp3", {1, 4}},      {"Ball Tap.mp3", {0.05, 0.6}},
      {"pimple remove.mp3", {0.05, 0.6}}, {"eyebrow hair pick.mp3", {0.05, 0.6}},
      {"tap button.mp3", {0.03, 0.5}},    {"Cream_mask.mp3", {0.3, 1.06}},
      {"towel RUB.mp3", {0.3, 0.79}},     {"EyeDarkCercleRmv.mp3", {0.5, 1.82}}};
  for (const Entry& e : assets::catalog()) {
    if (e.kind != Kind::Sound) continue;
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(FileUtils::readFile(assetPath(e.name), bytes)) << e.name;
    Mp3Info info;
    // readMp3 wants a frame header at byte 0 and the last frame to end with the file, so a tag
    // block before or after the sound fails here too.
    ASSERT_TRUE(readMp3(bytes, info)) << e.name << " is not a clean MP3 frame chain";
    // Sounds without an entry of their own must last 0.3 to 3.5 seconds. The seconds compared
    // cover the whole chain, including the info frame and the padding, so they run slightly longer
    // than what is heard.
    const Length want = lengths.count(e.name) ? lengths[e.name] : Length{0.3, 3.5};
    EXPECT_GE(info.seconds, want.min) << e.name;
    EXPECT_LE(info.seconds, want.max) << e.name;
    // Without the encoder's delay and padding written down, a decoder plays them as silence,
    // and every loop of the music or the shower has a gap.
    EXPECT_TRUE(info.tagged) << e.name << " has no info frame";
    EXPECT_EQ(info.delay, 576) << e.name;
    EXPECT_GT(info.playedSamples, 0) << e.name;
    // The difference is the info frame plus delay and padding. At 44100 Hz, 0.08 seconds is 3528
    // samples; less 1152 for the frame and 576 for the delay, the padding must stay under 1800.
    EXPECT_LT(info.seconds - double(info.playedSamples) / info.sampleRate, 0.08) << e.name;
  }
  // The music is 32 bars at 100 beats a minute, not a sample more.
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(FileUtils::readFile(assetPath("QVTL_BG.mp3"), bytes));
  Mp3Info music;
  ASSERT_TRUE(readMp3(bytes, music));
  // 128 beats of 0.6 seconds are 76.8 seconds, or 3386880 samples at 44100 Hz. Dividing last keeps
  // the whole-number sum exact, and the product before it still fits an int.
  EXPECT_EQ(music.playedSamples, 32 * 4 * 60 * 44100 / 100);
}

TEST(AssetPack, EveryCategoryHasTenDistinctItemsBesideItsBareDefault) {
  const char* patterns[] = {
      "MV_HairCrown_Use_%d.png", "MV_EyeBall_Use_%d.png", "MV_EyeLash_Use_%d.png",
      "MV_EyeBro_Use_%d.png",    "MV_Lips_Use_%d.png",    "MV_Blush_Use_%d.png",
      "MV_EyeShaow_Use_%d.png",  "MV_Earing_Use_%d.png",  "MV_NeckLash_Use_%d.png",
      "DV_Dress_Use_%d.png",     "DV_Bag_Use_%d.png",     "DV_Shoese_Use_%d.png"};
  for (const char* p : patterns) {
    // A new set for each pattern: items must differ within their category, not across categories.
    // Item 0 goes in as well, so an item that looks just like the default also fails.
    std::set<std::vector<uint8_t>> seen;
    for (int v = 0; v <= 10; ++v) {
      Image img;
      ASSERT_TRUE(loadPng(assetPath(assets::format(p, v)), img));
      EXPECT_TRUE(seen.insert(img.rgba).second) << assets::format(p, v) << " repeats another item";
      // Item 0 may be fully transparent. The others need at least one visible pixel, as a single
      // blank one would pass the repeat check whenever the default is not blank.
      if (v > 0) {
        bool drawn = false;
        for (size_t i = 3; i < img.rgba.size() && !drawn; i += 4) drawn = img.rgba[i] > 0;
        EXPECT_TRUE(drawn) << assets::format(p, v) << " is empty";
      }
    }
  }
}

}  // namespace
}  // namespace zw::test
