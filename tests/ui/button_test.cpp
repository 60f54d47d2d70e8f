/*
 * Checks a button's events, pictures and hit area by sending touches in design coordinates through
 * the harness's dispatcher. ButtonTest puts buttons on the fixture's running layer and logs each
 * event as a string, so a whole gesture is compared as one list. The fixture's layerTouches counts
 * touches that fell through to the layer, which tells a touch the button took from one it let
 * pass.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"

using namespace zw;
using zw::ui::Button;
using zw::ui::TouchEventType;

namespace {
std::string name(TouchEventType t) {
  switch (t) {
    case TouchEventType::Began:
      return "began";
    case TouchEventType::Moved:
      return "moved";
    case TouchEventType::Ended:
      return "ended";
    case TouchEventType::Canceled:
      return "canceled";
  }
  return "?";
}

class ButtonTest : public test::UiTest {
 protected:
  // The layer owns the button; the returned pointer is only borrowed. Tag 7 becomes the prefix of
  // the logged events, as in "7:began", which shows that the sender is the button itself.
  Button* addButton(Vec2 at) {
    Button* b = layer->addChild(Button::create("100x80.png", "100x80_pressed.png"));
    b->setPosition(at);
    b->setTag(7);
    b->addTouchEventListener([this](Node* sender, TouchEventType t) {
      events.push_back(std::to_string(sender->tag()) + ":" + name(t));
    });
    return b;
  }
  std::vector<std::string> events;
};
}  // namespace

TEST_F(ButtonTest, NormalPictureSetsTheSizeAndTheAnchorIsTheCentre) {
  Button* b = addButton({300, 400});
  EXPECT_EQ(b->contentSize(), Size(100, 80));
  // Centred on (300, 400), a 100 x 80 box has its lower left corner at (300 - 50, 400 - 40) =
  // (250, 360).
  EXPECT_EQ(b->boundingBox(), Rect(250, 360, 100, 80));
}

TEST_F(ButtonTest, TapInsideEndsAndReleaseOutsideCancels) {
  addButton({300, 400});
  h.tap({340, 430});
  EXPECT_EQ(events, (std::vector<std::string>{"7:began", "7:ended"}));

  events.clear();
  h.down({300, 400});
  // x = 500 is well past the right edge at 350, yet the move is still reported; the release out
  // there turns the end into a cancel.
  h.move({500, 400});
  h.up({500, 400});
  EXPECT_EQ(events, (std::vector<std::string>{"7:began", "7:moved", "7:canceled"}));
  EXPECT_EQ(layerTouches, 0);  // the button swallowed both touches
}

TEST_F(ButtonTest, ShowsThePressedPictureOnlyWhileHeldInside) {
  Button* b = addButton({300, 400});
  EXPECT_EQ(b->shownPicture().textureName(), "100x80.png");
  h.down({300, 400});
  EXPECT_EQ(b->shownPicture().textureName(), "100x80_pressed.png");
  // No frames are run between these steps, so the picture must change while the touch is handled,
  // not at the next tick.
  h.move({600, 400});
  EXPECT_EQ(b->shownPicture().textureName(), "100x80.png");
  h.move({300, 400});
  EXPECT_EQ(b->shownPicture().textureName(), "100x80_pressed.png");
  h.up({300, 400});
  EXPECT_EQ(b->shownPicture().textureName(), "100x80.png");
}

TEST_F(ButtonTest, TouchesItCannotTakeReachTheLayerBelow) {
  struct Case {
    const char* what;
    std::function<void(Button*)> setUp;
    Vec2 touch;
  };
  // The box ends at x = 350, so the first touch misses by 10. In the last row the button's own
  // visible flag stays on, so its ancestors must be checked too.
  const std::vector<Case> cases = {
      {"outside the box", [](Button*) {}, {360, 400}},
      {"disabled", [](Button* b) { b->setEnabled(false); }, {300, 400}},
      {"hidden", [](Button* b) { b->setVisible(false); }, {300, 400}},
      {"parent hidden", [](Button* b) { b->parent()->setVisible(false); }, {300, 400}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row gets its own parent, so hiding it leaves the layer and the later rows unaffected.
    Node* holder = layer->addChild(Node::create());
    Button* b = holder->addChild(Button::create("100x80.png"));
    b->setPosition(300, 400);
    events.clear();
    b->addTouchEventListener([this](Node*, TouchEventType t) { events.push_back(name(t)); });
    c.setUp(b);
    // The count runs on across rows, so each row checks the increase.
    int before = layerTouches;
    h.tap(c.touch);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(layerTouches, before + 1);
    holder->removeFromParent();
    h.frames(1);
  }
}

TEST_F(ButtonTest, HitTestFollowsScaleAndDisabledPictureShows) {
  Button* b = layer->addChild(Button::create("100x80.png", "", "100x80_disabled.png"));
  b->setPosition(300, 400);
  b->setScale(0.5f);
  // At half scale the box is 50 x 40 around (300, 400), so x runs from 275 to 325 and y from 380
  // to 420.
  EXPECT_TRUE(b->hitTest({320, 415}));
  EXPECT_FALSE(b->hitTest({330, 400}));  // inside the unscaled box only
  b->setEnabled(false);
  EXPECT_FALSE(b->hitTest({300, 400}));
  EXPECT_EQ(b->shownPicture().textureName(), "100x80_disabled.png");
}

TEST_F(ButtonTest, GlobalInputSwitchSilencesTheButton) {
  addButton({300, 400});
  // The switch need not be turned back on: the dispatcher is reached through this fixture's own
  // director, and the next test builds a new one.
  h.director->eventDispatcher().setEnabled(false);
  h.tap({300, 400});
  EXPECT_TRUE(events.empty());
}
