// System services of the stand-in's user32, winmm and kernel32 that go through the backend:
// message boxes (texts converted to UTF-8), the joystick calls and the module handle.
#include "window_state.h"

#include <bit>
#include <cerrno>
#include <iconv.h>

namespace standin::wm {
namespace {

// Converts with iconv; a byte or unit it cannot take becomes '?'.
std::string convert(const char* from, const char* bytes, size_t length, size_t unit) {
    std::string out;
    iconv_t cd = iconv_open("UTF-8", from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        return out;
    }
    char* in = const_cast<char*>(bytes);
    size_t inLeft = length;
    char buffer[256];
    while (inLeft > 0) {
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, static_cast<size_t>(outPtr - buffer));
        if (result == static_cast<size_t>(-1) && errno != E2BIG) {
            out.push_back('?');
            size_t skip = inLeft < unit ? inLeft : unit;
            in += skip;
            inLeft -= skip;
        }
    }
    iconv_close(cd);
    return out;
}

std::string utf8FromUtf16(const WCHAR* text) {
    if (text == nullptr) {
        return {};
    }
    size_t units = 0;
    while (text[units] != 0) {
        ++units;
    }
    const char* code = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";
    return convert(code, reinterpret_cast<const char*>(text), units * sizeof(WCHAR), sizeof(WCHAR));
}

int showMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type) {
    presentDirtyWindows();
    return backend::messageBox(find(owner) != nullptr ? owner : nullptr, text.c_str(), caption.c_str(), type);
}

}  // namespace

std::string utf8FromCp1250(const char* text) {
    if (text == nullptr) {
        return {};
    }
    std::string bytes(text);
    bool ascii = true;
    for (unsigned char c : bytes) {
        ascii = ascii && c < 0x80;
    }
    return ascii ? bytes : convert("CP1250", bytes.data(), bytes.size(), 1);
}

}  // namespace standin::wm

using namespace standin::wm;
namespace backend = standin::backend;

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    return showMessageBox(owner, utf8FromCp1250(text), caption != nullptr ? utf8FromCp1250(caption) : "Error",
                          type);
}

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
    return showMessageBox(owner, utf8FromUtf16(text), caption != nullptr ? utf8FromUtf16(caption) : "Error", type);
}

UINT joyGetNumDevs() {
    return backend::joystickCount();
}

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

MMRESULT joyReleaseCapture(UINT id) {
    return id < backend::joystickCount() ? JOYERR_NOERROR : JOYERR_PARMS;
}

HMODULE GetModuleHandleA(LPCSTR name) {
    static char module;
    return name == nullptr ? reinterpret_cast<HMODULE>(&module) : nullptr;
}
