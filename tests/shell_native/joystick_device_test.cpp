// The joystick as the engine meets a device, through the stand-in's joystick: thresholds from a
// found device's ranges, the poll's states handed to OnJoystick, and the ways finding one fails.
#include "platform/standin_test.h"
#include "tests/shell/recording_hooks.h"

#include <gtest/gtest.h>

namespace {

class JoystickDevice : public ::testing::Test {
protected:
    void SetUp() override { ResetHooks(); }
    void TearDown() override {
        standin::test::setJoystick({});
        standin::test::setJoystickDriverCount(16);
        ResetHooks();
    }

    // The state the poll hands to OnJoystick with the stick at (x, y) and these buttons.
    JoystickState pollAt(UINT x, UINT y, UINT buttons) {
        standin::test::Joystick stick;
        stick.attached = true;
        stick.x = x;
        stick.y = y;
        stick.buttons = buttons;
        standin::test::setJoystick(stick);
        hookCalls.clear();
        engine.pollJoystick();
        EXPECT_EQ(HookNames(), std::vector<std::string>{"Joystick"});
        // With no recorded call, back() on the empty list would be undefined, so a value that
        // matches none of the expected states is returned.
        return hookCalls.empty() ? JoystickState{0xFFFF} : hookCalls.back().joystick;
    }

    static void attach() {
        standin::test::Joystick stick;
        stick.attached = true;
        standin::test::setJoystick(stick);
    }

    void expectUnchanged(uint32_t device) const {
        EXPECT_EQ(engine.joystickDevice(), device);
        // A default JoystickTrip holds the starting thresholds, so equality shows that the failed
        // search wrote nothing there.
        const JoystickTrip fresh;
        EXPECT_EQ(engine.joystickThresholds().left, fresh.left);
        EXPECT_EQ(engine.joystickThresholds().top, fresh.top);
        EXPECT_EQ(engine.joystickThresholds().right, fresh.right);
        EXPECT_EQ(engine.joystickThresholds().bottom, fresh.bottom);
    }

    GameEngine engine{GetModuleHandleA(nullptr), "A", "A", 1, 2, 3, 4};
};

TEST_F(JoystickDevice, InitStoresTheDeviceAndThresholdsAndThePollReportsThem) {
    attach();
    // Starting from 7 makes the 0 expected below proof that initJoystick stored the device it
    // found.
    engine.setJoystickDevice(7);
    ASSERT_TRUE(engine.initJoystick());
    EXPECT_EQ(engine.joystickDevice(), 0u);
    // A quarter and three quarters of 65535, rounded down, are 16383 and 49151.
    EXPECT_EQ(engine.joystickThresholds().left, 16383u);
    EXPECT_EQ(engine.joystickThresholds().top, 16383u);
    EXPECT_EQ(engine.joystickThresholds().right, 49151u);
    EXPECT_EQ(engine.joystickThresholds().bottom, 49151u);

    struct Case {
        UINT x, y, buttons;
        JoystickState state;
    };
    // Directions add up as bits: left 1, right 2, up 4, down 8. The buttons add 16 and 32, so the
    // top left corner with both pressed gives 1 + 4 + 16 + 32 = 53.
    const Case cases[] = {
        {32767, 32767, 0, 0},
        {16383, 49151, 0, 0},  // on the thresholds: no direction
        {16382, 32767, 0, 1},  // left
        {49152, 32767, 0, 2},  // right
        {32767, 16382, 0, 4},  // up
        {32767, 49152, 0, 8},  // down
        {0, 0, JOY_BUTTON1 | JOY_BUTTON2, 53},
        {65535, 65535, JOY_BUTTON2, 2 + 8 + 32},
    };
    for (const Case& c : cases) EXPECT_EQ(pollAt(c.x, c.y, c.buttons), c.state) << c.x << ", " << c.y;
}

TEST_F(JoystickDevice, NoDeviceNoDriverOrUnreadableCapabilitiesFindNothing) {
    EXPECT_FALSE(engine.initJoystick()) << "unplugged";
    expectUnchanged(0);

    attach();
    standin::test::setJoystickDriverCount(0);
    // A value other than 0 shows that a failed search keeps the old device, since a stray write of
    // device 0 would be noticed.
    engine.setJoystickDevice(5);
    EXPECT_FALSE(engine.initJoystick()) << "no joystick driver";
    expectUnchanged(5);

    standin::test::setJoystickDriverCount(16);
    standin::test::Joystick stick;
    stick.attached = true;
    stick.capabilitiesFail = true;
    standin::test::setJoystick(stick);
    EXPECT_FALSE(engine.initJoystick()) << "capabilities cannot be read";
    expectUnchanged(5);
}

}  // namespace
