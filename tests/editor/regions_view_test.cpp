// The regions view through the input a user gives: R tints every pocket of ground units, Shift+R
// those of air units, R again hides them; the region under the mouse is outlined and its size is
// in the bottom bar; the view follows a stroke before its release, an undo, and every zoom.
#include "editor/regions_view.h"
#include "tests/editor/editor_helpers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace editor_test;

constexpr COLORREF FirstGroundPocket = RGB(255, 96, 0);
constexpr COLORREF FirstAirPocket = RGB(0, 160, 255);
constexpr COLORREF RegionOutline = RGB(0, 255, 255);

// A 64 x 64 map, ring closed, open inside, with a wall of cliffs around rows and columns 21 to 23
// that has a gap at row 24, column 22, and a ring of water around 41 to 43.
AreaMapRecord WalledMap() {
    AreaMapRecord map = UniformMap(64, 64);
    for (int32_t row = 0; row < 64; ++row)
        for (int32_t column = 0; column < 64; ++column) {
            const bool ring = row == 0 || column == 0 || row == 63 || column == 63;
            const auto around = [&](int32_t first, int32_t last) {
                return row >= first && row <= last && column >= first && column <= last &&
                       (row == first || row == last || column == first || column == last);
            };
            MapCell(map, row, column) = ring || around(20, 24) ? NobodyPasses : around(40, 44) ? NoGround : 0;
        }
    MapCell(map, 24, 22) = EveryonePasses;
    return map;
}

class RegionsViewTest : public support::EditorTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(WriteMap(3, WalledMap()));
        startEditor();
        ConfirmMap(*editor, 3);
        ASSERT_TRUE(editorState.mapLoaded);
    }
    static int X(int32_t column) {
        return (column - editorState.scrollX) * editorState.cellSize + editorState.cellSize / 2;
    }
    static int Y(int32_t row) { return (row - editorState.scrollY) * editorState.cellSize + editorState.cellSize / 2; }
    COLORREF middle(int32_t row, int32_t column) const { return editor->pixel(X(column), Y(row)); }
};

TEST_F(RegionsViewTest, PocketsOfEachKindShowAndFollowEveryChange) {
    editor->key('R');
    EXPECT_TRUE(RegionsViewShown());
    EXPECT_EQ(middle(42, 42), FirstGroundPocket) << "inside the water: ground units cannot reach it";
    EXPECT_NE(middle(22, 22), FirstGroundPocket) << "the gap lets them in";
    EXPECT_NE(middle(10, 10), FirstGroundPocket);

    // Closing the gap shows the new pocket while the button is still held.
    editor->clickControl(NoPassButton);
    editor->mouseDown(X(22), Y(24));
    EXPECT_EQ(GridCell(24, 22), NobodyPasses);
    EXPECT_NE(middle(22, 22), middle(10, 10)) << "the closed room is a pocket before the release";
    EXPECT_NE(middle(22, 22), 0u);
    const COLORREF room = middle(22, 22);
    EXPECT_TRUE(room == FirstGroundPocket || room == RGB(255, 0, 160)) << std::hex << room;
    editor->mouseUp(X(22), Y(24));
    editor->key('Z', true);
    EXPECT_EQ(GridCell(24, 22), EveryonePasses);
    EXPECT_NE(middle(22, 22), room) << "undo opens the room again";

    // Air units fly over the water: no pocket there, none at all.
    editor->key('R', false, true);
    EXPECT_NE(middle(42, 42), FirstGroundPocket);
    EXPECT_NE(middle(42, 42), FirstAirPocket);
    EXPECT_NE(RegionsViewText().find("kapes 0"), std::string::npos) << RegionsViewText();
    editor->key('R');
    EXPECT_FALSE(RegionsViewShown());
    EXPECT_EQ(RegionsViewText(), "");
    EXPECT_NE(middle(42, 42), FirstGroundPocket) << "R again hides the view";
}

TEST_F(RegionsViewTest, TheRegionUnderTheMouseIsOutlinedAtEveryZoom) {
    editor->key('R');
    for (int zoom = 0; zoom < 3; ++zoom) {
        SCOPED_TRACE(editorState.cellSize);
        editor->mouseMove(X(42), Y(42));
        const int size = editorState.cellSize;
        // The pocket of 9 cells inside the water: its top edge and its left edge outlined.
        EXPECT_EQ(editor->pixel(X(42), (41 - editorState.scrollY) * size), RegionOutline);
        EXPECT_EQ(editor->pixel((41 - editorState.scrollX) * size, Y(42)), RegionOutline);
        EXPECT_NE(editor->pixel(X(42), (42 - editorState.scrollY) * size), RegionOutline) << "not inside";
        EXPECT_EQ(middle(42, 42), FirstGroundPocket);
        EXPECT_NE(RegionsViewText().find("kapsa 9 bun"), std::string::npos) << RegionsViewText();
        // Over the open land: the largest region, outlined along the water's outer side.
        editor->mouseMove(X(42), Y(38));
        EXPECT_NE(editor->pixel(X(42), (41 - editorState.scrollY) * size), RegionOutline);
        EXPECT_EQ(editor->pixel(X(42), (40 - editorState.scrollY) * size - 1), RegionOutline);
        EXPECT_NE(editor->pixel(X(42), (40 - editorState.scrollY) * size - 3), RegionOutline);
        // The inside but the cliffs (15, the gap open), the water (16) and what it holds (9).
        EXPECT_NE(RegionsViewText().find("oblast " + std::to_string(62 * 62 - 15 - 16 - 9)), std::string::npos)
            << RegionsViewText();
        editor->key(VK_ADD, true);
    }
}

}  // namespace
