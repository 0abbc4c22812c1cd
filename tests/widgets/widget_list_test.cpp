// The widget list: ids by position, lookup, hit testing, which widget a click reaches, and
// clamped moves.
#include "widgets/widget_list.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The list is shared by the whole program, so it is emptied on both sides of each test; the ids
// expected below depend on starting from 1.
class WidgetListTest : public ::testing::Test {
protected:
    void SetUp() override { widgetList.clear(); }
    void TearDown() override { widgetList.clear(); }

    // Returns the widget just appended, found under the list's size because ids are positions
    // counted from 1. The list owns it.
    static Widget* add(WidgetKind kind, int32_t l, int32_t t, int32_t r, int32_t b, bool visible = true) {
        widgetList.append(std::make_unique<Widget>(0, kind, l, t, r, b, visible, 60));
        return widgetList.byId(widgetList.size());
    }

    static int32_t clickAt(int32_t x, int32_t y) { return widgetList.dispatchClick(x, y); }
};

TEST_F(WidgetListTest, IdsAreThePositionsWhateverTheWidgetWasMadeWith) {
    add(Panel, 0, 0, 10, 10);
    add(Button, 0, 0, 10, 10);
    // Made with id 99 but third in the list, so it must answer to 3.
    widgetList.append(std::make_unique<Widget>(99, Label, 0, 0, 10, 10, true, 0));
    const Widget* third = widgetList.byId(widgetList.size());
    EXPECT_EQ(third->id(), 3);
    EXPECT_EQ(widgetList.byId(3), third);
    // Seventeen more make 20, enough to check that the numbering has no gaps. The ids just
    // outside, 0 and 21, and a negative one must give null.
    for (int i = 4; i <= 20; ++i) add(Button, 0, 0, 10, 10);
    EXPECT_EQ(widgetList.size(), 20);
    for (int id = 1; id <= 20; ++id) {
        ASSERT_NE(widgetList.byId(id), nullptr);
        EXPECT_EQ(widgetList.byId(id)->id(), id);
    }
    EXPECT_EQ(widgetList.byId(0), nullptr);
    EXPECT_EQ(widgetList.byId(21), nullptr);
    EXPECT_EQ(widgetList.byId(-1), nullptr);
}

TEST_F(WidgetListTest, ClearEmptiesTheListAndNumberingStartsAgain) {
    add(Panel, 0, 0, 10, 10);
    add(Panel, 0, 0, 10, 10);
    widgetList.clear();
    EXPECT_EQ(widgetList.size(), 0);
    EXPECT_EQ(widgetList.byId(1), nullptr);
    // The point lies inside both removed panels, so a hit would mean that one of them was still
    // being tested.
    EXPECT_EQ(widgetList.hitTest(5, 5), 0);
    EXPECT_EQ(add(Button, 0, 0, 10, 10)->id(), 1);
}

TEST_F(WidgetListTest, EdgesDoNotHitOnePixelInsideDoes) {
    add(Button, 100, 200, 150, 220);
    struct Point {
        int32_t x, y, expected;
    };
    // All four edges are outside for hits, so this button takes columns 101 to 149 and rows 201 to
    // 219. With a single visible widget the hit test and the click must agree on every point.
    const Point points[] = {
        {100, 210, 0}, {150, 210, 0}, {120, 200, 0}, {120, 220, 0},  // on each edge
        {100, 200, 0}, {150, 220, 0},                                // corners
        {101, 210, 1}, {149, 210, 1}, {120, 201, 1}, {120, 219, 1},  // one pixel inside
        {99, 210, 0},  {151, 210, 0},                                // outside
    };
    for (const Point& p : points) {
        EXPECT_EQ(widgetList.hitTest(p.x, p.y), p.expected) << p.x << "," << p.y;
        EXPECT_EQ(clickAt(p.x, p.y), p.expected) << p.x << "," << p.y;
    }
}

TEST_F(WidgetListTest, InvisibleWidgetIsHitButTheClickGoesToTheVisibleOneBeneath) {
    add(Button, 0, 0, 100, 100);
    add(Button, 10, 10, 50, 50, false);
    // The hit test ignores the visible flag and reports the topmost widget, while a click passes
    // through an invisible one to the next beneath it.
    EXPECT_EQ(widgetList.hitTest(20, 20), 2);
    EXPECT_EQ(clickAt(20, 20), 1);
}

TEST_F(WidgetListTest, LaterWidgetWinsWhereVisibleWidgetsOverlap) {
    add(Panel, 0, 0, 100, 100);
    add(Button, 10, 10, 50, 50);
    add(Label, 30, 30, 80, 80);
    // The first point is inside all three widgets, the second inside the panel and the button, the
    // third inside the panel alone. The highest id present wins.
    EXPECT_EQ(clickAt(40, 40), 3);
    EXPECT_EQ(clickAt(20, 20), 2);
    EXPECT_EQ(clickAt(90, 90), 1);
    EXPECT_EQ(widgetList.hitTest(40, 40), 3);
}

TEST_F(WidgetListTest, EveryClickGivesOneIdZeroForNothing) {
    EXPECT_EQ(clickAt(5, 5), 0) << "empty list";
    // An invisible widget still uses up an id, which is why the visible one answers as 2.
    add(Button, 0, 0, 10, 10, false);
    add(Button, 20, 0, 30, 10);
    EXPECT_EQ(clickAt(5, 5), 0) << "only an invisible widget there";
    EXPECT_EQ(clickAt(200, 200), 0) << "empty space";
    EXPECT_EQ(clickAt(25, 5), 2);
}

TEST_F(WidgetListTest, VisibleHiddenKindTakesClicks) {
    // Hidden is a kind and is separate from the visible flag, which `add` sets by default; clicks
    // depend on the flag.
    add(Hidden, 0, 0, 10, 10);
    EXPECT_EQ(clickAt(5, 5), 1);
}

struct MoveCase {
    const char* what;
    Rect rect;
    Rect bounds;
    int32_t dx, dy;
    Rect expected;
};

TEST(WidgetMoveClamped, StepsStopAtTheBoundsEdges) {
    // As high as the thumbs tested in it, so vertical steps have no room. A thumb 64 wide can have
    // its left edge anywhere from 0 to 576.
    const Rect track(0, 645, 640, 665);
    // A step is stopped by the edge it heads for. Moving right holds the right edge, so a
    // 1280-wide thumb in a 640-wide track goes to -640; moving left holds the left edge and brings
    // it back to 0. An axis with a step of zero is not clamped, so a widget outside its bounds
    // stays there when nothing is asked.
    const MoveCase cases[] = {
        {"left by 10", {100, 645, 164, 665}, track, -10, 0, {90, 645, 154, 665}},
        {"left, 5 from the edge", {5, 645, 69, 665}, track, -10, 0, {0, 645, 64, 665}},
        {"left, on the edge", {0, 645, 64, 665}, track, -10, 0, {0, 645, 64, 665}},
        {"right, 5 from the edge", {571, 645, 635, 665}, track, 10, 0, {576, 645, 640, 665}},
        {"right, on the edge", {576, 645, 640, 665}, track, 10, 0, {576, 645, 640, 665}},
        {"down in a track of its height", {100, 645, 164, 665}, track, 0, 10, {100, 645, 164, 665}},
        {"up in a track of its height", {100, 645, 164, 665}, track, 0, -10, {100, 645, 164, 665}},
        {"left from beyond the edge moves back right", {-20, 645, 44, 665}, track, -10, 0, {0, 645, 64, 665}},
        {"bounds never set", {10, 0, 30, 20}, {}, 5, 0, {-20, 0, 0, 20}},
        {"wider than its track, right", {0, 645, 1280, 665}, track, 10, 0, {-640, 645, 640, 665}},
        {"wider than its track, then left", {-640, 645, 640, 665}, track, -10, 0, {0, 645, 1280, 665}},
        {"wider than its track, on the left edge", {0, 645, 1280, 665}, track, -10, 0, {0, 645, 1280, 665}},
        {"both axes", {10, 10, 20, 20}, {0, 0, 100, 100}, 5, -3, {15, 7, 25, 17}},
        {"both axes clamped", {10, 10, 20, 20}, {0, 0, 100, 100}, -50, 200, {0, 90, 10, 100}},
        {"nothing asked", {10, 10, 20, 20}, {50, 50, 60, 60}, 0, 0, {10, 10, 20, 20}},
    };
    for (const MoveCase& c : cases) {
        // The widget is made on its own, without the list, because moving needs just its rectangle
        // and bounds.
        Widget w(1, HorizontalThumb, c.rect.left(), c.rect.top(), c.rect.right(), c.rect.bottom(), true, 0);
        w.setBounds(c.bounds);
        w.moveClamped(c.dx, c.dy);
        EXPECT_EQ(w.rect(), c.expected) << c.what << ": got " << w.rect().left() << "," << w.rect().top() << ","
                                        << w.rect().right() << "," << w.rect().bottom();
    }
}

}  // namespace
