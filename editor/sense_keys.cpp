#include "editor/sense_keys.h"

#include "editor/regions_view.h"
#include "editor/symmetric_editing.h"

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
    return false;
}

std::string SenseBarText() {
    std::string text = SymmetryText();
    const std::string regions = RegionsViewText();
    if (!text.empty() && !regions.empty()) text += "   ";
    return text + regions;
}
