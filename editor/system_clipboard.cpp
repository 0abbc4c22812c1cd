// Text on the system clipboard as CF_UNICODETEXT in movable global memory.
#include "editor/system_clipboard.h"

#include <cstring>

namespace {

// Another program may hold the clipboard open for a moment.
bool OpenTheClipboard(HWND owner) {
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (OpenClipboard(owner)) return true;
        Sleep(10);
    }
    return false;
}

}  // namespace

bool PutClipboardText(HWND owner, const std::string& text) {
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(WCHAR));
    if (!memory) return false;
    auto* units = static_cast<WCHAR*>(GlobalLock(memory));
    if (!units) {
        GlobalFree(memory);
        return false;
    }
    for (size_t i = 0; i < text.size(); ++i) units[i] = static_cast<WCHAR>(static_cast<unsigned char>(text[i]) & 0x7F);
    units[text.size()] = 0;
    GlobalUnlock(memory);
    if (!OpenTheClipboard(owner)) {
        GlobalFree(memory);
        return false;
    }
    // Once the clipboard has taken the memory it is the clipboard's to free.
    const bool put = EmptyClipboard() && SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    CloseClipboard();
    if (!put) GlobalFree(memory);
    return put;
}

ClipboardRead TakeClipboardText(HWND owner, std::string& text, size_t maxUnits) {
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT)) return ClipboardRead::NoText;
    if (!OpenTheClipboard(owner)) return ClipboardRead::Unreadable;
    ClipboardRead read = ClipboardRead::Unreadable;
    SetLastError(0);
    if (HANDLE memory = GetClipboardData(CF_UNICODETEXT)) {
        const size_t units = GlobalSize(memory) / sizeof(WCHAR);
        if (const auto* wide = static_cast<const WCHAR*>(GlobalLock(memory))) {
            size_t length = 0;
            while (length < units && length <= maxUnits && wide[length] != 0) ++length;
            if (length > maxUnits) {
                read = ClipboardRead::TooLong;
            } else {
                text.clear();
                text.reserve(length);
                for (size_t i = 0; i < length; ++i) text += wide[i] < 0x80 ? static_cast<char>(wide[i]) : '\x7F';
                read = ClipboardRead::Text;
            }
            GlobalUnlock(memory);
        }
    } else if (GetLastError() == ERROR_NOT_ENOUGH_MEMORY) {
        // The text is there but too large to be handed over.
        read = ClipboardRead::TooLong;
    }
    CloseClipboard();
    return read;
}
