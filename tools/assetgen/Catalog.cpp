/*
 * Builds the list of files in the asset pack once and answers lookups by file name. The constant
 * tables hold what differs from file to file, and build() turns them into Entry records, expanding
 * numbered patterns through format() and adding pictures through addPicture(). Pictures come
 * first, then particles, sounds and the notice text. catalog() owns the finished list, and
 * findEntry() keeps an index of pointers into it, so the list must not change after it is built.
 */
#include "tools/assetgen/Catalog.h"

#include <cstdio>
#include <unordered_map>

namespace zw::assets {
namespace {

// One row stands for a whole run of numbered pictures that share a size and a centre. `pattern`
// must hold exactly one %d, since build() passes it a single number.
struct Pattern {
  const char* pattern;
  Vec2 centre;
  int width, height;
};

// Makeover face items by category (hair crown, eyeballs, lashes, brows, lips, blush, eye shadow,
// earrings, necklace); each picture is cut around the point its sprite stands at.
constexpr Pattern kMakeoverItems[9] = {
    {"MV_HairCrown_Use_%d.png", {384, 512}, 768, 1024},
    {"MV_EyeBall_Use_%d.png", {395, 581}, 300, 100},
    {"MV_EyeLash_Use_%d.png", {393, 592}, 380, 110},
    {"MV_EyeBro_Use_%d.png", {392, 652}, 360, 100},
    {"MV_Lips_Use_%d.png", {393, 403}, 170, 100},
    {"MV_Blush_Use_%d.png", {392, 470}, 400, 130},
    {"MV_EyeShaow_Use_%d.png", {393, 606}, 360, 110},
    {"MV_Earing_Use_%d.png", {393, 428}, 460, 200},
    {"MV_NeckLash_Use_%d.png", {385, 78}, 440, 500},
};

// Dress-up face pictures: the makeover's face items drawn at the full-length figure's scale.
// Index matches the makeover category they repeat (1 eyeballs ... 6 eye shadow).
constexpr Pattern kDressUpFace[6] = {
    {"DV_Char_Eyeball_%d.png", {377, 815}, 120, 50},
    {"DV_EyeLash_Use_%d.png", {377, 816}, 120, 60},
    {"DV_EyeBro_Use_%d.png", {375, 827}, 120, 60},
    {"DV_Lips_Use_%d.png", {377, 773}, 80, 50},
    {"DV_Blush_Use_%d.png", {379, 787}, 120, 60},
    {"DV_EyeShaow_Use_%d.png", {377, 820}, 120, 60},
};
// The hair crown, makeover category 0, has no row above, so the numbers run one ahead of the
// index: row 0, the eyeballs, gets 1. build() stores this number in `a` instead of the row index.
constexpr int kDressUpFaceCategory[6] = {1, 2, 3, 4, 5, 6};

// Dress-up outfit items by category (hair crown, dress, necklace, earrings, bag, shoes).
constexpr Pattern kDressUpItems[6] = {
    {"DV_HairCrown_Use_%d.png", {375, 764}, 320, 440},
    {"DV_Dress_Use_%d.png", {359, 417}, 340, 660},
    {"DV_NeckLash_Use_%d.png", {374, 709}, 160, 90},
    {"DV_Earing_Use_%d.png", {379, 778}, 160, 80},
    {"DV_Bag_Use_%d.png", {252, 473}, 170, 210},
    {"DV_Shoese_Use_%d.png", {380, 121}, 240, 130},
};

// A picture with a name of its own. `a` comes last and defaults to 0, so rows whose group needs no
// variant can leave it out.
struct Fixed {
  const char* name;
  const char* group;
  int width, height;
  Vec2 centre;
  int a = 0;
};

// Marks a picture without a fixed place. Entry::placed() tests for a negative x, so a real centre
// must have x of 0 or more.
constexpr Vec2 kFree{-1, -1};

// Item thumbnails. The lists stand where the layout puts them, up to 662 across on a side panel
// ending at 768; narrower than that, the rightmost column runs under the panel's edge.
constexpr int kThumbW = 96, kThumbH = 110;
// Half of 768 x 1024, so a picture of that size centred here covers the design area from (0, 0) to
// (768, 1024).
constexpr Vec2 kMiddle{384, 512};

// The last column tells apart pictures of one group: MS_Saund_On.png and MS_Saund_Off.png share
// round_sound with 1 and 0, and the arrows use 1 and -1. Keep the spelling and case of the names,
// because findEntry() matches them exactly, and keep each name unique across all the tables.
constexpr Fixed kPictures[] = {
    // Title screen.
    {"MS_BG.png", "bg_title", 768, 1024, kMiddle},
    {"MS_Character.png", "title_character", 440, 620, {247, 337}},
    {"MS_Hand1.png", "title_hand", 170, 250, {89, 129}, 1},
    {"MS_hand2.png", "title_hand", 260, 180, {512, 93}, 2},
    {"MS_ray.png", "rays", 600, 600, {374, 859}},
    {"MS_TaiTal.png", "title", 580, 240, {374, 859}},
    {"MS_Saund_On.png", "round_sound", 130, 130, {694, 601}, 1},
    {"MS_Saund_Off.png", "round_sound", 130, 130, {694, 601}, 0},
    {"MS_Rateus.png", "round_rate", 130, 130, {692, 324}},
    {"MS_Play.png", "play", 210, 210, {550, 472}},
    {"Btn_MoreApps.png", "round_more", 100, 100, {62, 970}},
    // Character and activity selection.
    {"LSV_BG.png", "bg_select", 768, 1024, kMiddle},
    {"LV_Rays.png", "rays", 1000, 1000, kMiddle},
    {"LV_Next.png", "big_arrow", 130, 130, {683, 525}, 1},
    {"LV_Pre.png", "big_arrow", 130, 130, {97, 525}, -1},
    {"Btn_Home.png", "round_home", 100, 100, {56, 967}},
    {"Btn_Char.png", "round_char", 100, 100, {56, 967}},
    // Settings panel (closed place of every button is (51, 968)).
    {"Btn_setting.png", "set_gear", 90, 90, {51, 968}},
    {"Btn_share.png", "set_share", 90, 90, {145, 968}},
    {"Btn_Menu.png", "set_menu", 90, 90, {239, 968}},
    {"Btn_sound_on.png", "set_sound", 90, 90, {333, 968}, 1},
    {"Btn_sound_off.png", "set_sound", 90, 90, {333, 968}, 0},
    {"Speaker_On.png", "set_sound", 90, 90, {333, 968}, 1},
    {"Speaker_OFF.png", "set_sound", 90, 90, {333, 968}, 0},
    // Shared by the activities.
    {"Img_lock.png", "lock", 56, 64, kFree},
    {"MV_Panel.png", "bottom_panel", 768, 180, {384, 89}},
    {"SV_Next.png", "small_arrow", 72, 72, {730, 37}, 1},
    {"SV_Pre.png", "small_arrow", 72, 72, {36, 37}, -1},
    // Spa.
    {"SpaBG.png", "bg_spa", 768, 1024, kMiddle},
    {"Char_White_1_1.png", "eye_white", 120, 90, {292, 579}, 0},
    {"Char_White_1_2.png", "eye_white", 120, 90, {491, 579}, 1},
    {"SV_Char_Towel.png", "head_towel", 480, 480, {394, 726}},
    {"Char_Black_CircleL.png", "dark_circle", 120, 60, {286, 551}},
    {"Spa_eye_Durt_L.png", "eye_dirt", 170, 150, {286, 551}, 0},
    {"Spa_eye_Durt_R.png", "eye_dirt", 170, 150, {498, 552}, 1},
    {"Char_DirtNose.png", "nose_dirt", 110, 100, {396, 503}},
    {"Spa_dirty_mask.png", "dirt_film", 380, 520, {381, 573}},
    {"Spa_face_dotDurt.png", "dirt_dots", 360, 320, {393, 491}},
    {"Character_pimpal.png", "pimple", 30, 30, kFree},
    {"Soap_Mask.png", "cream", 380, 520, {389, 522}, 0},
    {"Pink_Mask.png", "cream", 380, 520, {392, 532}, 1},
    {"SV_Pnl_SoapStand.png", "soap_stand", 150, 80, {129, 100}},
    {"SV_Pnl_Soap.png", "soap", 110, 70, {126, 115}},
    {"SV_Pnl_Towel.png", "towel", 150, 110, {401, 97}, 0},
    {"SV_Pnl_Shower.png", "shower", 150, 200, {637, 168}, 0},
    {"SV_Pnl_PinkBox.png", "pink_box", 130, 100, {158, 143}},
    {"SV_Pnl_PinkBrush.png", "pink_brush", 56, 170, {194, 137}},
    {"SV_Pnl_Plate.png", "plate", 220, 90, {370, 106}},
    {"SV_Pnl_Kakkumber.png", "cucumber", 80, 80, {329, 110}},
    {"SV_Pnl_Steamer.png", "steamer", 170, 200, {376, 152}},
    {"SV_Pnl_PimpleRemover.png", "pimple_remover", 200, 70, {400, 90}},
    {"SV_Pnl_EyeBroCutter.png", "tweezers", 190, 80, {214, 107}, 0},
    {"SV_Pnl_BlackCircle_Remover.png", "circle_remover", 200, 80, {569, 96}},
    {"Use_Towel.png", "towel", 150, 110, kFree, 1},
    {"SV_Use_Shower.png", "shower", 160, 200, kFree, 1},
    {"Use_Kakkumber.png", "cucumber", 100, 100, kFree},
    {"Use_Steamer.png", "steamer", 170, 200, kFree},
    {"Use_PimpleRemover.png", "pimple_remover", 200, 70, kFree},
    {"Use_EyeClipper2_1.png", "tweezers", 190, 80, kFree, 0},
    {"Use_EyeClipper2_2.png", "tweezers", 190, 80, kFree, 1},
    {"Use_EyeLighter_tool.png", "circle_remover", 200, 80, kFree},
    {"Water_Drop.png", "water_drop", 30, 40, kFree},
    {"CloseNormal.png", "probe", 40, 40, kFree},
    {"HInt_arrow.png", "hint_arrow", 200, 100, kFree},
    // Makeover.
    {"MakeOverBG.png", "bg_makeover", 768, 1024, kMiddle},
    {"MV_Side_panel.png", "side_panel", 150, 560, {693, 596}},
    // Dress-up.
    {"DV_BG.png", "bg_dressup", 768, 1024, kMiddle},
    {"DV_Char_EyeWhite_1.png", "dv_eye_white", 120, 50, {378, 816}},
    {"DV_LeftPnl.png", "tall_panel", 144, 690, {72, 480}, 0},
    {"DV_RightPnl.png", "tall_panel", 160, 690, {688, 480}, 1},
    // Particle pictures.
    {"particle_star.png", "p_star", 48, 48, kFree},
    {"particle_confetti.png", "p_confetti", 24, 16, kFree},
    {"particle_bubble.png", "p_bubble", 64, 64, kFree},
    {"particle_drop.png", "p_drop", 24, 32, kFree},
    {"particle_steam.png", "p_steam", 64, 64, kFree},
    {"particle_glow.png", "p_glow", 32, 32, kFree},
};

constexpr const char* kParticles[][2] = {
    {"play_particle.plist", "sparkle"}, {"PhaseCompleteParticle.plist", "confetti"},
    {"bubbles.plist", "bubbles"},       {"Shower_Particle.plist", "shower"},
    {"steamParticle.plist", "steam"},   {"New_pimple.plist", "pimple_pop"},
};

// The second column becomes the entry's group unchanged. In the spoken rows it holds the prefix
// say: and the phrase itself, so editing the phrase edits the group string.
constexpr const char* kSounds[][2] = {
    {"QVTL_BG.mp3", "music"},
    {"QVTL_Title.mp3", "title"},
    {"Ball Tap.mp3", "ball_tap"},
    {"tap button.mp3", "tap_button"},
    {"Tool entry.mp3", "tool_entry"},
    {"Correct Put.mp3", "chime"},
    {"Shower.mp3", "shower"},
    {"steam machine.mp3", "steam"},
    {"Cream_mask.mp3", "cream"},
    {"towel RUB.mp3", "towel"},
    {"EyeDarkCercleRmv.mp3", "shimmer"},
    {"pimple remove.mp3", "pop"},
    {"eyebrow hair pick.mp3", "pluck"},
    {"NiceOne.mp3", "say:Nice one!"},
    {"Well_Done.mp3", "say:Well done!"},
    {"YouRock.mp3", "say:You rock!"},
    {"correct.mp3", "say:Correct!"},
    {"Excellent.mp3", "say:Excellent!"},
    {"Fantastic.mp3", "say:Fantastic!"},
    {"Great.mp3", "say:Great!"},
};

// Four ints stand in a row here, the painter numbers a and b before the width and height, so
// swapped arguments still compile. The strings are taken by value and moved into the entry.
void addPicture(std::vector<Entry>& out, std::string name, std::string group, int a, int b, int w,
                int h, Vec2 centre) {
  Entry e;
  e.name = std::move(name);
  e.kind = Kind::Picture;
  e.group = std::move(group);
  e.a = a;
  e.b = b;
  e.width = w;
  e.height = h;
  e.centre = centre;
  out.push_back(std::move(e));
}

std::vector<Entry> build() {
  std::vector<Entry> out;
  for (const Fixed& f : kPictures)
    addPicture(out, f.name, f.group, f.a, 0, f.width, f.height, f.centre);

  // Characters 1 to 3.
  for (int n = 1; n <= 3; ++n) {
    addPicture(out, format("Char_Body_%d.png", n), "mv_body", n, 0, 768, 1024, kMiddle);
    addPicture(out, format("CS_Character_%d.png", n), "select_character", n, 0, 420, 880, kMiddle);
    // This frame is off the middle of the screen: 420 x 940 around (369, 476) covers x 159 to 579
    // and y 6 to 946.
    addPicture(out, format("DV_Char_Body_%d.png", n), "dv_body", n, 0, 420, 940, {369, 476});
    addPicture(out, format("DV_Char_Hand_%d.png", n), "dv_hand", n, 0, 420, 600, {368, 475});
    addPicture(out, format("DV_Char_HandFront_%d.png", n), "dv_hand_front", n, 0, 80, 80,
               {248, 468});
    addPicture(out, format("LV_Icon_%d.png", n), "activity_icon", n, 0, 420, 480, kMiddle);
  }
  // Stray eyebrow hairs, six of each set.
  for (int i = 1; i <= 6; ++i) {
    // `a` carries the side, 0 for L and 1 for R, and `b` the hair's number from 1 to 6.
    addPicture(out, format("EyeBro_Cut_L%d.png", i), "stray_hair", 0, i, 18, 36, kFree);
    addPicture(out, format("EyeBro_Cut_R%d.png", i), "stray_hair", 1, i, 18, 36, kFree);
  }
  // Makeover: item pictures 0 (bare) to 10, icons, thumbnails.
  for (int c = 0; c < 9; ++c) {
    const Pattern& p = kMakeoverItems[c];
    // Both ends count, which makes eleven pictures for each category; the thumbnails below start
    // at 1, so the bare item 0 has none.
    for (int v = 0; v <= 10; ++v)
      addPicture(out, format(p.pattern, v), "mv_item", c, v, p.width, p.height, p.centre);
    // The icon's name uses the category as it is, from 0, while the thumbnail names count
    // categories from 1. `a` stays zero-based in both: MV_Thumb_1_1.png has a 0 and b 1.
    addPicture(out, format("MV_PanalTool_%d.png", c), "mv_icon", c, 0, 130, 120, kFree);
    for (int i = 1; i <= 10; ++i)
      addPicture(out, format("MV_Thumb_%d_%d.png", c + 1, i), "mv_thumb", c, i, kThumbW, kThumbH,
                 kFree);
  }
  // Dress-up: the face repeated at figure scale, outfit items, icons, thumbnails.
  for (int k = 0; k < 6; ++k) {
    const Pattern& p = kDressUpFace[k];
    for (int v = 0; v <= 10; ++v)
      addPicture(out, format(p.pattern, v), "dv_face", kDressUpFaceCategory[k], v, p.width,
                 p.height, p.centre);
  }
  for (int c = 0; c < 6; ++c) {
    const Pattern& p = kDressUpItems[c];
    for (int v = 0; v <= 10; ++v)
      addPicture(out, format(p.pattern, v), "dv_item", c, v, p.width, p.height, p.centre);
    // Unlike the makeover icons, these names count from 1, so DV_PanalIcon_1.png belongs to
    // category 0.
    addPicture(out, format("DV_PanalIcon_%d.png", c + 1), "dv_icon", c, 0, 130, 100, kFree);
    for (int i = 1; i <= 10; ++i)
      addPicture(out, format("DV_Thumb_%d_%d.png", c + 1, i), "dv_thumb", c, i, kThumbW, kThumbH,
                 kFree);
  }

  // The game's own icon, for windows, browser tabs and home screens.
  for (int size : {48, 64, 128, 192, 512})
    addPicture(out, format("app-icon/icon-%d.png", size), "app_icon", 0, 0, size, size, kFree);
  // Shares its group and size with icon-512.png; `a` of 1 is what sets it apart.
  addPicture(out, "app-icon/icon-maskable-512.png", "app_icon", 1, 0, 512, 512, kFree);

  // Only name, kind and group are set for particles and sounds. The size stays 0 and the centre
  // keeps its default of (-1, -1), so placed() is false for them.
  for (const auto& p : kParticles) {
    Entry e;
    e.name = p[0];
    e.kind = Kind::Particle;
    e.group = p[1];
    out.push_back(std::move(e));
  }
  for (const auto& s : kSounds) {
    Entry e;
    e.name = s[0];
    e.kind = Kind::Sound;
    e.group = s[1];
    out.push_back(std::move(e));
  }
  // Whose voice and whose instruments the sounds are made with, and on what terms.
  Entry notice;
  notice.name = "NOTICE.txt";
  notice.kind = Kind::Text;
  notice.group = "sound_notice";
  out.push_back(std::move(notice));
  return out;
}

}  // namespace

// The list is built on the first call, and C++ makes that safe when threads race for it. Being
// const and static, it never reallocates, so references and pointers to its entries hold until the
// program shuts down.
const std::vector<Entry>& catalog() {
  static const std::vector<Entry> entries = build();
  return entries;
}

// Lookup is exact and case-sensitive: Btn_Home.png is found, btn_home.png gives null. The index is
// filled on the first call, which also builds the catalogue if nobody asked for it before.
const Entry* findEntry(const std::string& name) {
  static const std::unordered_map<std::string, const Entry*> index = [] {
    std::unordered_map<std::string, const Entry*> m;
    // emplace keeps the first entry when a name repeats, so a duplicate would stay in the list but
    // could not be found by name.
    for (const Entry& e : catalog()) m.emplace(e.name, &e);
    return m;
  }();
  auto it = index.find(name);
  return it == index.end() ? nullptr : it->second;
}

// `pattern` goes straight to snprintf, so it must ask for one int and no more; a second %d here is
// undefined behaviour. A result over 127 characters is cut off there, still terminated, and no
// error is reported.
std::string format(const char* pattern, int a) {
  char buf[128];
  std::snprintf(buf, sizeof buf, pattern, a);
  return buf;
}

// Numbers fill the pattern from left to right: "MV_Thumb_%d_%d.png" with 3 and 10 gives
// MV_Thumb_3_10.png. The same 127-character limit holds.
std::string format(const char* pattern, int a, int b) {
  char buf[128];
  std::snprintf(buf, sizeof buf, pattern, a, b);
  return buf;
}

}  // namespace zw::assets
