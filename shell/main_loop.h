// Frame pacing of the main loop by the 32-bit millisecond tick count, and the entry loop itself.
#pragma once

#include "platform/win32.h"

#include <cstdint>

// Decides from the tick count whether a frame is due and how long the loop may wait for one.
// Ticks are compared by their wrapping difference, so pacing holds across the wrap at 2^32
// and the pass of 2^31.
class FramePacer {
public:
    // Due once the tick is strictly past the next frame time. A next frame time further ahead
    // than one frame delay belongs to a tick long gone (the very start, or a sleep of more than
    // 2^31 ms) and is due as well.
    bool frameDue(DWORD tick) const {
        return static_cast<int32_t>(tick - nextFrameTime_) > 0 || (nextFrameTime_ - tick) > pacedDelay_;
    }

    // Records a frame starting at `tick`: the next one is due after tick + frameDelay.
    void startFrame(DWORD tick, int frameDelay) {
        pacedDelay_ = frameDelay > 0 ? static_cast<uint32_t>(frameDelay) : 0u;
        nextFrameTime_ = tick + pacedDelay_;
    }

    // Milliseconds to wait for the next frame: INFINITE while asleep, 0 when one is due,
    // else until the tick is past the next frame time.
    DWORD waitTimeout(DWORD tick, bool sleeping) const {
        if (sleeping) return INFINITE;
        if (frameDue(tick)) return 0;
        return nextFrameTime_ - tick + 1;
    }

    uint32_t nextFrame() const { return nextFrameTime_; }

private:
    uint32_t nextFrameTime_ = 0;
    uint32_t pacedDelay_ = 0;
};

// What the loop needs of the system: the thread's queue, the tick count and a wait that ends
// when a message arrives or the timeout passes.
class LoopPlatform {
public:
    virtual ~LoopPlatform() = default;
    // Takes one waiting message without blocking; false when the queue is empty.
    virtual bool takeMessage(MSG& message) = 0;
    virtual void dispatch(const MSG& message) = 0;
    virtual DWORD tick() = 0;
    virtual void waitForMessage(DWORD timeoutMs) = 0;
};

// Runs the message loop of the current engine until WM_QUIT and returns its code. All waiting
// messages are handled first; a frame (OnKeys, the joystick poll, OnAppCycle) runs only while
// the engine is awake and the tick is past the next frame time; otherwise the loop waits for a
// message or the next frame, whichever comes first.
int RunMainLoop(LoopPlatform& platform);
int RunMainLoop();
