// The editor's process-wide state: the area grid, the loaded map, the view and the mouse.
#pragma once

#include "platform/win32.h"

#include <cstdint>

class GameEngine;

constexpr int GridRows = 80;
constexpr int GridColumns = 96;

// A cell holds 0 to 7: PassClass in bits 0 and 1, NoBuildFlag in bit 2.
using AreaGrid = int32_t[GridRows * GridColumns];

enum PassClass : int32_t { EveryonePasses = 0, NoGround = 1, NoAir = 2, NobodyPasses = 3 };
constexpr int32_t PassClassMask = 3;
constexpr int32_t NoBuildFlag = 4;

// The current paint tool: 0 to 3 set the class, 4 toggles NoBuildFlag.
using Brush = int32_t;

struct OverlayColour {
    int32_t red = 0;
    int32_t green = 0;
    int32_t blue = 0;
};

struct EditorState {
    AreaGrid grid = {};
    int32_t mapWidth = 0;
    int32_t mapHeight = 0;
    int32_t cellSize = 0;
    int32_t chosenMap = 0;
    int32_t loadedMap = 0;
    int32_t scrollX = 0;
    int32_t scrollY = 0;
    int32_t mouseX = 0;
    int32_t mouseY = 0;
    int32_t hoverX = 0;
    int32_t hoverY = 0;
    int32_t dragMode = 0;  // 0 none, 1 horizontal thumb, 2 vertical thumb
    Brush brush = 0;
    bool mapLoaded = false;
    bool needsRedraw = false;
    bool leftHeld = false;
    bool rightHeld = false;
    int32_t startX = 0;
    int32_t startY = 0;
    OverlayColour overlayColour;
    HDC offscreenDc = nullptr;
    HBITMAP offscreenBitmap = nullptr;
    GameEngine* engine = nullptr;  // owned
    HINSTANCE instance = nullptr;
};

extern EditorState editorState;

inline int32_t& GridCell(int32_t row, int32_t column) { return editorState.grid[row * GridColumns + column]; }
