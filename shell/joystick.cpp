// Polling of the first joystick once per frame, threshold setup and message capture.
#include "shell/joystick.h"

#include "shell/game_engine.h"

JoystickTrip JoystickThresholds(uint32_t xMin, uint32_t xMax, uint32_t yMin, uint32_t yMax) {
    const uint32_t centreX = ((xMin + xMax) / 2) & 0xFFFFu;
    const uint32_t centreY = ((yMin + yMax) / 2) & 0xFFFFu;
    JoystickTrip trip;
    trip.left = (centreX + xMin) / 2;
    trip.right = (centreX + xMax) / 2;
    trip.top = (centreY + yMin) / 2;
    trip.bottom = (centreY + yMax) / 2;
    return trip;
}

JoystickState JoystickStateFor(uint32_t x, uint32_t y, uint32_t buttons, const JoystickTrip& trip) {
    JoystickState state = 0;
    if (x < (trip.left & 0xFFFFu))
        state |= 1;
    else if (x > (trip.right & 0xFFFFu))
        state |= 2;
    if (y < (trip.top & 0xFFFFu))
        state |= 4;
    else if (y > (trip.bottom & 0xFFFFu))
        state |= 8;
    if (buttons & JOY_BUTTON1) state |= 16;
    if (buttons & JOY_BUTTON2) state |= 32;
    return state;
}

void GameEngine::pollJoystick() {
    if (joystickId_ != 0) return;
    JoystickState state = 0;
    JOYINFO info = {};
    if (joyGetPos(joystickId_, &info) == JOYERR_NOERROR)
        state = JoystickStateFor(info.wXpos, info.wYpos, info.wButtons, joystickTrip_);
    OnJoystick(state);
}

// Finds the first joystick and sets the direction thresholds from its axis ranges. A device
// whose capabilities cannot be read counts as missing: the device number and the thresholds
// stay as they were.
bool GameEngine::initJoystick() {
    if (joyGetNumDevs() == 0) return false;
    JOYINFO info = {};
    if (joyGetPos(JOYSTICKID1, &info) == JOYERR_UNPLUGGED) return false;
    JOYCAPSA caps = {};
    if (joyGetDevCapsA(JOYSTICKID1, &caps, sizeof caps) != JOYERR_NOERROR) return false;
    joystickId_ = JOYSTICKID1;
    joystickTrip_ = JoystickThresholds(caps.wXmin, caps.wXmax, caps.wYmin, caps.wYmax);
    return true;
}

void GameEngine::captureJoystick() {
    if (joystickId_ == 0) joySetCapture(window_, joystickId_, 0, TRUE);
}

void GameEngine::releaseJoystick() {
    if (joystickId_ == 0) joyReleaseCapture(joystickId_);
}
