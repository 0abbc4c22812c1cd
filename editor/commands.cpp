// The editor's command handler: what a click on each control does.
#include "editor/commands.h"

#include "maps/area_grid.h"
#include "editor/controls.h"
#include "editor/editing.h"
#include "editor/editor_state.h"
#include "editor/map_loading.h"
#include "editor/messages.h"
#include "editor/overview.h"
#include "editor/screen.h"
#include "editor/scroll_model.h"
#include "editor/texts.h"
#include "editor/merge_session.h"
#include "package/surface_package.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Loads the chosen map, once the loaded one's unsaved changes are saved or given up.
void ConfirmChosenMap() {
    if (SettleUnsavedChanges()) LoadChosenMap();
}

const char* PackageFailureText(SurfacePackageResult result) {
    switch (result) {
    case SurfacePackageResult::PictureMissing:
        return MissingPictureText;
    case SurfacePackageResult::PrefixMissing:
        return MissingPrefixText;
    case SurfacePackageResult::PrefixEmpty:
        return EmptyPrefixText;
    case SurfacePackageResult::CannotReplace:
        return CannotReplacePackageText;
    case SurfacePackageResult::ReadFailed:
        return PackageReadFailedText;
    default:
        return PackageWriteFailedText;
    }
}

// Shows the waiting caption while the package is written. Building a package ends the editing
// of a loaded map, whatever its outcome. After a failure the button comes back with its own
// caption so that the user can try again.
void BuildPackage() {
    SetControlCaption(ConvertButton, WaitCaption);
    PresentScreen();
    editorState.mapLoaded = false;
    std::filesystem::path kept;
    const SurfacePackageResult result = BuildSurfacePackage({}, &kept);
    if (result == SurfacePackageResult::Written) {
        SetControlVisible(ConvertButton, false);
        SetControlVisible(ConvertDoneLabel, true);
    } else if (result == SurfacePackageResult::KeptAside) {
        const std::string where = NameIn1250(kept);
        std::vector<char> text(std::string(PackageKeptAsideText).size() + where.size() + 1);
        std::snprintf(text.data(), text.size(), PackageKeptAsideText, where.c_str());
        ShowMessage(text.data());
        SetControlCaption(ConvertButton, ConvertCaption);
    } else {
        ShowMessage(PackageFailureText(result));
        SetControlCaption(ConvertButton, ConvertCaption);
    }
    PresentScreen();
}

}  // namespace

void OnCommand(int32_t id) {
    switch (id) {
    case HScrollTrack:
        JumpHorizontal();
        break;
    case VScrollTrack:
        JumpVertical();
        break;
    case PrevMapButton:
        if (editorState.chosenMap > 0) --editorState.chosenMap;
        break;
    case NextMapButton:
        if (editorState.chosenMap < LastMap) ++editorState.chosenMap;
        break;
    case ConfirmButton:
        ConfirmChosenMap();
        break;
    case AllPassButton:
    case NoGroundButton:
    case NoAirButton:
    case NoPassButton:
    case NoBuildButton:
        editorState.brush = BrushOfButton(id);
        break;
    case ClearAllButton:
        ClearAllCells();
        break;
    case SaveButton:
        if (SaveAreaMap()) NoteMergeSaved();
        break;
    case ConvertButton:
        BuildPackage();
        break;
    case OverviewButton:
        if (OverviewShown())
            HideOverview();
        else
            ShowOverview();
        break;
    default:
        break;
    }
}
