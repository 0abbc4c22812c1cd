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

// Carries selected cells to the system clipboard as text and back. Copying first fills
// editorState.selection.copied, then puts its text on the clipboard; cutting is a copy followed by
// a clear. Pasting reads the text into a block, or takes the copied cells when there is no text,
// and hands the block to StartStamp.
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
    // The cells stay copied within the editor even when the clipboard cannot be had; once they
    // are on it, what it holds is what a paste answers to.
    editorState.selection.copiedOnClipboard =
        PutClipboardText(EditorWindow(), CellBlockText(editorState.selection.copied));
    return true;
}

bool CutSelectionToClipboard() {
    // True means the cells were copied within the editor, not that the clipboard took them, so a
    // cut goes on without the clipboard.
    if (!CopySelectionToClipboard()) return false;
    ClearSelection();
    return true;
}

bool PasteStampFromClipboard() {
    std::string text;
    switch (TakeClipboardText(EditorWindow(), text, MaxCellTextSize)) {
    case ClipboardRead::Text: {
        CellBlock block;
        const CellTextResult problem = ReadCellBlockText(text, block);
        if (!problem.ok()) {
            ShowBlockTextProblem(problem);
            return false;
        }
        StartStamp(block);
        return true;
    }
    case ClipboardRead::TooLong:
        ShowMessage(ClipboardTooLongText);
        return false;
    case ClipboardRead::Unreadable:
        ShowMessage(ClipboardUnreadableText);
        return false;
    case ClipboardRead::NoText:
        break;
    }
    // No text: the cells last copied, unless they went onto the clipboard and another program
    // has put something else there since.
    if (editorState.selection.copied.empty() || editorState.selection.copiedOnClipboard) {
        CellTextResult nothing;
        nothing.problem = CellTextProblem::NoRows;
        ShowBlockTextProblem(nothing);
        return false;
    }
    StartStamp(editorState.selection.copied);
    return true;
}
