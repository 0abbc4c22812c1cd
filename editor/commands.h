// The editor's command handler: every left click reaches it once with the id of the visible
// control that was hit, or 0.
#pragma once

#include <cstdint>

void OnCommand(int32_t id);
