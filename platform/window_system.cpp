// System services of the stand-in's user32, winmm and kernel32 that go through the backend:
// message boxes (texts converted to UTF-8), the joystick calls and the module handle.
#include "window_state.h"

namespace standin::wm {
namespace {

// A modal box ends the modes of the window that was active and of its owner, and takes the mouse
// capture, as on Windows: a press under way never sees its release.
int showMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type) {
    const HWND active = state().active;
    if (active != nullptr && find(active) != nullptr) {
        cancelMode(active);
    }
    if (owner != nullptr && owner != active && find(owner) != nullptr) {
        cancelMode(owner);
    }
    if (state().capture != nullptr) {
        ReleaseCapture();
    }
    presentDirtyWindows();
    return standin::backend::messageBox(find(owner) != nullptr ? owner : nullptr, text.c_str(), caption.c_str(), type);
}

}  // namespace
}  // namespace standin::wm

using namespace standin::wm;
namespace backend = standin::backend;
using standin::utf8FromCp1250;
using standin::utf8FromUtf16;

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    return showMessageBox(owner, utf8FromCp1250(text), caption != nullptr ? utf8FromCp1250(caption) : "Error", type);
}

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
    return showMessageBox(owner, utf8FromUtf16(text), caption != nullptr ? utf8FromUtf16(caption) : "Error", type);
}

// The stand-in has one setting: the wheel scrolls three lines a notch, Windows' default.
BOOL SystemParametersInfoA(UINT action, UINT, LPVOID value, UINT) {
    if (action == SPI_GETWHEELSCROLLLINES && value != nullptr) {
        *static_cast<UINT*>(value) = 3;
        return TRUE;
    }
    return FALSE;
}

UINT joyGetNumDevs() { return backend::joystickCount(); }

MMRESULT joyGetPos(UINT id, LPJOYINFO info) {
    if (info == nullptr) {
        return MMSYSERR_INVALPARAM;
    }
    return backend::joystickPosition(id, info);
}

MMRESULT joyGetDevCapsA(UINT_PTR id, LPJOYCAPSA caps, UINT size) {
    if (caps == nullptr || size < sizeof(JOYCAPSA) || id > 0xFFFF) {
        return MMSYSERR_INVALPARAM;
    }
    return backend::joystickCaps(static_cast<UINT>(id), caps);
}

// The stand-in never sends joystick messages; capturing only checks that the device is there.
MMRESULT joySetCapture(HWND window, UINT id, UINT, BOOL) {
    if (find(window) == nullptr) {
        return JOYERR_PARMS;
    }
    JOYINFO info{};
    return backend::joystickPosition(id, &info);
}

MMRESULT joyReleaseCapture(UINT id) { return id < backend::joystickCount() ? JOYERR_NOERROR : JOYERR_PARMS; }

HMODULE GetModuleHandleA(LPCSTR name) {
    static char module;
    return name == nullptr ? reinterpret_cast<HMODULE>(&module) : nullptr;
}
