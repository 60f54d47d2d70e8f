/*
 * Turns design coordinates, laid out for 768 x 1024 or its landscape turn, into window coordinates
 * with one factor per axis, and places and scales pictures by those factors.
 */
#include "game/core/Layout.h"

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace layout {
namespace {
zw::Size win() {
  zw::Director* d = zw::Director::instance();
  // Without a Director the design size stands in, so both factors come out as 1.
  return d ? d->winSize() : zw::Size{768, 1024};
}
}  // namespace

// A 1080 x 1920 window gives hf 1080 / 768 = 1.41 and vf 1920 / 1024 = 1.88; a square one divides
// both sides by 1024.
float hf() {
  zw::Size w = win();
  return w.width < w.height ? w.width / 768.0f : w.width / 1024.0f;
}

float vf() {
  zw::Size w = win();
  return w.width > w.height ? w.height / 768.0f : w.height / 1024.0f;
}

float mf() {
  return (hf() + vf()) / 2.0f;
}

zw::Vec2 point(float x, float y) {
  return {x * hf(), y * vf()};
}

zw::Vec2 farPoint() {
  return {100000000.0f, 100000000.0f};
}

zw::Vec2 centre() {
  zw::Size w = win();
  return {w.width / 2, w.height / 2};
}

void standardScale(zw::Node* n, float k) {
  n->setScale(hf() * k, vf() * k);
}

zw::Sprite* addPicture(zw::Node* parent, const std::string& file, float x, float y, int z,
                       float k) {
  return addPictureAt(parent, file, point(x, y), z, k);
}

zw::Sprite* addPictureAt(zw::Node* parent, const std::string& file, zw::Vec2 at, int z, float k) {
  zw::Sprite* s = parent->addChild(zw::Sprite::create(file), z);
  standardScale(s, k);
  s->setPosition(at);
  return s;
}

}  // namespace layout
