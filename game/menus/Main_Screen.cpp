/*
 * Builds the title screen and carries out what its buttons lead to. init puts the game's globals
 * back to their first values, then adds the art, which starts animating at once, and a particle
 * that waits for the play button. The touch handlers work on the sprites stored here: they flip
 * isSound before calling showSoundState, and reach ReplaceScene, RateView and MoreApp through a
 * callback at the end of the button's animation.
 */
#include "game/menus/Main_Screen.h"

#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Services.h"
#include "game/core/Globals.h"
#include "game/core/ObjClass.h"
#include "game/menus/Character_Selection.h"
#include "game/menus/SceneFade.h"

namespace {
zw::Sprite* addSprite(zw::Node* layer, const char* file, zw::Vec2 at, float sx, float sy) {
  zw::Sprite* s = layer->addChild(zw::Sprite::create(file));
  s->setPosition(at);
  s->setScale(sx, sy);
  return s;
}

// Forever: wait, then hop in place `jumps` times (heights in layer units), then wait `after`.
zw::ActionPtr hop(double wait, int jumps, double after = 0) {
  // The jump has no displacement, so each round lands where it began and the sprite does not
  // drift. With wait 3, 3 jumps and after 2, a round lasts 3 + 1 + 2 = 6 s.
  if (after > 0) {
    return zw::RepeatForever(zw::Sequence(zw::DelayTime(wait), zw::JumpBy(1.0, {0, 0}, 20, jumps),
                                          zw::DelayTime(after)));
  }
  return zw::RepeatForever(zw::Sequence(zw::DelayTime(wait), zw::JumpBy(1.0, {0, 0}, 20, jumps)));
}
}  // namespace

Main_Screen::Main_Screen() : GameScreen("Main_Screen", {"Ball Tap.mp3", "", "QVTL_Title.mp3"}) {}

std::unique_ptr<Main_Screen> Main_Screen::create() {
  return makeScreen<Main_Screen>();
}

std::unique_ptr<zw::Scene> Main_Screen::createScene() {
  return makeScreenScene<Main_Screen>();
}

bool Main_Screen::init() {
  if (!GameScreen::init()) return false;
  // A visit to the title starts a new game.
  isWhichLevel = 1;
  isSelectedChar = 1;
  resetItemChoices();

  addSprites();

  auto particle = zw::ParticleSystem::create("play_particle.plist");
  particle->setPosition(layout::farPoint());
  particle->setScale(layout::mf());
  // Depth 10 puts the sparkle above the sprites, which are added without a depth. It stays stopped
  // at the far point until a tap on play moves it to the button and restarts it.
  playParticle = addChild(std::move(particle), 10);
  playParticle->stopSystem();

  Start_Vocal();
  ObjClass::scaleAfterAd();
  buildTail();
  return true;
}

void Main_Screen::addSprites() {
  const float hf = layout::hf(), vf = layout::vf(), mf = layout::mf();
  const float vfXY = vf * Scale_XY;
  // Spawn starts the move and the sound together, so each button that slides in is heard as it
  // sets off.
  auto slideIn = [this](zw::Vec2 to) {
    return zw::Spawn(zw::EaseBackInOut(zw::MoveTo(1.0, to)),
                     zw::CallFunc([this] { Entry_Sound(); }));
  };

  backgroundSprite = addSprite(this, "MS_BG.png", layout::centre(), hf, vf);
  characterSprite = addSprite(this, "MS_Character.png", layout::point(247, 337), hf, vf);
  handSprite1 = addSprite(this, "MS_Hand1.png", layout::point(89, 129), hf, vfXY);
  handSprite2 = addSprite(this, "MS_hand2.png", layout::point(512, 93), hf, vfXY);

  raysSprite = addSprite(this, "MS_ray.png", layout::point(374, 859), hf, vf);
  raysSprite->runAction(zw::RepeatForever(zw::RotateBy(10.0, 720)));

  // Starts at scale 0 and has popped up by 0.5 + 1.0 = 1.5 s, before the first hop at 2.0 s.
  titleSprite = addSprite(this, "MS_TaiTal.png", layout::point(374, 859), 0, 0);
  titleSprite->runAction(zw::Sequence(zw::DelayTime(0.5), zw::EaseBackInOut(zw::ScaleTo(1.0, mf))));
  titleSprite->runAction(hop(2.0, 2));

  playButton = addSprite(this, "MS_Play.png", layout::point(550, 472), 0, 0);
  playButton->runAction(zw::ScaleTo(1.0, hf, vfXY));
  // The pulse runs beside the opening growth, and both set the scale. Its 2.0 s wait outlasts the
  // 1.0 s growth, so they do not fight over it. Each round ends at the resting scale, ready for
  // the next.
  playButton->runAction(
      zw::RepeatForever(zw::Sequence(zw::DelayTime(2.0), zw::ScaleTo(0.2, 0.9f * hf, 1.1f * vfXY),
                                     zw::ScaleTo(0.2, hf, 0.9f * vfXY), zw::ScaleTo(0.2, hf, vfXY),
                                     zw::DelayTime(1.0), zw::DelayTime(1.0))));

  soundButton = addSprite(this, "MS_Saund_On.png", layout::point(1000, 601), hf, vfXY);
  soundButton->runAction(zw::Sequence(slideIn(layout::point(694, 601)), hop(3.0, 3)));
  // The button is created with the "on" picture, so only the muted state needs applying here; with
  // sound on, the volumes are left as they are.
  if (isSound == 0) showSoundState();

  rateButton = addSprite(this, "MS_Rateus.png", layout::point(1000, 324), hf, vfXY);
  rateButton->runAction(zw::Sequence(slideIn(layout::point(692, 324)), hop(3.0, 3, 2.0)));

  moreAppsButton = addSprite(this, "Btn_MoreApps.png", layout::point(-200, 970), hf, vfXY);
  moreAppsButton->runAction(zw::Sequence(slideIn(layout::point(62, 970)), hop(3.0, 3, 2.0)));
}

// Reads isSound and never changes it, so a caller that toggles must do so first. Switching on
// brings music back at half volume and effects at full.
void Main_Screen::showSoundState() {
  zw::AudioEngine& audio = zw::AudioEngine::instance();
  if (isSound == 0) {
    soundButton->setTexture("MS_Saund_Off.png");
    audio.setBackgroundMusicVolume(0.0f);
    audio.setEffectsVolume(0.0f);
  } else {
    soundButton->setTexture("MS_Saund_On.png");
    audio.setBackgroundMusicVolume(0.5f);
    audio.setEffectsVolume(1.0f);
  }
}

void Main_Screen::ReplaceScene() {
  fadeToScene("Character_Selection", &Character_Selection::createScene);
}

void Main_Screen::RateView() {
  // The tap switched input off before the press animation; it comes back first, so the player has
  // it even where there is no review service.
  Touch_Enable();
  if (zw::ReviewPrompt* review = zw::services().review) review->show(true);
}

void Main_Screen::MoreApp() {
  Touch_Enable();
  ObjClass::MoreApp();
}
