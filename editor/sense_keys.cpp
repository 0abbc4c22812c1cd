#include "editor/sense_keys.h"

#include "editor/colour_pick.h"
#include "editor/regions_view.h"
#include "editor/symmetric_editing.h"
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

std::string SenseBarText() {
    std::string text;
    for (const std::string& part : {SymmetryText(), RegionsViewText(), PickText()}) {
        if (part.empty()) continue;
        if (!text.empty()) text += "   ";
        text += part;
    }
    return text;
}
