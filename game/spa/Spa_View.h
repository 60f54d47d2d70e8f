// The spa activity: the chosen character's dirty face and twelve tools on a six-page panel,
// dragged onto the face to cream, rinse, dry, steam and tidy it. Built from scratch on every
// visit; nothing of it survives the scene. Node pointers are non-owning (the scene graph owns).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/Sprite.h"
#include "game/core/ActivityScreen.h"
#include "game/core/PagedPanel.h"

namespace zw {
class Layer;
class ParticleSystem;
class RenderTexture;
class Touch;
}  // namespace zw

namespace spa {
struct RubSound;
struct Stroke;
struct Tool;
}  // namespace spa

/// The tool panel (currentPage, panelTouchPoint, bottomPanel, the arrows and panelPages) is the
/// PagedPanel's.
class Spa_View : public ActivityScreen, public PagedPanel {
 public:
  Spa_View();
  ~Spa_View() override;
  static std::unique_ptr<Spa_View> create();
  static std::unique_ptr<zw::Scene> createScene();
  bool init() override;
  void onKeyReleased(int keyCode) override;
  void onExit() override;

  /// Fills probePositions with the 54 points over the face.
  void Hidden_PointGet();
  /// Parks hintArrow at the far point.
  void Hide_Hint();
  /// Puts the cream, rinse, drying and cucumber steps back to their start.
  void ResetAll();
  /// Ends the face snapshot: characterLayer shown again at Y scale 1.
  void Layer_Scale();
  /// Dries the drops under the contact area; ten dried finish the drying.
  void Towel_Check();
  /// Fades the dark circles under the contact area.
  void Black_Circle_Remover();
  /// The clipper opens again.
  void Eyeliper_Texture();
  /// A rub sound may start again.
  void Sound_Allow();
  /// Every frame while a shower is held: rinses a laid cream.
  void Shawer_Check();
  /// Both slices have lain on the eyes for 3 s.
  void Kakumber_Done();
  /// The steamer has been held for 5 s.
  void Steam_Done();

  void Hide_Tool() override;
  void Show_Tool() override;

  // ---- members, in the documented order ----
  std::int32_t currentTool = 0;
  std::int32_t rubSoundId = 0;
  std::int32_t rubbedProbeCount = 0;
  std::int32_t driedDropCount = 0;
  std::int32_t pluckedHairCount = 0;
  std::int32_t placedSliceCount = 0;
  std::int32_t removedPimpleCount = 0;
  bool toolActive = false;
  bool clipperBusy = false;
  bool rubSoundLock = false;
  zw::Sprite* backgroundSprite = nullptr;
  // touchPoint is the common screen member (GameScreen).
  zw::Layer* characterLayer = nullptr;
  zw::Sprite* eyeWhiteLeft = nullptr;
  zw::Sprite* eyeWhiteRight = nullptr;
  zw::Sprite* bodySprite = nullptr;
  zw::Sprite* eyeBallSprite = nullptr;
  zw::Sprite* eyeBrowSprite = nullptr;
  zw::Sprite* lipsSprite = nullptr;
  zw::Sprite* headTowelSprite = nullptr;
  zw::Sprite* darkCircleLeft = nullptr;
  zw::Sprite* darkCircleRight = nullptr;
  zw::Sprite* eyeDirtLeft = nullptr;
  zw::Sprite* eyeDirtRight = nullptr;
  zw::Sprite* noseDirtSprite = nullptr;
  zw::Sprite* faceDirtMask = nullptr;
  zw::Sprite* faceDotDirt = nullptr;
  zw::Vec2 pimplePositions[20];
  zw::Sprite* pimpleSprites[20] = {};
  zw::Vec2 leftHairPositions[20];
  zw::Sprite* leftHairSprites[20] = {};
  zw::Vec2 rightHairPositions[20];
  zw::Sprite* rightHairSprites[20] = {};
  zw::Sprite* maskSprite = nullptr;
  zw::Sprite* soapStandIcon = nullptr;
  zw::Sprite* soapIcon = nullptr;
  zw::Sprite* towelIconA = nullptr;
  zw::Sprite* showerIconA = nullptr;
  zw::Sprite* maskBoxIcon = nullptr;
  zw::Sprite* maskBrushIcon = nullptr;
  zw::Sprite* towelIconB = nullptr;
  zw::Sprite* showerIconB = nullptr;
  zw::Sprite* cucumberIcons[2] = {};
  zw::Sprite* plateIcon = nullptr;
  zw::Sprite* steamerIcon = nullptr;
  zw::Sprite* pimpleRemoverIcon = nullptr;
  zw::Sprite* browClipperIcon = nullptr;
  zw::Sprite* circleRemoverIcon = nullptr;
  zw::RenderTexture* snapshotTexture = nullptr;
  /// Stamps of the stroke being drawn; they live only for one drawing pass.
  std::vector<std::unique_ptr<zw::Sprite>> brushStamps;
  zw::Sprite* probeSprites[100] = {};
  zw::Vec2 probePositions[100];
  zw::Sprite* contactSprite = nullptr;
  zw::Sprite* hintArrow = nullptr;
  zw::Vec2 dropPositions[50];
  zw::Sprite* dropSprites[50] = {};
  zw::Sprite* soapTool = nullptr;
  zw::Sprite* towelTool = nullptr;
  zw::Sprite* showerTool = nullptr;
  zw::Sprite* maskBrushTool = nullptr;
  zw::Sprite* cucumberTools[2] = {};
  zw::Vec2 cucumberTargets[10];
  zw::Sprite* steamerTool = nullptr;
  zw::Sprite* pimpleRemoverTool = nullptr;
  zw::Sprite* browClipperTool = nullptr;
  zw::Sprite* circleRemoverTool = nullptr;
  zw::ParticleSystem* showerParticle = nullptr;
  zw::ParticleSystem* pimpleParticle = nullptr;
  zw::ParticleSystem* steamParticle = nullptr;
  zw::ParticleSystem* bubbleParticle = nullptr;

 protected:
  bool onTouchBegan(zw::Touch* touch) override;
  void onTouchMoved(zw::Touch* touch) override;
  void onTouchEnded(zw::Touch* touch) override;

 private:
  // Build (Spa_View_Build.cpp).
  void buildCharacter();
  void buildPanel();
  void buildDrops();
  void buildProbes();
  void buildTools();

  // The hand: picking a tool up, following the finger, the release (Spa_View_Hand.cpp).
  void storeTouchPoints(zw::Touch* touch);
  void pickUp(const spa::Tool& tool);
  void follow(const spa::Tool& tool);
  void release(const spa::Tool& tool);
  /// Brings a held picture back to its icon; the icon fades to iconOpacity, and the picture
  /// leaves for the far point afterwards when parkAfter.
  void toolReturn(zw::Sprite* held, zw::Sprite* icon, uint8_t iconOpacity = 255,
                  bool parkAfter = false);
  /// The tool return of a tool's held picture to its own icon.
  void returnTool(const spa::Tool& tool, uint8_t iconOpacity = 255);
  void rubSound(const spa::RubSound& sound);
  bool contactTouches(const zw::Node* node) const;
  /// The small burst of the spa's celebration overlay at a layer point.
  void celebrate(zw::Vec2 at);

  // The creams, their rinse and the drying (Spa_View_Cream.cpp).
  void layCream(const spa::Stroke& stroke);
  void takeSnapshot();
  void eraseStroke(zw::Touch* touch, const spa::Stroke& stroke);
  void probeCheck(bool logEach);
  void creamFinishedCheck();

  // The slices, the steamer and the face's once-a-visit treatments (Spa_View_Face.cpp).
  void sliceSnap(int slice);
  void takeSliceOff(int slice);
  void removePimples();
  void pluckHairs();
};
