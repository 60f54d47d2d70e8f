// The creams and what follows them: laying the soap foam or the pink mask under a snapshot of the
// face, rubbing the snapshot away stroke by stroke while the probes count where the tool has
// been, rinsing the finished cream under the shower, drying the drops it leaves; and ResetAll,
// which puts those steps back to their start.
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/RenderTexture.h"
#include "game/core/Layout.h"
#include "game/spa/Spa_Tools.h"
#include "game/spa/Spa_View.h"

namespace {
// A finished cream is marked by this opacity; it stays until it is rinsed off or reset.
constexpr uint8_t kCreamFinished = 254;
}  // namespace

void Spa_View::layCream(const spa::Stroke& stroke) {
  if (maskSprite->opacity() >= kCreamFinished) return;
  ResetAll();
  if (stroke.layAt) maskSprite->setPosition(spa::at(*stroke.layAt));
  maskSprite->setTexture(stroke.maskPicture);
  maskSprite->setVisible(true);
  maskSprite->setOpacity(255);
  takeSnapshot();
}

void Spa_View::takeSnapshot() {
  snapshotTexture->begin();
  characterLayer->setScaleY(1.0f);
  snapshotTexture->drawNode(characterLayer);
  snapshotTexture->end();
  // The picture stands in for the face until the frame after.
  characterLayer->setVisible(false);
  scheduleOnce(
      "Layer_Scale", [this] { Layer_Scale(); }, 0.000001f);
}

void Spa_View::Layer_Scale() {
  characterLayer->setVisible(true);
  characterLayer->setScaleY(1.0f);
}

void Spa_View::eraseStroke(zw::Touch* touch, const spa::Stroke& stroke) {
  const zw::Vec2 c = convertToNodeSpace(touch->location());
  const zw::Vec2 p = convertToNodeSpace(touch->previousLocation());
  const float dist = p.distance(c);
  const float h = layout::hf(), v = layout::vf();
  const float scale = stroke.stampScale;
  const spa::DesignPoint offset = stroke.stampOffset;

  // One pass for the whole stroke: every stamp lands in the same batch.
  snapshotTexture->begin();
  brushStamps.clear();
  if (dist > 1) {
    for (int i = 0; static_cast<float>(i) < dist; ++i) {
      auto stamp = zw::Sprite::create("CloseNormal.png");
      stamp->setScale(scale * h, scale * v);
      // Fully transparent pixels written over the snapshot, not blended onto it.
      stamp->setBlendFunc(zw::BlendFunc::replace());
      stamp->setOpacity(0);
      const float f = static_cast<float>(i) / dist;
      stamp->setPosition(c.x + (p.x - c.x) * f + offset.x * h,
                         c.y + (p.y - c.y) * f + offset.y * v);
      snapshotTexture->drawNode(stamp.get());
      brushStamps.push_back(std::move(stamp));
    }
  }
  snapshotTexture->end();
  brushStamps.clear();
}

void Spa_View::probeCheck(bool logEach) {
  for (int k = 0; k < spa::kProbeCount; ++k) {
    zw::Sprite* probe = probeSprites[k];
    // Anything above 249 is not rubbed yet.
    if (probe->opacity() > 249 && contactTouches(probe)) {
      probe->setOpacity(150);
      ++rubbedProbeCount;
      if (logEach) zw::log("Hidden CNT=%d", rubbedProbeCount);
    }
  }
}

void Spa_View::creamFinishedCheck() {
  if (rubbedProbeCount < spa::kProbeCount || maskSprite->opacity() != 255) return;
  appriciation();
  maskSprite->setOpacity(kCreamFinished);
  zw::log("Hidden CNT=%d", rubbedProbeCount);
  celebrate(maskSprite->position());
  // Whatever the stamps missed, the whole cream now shows.
  snapshotTexture->clear(0, 0, 0, 0);
  toolActive = false;
  contactSprite->setPosition(layout::farPoint());
  returnTool(spa::tool(currentTool));
}

void Spa_View::Shawer_Check() {
  if (!maskSprite->isVisible() || !contactTouches(maskSprite)) return;
  if (maskSprite->opacity() > 10) {
    maskSprite->setOpacity(static_cast<uint8_t>(maskSprite->opacity() - 2));
    return;
  }

  appriciation();
  maskSprite->setOpacity(0);
  celebrate(maskSprite->position());
  maskSprite->setVisible(false);
  ResetAll();
  if (currentPage == 0) {
    faceDirtMask->setVisible(false);
    faceDotDirt->setVisible(false);
    towelIconA->setOpacity(255);
  } else if (currentPage == 1) {
    eyeDirtRight->setVisible(false);
    eyeDirtLeft->setVisible(false);
    noseDirtSprite->setVisible(false);
    towelIconB->setOpacity(255);
  }
  unschedule("Shawer_Check");
  // Their endless slide makes them trickle down the face.
  for (int k = 0; k < spa::kDropCount; ++k) dropSprites[k]->setVisible(true);
}

void Spa_View::Towel_Check() {
  for (int k = 0; k < spa::kDropCount; ++k) {
    zw::Sprite* drop = dropSprites[k];
    if (drop->isVisible() && contactTouches(drop)) {
      ++driedDropCount;
      drop->setVisible(false);
    }
  }
  if (driedDropCount < spa::kDropCount) return;

  celebrate(maskSprite->position());
  rubbedProbeCount = 0;
  for (int k = 0; k < spa::kProbeCount; ++k) probeSprites[k]->setOpacity(255);
  appriciation();
  toolActive = false;
  contactSprite->setPosition(layout::farPoint());
  // The towel of the page on show stays disabled until the next rinse of that page.
  toolReturn(towelTool, currentPage == 0 ? towelIconA : towelIconB, 150);
}

void Spa_View::ResetAll() {
  maskSprite->setPosition(spa::at(spa::kResetMaskPoint));
  layout::standardScale(contactSprite, 1.8f);
  snapshotTexture->clear(0, 0, 0, 0);
  maskSprite->setOpacity(0);
  maskSprite->setVisible(false);

  rubbedProbeCount = 0;
  for (int k = 0; k < spa::kProbeCount; ++k) probeSprites[k]->setOpacity(255);

  driedDropCount = 0;
  for (int k = 0; k < spa::kDropCount; ++k) dropSprites[k]->setVisible(false);

  towelIconA->setOpacity(150);
  towelIconB->setOpacity(150);

  unschedule("Kakumber_Done");
  placedSliceCount = 0;
  cucumberTargets[0] = spa::at(spa::kLeftEyePoint);
  cucumberTargets[1] = spa::at(spa::kRightEyePoint);
  for (int i = 0; i < spa::kSliceCount; ++i) {
    cucumberIcons[i]->setOpacity(255);
    cucumberTools[i]->setPosition(layout::farPoint());
    cucumberTools[i]->setOpacity(0);
  }
}
