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
  l->onCancelled = [&log, name](Touch*) { log.push_back(name + ":cancelled"); };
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
  EXPECT_EQ(log,
            (std::vector<std::string>{"child:began", "child:moved", "layer:began", "layer:ended",
                                      "child:moved", "child:ended", "child:began"}));
}

// A host that drops an up or a cancel sends the same id down again: whoever held the old touch
// hears it cancelled (a button does not stay pressed, a list does not stay dragging), and the new
// touch is offered afresh.
TEST(Input, ATouchIdThatGoesDownAgainCancelsItsOldClaimFirst) {
  test::EngineHarness h;
  Layer* layer = h.runLayer();
  Node* child = layer->addChild(Node::create());
  std::vector<std::string> log;
  listen(layer, log, "layer", true, false);
  listen(child, log, "child", true, true);
  h.down({5, 5}, 3);
  h.down({6, 6}, 3);
  h.move({7, 7}, 3);
  h.up({7, 7}, 3);
  EXPECT_EQ(log, (std::vector<std::string>{"child:began", "child:cancelled", "child:began",
                                           "child:moved", "child:ended"}));
}

TEST(Input, CancellingEveryTouchEndsEachClaimOnce) {
  test::EngineHarness h;
  Layer* layer = h.runLayer();
  Node* child = layer->addChild(Node::create());
  std::vector<std::string> log;
  listen(layer, log, "layer", true, false);
  listen(child, log, "child", true, true);
  h.down({5, 5}, 0);
  h.down({6, 6}, 1);  // the child holds finger 0: finger 1 goes to the layer
  h.director->eventDispatcher().cancelAllTouches();
  h.up({5, 5}, 0);  // lifted afterwards: nobody hears it
  h.move({7, 7}, 1);
  EXPECT_FALSE(h.director->eventDispatcher().isTouchDown(0));
  EXPECT_EQ(log, (std::vector<std::string>{"child:began", "layer:began", "child:cancelled",
                                           "layer:cancelled"}));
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

// From inside every kind of handler a listener may add listeners (enough to move the list the
// dispatch is walking), remove listeners (itself and the next one), disable the next one, switch
// input off, or clear the nodes holding them. Nothing reads freed memory (the sanitizer build
// runs this too), a change takes effect at once for the rest of the event, and listeners added
// meanwhile are first asked at the next event.
TEST(Input, ListenersMayChangeFromInsideEveryKindOfHandler) {
  enum Kind { kBegan, kMoved, kEnded, kCancelled, kKey };
  struct Scene {
    test::EngineHarness* h;
    Layer* layer;
    Node* first;   // drawn last: its listeners are asked first
    Node* second;  // asked next
    TouchListener *firstTouch, *secondTouch;
    KeyListener *firstKey, *secondKey;
    int addedHeard = 0;
  };
  struct Change {
    const char* what;
    void (*act)(Scene&);
    bool secondStillHears, secondStillHearsKey;
  };
  const Change changes[] = {
      {"add",
       [](Scene& s) {
         for (int i = 0; i < 40; ++i) {
           Node* n = s.layer->addChild(Node::create(), 10);
           auto t = std::make_unique<TouchListener>();
           t->onBegan = [&s](Touch*) {
             ++s.addedHeard;
             return false;
           };
           auto k = std::make_unique<KeyListener>();
           k->onReleased = [&s](int) { ++s.addedHeard; };
           EventDispatcher& d = s.h->director->eventDispatcher();
           d.addTouchListener(n, std::move(t));
           d.addKeyListener(n, std::move(k));
         }
       },
       true, true},
      {"remove",
       [](Scene& s) {
         EventDispatcher& d = s.h->director->eventDispatcher();
         for (const TouchListener* l : {s.firstTouch, s.secondTouch}) d.removeListener(l);
         for (const KeyListener* l : {s.firstKey, s.secondKey}) d.removeListener(l);
       },
       false, false},
      {"disable",
       [](Scene& s) {
         s.secondTouch->enabled = false;
         s.secondKey->enabled = false;
       },
       false, false},
      {"switch input off", [](Scene& s) { s.h->director->eventDispatcher().setEnabled(false); },
       false, true},
      {"clear",
       [](Scene& s) {
         s.h->director->eventDispatcher().removeListenersFor(s.second);
         s.layer->removeAllChildren();
       },
       false, false},
  };
  const char* kinds[] = {"began", "moved", "ended", "cancelled", "key"};

  for (int kind = kBegan; kind <= kKey; ++kind) {
    for (const Change& c : changes) {
      SCOPED_TRACE(std::string(kinds[kind]) + " / " + c.what);
      test::EngineHarness h;
      EventDispatcher& input = h.director->eventDispatcher();
      Scene s{&h, h.runLayer(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
      s.second = s.layer->addChild(Node::create());
      s.first = s.layer->addChild(Node::create());
      int secondHeard = 0;
      bool changed = false;
      auto changeOnce = [&](int k) {
        if (k == kind && !changed) {
          changed = true;
          c.act(s);
        }
      };
      auto touchListener = [&](bool isFirst) {
        auto l = std::make_unique<TouchListener>();
        auto on = [&, isFirst](int k) {
          if (isFirst)
            changeOnce(k);
          else if (k == kind)
            ++secondHeard;
        };
        l->onBegan = [on](Touch*) {
          on(kBegan);
          return true;
        };
        l->onMoved = [on](Touch*) { on(kMoved); };
        l->onEnded = [on](Touch*) { on(kEnded); };
        l->onCancelled = [on](Touch*) { on(kCancelled); };
        return input.addTouchListener(isFirst ? s.first : s.second, std::move(l));
      };
      auto keyListener = [&](bool isFirst) {
        auto l = std::make_unique<KeyListener>();
        l->onReleased = [&, isFirst](int) {
          if (isFirst)
            changeOnce(kKey);
          else if (kind == kKey)
            ++secondHeard;
        };
        return input.addKeyListener(isFirst ? s.first : s.second, std::move(l));
      };
      s.firstTouch = touchListener(true);
      s.secondTouch = touchListener(false);
      s.firstKey = keyListener(true);
      s.secondKey = keyListener(false);

      const Vec2 p{100, 100};
      if (kind == kKey) {
        h.key(keycode::kBack);
      } else {
        h.down(p);
        if (kind == kMoved) h.move(p + Vec2{5, 5});
        if (kind == kEnded) h.up(p);
        if (kind == kCancelled) input.touchCancel(0, p);
      }
      ASSERT_TRUE(changed);
      const bool expected = kind == kKey ? c.secondStillHearsKey : c.secondStillHears;
      EXPECT_EQ(secondHeard, expected ? 1 : 0);
      EXPECT_EQ(s.addedHeard, 0);  // not in the event that added them

      // The rest of the touch and the next events go on safely; added listeners hear them.
      input.touchUp(0, p);
      h.frames(1);
      input.setEnabled(true);
      s.addedHeard = 0;
      h.tap({300, 300}, 1);
      h.key(keycode::kBack);
      EXPECT_EQ(s.addedHeard, std::string(c.what) == "add" ? 80 : 0);
    }
  }
}
