/*
 * Lays out a row of pages with arrows and a back sprite, then turns taps into page turns or a
 * change of screen. buildPicker must run once the derived object is complete, since it fills that
 * object's members through virtual accessors. onTouchBegan tries the back sprite, the arrows and
 * then the pages, and the first hit decides. page_ refers to a global that turnPage and choose
 * write directly, so the choice is already stored when ReplaceScene runs.
 */
#include "game/menus/PagingPicker.h"

#include "engine/actions/Actions.h"
#include "engine/input/Touch.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"

namespace {
constexpr float kCentreX = 384, kLeftX = -1152, kRightX = 1152, kPageY = 512;
// An arrow here acts only at full opacity; 180 is dimmed at an end of the row.
constexpr uint8_t kArrowOn = 255;
constexpr uint8_t kArrowDimmed = 180;

bool hit(const zw::Node* n, zw::Vec2 p) {
  return n && n->boundingBox().containsPoint(p);
}

// A 1 s move in from off-screen, with the screen's entry sound as it starts.
zw::ActionPtr slideIn(GameScreen* screen, zw::Vec2 target) {
  return zw::Spawn(zw::EaseBackInOut(zw::MoveTo(1.0, target)),
                   zw::CallFunc([screen] { screen->Entry_Sound(); }));
}

zw::Sprite* addSliding(GameScreen* screen, const char* file, zw::Vec2 from, zw::Vec2 to) {
  zw::Sprite* s = layout::addPictureAt(screen, file, from);
  s->runAction(slideIn(screen, to));
  return s;
}
}  // namespace

PagingPicker::PagingPicker(const char* className, ScreenSounds sounds,
                           std::vector<std::string> pagePictures, const char* backPicture,
                           int& page)
    : GameScreen(className, sounds),
      pagePictures_(std::move(pagePictures)),
      backPicture_(backPicture),
      page_(page) {}

// Numbers outside 1 to pageCount() give null. Call it only after buildPicker has sized the vector,
// as the index is not checked against that size.
zw::Sprite* PagingPicker::page(int n) {
  if (n < 1 || n > pageCount()) return nullptr;
  return pageSprites()[n];
}

void PagingPicker::buildPicker() {
  backgroundSprite = layout::addPictureAt(this, "LSV_BG.png", layout::centre());
  raysSprite = layout::addPictureAt(this, "LV_Rays.png", layout::centre());
  raysSprite->runAction(zw::RepeatForever(zw::RotateBy(10.0, 720)));

  Pages& pages = pageSprites();
  // One extra entry lets page numbers serve as indexes: three pages make four entries, with entry
  // 0 left null.
  pages.assign(pageCount() + 1, nullptr);
  // With page 2 of 3 on show, page 1 waits at x -1152, page 2 stands at 384 and page 3 waits at
  // 1152.
  for (int n = 1; n <= pageCount(); ++n) {
    // On show in the middle, or waiting off-screen on its side.
    float x = n == page_ ? kCentreX : (n < page_ ? kLeftX : kRightX);
    pages[n] = layout::addPicture(this, pagePictures_[n - 1], x, kPageY);
  }

  nextArrow = addSliding(this, "LV_Next.png", layout::point(1000, 525), layout::point(683, 525));
  if (page_ >= pageCount()) nextArrow->setOpacity(kArrowDimmed);
  prevArrow = addSliding(this, "LV_Pre.png", layout::point(-200, 525), layout::point(97, 525));
  if (page_ <= 1) prevArrow->setOpacity(kArrowDimmed);
  // backButton() returns a reference to the derived screen's pointer, so this assignment fills
  // that member.
  backButton() = addSliding(this, backPicture_, layout::point(-200, 967), layout::point(56, 967));

  auto particle = zw::ParticleSystem::create("play_particle.plist");
  particle->setPosition(layout::farPoint());
  particle->setScale(layout::mf());
  selectParticle = addChild(std::move(particle), 10);
  selectParticle->stopSystem();
}

bool PagingPicker::onTouchBegan(zw::Touch* touch) {
  zw::Vec2 p = storeTouchPoint(touch);
  const float mf = layout::mf();

  if (zw::Sprite* back = backButton(); hit(back, p)) {
    Tap_Sound();
    // Input goes off before the 0.4 s pulse, so a second tap cannot start another scene change.
    Touch_Disable();
    back->runAction(zw::Sequence(zw::ScaleTo(0.2, 0.9f * mf), zw::ScaleTo(0.2, mf),
                                 zw::CallFunc([this] { ReplaceHome(); })));
    return true;
  }

  // A hit on an arrow that is dimmed or still pulsing ends here: nothing behind it is tried.
  auto arrowReady = [](zw::Sprite* a) {
    // The action count also covers the 1 s entry slide, so an arrow does nothing until it has
    // arrived.
    return a->opacity() == kArrowOn && a->runningActionCount() == 0;
  };
  auto pulse = [mf](zw::Sprite* a) {
    a->runAction(zw::Sequence(zw::ScaleTo(0.5, 0.9f * mf), zw::ScaleTo(0.5, mf)));
  };
  if (hit(nextArrow, p)) {
    if (!arrowReady(nextArrow)) return true;
    Tap_Sound();
    prevArrow->setOpacity(kArrowOn);
    pulse(nextArrow);
    turnPage(+1, kLeftX);
    // Tested after turnPage, because page_ must already hold the new page: going from 2 to 3 of 3
    // dims the arrow.
    if (page_ >= pageCount()) nextArrow->setOpacity(kArrowDimmed);
    return true;
  }
  if (hit(prevArrow, p)) {
    if (!arrowReady(prevArrow)) return true;
    Tap_Sound();
    nextArrow->setOpacity(kArrowOn);
    pulse(prevArrow);
    turnPage(-1, kRightX);
    if (page_ <= 1) prevArrow->setOpacity(kArrowDimmed);
    return true;
  }

  for (int n = 1; n <= pageCount(); ++n) {
    if (hit(page(n), p)) {
      choose(n);
      break;
    }
  }
  return true;
}

void PagingPicker::turnPage(int step, float outX) {
  if (zw::Sprite* out = page(page_))
    out->runAction(zw::EaseBackOut(zw::MoveTo(1.0, layout::point(outX, kPageY))));
  // The step falls between the two lookups, so the first finds the leaving page and the second the
  // arriving one. There is no clamp here; the dimmed arrows keep page_ within 1 to pageCount().
  page_ += step;
  if (zw::Sprite* in = page(page_))
    in->runAction(zw::EaseBackOut(zw::MoveTo(1.0, layout::point(kCentreX, kPageY))));
}

void PagingPicker::choose(int n) {
  zw::Sprite* s = page(n);
  const float mf = layout::mf();
  Touch_Disable();
  // A tap during a slide can hit the page still moving out, so the global is set to the page that
  // was hit.
  page_ = n;
  selectParticle->setPosition(s->position());
  selectParticle->resetSystem();
  playEffect("Correct Put.mp3");
  s->runAction(zw::Sequence(zw::ScaleTo(0.5, 0.9f * mf), zw::ScaleTo(0.5, mf),
                            zw::CallFunc([this] { ReplaceScene(); })));
}

void PagingPicker::onKeyReleased(int keyCode) {
  if (keyCode != zw::keycode::kBack) return;
  Touch_Disable();
  setKeyboardEnabled(false);
  ReplaceHome();
}
