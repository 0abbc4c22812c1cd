// Copy, cut and paste of the selected cells through the system clipboard, as the row text the
// command-line tool's dump writes, so that areas travel between editors, text editors and dump.
#pragma once

// Copies the selection (and puts its text on the clipboard); false without a selection.
bool CopySelectionToClipboard();
// Copies, then clears the selected cells as one step; false without a selection.
bool CutSelectionToClipboard();
// Makes a stamp of the clipboard's text, or of the cells last copied when they never reached the
// clipboard and it holds no text. A text that is not a block of cells, one too long to read or
// that cannot be had, or nothing to paste at all, is refused with a message; no other cells are
// pasted in its place. True when a stamp starts.
bool PasteStampFromClipboard();
