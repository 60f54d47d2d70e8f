#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/render/NullRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"

using namespace zw;
using zw::ui::Button;
using zw::ui::ListView;
using zw::ui::TouchEventType;

namespace {
// A list at (100, 200), 200 x 500, over a 100 x 1000 inner area holding ten 100 x 100 buttons in
// one column from the top (tag = index). At the start button i is centred at (150, 650 - 100 i);
// buttons 0 to 4 lie in the list's box, 5 to 9 below it.
class ListViewTest : public test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    list = layer->addChild(ListView::create());
    list->setPosition(100, 200);
    list->setBounceEnabled(true);
    list->setTouchEnabled(true);
    list->setScrollBarOpacity(0);
    for (int i = 0; i < 10; ++i) {
      Button* b = list->addItem(Button::create("100x100.png"));
      b->setTag(i);
      b->setPosition(50, 950 - 100.0f * i);
      b->addTouchEventListener([this](Node* s, TouchEventType t) {
        static const char* names[] = {"began", "moved", "ended", "canceled"};
        events.push_back(std::to_string(s->tag()) + ":" + names[static_cast<int>(t)]);
      });
    }
    list->setContentSize({200, 500});
    list->setInnerContainerSize({100, 1000});
  }
  float innerY() const { return list->innerContainerY(); }
  bool saw(const std::string& e) const {
    return std::find(events.begin(), events.end(), e) != events.end();
  }

  ListView* list = nullptr;
  std::vector<std::string> events;
};

struct RecordingRenderer : NullRenderer {
  std::vector<std::string> ops;
  std::vector<Rect> scissors;
  void beginFrame(Size, Size) override { ops.clear(); }
  void drawQuads(const TexturePtr&, BlendFunc, const Quad*, size_t n) override {
    for (size_t i = 0; i < n; ++i) ops.push_back("quad");
  }
  void pushScissor(const Rect& r) override {
    ops.push_back("push");
    scissors.push_back(r);
  }
  void popScissor() override { ops.push_back("pop"); }
};
}  // namespace

TEST_F(ListViewTest, StartsAtTheTopWithTheAnchorAtTheLowerLeft) {
  EXPECT_EQ(list->anchorPoint(), Vec2(0, 0));
  EXPECT_EQ(list->boundingBox(), Rect(100, 200, 200, 500));
  EXPECT_EQ(list->topEndY(), -500);
  EXPECT_EQ(list->bottomEndY(), 0);
  EXPECT_EQ(innerY(), -500);
  EXPECT_EQ(list->getItemByTag(3)->parent()->parent(), list);  // in the scrolled area
}

TEST_F(ListViewTest, TapOnAButtonEndsIt) {
  h.tap({150, 550});
  EXPECT_EQ(events, (std::vector<std::string>{"1:began", "1:ended"}));
  // A wobble below the drag threshold is still a tap.
  events.clear();
  h.down({150, 450});
  h.move({154, 455});
  h.frames(1);
  h.up({154, 455});
  EXPECT_EQ(events, (std::vector<std::string>{"2:began", "2:moved", "2:ended"}));
  EXPECT_EQ(innerY(), -500);
}

TEST_F(ListViewTest, DragOverAButtonCancelsItAndScrolls) {
  drag({150, 550}, {150, 700});
  EXPECT_EQ(events, (std::vector<std::string>{"1:began", "1:canceled"}));
  EXPECT_NEAR(innerY(), -350, 1);
  EXPECT_EQ(layerTouches, 0);

  // It glides on after the finger lifts, then comes to rest inside the ends.
  h.frames(1);
  EXPECT_GT(innerY(), -350);
  h.seconds(3);
  EXPECT_FALSE(list->isScrolling());
  EXPECT_GE(innerY(), list->topEndY());
  EXPECT_LE(innerY(), list->bottomEndY());
  EXPECT_FALSE(saw("1:ended"));
}

TEST_F(ListViewTest, DragOnTheGapBesideTheButtonsScrollsToo) {
  drag({250, 400}, {250, 550});
  EXPECT_TRUE(events.empty());
  EXPECT_NEAR(innerY(), -350, 1);
  EXPECT_EQ(layerTouches, 0);
}

TEST_F(ListViewTest, ButtonsOutsideTheBoxCannotBeTouchedUntilScrolledIn) {
  h.tap({150, 150});  // button 5, below the list's box
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(layerTouches, 1);

  list->jumpToBottom();
  h.tap({150, 650});
  EXPECT_EQ(events, (std::vector<std::string>{"5:began", "5:ended"}));
}

TEST_F(ListViewTest, ScrollToBottomArrivesExactlyOnTime) {
  for (bool attenuated : {false, true}) {
    SCOPED_TRACE(attenuated ? "attenuated" : "linear");
    list->jumpToTop();
    list->scrollToBottom(3.0f, attenuated);
    h.frames(1);
    float firstStep = innerY() - (-500);
    h.frames(89);  // 1.5 s
    EXPECT_NEAR(innerY(), attenuated ? -62.5f : -250.0f, 1.0f);
    h.frames(88);
    float before = innerY();
    h.frames(1);  // 2.9833 s
    float lastStep = innerY() - before;
    EXPECT_LT(innerY(), 0);
    h.frames(1);  // 3.0 s
    EXPECT_EQ(innerY(), 0.0f);
    if (attenuated)
      EXPECT_LT(lastStep, firstStep / 10);  // decelerates
    else
      EXPECT_NEAR(lastStep, firstStep, 0.01f);  // constant speed
    h.frames(30);
    EXPECT_EQ(innerY(), 0.0f);
    EXPECT_FALSE(list->isScrolling());
  }
}

TEST_F(ListViewTest, DraggedPastAnEndItBouncesBackInside) {
  struct Case {
    const char* what;
    bool startAtBottom;
    Vec2 from, to;
  };
  const std::vector<Case> cases = {
      {"past the top", false, {150, 650}, {150, 350}},
      {"past the bottom", true, {150, 350}, {150, 650}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.startAtBottom ? list->jumpToBottom() : list->jumpToTop();
    const float end = innerY();
    h.down(c.from);
    h.frames(1);
    for (int i = 1; i <= 10; ++i) {
      h.move(c.from + (c.to - c.from) * (i / 10.0f));
      h.frames(1);
    }
    EXPECT_GT(std::fabs(innerY() - end), 50);   // visibly past the end, held by the finger
    EXPECT_LT(std::fabs(innerY() - end), 300);  // but with resistance
    h.up(c.to);
    h.seconds(2);
    EXPECT_EQ(innerY(), end);
    EXPECT_FALSE(list->isScrolling());
  }
}

TEST_F(ListViewTest, WithoutBounceADragStopsAtTheEnd) {
  list->setBounceEnabled(false);
  h.down({150, 650});
  for (int i = 1; i <= 10; ++i) {
    h.move({150, 650 - 30.0f * i});
    h.frames(1);
    EXPECT_EQ(innerY(), -500);
  }
  h.up({150, 350});
  h.frames(30);
  EXPECT_EQ(innerY(), -500);
}

TEST_F(ListViewTest, HiddenListTakesNoTouchesNorDoItsButtons) {
  for (Node* hidden : {static_cast<Node*>(list), static_cast<Node*>(layer)}) {
    SCOPED_TRACE(hidden == list ? "list hidden" : "parent hidden");
    // A hidden layer is still asked (it is the fallback listener); only the list is concerned.
    hidden->setVisible(false);
    int before = layerTouches;
    h.tap({150, 550});
    drag({250, 400}, {250, 550});
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(innerY(), -500);
    EXPECT_EQ(layerTouches, before + 2);
    hidden->setVisible(true);
  }
}

TEST_F(ListViewTest, TouchDisabledListLeavesItsButtonsPlain) {
  list->setTouchEnabled(false);
  drag({150, 550}, {150, 700});
  EXPECT_EQ(innerY(), -500);
  EXPECT_TRUE(saw("1:began"));
  EXPECT_TRUE(saw("1:canceled"));  // released outside the button, not taken over by the list
  events.clear();
  h.tap({150, 550});
  EXPECT_EQ(events, (std::vector<std::string>{"1:began", "1:ended"}));
}

TEST_F(ListViewTest, DrawingIsClippedToTheListsBoxInWorldSpace) {
  RecordingRenderer r;
  h.director->setRenderer(&r);
  list->setScale(0.5f);
  h.frames(1);
  ASSERT_EQ(r.scissors.size(), 1u);
  EXPECT_EQ(r.scissors[0], Rect(100, 200, 100, 250));
  // Every button quad is drawn between the push and the pop.
  auto push = std::find(r.ops.begin(), r.ops.end(), "push");
  auto pop = std::find(r.ops.begin(), r.ops.end(), "pop");
  ASSERT_NE(push, r.ops.end());
  ASSERT_NE(pop, r.ops.end());
  EXPECT_EQ(std::count(push, pop, "quad"), 10);
  EXPECT_EQ(std::count(r.ops.begin(), r.ops.end(), "quad"), 10);
  h.director->setRenderer(nullptr);
}

TEST_F(ListViewTest, ScrollBarShowsOnlyWithOpacity) {
  RecordingRenderer r;
  h.director->setRenderer(&r);
  h.frames(1);
  EXPECT_EQ(std::count(r.ops.begin(), r.ops.end(), "quad"), 10);
  list->setScrollBarOpacity(255);
  h.frames(1);
  EXPECT_EQ(std::count(r.ops.begin(), r.ops.end(), "quad"), 11);
  h.director->setRenderer(nullptr);
}

TEST_F(ListViewTest, TouchWhoseEndWasLostWhileInputWasOffDoesNotBlockTheList) {
  EventDispatcher& input = h.director->eventDispatcher();
  for (Vec2 start : {Vec2(150, 550), Vec2(250, 400)}) {  // on a button, on the gap
    SCOPED_TRACE(start.x);
    list->jumpToTop();
    h.down(start);
    h.frames(1);
    input.setEnabled(false);
    h.up(start);
    h.frames(1);
    input.setEnabled(true);
    EXPECT_FALSE(list->isDragging());
    drag(start, start + Vec2(0, 150));
    EXPECT_NEAR(innerY(), -350, 1);
    // The press that never ended does not show as held.
    auto* b = static_cast<Button*>(list->getItemByTag(1));
    EXPECT_FALSE(b->isHighlighted());
  }
}

// The node-level tree calls cannot be made on a list; through a plain Node pointer they act on
// its items, so clearing a list never frees its scrolled area under it.
template <class L>
concept ListTakesNodeTreeCalls = requires(L& l, std::unique_ptr<Node> n) {
  l.removeAllChildren();
}
|| requires(L& l, std::unique_ptr<Node> n) {
  l.addChild(std::move(n));
}
|| requires(L& l) {
  l.getChildByTag(0);
}
|| requires(L& l) {
  l.children();
};
static_assert(!ListTakesNodeTreeCalls<ListView>);
static_assert(ListTakesNodeTreeCalls<Node>);

TEST_F(ListViewTest, NodeCallsThroughAPlainPointerActOnTheItems) {
  Node* asNode = list;
  Button* added = asNode->addChild(Button::create("100x100.png"), 0, 42);
  EXPECT_EQ(list->getItemByTag(42), added);
  EXPECT_EQ(asNode->getChildByTag(42), added);
  EXPECT_EQ(added->parent(), list->getItemByTag(0)->parent());  // it scrolls with the others
  EXPECT_EQ(list->itemCount(), 11u);

  asNode->removeAllChildren();
  EXPECT_EQ(list->itemCount(), 0u);
  EXPECT_EQ(asNode->getChildByTag(3), nullptr);
  h.frames(2);  // the items are freed; the list goes on drawing, scrolling and taking items
  drag({250, 400}, {250, 550});
  EXPECT_NEAR(innerY(), -350, 1);
  Button* again = list->addItem(Button::create("100x100.png"), 0, 7);
  again->setPosition(50, 750);  // scrolled by -350: at (150, 600) on the screen
  again->addTouchEventListener([this](Node*, TouchEventType t) {
    if (t == TouchEventType::Ended) events.push_back("7:ended");
  });
  h.tap({150, 600});
  EXPECT_TRUE(saw("7:ended"));

  list->removeAllItems();
  h.frames(2);
  EXPECT_EQ(list->itemCount(), 0u);
  drag({250, 400}, {250, 250});
  h.frames(60);
  EXPECT_EQ(innerY(), list->topEndY());
}
