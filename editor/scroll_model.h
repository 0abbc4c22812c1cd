// The scroll model: the two scroll thumbs stand for the visible part of the map on their
// 640-pixel tracks, and scrollX and scrollY follow the thumbs' leading edges.
#pragma once

#include <cstdint>

// Length in track pixels of a thumb standing for `cells` columns or rows of the map: the share
// of the track that the 64 visible cells take, never more than the whole track.
int32_t ThumbLength(int32_t cells);
// Puts both thumbs at the start of their tracks with lengths for mapWidth and mapHeight.
void PlaceThumbs();
// Sets scrollX and scrollY to 0 and places the thumbs anew for the loaded map size.
void ResetThumbs();
// Moves a thumb by (dx, dy) within its track and scrolls the view to follow it.
void MoveHorizontalThumb(int32_t dx, int32_t dy);
void MoveVerticalThumb(int32_t dx, int32_t dy);
// A click on a track: the thumb is centred on the last recorded mouse position, as far as its
// track allows, and the view follows.
void JumpHorizontal();
void JumpVertical();
