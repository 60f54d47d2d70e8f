// What the makeover and the dress-up share: one list of ten thumbnails a category, the item tap
// that puts an item on or takes it off (or, on a locked thumbnail, asks for a video ad), and the
// end check that opens the settings panel's end view once every category has been used. Each
// wardrobe keeps its own categoryUsed flags and its category sprites; the members here keep the
// names both screens document.
#pragma once

#include <span>

#include "engine/base/Geometry.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "game/core/ActivityScreen.h"
#include "game/wardrobe/ItemLists.h"

namespace zw {
class Sprite;
}

class Hand_Indication;
class setting_panel;

namespace wardrobe {

/// One category of worn items: its choice global, its picture pattern and the design points of
/// the bursts when an item is put on (one or two).
struct WornCategory {
  int* global;
  const char* pattern;
  zw::Vec2 bursts[2];
  int burstCount;
};

/// What differs between the wardrobes. The globals outlive every screen.
struct Setup {
  std::span<const WornCategory> categories;
  std::span<const zw::Vec2> listPositions;  ///< design points, by category
  ItemListStyle list;
  setting_panel** panel;       ///< the global holding the screen's settings panel
  Hand_Indication** overlays;  ///< the global pair holding its two celebration overlays
};

/// Writes "Button clicked ENDED", "ui::Button==tag" and "ui::ButtonRem::rem==tag%10"; returns
/// tag % 10.
int logButtonTap(zw::Node* sender);

}  // namespace wardrobe

class WardrobeScreen : public ActivityScreen {
 public:
  /// Clears the globals that name its panel and overlays.
  ~WardrobeScreen() override;
  /// The touch callback of every thumbnail: acts on touch ended only.
  virtual void onButtonClick(zw::Node* sender, zw::ui::TouchEventType type);
  /// A video ad: the rewarded one when it is ready, else the interstitial.
  void Ads_call();
  /// The end check: once every category's flag is 1, the settings panel's end view, the flags
  /// at 3 (so it passes once a visit) and the phase-complete burst at the top middle.
  void Done_View();

  int currentCategory = 0;
  zw::Vec2 listPositions[20];
  zw::ui::ListView* itemLists[15] = {};
  zw::ui::Button* itemButtons[15][15] = {};
  zw::Sprite* lockBadges[15][15] = {};

 protected:
  /// `categoryUsed` is the derived screen's own array of flags, one a category; only its place
  /// is taken here.
  WardrobeScreen(const char* className, ScreenSounds sounds, const wardrobe::Setup& setup,
                 std::span<int> categoryUsed);

  int categoryCount() const { return static_cast<int>(wardrobe_.categories.size()); }
  /// The sprite category c's items replace.
  virtual zw::Sprite* categorySprite(int c) const = 0;

  /// The settings panel and the two overlays, added with z-order 100 and stored in the globals.
  void buildOverlays();
  /// Fills listPositions and builds every category's list, hidden; then list currentCategory
  /// slides to its bottom end over 3 s, eased, and shows.
  void buildItemLists();
  /// Category c's list slides to its bottom end over 3 s (eased or not) and shows.
  void showList(int c, bool eased);
  /// Hides every list, or shows list currentCategory alone.
  void setListsVisible(bool visible);

 private:
  wardrobe::Setup wardrobe_;
  std::span<int> categoryUsed_;
};
