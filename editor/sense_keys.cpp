/*
 * Turns key presses into changes of the regions view, the symmetric mode and the selection, and
 * draws the texts that tell their state. SenseKey hands each key to the function that does the
 * work, and SenseTexts asks for the texts anew at each call, so nothing is stored here between a
 * key and the next drawing.
 */
#include "editor/sense_keys.h"

#include "editor/colour_pick.h"
#include "editor/layout.h"
#include "editor/regions_view.h"
#include "editor/symmetric_editing.h"
#include "graphics/cp1250_text.h"
#include "platform/win32.h"

bool SenseKey(int virtualKey, bool ctrl, bool shift) {
    if (ctrl) return false;
    if (virtualKey == 'R') {
        ToggleRegionsView(shift ? UnitClass::Air : UnitClass::Ground);
        return true;
    }
    if (virtualKey == 'M' && !shift) {
        StepSymmetryMode();
        return true;
    }
    if (virtualKey == VK_PRIOR || virtualKey == VK_NEXT) return StepTolerance(virtualKey == VK_PRIOR ? 1 : -1);
    if (virtualKey == VK_RETURN) return PaintSelectionWithBrush();
    return false;
}

std::vector<std::string> SenseTexts() {
    std::vector<std::string> texts;
    // The order decides the bottom bar, which shows the last text left: the pick's, else the
    // regions view's, else the symmetry's.
    for (const std::string& text : {SymmetryText(), RegionsViewText(), PickText()})
        if (!text.empty()) texts.push_back(text);
    return texts;
}

void DrawSenseTexts(HDC dc, COLORREF barColour) {
    const std::vector<std::string> texts = SenseTexts();
    if (texts.empty()) return;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    HBRUSH bar = CreateSolidBrush(barColour);
    FillRect(dc, &SenseTextArea, bar);
    DeleteObject(bar);
    RECT line = SenseTextArea;
    DrawText1250(dc, texts.back().c_str(), &line, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    // The panel's lines end at its bottom: the last text lowest.
    for (size_t i = 0; i < texts.size(); ++i) {
        // With two texts the tops lie two line heights and one line height above the panel's
        // bottom.
        const LONG top = SensePanelLines.bottom - static_cast<LONG>((texts.size() - i) * SensePanelLineHeight);
        line = RECT{SensePanelLines.left, top, SensePanelLines.right, top + SensePanelLineHeight};
        DrawText1250(dc, texts[i].c_str(), &line, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    }
}
