// The editor screen's layout in client pixels: the window's client size, the map view with its
// bars, the side panel, the scroll tracks and where the texts go.
#pragma once

#include "platform/win32.h"
#include "widgets/rect.h"

#include <cstdint>

constexpr int32_t ScreenWidth = 950;
constexpr int32_t ScreenHeight = 705;

// The map view is the square (0, 0) to (ViewPixels, ViewPixels) at the top left.
constexpr int32_t ViewPixels = 640;
// The edge of one cell on screen at start; 64 cells fill the view.
constexpr int32_t StartCellSize = 10;
constexpr int32_t StartMapCells = 64;

// Whether a client point lies strictly inside the view, where it hovers a cell.
constexpr bool OverView(int x, int y) { return x >= 1 && x <= ViewPixels - 1 && y >= 1 && y <= ViewPixels - 1; }

// What the background colour is filled into before the rest is drawn over it.
constexpr RECT BackgroundArea{0, 0, 960, 720};
// The dark bars right of and under the view.
constexpr RECT RightBar{640, 0, 670, 720};
constexpr RECT UnderBar{0, 640, 640, 720};
// The side panel picture's top-left corner.
constexpr int32_t PanelLeft = 670;
constexpr int32_t PanelTop = 0;

// The scroll tracks along the view's bottom and right edges; the thumbs move within them.
constexpr Rect HorizontalTrack{0, 645, 640, 665};
constexpr Rect VerticalTrack{645, 0, 665, 640};

// The position text "column x row" of the hovered cell, in the bottom bar.
constexpr RECT PositionTextArea{500, 670, 600, 690};
// What the symmetric mode, the regions view and a selection by colour say of themselves: the
// most particular of them in the bottom bar, where the web address is otherwise, and each on a
// line of its own in the side panel under the brush buttons.
constexpr RECT SenseTextArea{200, 670, 495, 690};
constexpr RECT SensePanelLines{680, 580, 930, 660};
constexpr int32_t SensePanelLineHeight = 20;
