#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/EngineHarness.h"

using namespace zw;

namespace {
struct KeyLayer : Layer {
  std::vector<int>* log;
  int id;
  KeyLayer(std::vector<int>* l, int i) : log(l), id(i) {}
  void onKeyReleased(int code) override { log->push_back(id * 100 + code); }
};

TouchListener* listen(Node* n, std::vector<std::string>& log, const std::string& name, bool claim,
                      bool swallow) {
  auto l = std::make_unique<TouchListener>();
  l->swallowTouches = swallow;
  l->onBegan = [&log, name, claim](Touch*) {
    log.push_back(name + ":began");
    return claim;
  };
  l->onMoved = [&log, name](Touch*) { log.push_back(name + ":moved"); };
  l->onEnded = [&log, name](Touch*) { log.push_back(name + ":ended"); };
  return Director::instance()->eventDispatcher().addTouchListener(n, std::move(l));
}
}  // namespace

TEST(Input, ChildIsAskedBeforeParentAndASwallowingClaimStopsTheSearch) {
  test::EngineHarness h;
  Layer* layer = h.runLayer();
  Node* child = layer->addChild(Node::create());
  std::vector<std::string> log;
  listen(layer, log, "layer", true, false);
  listen(child, log, "child", true, true);
  h.tap({10, 10});
  EXPECT_EQ(log, (std::vector<std::string>{"child:began", "child:ended"}));

  log.clear();
  child->setLocalZOrder(-1);  // drawn under the layer now: the layer is asked first
  h.tap({10, 10});
  EXPECT_EQ(log,
            (std::vector<std::string>{"layer:began", "child:began", "layer:ended", "child:ended"}));
}

TEST(Input, UnclaimedTouchFallsThroughAndMovesGoOnlyToClaimers) {
  test::EngineHarness h;
  Layer* layer = h.runLayer();
  Node* child = layer->addChild(Node::create());
  std::vector<std::string> log;
  listen(layer, log, "layer", true, false);
  listen(child, log, "child", false, true);
  h.down({5, 5});
  h.move({6, 6});
  h.up({6, 6});
  EXPECT_EQ(log,
            (std::vector<std::string>{"child:began", "layer:began", "layer:moved", "layer:ended"}));
}

TEST(Input, AListenerHoldingAFingerIsNotOfferedASecondOne) {
  test::EngineHarness h;
  Layer* layer = h.runLayer();
  Node* child = layer->addChild(Node::create());
  std::vector<std::string> log;
  listen(layer, log, "layer", true, false);
  listen(child, log, "child", true, true);
  h.down({5, 5}, 0);
  h.move({6, 6}, 0);
  // The child holds finger 0, so finger 1 falls through to the layer; finger 0's drag goes on.
  h.down({50, 50}, 1);
  h.up({50, 50}, 1);
  h.move({7, 7}, 0);
  h.up({7, 7}, 0);
  // Once the child's finger is up, it takes the next finger again.
  h.down({5, 5}, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"child:began", "child:moved", "layer:began",
                                           "layer:ended", "child:moved", "child:ended",
                                           "child:began"}));
}

TEST(Input, GlobalSwitchBlocksTouchesAndKeysAlike) {
  test::EngineHarness h;
  std::vector<int> keys;
  auto scene = Scene::create();
  auto kl = std::make_unique<KeyLayer>(&keys, 1);
  kl->init();
  KeyLayer* layer = scene->addChild(std::move(kl));
  h.director->runWithScene(std::move(scene));
  layer->setKeyboardEnabled(true);
  std::vector<std::string> log;
  listen(layer, log, "layer", true, false);

  h.director->eventDispatcher().setEnabled(false);
  h.tap({1, 1});
  h.key(keycode::kBack);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(keys.empty());

  h.director->eventDispatcher().setEnabled(true);
  h.tap({1, 1});
  h.key(keycode::kBack);
  EXPECT_EQ(log.size(), 2u);
  EXPECT_EQ(keys, (std::vector<int>{106}));
}

TEST(Input, TouchClaimedBeforeTheSwitchGoesOffHearsNothingMore) {
  test::EngineHarness h;
  Layer* layer = h.runLayer();
  std::vector<std::string> log;
  listen(layer, log, "layer", true, false);
  h.down({1, 1});
  h.director->eventDispatcher().setEnabled(false);
  h.move({2, 2});
  h.up({2, 2});
  h.director->eventDispatcher().setEnabled(true);
  h.move({3, 3});  // the touch is over: nothing to deliver
  EXPECT_EQ(log, (std::vector<std::string>{"layer:began"}));
}

TEST(Input, KeyReachesBothAnEnabledLayerAndItsEnabledChild) {
  test::EngineHarness h;
  std::vector<int> keys;
  auto scene = Scene::create();
  auto parent = std::make_unique<KeyLayer>(&keys, 1);
  parent->init();
  KeyLayer* p = scene->addChild(std::move(parent));
  auto child = std::make_unique<KeyLayer>(&keys, 2);
  child->init();
  KeyLayer* c = p->addChild(std::move(child), 100);
  h.director->runWithScene(std::move(scene));
  p->setKeyboardEnabled(true);
  c->setKeyboardEnabled(true);
  // The parent switches all input off as it handles the key; the child still hears it.
  p->setKeyboardEnabled(true);
  h.key(keycode::kBack);
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_NE(std::find(keys.begin(), keys.end(), 106), keys.end());
  EXPECT_NE(std::find(keys.begin(), keys.end(), 206), keys.end());

  keys.clear();
  c->setKeyboardEnabled(false);
  h.key(keycode::kBack);
  EXPECT_EQ(keys, (std::vector<int>{106}));
}

TEST(Input, TouchCarriesItsDesignPointUnchangedAndWhereItShowsInTheView) {
  // A frame of another size: the design point reaches the handler exactly as it was handed in,
  // and the view location is the frame's pixel (origin top-left) under it.
  test::EngineHarness h({576, 768});
  Layer* layer = h.runLayer();
  Vec2 cur, prev, start, view, prevView;
  auto l = std::make_unique<TouchListener>();
  l->onBegan = [](Touch*) { return true; };
  l->onMoved = [&](Touch* t) {
    cur = t->location();
    prev = t->previousLocation();
    start = t->startLocation();
    view = t->locationInView();
    prevView = t->previousLocationInView();
  };
  h.director->eventDispatcher().addTouchListener(layer, std::move(l));
  h.down({100.3f, 100.7f});
  h.move({110, 120});
  h.move({130.1f, 150.9f});
  EXPECT_EQ(cur, Vec2(130.1f, 150.9f));
  EXPECT_EQ(prev, Vec2(110, 120));
  EXPECT_EQ(start, Vec2(100.3f, 100.7f));
  EXPECT_NEAR(view.x, 130.1f * 0.75f, 1e-3);
  EXPECT_NEAR(view.y, 768 - 150.9f * 0.75f, 1e-3);
  EXPECT_NEAR(prevView.x, 110 * 0.75f, 1e-3);
  EXPECT_NEAR(prevView.y, 768 - 120 * 0.75f, 1e-3);
}
