// Frame pacing by the tick count and the loop's order of messages, frames and waits, run
// against a scripted queue and clock.
#include "shell/main_loop.h"
#include "tests/shell/recording_hooks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <vector>

namespace {

// Checks two layers: FramePacer alone, fed with tick values, and RunMainLoop driven through
// ScriptedPlatform. The loop takes messages from the scripted queue, which go to the current
// engine and on to the recording hooks; the frame hook in turn posts further messages or WM_QUIT.
// Time stands still except when a wait ends or a hook adds a frame's cost, so expected ticks are
// exact. The delay is 1000 / 40 = 25 ms, and a frame is due once more than 25 ticks have passed,
// 26 after the last start.
constexpr int EditorDelay = 25;

TEST(FramePacer, FirstFrameIsDueAtOnceWhateverTheTick) {
    for (DWORD tick : {1u, 26u, 1000u, 0x7FFFFFFFu, 0x80000000u, 0xC0000000u, 0xFFFFFFFFu}) {
        FramePacer pacer;
        EXPECT_TRUE(pacer.frameDue(tick)) << tick;
        EXPECT_EQ(pacer.waitTimeout(tick, false), 0u) << tick;
    }
}

TEST(FramePacer, FrameStartsAreAtLeastOneDelayAndOneTickApartAcrossWrapAndSignChange) {
    // With a delay of 25, 0x7FFFFFF0 gives a next-frame tick beyond the sign change and 0xFFFFFFF0
    // one beyond the wrap, at 9. The two starts ending in E6 land exactly on 0x7FFFFFFF and
    // 0xFFFFFFFF, the last values before each.
    const DWORD starts[] = {0x1000u, 0x7FFFFFF0u, 0x7FFFFFE6u, 0xFFFFFFF0u, 0xFFFFFFE6u, 0xFFFFFFFFu};
    for (DWORD start : starts) {
        FramePacer pacer;
        pacer.startFrame(start, EditorDelay);
        for (DWORD elapsed = 0; elapsed <= EditorDelay; ++elapsed) {
            EXPECT_FALSE(pacer.frameDue(start + elapsed)) << std::hex << start << " +" << std::dec << elapsed;
            // The wait counts down from 26 at the start to 1 at 25 ticks, so it cannot end before
            // the frame is due.
            EXPECT_EQ(pacer.waitTimeout(start + elapsed, false), EditorDelay + 1 - elapsed);
        }
        // From 0x80000019 on, the distance past start + 25 is 0x80000000 or more, which is
        // negative as a signed number. The frame must still be due, so a signed difference from
        // the next-frame tick is not enough to decide it.
        const DWORD laterElapsed[] = {26u,         27u,         1000u,       0x7FFFFFFFu, 0x80000000u,
                                      0x80000019u, 0x8000001Au, 0xC0000000u, 0xFFFFFFFFu};
        for (DWORD elapsed : laterElapsed) {
            EXPECT_TRUE(pacer.frameDue(start + elapsed)) << std::hex << start << " +" << elapsed;
            EXPECT_EQ(pacer.waitTimeout(start + elapsed, false), 0u);
        }
    }
}

TEST(FramePacer, NeverWaitsForNothingAndSleepsWithoutTimeout) {
    FramePacer pacer;
    pacer.startFrame(500, EditorDelay);
    EXPECT_EQ(pacer.waitTimeout(500, true), INFINITE);
    EXPECT_EQ(pacer.waitTimeout(600, true), INFINITE);
    // nextFrame is the last tick that is still too early: 500 + 25 = 525, and the frame is due at
    // 526.
    EXPECT_EQ(pacer.nextFrame(), 525u);

    // A delay of 0 still spaces frames by one tick; a negative one counts as 0.
    for (int delay : {0, -7}) {
        FramePacer fast;
        fast.startFrame(0xFFFFFFFFu, delay);
        EXPECT_FALSE(fast.frameDue(0xFFFFFFFFu));
        EXPECT_EQ(fast.waitTimeout(0xFFFFFFFFu, false), 1u);
        EXPECT_TRUE(fast.frameDue(0));
    }
}

// A thread queue and clock under the test's control. Messages are handed to the current
// engine's handleMessage; waiting moves the clock to the timeout or the next arrival.
class ScriptedPlatform final : public LoopPlatform {
public:
    struct Arrival {
        DWORD at;
        MSG message;
    };

    explicit ScriptedPlatform(DWORD start) : now(start) {}

    void post(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) { queue.push_back(Make(message, wParam, lParam)); }
    // Waits look at the front arrival alone, so a test must add arrivals in the order of their
    // ticks.
    void postAt(DWORD at, UINT message, WPARAM wParam = 0) { arrivals.push_back({at, Make(message, wParam, 0)}); }

    // WM_QUIT comes out like other messages, with true; its wParam is the code RunMainLoop
    // returns.
    bool takeMessage(MSG& message) override {
        if (queue.empty()) return false;
        message = queue.front();
        queue.pop_front();
        return true;
    }

    void dispatch(const MSG& message) override {
        if (GameEngine* engine = GameEngine::currentEngine())
            engine->handleMessage(nullptr, message.message, message.wParam, message.lParam);
    }

    DWORD tick() override { return now; }

    void waitForMessage(DWORD timeoutMs) override {
        waits.push_back(timeoutMs);
        if (!arrivals.empty()) {
            const Arrival next = arrivals.front();
            // The unsigned difference stays right across a wrap of the clock. An arrival exactly
            // at the timeout still counts; a later one leaves the wait to run out. A 26 ms wait at
            // 300 with an arrival at 10000 moves the clock to 326.
            if (timeoutMs == INFINITE || next.at - now <= timeoutMs) {
                arrivals.pop_front();
                now = next.at;
                queue.push_back(next.message);
                return;
            }
        }
        if (timeoutMs == INFINITE || timeoutMs == 0) {
            // Nothing could ever wake the loop, or it would spin without waiting: end the run
            // with a code the test reports.
            queue.push_back(Make(WM_QUIT, timeoutMs == 0 ? 78 : 77, 0));
            // Returning here keeps INFINITE from being added to the clock, which would set it back
            // by one tick.
            return;
        }
        now += timeoutMs;
    }

    DWORD now;
    std::deque<MSG> queue;
    std::deque<Arrival> arrivals;
    std::vector<DWORD> waits;

private:
    static MSG Make(UINT message, WPARAM wParam, LPARAM lParam) {
        MSG made = {};
        made.message = message;
        made.wParam = wParam;
        made.lParam = lParam;
        return made;
    }
};

class MainLoop : public ::testing::Test {
protected:
    void SetUp() override {
        ResetHooks();
        // Owned through testEngine: the next ResetHooks deletes it, in TearDown or when a test
        // calls SetUp again for another round.
        testEngine = new GameEngine(nullptr, TestWindowClass, TestWindowTitle, 1, 2, 10, 10);
        testEngine->setFramesPerSecond(40);
    }
    void TearDown() override { ResetHooks(); }

    // The ticks at which frames started, read from the scripted clock.
    void recordFrames(ScriptedPlatform& platform, int lastFrame, DWORD frameCost = 0) {
        // The hook keeps a reference to the platform, so the platform must outlive the run. The
        // quit posted in the last frame is taken before another wait or frame.
        hookScript.onFrame = [this, &platform, lastFrame, frameCost](int frame) {
            frameTicks.push_back(platform.now - frameCost);
            platform.now += frameCost;
            if (frame == lastFrame) platform.post(WM_QUIT, 0);
        };
    }

    std::vector<DWORD> frameTicks;
};

TEST_F(MainLoop, AwakeFramesAreSpacedByTheDelayPlusOneAndTheWaitsBlockUntilThen) {
    // Frame 11 starts 260 ticks after the first, so the runs from 0x7FFFFF00 and 0xFFFFFF00 cross
    // the sign change and the wrap on the way.
    for (DWORD start : {1000u, 0x7FFFFF00u, 0xFFFFFF00u}) {
        SetUp();
        frameTicks.clear();
        ScriptedPlatform platform(start);
        // A new engine is asleep, and a sleeping engine gets no frames.
        testEngine->setSleeping(false);
        recordFrames(platform, 20);
        EXPECT_EQ(RunMainLoop(platform), 0);

        ASSERT_EQ(frameTicks.size(), 20u);
        EXPECT_EQ(frameTicks[0], start);
        for (size_t i = 1; i < frameTicks.size(); ++i)
            EXPECT_EQ(frameTicks[i] - frameTicks[i - 1], DWORD(EditorDelay + 1)) << std::hex << start << " frame " << i;
        for (DWORD wait : platform.waits) {
            EXPECT_GT(wait, 0u);
            EXPECT_NE(wait, INFINITE);
        }
        EXPECT_EQ(platform.waits.size(), 19u) << "one wait between two frames";
    }
}

TEST_F(MainLoop, FrameHooksRunInOrderAndTheJoystickGivesZeroWithoutADevice) {
    ScriptedPlatform platform(5000);
    testEngine->setSleeping(false);
    recordFrames(platform, 4);
    EXPECT_EQ(RunMainLoop(platform), 0);

    const std::vector<std::string> frame = {"Keys", "Joystick", "Cycle"};
    std::vector<std::string> expected;
    for (int i = 0; i < 4; ++i) expected.insert(expected.end(), frame.begin(), frame.end());
    EXPECT_EQ(HookNames(), expected);
    for (const HookCall& call : hookCalls) EXPECT_EQ(call.joystick, 0);
}

TEST_F(MainLoop, AFrameThatTakesLongerThanTheDelayIsFollowedAtOnce) {
    struct Case {
        DWORD cost;
        DWORD spacing;
    };
    // Spacing is measured from start to start: a cost of 10 leaves 16 ticks to wait and still
    // gives 26. At 40 the next frame is already due when the hook returns.
    for (const Case& c : {Case{0, 26}, Case{10, 26}, Case{26, 26}, Case{40, 40}}) {
        SetUp();
        frameTicks.clear();
        ScriptedPlatform platform(0xFFFFFFF0u);
        testEngine->setSleeping(false);
        recordFrames(platform, 6, c.cost);
        RunMainLoop(platform);
        ASSERT_EQ(frameTicks.size(), 6u);
        for (size_t i = 1; i < frameTicks.size(); ++i)
            EXPECT_EQ(frameTicks[i] - frameTicks[i - 1], c.spacing) << "cost " << c.cost;
    }
}

TEST_F(MainLoop, WaitingMessagesAreAllHandledBeforeAFrame) {
    ScriptedPlatform platform(100);
    testEngine->setSleeping(false);
    for (int i = 0; i < 10; ++i) platform.post(WM_MOUSEMOVE, 0, MAKELPARAM(i, i));
    // Messages posted during frame 1 must come out before frame 2's OnKeys, so the queue has to be
    // drained between frames and not just at the start.
    hookScript.onFrame = [&platform](int frame) {
        if (frame == 1) {
            platform.post(WM_MOUSEMOVE, 0, MAKELPARAM(50, 60));
            platform.post(WM_LBUTTONDOWN, 0, MAKELPARAM(50, 60));
        }
        if (frame == 2) platform.post(WM_QUIT, 3);
    };
    EXPECT_EQ(RunMainLoop(platform), 3);

    std::vector<std::string> expected(10, "MouseMove");
    expected.insert(expected.end(),
                    {"Keys", "Joystick", "Cycle", "MouseMove", "MouseDown", "Keys", "Joystick", "Cycle"});
    EXPECT_EQ(HookNames(), expected);
}

TEST_F(MainLoop, NoFramesWhileAsleepAndTheLoopWaitsWithoutTimeout) {
    // The engine starts asleep; it is activated at 300, deactivated after two frames and
    // activated again at 10000.
    ScriptedPlatform platform(200);
    platform.postAt(300, WM_ACTIVATE, WA_ACTIVE);
    platform.postAt(10000, WM_ACTIVATE, WA_CLICKACTIVE);
    hookScript.onFrame = [this, &platform](int frame) {
        frameTicks.push_back(platform.now);
        // Handled before the loop waits again, so the next wait has no timeout and lasts until the
        // activation at 10000.
        if (frame == 2) platform.post(WM_ACTIVATE, WA_INACTIVE);
        if (frame == 4) platform.post(WM_QUIT, 0);
    };
    EXPECT_EQ(RunMainLoop(platform), 0);

    ASSERT_EQ(frameTicks.size(), 4u);
    EXPECT_EQ(frameTicks[0], 300u);
    EXPECT_EQ(frameTicks[1], 326u);
    EXPECT_EQ(frameTicks[2], 10000u);
    EXPECT_EQ(frameTicks[3], 10026u);
    ASSERT_EQ(platform.waits.size(), 4u);
    EXPECT_EQ(platform.waits[0], INFINITE);
    EXPECT_EQ(platform.waits[1], 26u);
    EXPECT_EQ(platform.waits[2], INFINITE);
    EXPECT_EQ(platform.waits[3], 26u);
    // The search starts one past the first Cycle to find the second. No other hook may run between
    // it, the deactivation and the activation.
    const int secondCycle = FindCall("Cycle", static_cast<size_t>(FindCall("Cycle")) + 1);
    EXPECT_EQ(FindCall("Deactivate"), secondCycle + 1);
    EXPECT_EQ(FindCall("Activate", static_cast<size_t>(secondCycle)), secondCycle + 2);
}

TEST_F(MainLoop, FramesResumeAtOnceAfterASleepLongerThanHalfTheTickRange) {
    const DWORD start = 0x10000000u;
    // The wake tick is 0xA0000000, more than 0x80000000 past the next-frame tick 0x10000019, so a
    // signed comparison would hold the frame back.
    const DWORD wake = start + 0x90000000u;
    ScriptedPlatform platform(start);
    testEngine->setSleeping(false);
    platform.postAt(wake, WM_ACTIVATE, WA_ACTIVE);
    hookScript.onFrame = [this, &platform](int frame) {
        frameTicks.push_back(platform.now);
        if (frame == 1) platform.post(WM_ACTIVATE, WA_INACTIVE);
        if (frame == 3) platform.post(WM_QUIT, 0);
    };
    RunMainLoop(platform);

    ASSERT_EQ(frameTicks.size(), 3u);
    EXPECT_EQ(frameTicks[0], start);
    EXPECT_EQ(frameTicks[1], wake);
    EXPECT_EQ(frameTicks[2], wake + 26);
}

TEST_F(MainLoop, QuitCodeIsReturnedEvenWithMessagesStillQueuedBehindIt) {
    ScriptedPlatform platform(1);
    platform.post(WM_QUIT, 42);
    // Must stay unhandled: a MouseMove call would show that the loop read on past the quit.
    platform.post(WM_MOUSEMOVE);
    EXPECT_EQ(RunMainLoop(platform), 42);
    EXPECT_TRUE(hookCalls.empty());
}

TEST_F(MainLoop, WithoutAnEngineNoFrameRunsAndTheLoopOnlyWaits) {
    // Deletes the engine SetUp made, so the loop finds no current engine.
    ResetHooks();
    ScriptedPlatform platform(1);
    platform.postAt(5000, WM_QUIT, 0);
    EXPECT_EQ(RunMainLoop(platform), 0);
    EXPECT_TRUE(hookCalls.empty());
    EXPECT_EQ(platform.waits, std::vector<DWORD>{INFINITE});
}

}  // namespace
