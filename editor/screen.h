// Composition of the whole editor screen and its presentation in the window.
#pragma once

#include "platform/win32.h"

void PresentScreen();
