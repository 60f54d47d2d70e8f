// The screen the build produces: background, the dirty face, the paged tool panel, the drops,
// the hidden probes, the snapshot target and the held tools parked out of sight.
#include <limits>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/base/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/RenderTexture.h"
#include "game/core/Globals.h"
#include "game/core/Layout.h"
#include "game/overlays/Hand_Indication.h"
#include "game/overlays/setting_panel.h"
#include "game/spa/Spa_View.h"
#include "game/spa/Spa_View_Tables.h"

namespace {

using layout::addPictureAt;
using spa::at;

zw::Sprite* place(zw::Node* parent, const std::string& file, spa::DesignPoint p, int z = 0) {
  return layout::addPicture(parent, file, p.x, p.y, z);
}

zw::Sprite* place(zw::Node* parent, const spa::PicturePlace& pic, int z = 0) {
  return place(parent, pic.file, pic.at, z);
}

/// A stopped emitter at standard scale, at a point of the parent's own coordinates (not
/// scaled), added to `parent`.
zw::ParticleSystem* addEmitter(zw::Node* parent, const char* file, zw::Vec2 at, int z) {
  auto emitter = zw::ParticleSystem::create(file);
  layout::standardScale(emitter.get());
  emitter->setPosition(at);
  emitter->stopSystem();
  return parent->addChild(std::move(emitter), z);
}

/// A uniform draw in [0, 1], both ends included, from the game's random source.
float unitRandom() {
  // Dividing by the largest 32-bit value makes both ends reachable: a draw of 0 gives 0, one of
  // 4294967295 gives 1.
  return static_cast<float>(zw::gameRandom().next32() /
                            static_cast<double>(std::numeric_limits<uint32_t>::max()));
}

}  // namespace

// The order matters: buildPagedPanel comes before buildPanel, which fills the pages, and
// Hidden_PointGet before buildProbes, which reads the positions. At equal z a later child lies on
// top, so moving a step can change what covers what.
bool Spa_View::init() {
  if (!GameScreen::init()) return false;

  currentPage = currentTool = rubbedProbeCount = 0;
  pluckedHairCount = placedSliceCount = removedPimpleCount = 0;
  rubSoundLock = false;

  // celebrate() reaches its overlay through SV_Indication, and the destructor lets both globals
  // go. At z 100 the overlays lie above the hint arrow at 15.
  SpaSetting = addChild(setting_panel::create(), 100);
  SV_Indication = addChild(Hand_Indication::create(), 100);

  backgroundSprite = addPictureAt(this, "SpaBG.png", layout::centre());

  // Unlike addEmitter's emitters this one is not stopped. Added before the character at the same
  // z, it lies behind the face.
  auto bubbles = zw::ParticleSystem::create("bubbles.plist");
  bubbles->setPosition(layout::point(384, 0));
  bubbles->setScale(layout::mf());
  bubbleParticle = addChild(std::move(bubbles), 0);

  buildCharacter();

  // The cream lies over the face (same z, added later) and under the snapshot at z 1, so rubbing
  // the snapshot away uncovers it. Its opacity is also state: layCream does nothing at 254 or
  // more, so starting at 0 lets the first cream be laid.
  maskSprite = place(this, "Soap_Mask.png", spa::kSoapMaskPoint, 0);
  maskSprite->setOpacity(0);
  maskSprite->setVisible(false);

  const spa::PicturePlace& panel = spa::kBottomPanel;
  buildPagedPanel(panel.file, panel.at.x, panel.at.y, 2);
  buildPanel();
  buildDrops();
  Hidden_PointGet();
  buildProbes();

  zw::Size win = zw::Director::instance()->winSize();
  auto snapshot =
      zw::RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height));
  snapshot->setPosition(layout::centre());
  snapshotTexture = addChild(std::move(snapshot), 1);
  snapshotTexture->clear(0, 0, 0, 0);

  contactSprite = addPictureAt(this, "CloseNormal.png", layout::farPoint(), -55, 1.8f);
  contactSprite->setVisible(false);

  buildTools();

  hintArrow = addPictureAt(this, "HInt_arrow.png", layout::farPoint(), 15, 0.5f);
  hintArrow->setRotation(-50);
  hintArrow->setAnchorPoint({0, 0.5f});
  // With no displacement the arrow hops on the spot, 5 units high and twice a second, without
  // drifting.
  hintArrow->runAction(zw::RepeatForever(zw::JumpBy(1.0, {0, 0}, 5, 2)));

  buildTail();
  return true;
}

// The parts of the face hang on characterLayer because takeSnapshot draws that one node and then
// hides it; a part added elsewhere would be missing from the picture. The eyes are added before
// the body and so lie under it.
void Spa_View::buildCharacter() {
  auto layer = zw::Layer::create();
  layer->setPosition(0, 0);
  characterLayer = addChild(std::move(layer), 0);
  zw::Layer* c = characterLayer;

  eyeWhiteLeft = place(c, spa::kEyeWhiteLeft);
  eyeWhiteRight = place(c, spa::kEyeWhiteRight);
  eyeBallSprite = place(c, spa::kEyeBall);
  bodySprite = place(c, pictureName(spa::kBody.file, isSelectedChar), spa::kBody.at);
  eyeBrowSprite = place(c, spa::kEyeBrow);
  lipsSprite = place(c, pictureName(spa::kLips.file, isLips), spa::kLips.at);
  headTowelSprite = place(c, spa::kHeadTowel);
  darkCircleLeft = place(c, spa::kDarkCircleLeft);
  darkCircleRight = place(c, spa::kDarkCircleRight);
  darkCircleRight->setFlippedX(true);
  eyeDirtLeft = place(c, spa::kEyeDirtLeft);
  eyeDirtRight = place(c, spa::kEyeDirtRight);
  noseDirtSprite = place(c, spa::kNoseDirt);
  faceDirtMask = place(c, spa::kFaceDirtMask);
  faceDotDirt = place(c, spa::kFaceDotDirt);

  // kSpotCount may not exceed 20, the size of the position and sprite arrays.
  for (int i = 0; i < spa::kSpotCount; ++i) {
    pimplePositions[i] = at(spa::kPimplePoints[i]);
    leftHairPositions[i] = at(spa::kLeftHairPoints[i]);
    rightHairPositions[i] = at(spa::kRightHairPoints[i]);
  }
  for (int i = 0; i < spa::kSpotCount; ++i) {
    pimpleSprites[i] = addPictureAt(c, "Character_pimpal.png", pimplePositions[i], 0);
    leftHairSprites[i] =
        addPictureAt(c, pictureName("EyeBro_Cut_L%d.png", i + 1), leftHairPositions[i], 2);
    rightHairSprites[i] =
        addPictureAt(c, pictureName("EyeBro_Cut_R%d.png", i + 1), rightHairPositions[i], 0);
  }
}

void Spa_View::buildPanel() {
  zw::Layer** page = panelPages;
  soapStandIcon = place(page[0], spa::kSoapStandIcon);
  soapIcon = place(page[0], spa::kSoapIcon);
  towelIconA = place(page[0], spa::kTowelIcon);
  // 150 marks a towel as not yet usable. The rinse on its page (Shawer_Check) raises it to 255;
  // ResetAll and the finished drying lower it again.
  towelIconA->setOpacity(150);
  showerIconA = place(page[0], spa::kShowerIcon);

  maskBoxIcon = place(page[1], spa::kMaskBoxIcon);
  maskBrushIcon = place(page[1], spa::kMaskBrushIcon);
  towelIconB = place(page[1], spa::kTowelIcon);
  towelIconB->setOpacity(150);
  showerIconB = place(page[1], spa::kShowerIcon);

  // The plate goes first so the slices lie on it.
  plateIcon = place(page[2], spa::kPlateIcon);
  for (int i = 0; i < spa::kSliceCount; ++i)
    cucumberIcons[i] = place(page[2], spa::kCucumberIcons[i]);

  steamerIcon = place(page[3], spa::kSteamerIcon);
  pimpleRemoverIcon = place(page[4], spa::kPimpleRemoverIcon);
  browClipperIcon = place(page[5], spa::kBrowClipperIcon);
  circleRemoverIcon = place(page[5], spa::kCircleRemoverIcon);
}

void Spa_View::buildDrops() {
  for (int k = 0; k < spa::kDropCount; ++k) dropPositions[k] = at(spa::kDropPoints[k]);
  for (int k = 0; k < spa::kDropCount; ++k) {
    dropSprites[k] = addPictureAt(this, "Water_Drop.png", dropPositions[k], 2, 0.8f);
    dropSprites[k]->setVisible(false);
    // Each drop keeps its own pace, drawn once now.
    double slide = 1.0 + unitRandom();
    // One round: opaque at once, 30 units down in 1 to 2 s (a draw of 0.25 gives 1.25 s),
    // transparent, back to the start. The jump back is thus unseen, and the absolute MoveTo keeps
    // the rounds from drifting. Shawer_Check later only makes the drops visible.
    dropSprites[k]->runAction(
        zw::RepeatForever(zw::Sequence(zw::FadeTo(0, 255), zw::MoveBy(slide, {0, -30}),
                                       zw::FadeTo(0, 0), zw::MoveTo(0, dropPositions[k]))));
  }
}

void Spa_View::Hidden_PointGet() {
  for (int k = 0; k < spa::kProbeCount; ++k) probePositions[k] = at(spa::kProbePoints[k]);
}

// Opacity doubles as a probe's state: a new sprite is opaque and counts as unrubbed, probeCheck
// lowers it to 150 so that it is counted once, and ResetAll and Towel_Check put 255 back.
void Spa_View::buildProbes() {
  // Under the background: never seen, only hit-tested.
  for (int k = 0; k < spa::kProbeCount; ++k)
    probeSprites[k] = addPictureAt(this, "CloseNormal.png", probePositions[k], -2, 0.8f);
}

// The held pictures are made once and wait at the far point until a tool needs them. Tools on
// different pages can share one: numbers 3 and 5 both hold showerTool.
void Spa_View::buildTools() {
  auto tool = [this](const char* file, int z, float k = 1.0f) {
    return addPictureAt(this, file, layout::farPoint(), z, k);
  };

  soapTool = tool("SV_Pnl_Soap.png", 4);
  towelTool = tool("Use_Towel.png", 4);
  showerTool = tool("SV_Use_Shower.png", 12);
  // As a child of the tool the jet travels with it; {0, 185} is in the tool's own coordinates, and
  // z -1 puts it behind the picture.
  showerParticle = addEmitter(showerTool, "Shower_Particle.plist", {0, 185}, -1);
  showerParticle->setScale(-layout::hf(), layout::vf());  // the jet leaves the nozzle leftwards
  maskBrushTool = tool("SV_Pnl_PinkBrush.png", 4);
  for (int i = 0; i < spa::kSliceCount; ++i) {
    cucumberTools[i] = tool("Use_Kakkumber.png", 9, 1.1f);
    cucumberTools[i]->setOpacity(0);
  }
  cucumberTargets[0] = at(spa::kLeftEyePoint);
  cucumberTargets[1] = at(spa::kRightEyePoint);

  steamerTool = tool("Use_Steamer.png", 10);
  steamerTool->setOpacity(0);
  steamParticle = addEmitter(steamerTool, "steamParticle.plist", {71, 181}, 0);
  pimpleRemoverTool = tool("Use_PimpleRemover.png", 10);
  pimpleRemoverTool->setOpacity(0);
  // Added to the screen, not to pimpleRemoverTool, so unlike the jet and the steam it does not
  // move with the held picture.
  pimpleParticle = addEmitter(this, "New_pimple.plist", {7, 176}, 10);
  browClipperTool = tool("Use_EyeClipper2_1.png", 10);
  circleRemoverTool = tool("Use_EyeLighter_tool.png", 10);
}
