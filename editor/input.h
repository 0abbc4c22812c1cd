// The scroll model shared by input, loading and commands.
#pragma once

#include <cstdint>

// Puts both thumbs at the start of their tracks with lengths for the loaded map size.
void ResetThumbs();
// scrollX and scrollY from the thumbs' leading edges.
void RecomputeScrollX();
void RecomputeScrollY();
