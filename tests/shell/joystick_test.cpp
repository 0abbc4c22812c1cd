// Joystick thresholds from the axis ranges, the per-frame bitmask, and when the poll calls
// the hook.
#include "shell/joystick.h"
#include "tests/shell/recording_hooks.h"

#include <gtest/gtest.h>

namespace {

// Checks how axis ranges turn into four trip thresholds, how a position and button mask turn into
// a state bitmask, and when the engine's poll passes that mask to OnJoystick. The threshold and
// state tests call free functions with plain numbers and need no hardware. The poll tests use an
// engine of their own and read hookCalls, and they expect a machine on which no joystick answers.
TEST(JoystickThresholds, LieHalfwayBetweenTheCentreAndEachEnd) {
    struct Case {
        uint32_t min, max, low, high;
    };
    // For 0..65535 the centre is 32767, the low threshold (0 + 32767) / 2 = 16383 and the high one
    // (32767 + 65535) / 2 = 49151. Divisions round down, so 1000..1001 puts both on 1000.
    const Case cases[] = {
        {0, 65535, 16383, 49151},
        {0, 0, 0, 0},
        {100, 200, 125, 175},
        {1000, 1001, 1000, 1000},
        // The centre keeps its low 16 bits only: 0x10000 becomes 0.
        {0, 0x20000, 0, 0x10000},
    };
    for (const Case& c : cases) {
        const JoystickTrip trip = JoystickThresholds(c.min, c.max, c.min, c.max);
        EXPECT_EQ(trip.left, c.low) << c.min << ".." << c.max;
        EXPECT_EQ(trip.top, c.low);
        EXPECT_EQ(trip.right, c.high);
        EXPECT_EQ(trip.bottom, c.high);
    }
    // Different ranges for x and y show that neither axis borrows the other's limits.
    const JoystickTrip mixed = JoystickThresholds(0, 65535, 100, 200);
    EXPECT_EQ(mixed.left, 16383u);
    EXPECT_EQ(mixed.top, 125u);
    EXPECT_EQ(mixed.right, 49151u);
    EXPECT_EQ(mixed.bottom, 175u);
}

TEST(JoystickState, DirectionsCountBeyondTheThresholdsAndButtonsAddTheirBits) {
    const JoystickTrip trip = JoystickThresholds(0, 65535, 0, 65535);
    struct Case {
        uint32_t x, y, buttons;
        JoystickState state;
    };
    // Left is 1, right 2, up 4, down 8, button 1 16 and button 2 32, so 53 is 1 + 4 + 16 + 32. A
    // position equal to a threshold counts as centred: 16383 gives 0 and 16382 gives left.
    const Case cases[] = {
        {32767, 32767, 0, 0},
        {16383, 32767, 0, 0},
        {16382, 32767, 0, 1},
        {49151, 32767, 0, 0},
        {49152, 32767, 0, 2},
        {32767, 16383, 0, 0},
        {32767, 16382, 0, 4},
        {32767, 49151, 0, 0},
        {32767, 49152, 0, 8},
        {0, 0, JOY_BUTTON1 | JOY_BUTTON2, 53},
        {65535, 65535, 0, 10},
        {0, 65535, JOY_BUTTON2, 1 + 8 + 32},
        {32767, 32767, JOY_BUTTON1, 16},
        {32767, 32767, 0xFFFCu, 0},  // buttons 3 and up are not reported
    };
    for (const Case& c : cases)
        EXPECT_EQ(JoystickStateFor(c.x, c.y, c.buttons, trip), c.state) << c.x << "," << c.y << " " << c.buttons;
}

TEST(JoystickState, ThresholdsCountWithTheirLow16BitsAndLeftWinsOverRight) {
    JoystickTrip high;
    // The upper half must drop out: 0x10000 + 100 counts as 100, so 99 is left and 150 is centred.
    // Compared at full width, 150 would be below the threshold too.
    high.left = 0x10000u + 100;
    high.top = 0x30000u + 100;
    high.right = 0x10000u + 200;
    high.bottom = 0xFFFF0000u + 200;
    EXPECT_EQ(JoystickStateFor(99, 150, 0, high), 1);
    EXPECT_EQ(JoystickStateFor(201, 150, 0, high), 2);
    EXPECT_EQ(JoystickStateFor(150, 99, 0, high), 4);
    EXPECT_EQ(JoystickStateFor(150, 201, 0, high), 8);
    EXPECT_EQ(JoystickStateFor(150, 150, 0, high), 0);

    JoystickTrip crossed;
    crossed.left = 200;
    crossed.right = 100;
    crossed.top = 200;
    crossed.bottom = 100;
    EXPECT_EQ(JoystickStateFor(150, 150, 0, crossed), 1 + 4) << "right and down are tested only without left and up";
    // 250 is not below 200, so the second test of each axis runs and finds it above 100.
    EXPECT_EQ(JoystickStateFor(250, 250, 0, crossed), 2 + 8);
}

TEST(JoystickState, StartingThresholdsReportNoDirection) {
    const JoystickTrip trip;
    for (uint32_t x : {0u, 1u, 32767u, 65534u, 65535u})
        for (uint32_t y : {0u, 32767u, 65535u}) EXPECT_EQ(JoystickStateFor(x, y, 0, trip), 0) << x << "," << y;
}

class JoystickPoll : public ::testing::Test {
protected:
    void SetUp() override { ResetHooks(); }
    void TearDown() override { ResetHooks(); }
    // This engine is not testEngine, so ResetHooks leaves it alone and it is destroyed with the
    // fixture.
    GameEngine engine{GetModuleHandleA(nullptr), "A", "A", 1, 2, 3, 4};
};

TEST_F(JoystickPoll, WithoutADeviceEachPollReportsZero) {
    for (int i = 0; i < 3; ++i) engine.pollJoystick();
    ASSERT_EQ(HookNames(), (std::vector<std::string>{"Joystick", "Joystick", "Joystick"}));
    for (const HookCall& call : hookCalls) EXPECT_EQ(call.joystick, 0);
}

TEST_F(JoystickPoll, AnotherDeviceNumberNeverCallsTheHook) {
    for (uint32_t device : {1u, 2u, 15u}) {
        engine.setJoystickDevice(device);
        engine.pollJoystick();
    }
    EXPECT_TRUE(hookCalls.empty());
}

TEST_F(JoystickPoll, InitWithoutADeviceFailsAndChangesNothing) {
    engine.setJoystickDevice(3);
    const JoystickTrip before = engine.joystickThresholds();
    EXPECT_FALSE(engine.initJoystick());
    EXPECT_EQ(engine.joystickDevice(), 3u);
    EXPECT_EQ(engine.joystickThresholds().left, before.left);
    EXPECT_EQ(engine.joystickThresholds().right, before.right);
    EXPECT_EQ(engine.joystickThresholds().top, before.top);
    EXPECT_EQ(engine.joystickThresholds().bottom, before.bottom);
}

}  // namespace
