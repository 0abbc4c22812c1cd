// Widget drawing, checked pixel by pixel on a small surface: button skins with their caps,
// middle columns and transparent corners, highlights, thumbs, panels and what draws nothing.
#include "graphics/bitmap.h"
#include "tests/graphics/graphics_test_support.h"
#include "widgets/widget_list.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// This blue equals none of the skin colours below and no grey a panel can have, so a pixel that
// still holds it was not drawn on.
constexpr COLORREF Background = RGB(0, 0, 160);
constexpr COLORREF Outline = RGB(26, 26, 26);
constexpr COLORREF ThumbCorner = RGB(49, 54, 50);
constexpr COLORREF NormalTop = RGB(64, 64, 64);
constexpr COLORREF NormalBottom = RGB(39, 46, 41);
constexpr COLORREF LitTop = RGB(76, 86, 79);
constexpr COLORREF LitBottom = RGB(108, 116, 111);

class WidgetDrawingTest : public ::testing::Test {
protected:
    gfxtest::Surface surface{220, 120, Background};

    // The program's skin resources, as the editor loads them: button caps and middle columns,
    // normal and lit, and the vertical thumb's pieces.
    enum Skin {
        LeftNormal,
        LeftLit,
        MiddleNormal,
        MiddleLit,
        RightNormal,
        RightLit,
        ThumbTop,
        ThumbMiddle,
        ThumbBottom
    };
    // Indexed by Skin, so the order here must follow the enum: normal before lit for each button
    // part, then the three thumb pieces.
    static constexpr int SkinIds[] = {2002, 2001, 2004, 2003, 2006, 2005, 2010, 2011, 2012};
    std::unique_ptr<Bitmap> skins[9];
    WidgetLook look;

    // The surface is checked first because the bitmaps are loaded against its device context. The
    // widget list outlives a test, so it is emptied here as well as in TearDown, and the mouse is
    // parked far from every widget so that nothing lights by accident.
    void SetUp() override {
        ASSERT_TRUE(surface.ready());
        for (int i = 0; i < 9; ++i)
            skins[i] = std::make_unique<Bitmap>(surface.dc, SkinIds[i], GetModuleHandleA(nullptr));
        widgetList.clear();
        moveMouse(-1000, -1000);
    }
    void TearDown() override { widgetList.clear(); }

    // The list takes ownership and numbers widgets by position, so the one just appended is found
    // under the list's size. The id of 0 given here is not the one it ends up with.
    static Widget* add(WidgetKind kind, int32_t l, int32_t t, int32_t r, int32_t b, bool visible = true,
                       int32_t grey = 80) {
        widgetList.append(std::make_unique<Widget>(0, kind, l, t, r, b, visible, grey));
        return widgetList.byId(widgetList.size());
    }
    // Appends invisible labels until the next widget gets `id`.
    static void padTo(int32_t id) {
        while (widgetList.size() < id - 1) add(Label, 0, 0, 1, 1, false);
    }
    void moveMouse(int32_t x, int32_t y) {
        look.mouseX = x;
        look.mouseY = y;
    }
    // The skin pointers are taken afresh on each call, so a test can drop an image and redraw to
    // see its absence. Refilling the surface removes what the previous drawing left.
    void redraw() {
        WidgetSkins& w = look.skins;
        w.buttonLeft[0] = skins[LeftNormal].get();
        w.buttonLeft[1] = skins[LeftLit].get();
        w.buttonMiddle[0] = skins[MiddleNormal].get();
        w.buttonMiddle[1] = skins[MiddleLit].get();
        w.buttonRight[0] = skins[RightNormal].get();
        w.buttonRight[1] = skins[RightLit].get();
        w.vThumbTop = skins[ThumbTop].get();
        w.vThumbMiddle = skins[ThumbMiddle].get();
        w.vThumbBottom = skins[ThumbBottom].get();
        surface.fill(Background);
        widgetList.drawAll(surface.dc, look);
    }

    // A 20-pixel-high horizontal skin over [left, right) from `top`: outline rows with transparent
    // outer corners, outline end columns, the gradient between, and nothing drawn around it.
    void expectHorizontalSkin(int32_t left, int32_t top, int32_t right, bool lit) {
        COLORREF first = lit ? LitTop : NormalTop, last = lit ? LitBottom : NormalBottom;
        // Runs one column past each side, and the checks reach one row above and below, to catch a
        // skin that spills over. The corners and surroundings are compared with Background, so
        // nothing else may be drawn there.
        for (int32_t x = left - 1; x <= right; ++x) {
            SCOPED_TRACE(::testing::Message() << "column " << x);
            bool outside = x < left || x >= right;
            bool end = x == left || x == right - 1;
            EXPECT_EQ(surface.at(x, top), outside || end ? Background : Outline);
            EXPECT_EQ(surface.at(x, top + 19), outside || end ? Background : Outline);
            EXPECT_EQ(surface.at(x, top + 1), outside ? Background : end ? Outline : first);
            EXPECT_EQ(surface.at(x, top + 18), outside ? Background : end ? Outline : last);
            EXPECT_EQ(surface.at(x, top + 20), Background);
            EXPECT_EQ(surface.at(x, top - 1), Background);
        }
    }

    void expectUntouched() {
        // An assertion stops at the first wrong pixel; an expectation could report all 26400 of
        // them.
        for (int y = 0; y < surface.height; ++y)
            for (int x = 0; x < surface.width; ++x) ASSERT_EQ(surface.at(x, y), Background) << x << "," << y;
    }
};

TEST_F(WidgetDrawingTest, ButtonIsCoveredByCapsAndMiddleColumnsExactly) {
    // Each cap is 10 columns wide: 20 leaves no room for a middle, 21 leaves one column, 50 leaves
    // 30 and 200 leaves 180.
    for (int32_t width : {20, 21, 50, 200}) {
        SCOPED_TRACE(width);
        widgetList.clear();
        add(Button, 10, 30, 10 + width, 50);
        redraw();
        expectHorizontalSkin(10, 30, 10 + width, false);
    }
}

TEST_F(WidgetDrawingTest, TransparentCornersShowTheWidgetBeneath) {
    // The panel must be appended first, since later widgets are drawn over earlier ones. Its grey
    // shows through the button's corners at (20, 20) and (69, 39), the last pixel inside the
    // exclusive right and bottom edges.
    add(Panel, 0, 0, 100, 100, true, 200);
    add(Button, 20, 20, 70, 40);
    redraw();
    EXPECT_EQ(surface.at(20, 20), RGB(200, 200, 200));
    EXPECT_EQ(surface.at(69, 39), RGB(200, 200, 200));
    EXPECT_EQ(surface.at(21, 20), Outline);
    EXPECT_EQ(surface.at(40, 21), NormalTop);
}

TEST_F(WidgetDrawingTest, ButtonLightsOnlyWithTheMouseStrictlyInside) {
    add(Button, 40, 30, 100, 50);
    struct Case {
        int32_t x, y;
        bool lit;
    };
    // Lighting is stricter than drawing: column 40 and row 30 belong to the drawn button, yet the
    // mouse there leaves it normal. Columns 41 to 99 and rows 31 to 49 light it.
    const Case cases[] = {
        {40, 40, false}, {100, 40, false}, {70, 30, false}, {70, 50, false},  // on an edge
        {41, 40, true},  {99, 40, true},   {70, 31, true},  {70, 49, true},   // one pixel in
        {10, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mouse at " << c.x << "," << c.y);
        moveMouse(c.x, c.y);
        redraw();
        expectHorizontalSkin(40, 30, 100, c.lit);
    }
}

TEST_F(WidgetDrawingTest, TheWidgetNamedLitStaysLitWithoutTheMouse) {
    // Eleven invisible labels come first, so the two buttons get ids 12 and 13. The mouse is still
    // parked, which leaves litId as the sole reason for either to light.
    padTo(12);
    add(Button, 40, 30, 100, 50);
    add(Button, 40, 60, 100, 80);
    look.litId = 12;
    redraw();
    expectHorizontalSkin(40, 30, 100, true);
    expectHorizontalSkin(40, 60, 100, false);
    look.litId = 13;
    redraw();
    expectHorizontalSkin(40, 30, 100, false);
    expectHorizontalSkin(40, 60, 100, true);
}

TEST_F(WidgetDrawingTest, NarrowButtonDrawsBothCapsAndNoMiddle) {
    add(Button, 50, 30, 64, 50);  // 14 wide: the right cap covers columns 54 to 63
    redraw();
    EXPECT_EQ(surface.at(50, 30), Background);
    EXPECT_EQ(surface.at(50, 31), Outline);
    // Column 55 lies in both caps, the left one covering 50 to 59. Both have the gradient here, so
    // the overlap shows no seam.
    EXPECT_EQ(surface.at(55, 31), NormalTop);
    EXPECT_EQ(surface.at(62, 30), Outline);
    EXPECT_EQ(surface.at(63, 30), Background);
    EXPECT_EQ(surface.at(63, 31), Outline);
    EXPECT_EQ(surface.at(64, 31), Background);

    widgetList.clear();
    add(Button, 50, 60, 55, 80);  // 5 wide: the right cap lies at 45 to 54, over the left cap
    redraw();
    EXPECT_EQ(surface.at(44, 61), Background);
    // The right cap is placed by its right edge, 55 - 10 = 45, and so begins five columns left of
    // the widget itself.
    EXPECT_EQ(surface.at(45, 60), Outline);
    EXPECT_EQ(surface.at(45, 61), NormalTop);
    EXPECT_EQ(surface.at(50, 61), NormalTop) << "the right cap covers the left cap's outline";
    EXPECT_EQ(surface.at(54, 61), Outline);
    EXPECT_EQ(surface.at(54, 60), Outline) << "the right cap's transparent corner shows the left cap";
    EXPECT_EQ(surface.at(55, 61), NormalTop) << "the left cap's own columns past the right cap";
    EXPECT_EQ(surface.at(59, 60), Outline);
    EXPECT_EQ(surface.at(60, 61), Background);
}

TEST_F(WidgetDrawingTest, TallButtonHasItsSkinInTheTopTwentyRowsOnly) {
    add(Button, 20, 10, 80, 100);
    redraw();
    expectHorizontalSkin(20, 10, 80, false);
    // The skin is not stretched or repeated downwards: samples from row 30 to row 93, all inside
    // the widget, keep the background.
    for (int32_t y = 30; y < 100; y += 7) EXPECT_EQ(surface.at(50, y), Background) << y;
}

TEST_F(WidgetDrawingTest, ThumbsAreNeverLit) {
    padTo(12);
    add(HorizontalThumb, 10, 30, 90, 50);  // id 12, named lit
    look.litId = 12;
    add(VerticalThumb, 150, 10, 170, 60);
    // The first position is inside the horizontal thumb, which is also named lit, and the second
    // is inside the vertical one. Each thumb is thus tried under the mouse and must keep its
    // normal colours.
    for (auto [x, y] : {std::pair{50, 40}, std::pair{160, 30}}) {
        moveMouse(x, y);
        redraw();
        expectHorizontalSkin(10, 30, 90, false);
        for (int32_t row = 10; row < 60; ++row) {
            SCOPED_TRACE(row);
            // The first and last rows are the end pieces. Their corners have a colour of their own
            // instead of being transparent, and between them the gradient runs across the columns,
            // from 151 to 168.
            bool cap = row == 10 || row == 59;
            EXPECT_EQ(surface.at(149, row), Background);
            EXPECT_EQ(surface.at(150, row), cap ? ThumbCorner : Outline);
            EXPECT_EQ(surface.at(151, row), cap ? Outline : NormalTop);
            EXPECT_EQ(surface.at(168, row), cap ? Outline : NormalBottom);
            EXPECT_EQ(surface.at(169, row), cap ? ThumbCorner : Outline);
            EXPECT_EQ(surface.at(170, row), Background);
        }
        EXPECT_EQ(surface.at(160, 9), Background);
        EXPECT_EQ(surface.at(160, 60), Background);
    }
}

TEST_F(WidgetDrawingTest, PanelFillsItsRectWithTheLowEightBitsOfItsColour) {
    // 300 is 256 + 44 and gives grey 44; 0x1FF keeps 0xFF and gives white.
    add(Panel, 10, 20, 40, 50, true, 300);
    add(Panel, 60, 20, 70, 30, true, 0x1FF);
    redraw();
    // The loops take in a one-pixel frame around the panel, which shows that column 40 and row 50,
    // its right and bottom edges, are left out.
    for (int32_t y = 19; y <= 50; ++y)
        for (int32_t x = 9; x <= 40; ++x) {
            bool inside = x >= 10 && x < 40 && y >= 20 && y < 50;
            ASSERT_EQ(surface.at(x, y), inside ? RGB(44, 44, 44) : Background) << x << "," << y;
        }
    EXPECT_EQ(surface.at(65, 25), RGB(255, 255, 255));
}

TEST_F(WidgetDrawingTest, InvisibleAndHiddenWidgetsDrawNothing) {
    padTo(12);
    add(Button, 10, 10, 60, 30, false);  // id 12: lit if it were drawn
    look.litId = 12;
    add(Panel, 70, 10, 120, 60, false);
    add(HorizontalThumb, 10, 40, 60, 60, false);
    add(VerticalThumb, 130, 10, 150, 60, false);
    // These two have the visible flag set. The first draws nothing because of its kind, even with
    // text, and the second because its text is empty.
    add(Hidden, 10, 70, 100, 100)->setText("Hidden");
    add(Label, 110, 70, 200, 100)->setText("");
    moveMouse(30, 20);
    redraw();
    expectUntouched();
}

TEST_F(WidgetDrawingTest, MissingSkinImagesLeaveOnlyThoseParts) {
    add(Panel, 0, 0, 30, 30, true, 120);
    add(Button, 40, 30, 100, 50);
    // Two ways for an image to be missing: no Bitmap at all, and a Bitmap that is still there but
    // has been released. Both must skip the cap without widening the middle, which stays at
    // columns 50 to 89.
    skins[LeftNormal].reset();
    skins[RightNormal]->release();
    redraw();
    EXPECT_EQ(surface.at(41, 31), Background) << "no left cap";
    EXPECT_EQ(surface.at(98, 31), Background) << "no right cap";
    EXPECT_EQ(surface.at(50, 30), Outline);
    EXPECT_EQ(surface.at(50, 31), NormalTop);
    EXPECT_EQ(surface.at(89, 31), NormalTop);
    EXPECT_EQ(surface.at(90, 31), Background);

    for (auto& skin : skins) skin.reset();
    redraw();
    EXPECT_EQ(surface.at(15, 15), RGB(120, 120, 120)) << "panels need no images";
    EXPECT_EQ(surface.at(50, 31), Background);
}

}  // namespace
