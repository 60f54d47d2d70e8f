// The twelve spa tools as one table: where each lies on the panel, what the hand holds, where the
// held picture and the contact area stand at the pick-up and while the finger moves, and what the
// tool sounds like and rubs off. A tool's number is its row (currentTool holds it).
#pragma once

#include <iterator>
#include <optional>

#include "game/spa/Spa_View.h"
#include "game/spa/Spa_View_Tables.h"

namespace spa {

/// What a tool does besides following the finger.
enum class Treatment {
  Soap,
  Towel,
  Shower,
  Brush,
  Slice,
  Steamer,
  PimpleRemover,
  BrowClipper,
  CircleRemover,
};

/// A sprite member of the spa: a plain one, or one element of a pair.
class SpriteOf {
 public:
  constexpr SpriteOf(zw::Sprite* Spa_View::*one) : one_(one) {}
  constexpr SpriteOf(zw::Sprite* (Spa_View::*pair)[2], int index) : pair_(pair), index_(index) {}
  zw::Sprite* in(const Spa_View& spa) const { return one_ ? spa.*one_ : (spa.*pair_)[index_]; }
  /// The element of the pair (0 for a plain member).
  constexpr int index() const { return index_; }

 private:
  zw::Sprite* Spa_View::*one_ = nullptr;
  zw::Sprite* (Spa_View::*pair_)[2] = nullptr;
  int index_ = 0;
};

/// (dx, dy) design units from a point: dx times the horizontal factor, dy times the vertical
/// one, or times the horizontal one too where `dyByWidth` (the brush's pick-up has always been
/// placed so).
struct Offset {
  float dx = 0, dy = 0;
  bool dyByWidth = false;
};
zw::Vec2 from(zw::Vec2 p, Offset o);

/// A rub sound and how long it may not start again.
struct RubSound {
  const char* file;
  float lockSeconds;
};
inline constexpr RubSound kCreamRub = {"Cream_mask.mp3", 1.06f};
inline constexpr RubSound kTowelRub = {"towel RUB.mp3", 0.79f};
inline constexpr RubSound kCircleRub = {"EyeDarkCercleRmv.mp3", 1.82f};

/// A creaming tool's cream and its erase stroke.
struct Stroke {
  const char* maskPicture;
  /// Where the cream is laid; null leaves it where the last reset put it.
  const DesignPoint* layAt;
  float stampScale;
  DesignPoint stampOffset;
  /// Whether each probe rubbed writes "Hidden CNT=%d".
  bool logsEachProbe;
};
inline constexpr Stroke kSoapStroke = {"Soap_Mask.png", &kSoapMaskPoint, 1.3f, {0, 50}, true};
inline constexpr Stroke kBrushStroke = {"Pink_Mask.png", nullptr, 0.8f, {-20, 80}, false};

struct Tool {
  int number;
  Treatment treatment;
  int page;
  SpriteOf icon;
  SpriteOf held;
  /// The held picture from the touch point, at the pick-up and on every move.
  Offset heldAtPickUp;
  Offset heldWhileMoving;
  /// The contact area from the held picture; none leaves it where it is.
  std::optional<Offset> contactAtPickUp = std::nullopt;
  std::optional<Offset> contactWhileMoving = std::nullopt;
  /// The contact area's scale from the pick-up on, times the horizontal factor on both axes;
  /// 0 keeps the scale it has (1.8 times the factors from the build and every reset).
  float contactScale = 0;
  const RubSound* rub = nullptr;
  const Stroke* stroke = nullptr;
  /// Plays looping from the pick-up to the release.
  const char* loopSound = nullptr;
  /// The held picture leaves for the far point once it is back on its icon.
  bool parksAfterReturn = false;
};

inline constexpr Tool kTools[] = {
    {.number = 1,
     .treatment = Treatment::Soap,
     .page = 0,
     .icon = &Spa_View::soapIcon,
     .held = &Spa_View::soapTool,
     .heldAtPickUp = {0, 0},
     .heldWhileMoving = {0, 50},
     .contactAtPickUp = Offset{0, 0},
     .contactWhileMoving = Offset{0, 0},
     .rub = &kCreamRub,
     .stroke = &kSoapStroke,
     .parksAfterReturn = true},
    {.number = 2,
     .treatment = Treatment::Towel,
     .page = 0,
     .icon = &Spa_View::towelIconA,
     .held = &Spa_View::towelTool,
     .heldAtPickUp = {0, 80},
     .heldWhileMoving = {0, 80},
     .contactAtPickUp = Offset{0, 0},
     .contactWhileMoving = Offset{0, 0},
     .rub = &kTowelRub},
    {.number = 3,
     .treatment = Treatment::Shower,
     .page = 0,
     .icon = &Spa_View::showerIconA,
     .held = &Spa_View::showerTool,
     .heldAtPickUp = {-30, 80},
     .heldWhileMoving = {-30, 80},
     .contactAtPickUp = Offset{-100, 50},
     .contactWhileMoving = Offset{-100, -50},
     .loopSound = "Shower.mp3"},
    {.number = 4,
     .treatment = Treatment::Brush,
     .page = 1,
     .icon = &Spa_View::maskBrushIcon,
     .held = &Spa_View::maskBrushTool,
     .heldAtPickUp = {0, 80},
     .heldWhileMoving = {-10, 30},
     .contactAtPickUp = Offset{-20, 50, true},
     .contactWhileMoving = Offset{-10, 30},
     .rub = &kCreamRub,
     .stroke = &kBrushStroke},
    {.number = 5,
     .treatment = Treatment::Shower,
     .page = 1,
     .icon = &Spa_View::showerIconB,
     .held = &Spa_View::showerTool,
     .heldAtPickUp = {0, 80},
     .heldWhileMoving = {0, 80},
     .contactAtPickUp = Offset{-100, 50},
     .contactWhileMoving = Offset{-80, -20},
     .loopSound = "Shower.mp3"},
    {.number = 6,
     .treatment = Treatment::Towel,
     .page = 1,
     .icon = &Spa_View::towelIconB,
     .held = &Spa_View::towelTool,
     .heldAtPickUp = {0, 80},
     .heldWhileMoving = {0, 80},
     .contactAtPickUp = Offset{0, 0},
     .contactWhileMoving = Offset{0, 0},
     .rub = &kTowelRub},
    {.number = 7,
     .treatment = Treatment::Slice,
     .page = 2,
     .icon = {&Spa_View::cucumberIcons, 0},
     .held = {&Spa_View::cucumberTools, 0},
     .heldAtPickUp = {0, 20},
     .heldWhileMoving = {0, 20}},
    {.number = 8,
     .treatment = Treatment::Slice,
     .page = 2,
     .icon = {&Spa_View::cucumberIcons, 1},
     .held = {&Spa_View::cucumberTools, 1},
     .heldAtPickUp = {0, 20},
     .heldWhileMoving = {0, 20}},
    {.number = 9,
     .treatment = Treatment::Steamer,
     .page = 3,
     .icon = &Spa_View::steamerIcon,
     .held = &Spa_View::steamerTool,
     .heldAtPickUp = {0, 30},
     .heldWhileMoving = {0, 30},
     .loopSound = "steam machine.mp3"},
    {.number = 10,
     .treatment = Treatment::PimpleRemover,
     .page = 4,
     .icon = &Spa_View::pimpleRemoverIcon,
     .held = &Spa_View::pimpleRemoverTool,
     .heldAtPickUp = {-80, 30},
     .heldWhileMoving = {-80, 30},
     .contactAtPickUp = Offset{-90, 10},
     .contactWhileMoving = Offset{-90, 0},
     .contactScale = 0.5f},
    {.number = 11,
     .treatment = Treatment::BrowClipper,
     .page = 5,
     .icon = &Spa_View::browClipperIcon,
     .held = &Spa_View::browClipperTool,
     .heldAtPickUp = {-50, 10},
     .heldWhileMoving = {-50, 10},
     .contactAtPickUp = Offset{-60, 10},
     .contactWhileMoving = Offset{-80, 0},
     .contactScale = 0.4f},
    {.number = 12,
     .treatment = Treatment::CircleRemover,
     .page = 5,
     .icon = &Spa_View::circleRemoverIcon,
     .held = &Spa_View::circleRemoverTool,
     .heldAtPickUp = {-50, 10},
     .heldWhileMoving = {-50, 10},
     .contactAtPickUp = Offset{-90, 10},
     .contactWhileMoving = Offset{-90, 10},
     .contactScale = 0.6f,
     .rub = &kCircleRub},
};
inline constexpr int kToolCount = static_cast<int>(std::size(kTools));

constexpr bool toolsInOrderOnPages() {
  for (int t = 0; t < kToolCount; ++t)
    if (kTools[t].number != t + 1 || kTools[t].page < 0 || kTools[t].page >= kPageCount)
      return false;
  return true;
}
static_assert(toolsInOrderOnPages(), "tool n is row n - 1 and lies on a page of the panel");

/// The tool numbered n (1 to kToolCount).
const Tool& tool(int n);

}  // namespace spa
