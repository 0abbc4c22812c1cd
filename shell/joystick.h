// The joystick arithmetic of the engine: thresholds from the axis ranges and the per-frame
// direction and button mask, kept apart from the device calls.
#pragma once

#include "shell/engine_hooks.h"
#include "shell/game_engine.h"

#include <cstdint>

// Thresholds halfway between the centre of each axis and its two ends.
JoystickTrip JoystickThresholds(uint32_t xMin, uint32_t xMax, uint32_t yMin, uint32_t yMax);

// The bitmask for one reading; the thresholds count with their low 16 bits.
JoystickState JoystickStateFor(uint32_t x, uint32_t y, uint32_t buttons, const JoystickTrip& trip);
