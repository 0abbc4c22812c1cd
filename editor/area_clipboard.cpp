// The editor's copy, cut and paste of cells over the system clipboard.
#include "editor/area_clipboard.h"

#include "editor/editor_state.h"
#include "editor/messages.h"
#include "editor/selection.h"
#include "editor/system_clipboard.h"
#include "editor/texts.h"
#include "maps/cell_text.h"

#include <cstdio>
#include <string>

namespace {

HWND EditorWindow() { return editorState.engine ? editorState.engine->windowHandle() : nullptr; }

void ShowBlockTextProblem(const CellTextResult& problem) {
    char text[512];
    switch (problem.problem) {
    case CellTextProblem::BadCell:
        std::snprintf(text, sizeof text, ClipboardBadCharacterText, static_cast<int>(problem.line),
                      static_cast<int>(problem.column));
        break;
    case CellTextProblem::RowLength:
        std::snprintf(text, sizeof text, ClipboardRowLengthText, static_cast<int>(problem.line),
                      static_cast<int>(problem.count), static_cast<int>(problem.expected));
        break;
    case CellTextProblem::BlockTooLarge:
        std::snprintf(text, sizeof text, ClipboardTooLargeText, static_cast<int>(problem.line),
                      static_cast<int>(problem.column));
        break;
    case CellTextProblem::TooLong:
        // Too long to read: larger than any map from its first cell on.
        std::snprintf(text, sizeof text, ClipboardTooLargeText, 1, 1);
        break;
    default:
        std::snprintf(text, sizeof text, "%s", ClipboardEmptyText);
        break;
    }
    ShowMessage(text);
}

}  // namespace

bool CopySelectionToClipboard() {
    if (!CopySelection()) return false;
    // The cells stay copied within the editor even when the clipboard cannot be had.
    PutClipboardText(EditorWindow(), CellBlockText(editorState.selection.copied));
    return true;
}

bool CutSelectionToClipboard() {
    if (!CopySelectionToClipboard()) return false;
    ClearSelection();
    return true;
}

bool PasteStampFromClipboard() {
    std::string text;
    if (TakeClipboardText(EditorWindow(), text, MaxCellTextSize)) {
        CellBlock block;
        const CellTextResult problem = ReadCellBlockText(text, block);
        if (!problem.ok()) {
            ShowBlockTextProblem(problem);
            return false;
        }
        StartStamp(block);
        return true;
    }
    if (editorState.selection.copied.empty()) {
        CellTextResult nothing;
        nothing.problem = CellTextProblem::NoRows;
        ShowBlockTextProblem(nothing);
        return false;
    }
    StartStamp(editorState.selection.copied);
    return true;
}
