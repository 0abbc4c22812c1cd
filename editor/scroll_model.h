// The scroll model: the two scroll thumbs stand for the visible part of the map on their
// 640-pixel tracks, and scrollX and scrollY follow the thumbs' leading edges. The view shows
// 640 / cellSize cells a side: 64 at the start size of 10 pixels.
#pragma once

#include <cstdint>

// How many cells the view shows across and down at the current cell size.
int32_t ViewCells();
// Length in track pixels of a thumb standing for `cells` columns or rows of the map: the share
// of the track that the visible cells take, never more than the whole track.
int32_t ThumbLength(int32_t cells);
// Places both thumbs with lengths for mapWidth and mapHeight at the current cell size, their
// leading edges where they give scrollX and scrollY (at the start of their tracks for 0).
void PlaceThumbs();
// Scrolls the view so that its first cell is (column, row), as far as the map allows, and
// places the thumbs to match, as a drag to there would.
void ScrollTo(int32_t column, int32_t row);
// Scrolls by whole cells, as far as the map allows; false when the view did not move.
bool ScrollByCells(int32_t columns, int32_t rows);
// Sets scrollX and scrollY to 0 and places the thumbs anew for the loaded map size.
void ResetThumbs();
// Moves a thumb by (dx, dy) within its track and scrolls the view to follow it.
void MoveHorizontalThumb(int32_t dx, int32_t dy);
void MoveVerticalThumb(int32_t dx, int32_t dy);
// A click on a track: the thumb is centred on the last recorded mouse position, as far as its
// track allows, and the view follows.
void JumpHorizontal();
void JumpVertical();
