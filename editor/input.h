// The scroll model shared by input, loading and commands.
#pragma once

#include <cstdint>

// Length in track pixels of a thumb standing for `cells` columns or rows of the map: the share
// of the 640-pixel track that the 64 visible cells take, never more than the whole track.
int32_t ThumbLength(int32_t cells);
// Puts both thumbs at the start of their tracks with lengths for mapWidth and mapHeight.
void PlaceThumbs();
// Sets scrollX and scrollY to 0 and places the thumbs anew for the loaded map size.
void ResetThumbs();
// scrollX and scrollY from the thumbs' leading edges, kept within 0 .. map size - 64.
void RecomputeScrollX();
void RecomputeScrollY();
