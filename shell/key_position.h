// Keys the editor names by their place on the keyboard rather than by what the layout types.
#pragma once

#include "platform/win32.h"

// The virtual key a key message stands for in the editor: the two keys right of P (scan codes
// 0x1A and 0x1B) are VK_OEM_4 and VK_OEM_6 whatever the layout calls them, and a key elsewhere
// that the layout calls VK_OEM_4 or VK_OEM_6 is none of them (0). A message without a scan code,
// or with one no keyboard sends (Wine's spare codes for keys its layout cannot place), keeps its
// virtual key.
int KeyByPosition(WPARAM virtualKey, LPARAM keyData);
