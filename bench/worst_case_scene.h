// The heaviest screens the editor composes, set up in a scratch working folder: a 96 x 80 map
// whose every cell has the same value, its 960 x 800 picture, the view scrolled to the far
// corner, every widget visible and the mouse resting on a button; at 10 pixels a cell, or zoomed
// to 5 (the whole map in view) or 20. Every cell closed and crossed (7) fills the whole view
// grey and crosses it; every cell open and crossed (4) shows the whole picture under the
// crosses instead: the composition's worst case is the heavier of the two. Shared by the frame
// benchmarks of both builds.
#pragma once

#include "platform/win32.h"

#include <filesystem>
#include <string>
#include <vector>

namespace bench {

constexpr int ClosedCrossedCells = 7;  // NobodyPasses with NoBuildFlag: grey fill and red cross
constexpr int OpenCrossedCells = 4;    // NoBuildFlag alone: the picture and a red cross

class WorstCaseScene {
public:
    // Writes the map and its picture into a fresh folder, enters it and starts the editor there
    // the way the program entry does; `ok()` tells whether all of it worked.
    explicit WorstCaseScene(int cellSize = 10, int cellValue = ClosedCrossedCells);
    // Destroys the window (the editor's end hook runs) and removes the folder.
    ~WorstCaseScene();
    WorstCaseScene(const WorstCaseScene&) = delete;
    WorstCaseScene& operator=(const WorstCaseScene&) = delete;

    bool ok() const { return ok_; }
    const char* failure() const { return failure_; }
    HWND window() const { return window_; }

    // A mouse message through the queue and the window procedure, as a user's input arrives.
    void postMouse(UINT message, int x, int y, WPARAM buttons);
    // A key pressed and let go, as the window gets it.
    void postKey(int virtualKey);
    // Dispatches every queued message.
    void drainQueue();

private:
    bool prepareFolder();
    bool startEditor();
    bool arrangeScreen(int cellSize);

    int cellValue_ = ClosedCrossedCells;
    std::filesystem::path previous_;
    std::filesystem::path folder_;
    std::string className_;
    HWND window_ = nullptr;
    bool ok_ = false;
    const char* failure_ = "not started";
};

// Pixels the composition of this screen must write at the least, done with memset and memcpy
// on 32-bit buffers of the same sizes: the background fill of the surface, the picture's visible
// part (640 x 640 pixels, or 480 x 400 at 5 pixels a cell), the side panel and the copy of the
// surface to the window.
class FrameFloor {
public:
    explicit FrameFloor(int cellSize = 10);
    void run();
    // One pixel of the window buffer, so that the compiler keeps the work.
    unsigned sample() const { return window_[window_.size() / 2]; }

private:
    std::vector<unsigned> surface_, window_, picture_, panel_;
    int pictureWidth_ = 640;
    int pictureHeight_ = 640;
    unsigned char fill_ = 0xD2;
};

}  // namespace bench
