// The clipboard, for Unicode text, and the global memory it is handed in. The text lives in the
// backend's clipboard (SDL's, shared with the other programs of the desktop, as UTF-8 with LF
// line ends); the program sees it as CF_UNICODETEXT with CR LF, as on Windows. Between
// OpenClipboard and CloseClipboard, memory given with SetClipboardData belongs to the clipboard,
// and what GetClipboardData returns stays the clipboard's until it is emptied or read again.
#include "standin_internal.h"

#include <cstring>
#include <memory>
#include <set>
#include <vector>

namespace standin::clipboard {
namespace {

struct GlobalBlock {
    std::vector<unsigned char> bytes;
    int locks = 0;
};

std::set<GlobalBlock*>& liveBlocks() {
    static std::set<GlobalBlock*> blocks;
    return blocks;
}

GlobalBlock* blockOf(HGLOBAL memory) {
    auto* block = static_cast<GlobalBlock*>(memory);
    return liveBlocks().count(block) != 0 ? block : nullptr;
}

struct Clipboard {
    bool open = false;
    bool emptied = false;  // emptied while open, and nothing set since
    HWND owner = nullptr;
    HGLOBAL held = nullptr;  // the text last set or read, the clipboard's own
};

Clipboard& board() {
    static Clipboard instance;
    return instance;
}

void freeHeld() {
    if (board().held) GlobalFree(board().held);
    board().held = nullptr;
}

// UTF-16 units up to a zero or the block's end, with CR LF made LF.
std::string utf8FromBlock(const GlobalBlock& block) {
    std::u16string units;
    const size_t count = block.bytes.size() / sizeof(char16_t);
    for (size_t i = 0; i < count; ++i) {
        char16_t unit;
        std::memcpy(&unit, block.bytes.data() + i * sizeof(char16_t), sizeof unit);
        if (unit == 0) break;
        if (unit == u'\r' && i + 1 < count) {
            char16_t next;
            std::memcpy(&next, block.bytes.data() + (i + 1) * sizeof(char16_t), sizeof next);
            if (next == u'\n') continue;
        }
        units += unit;
    }
    return utf8FromUtf16(reinterpret_cast<const WCHAR*>(units.c_str()));
}

// UTF-8 text as zero-ended UTF-16 in global memory, LF made CR LF.
HGLOBAL blockFromUtf8(const std::string& text) {
    std::u16string units;
    for (const char16_t unit : utf16FromUtf8(text)) {
        if (unit == u'\n' && (units.empty() || units.back() != u'\r')) units += u'\r';
        units += unit;
    }
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (units.size() + 1) * sizeof(char16_t));
    if (GlobalBlock* block = blockOf(memory)) std::memcpy(block->bytes.data(), units.c_str(), block->bytes.size());
    return memory;
}

}  // namespace
}  // namespace standin::clipboard

using namespace standin::clipboard;

HGLOBAL GlobalAlloc(UINT, size_t bytes) {
    // Blocks always start zeroed here, which GMEM_ZEROINIT asks for and nothing forbids.
    auto block = std::make_unique<GlobalBlock>();
    try {
        block->bytes.assign(bytes, 0);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    liveBlocks().insert(block.get());
    return block.release();
}

LPVOID GlobalLock(HGLOBAL memory) {
    GlobalBlock* block = blockOf(memory);
    if (block == nullptr) return nullptr;
    ++block->locks;
    return block->bytes.empty() ? static_cast<void*>(block) : block->bytes.data();
}

BOOL GlobalUnlock(HGLOBAL memory) {
    GlobalBlock* block = blockOf(memory);
    if (block == nullptr || block->locks == 0) return FALSE;
    return --block->locks > 0 ? TRUE : FALSE;
}

size_t GlobalSize(HGLOBAL memory) {
    const GlobalBlock* block = blockOf(memory);
    return block ? block->bytes.size() : 0;
}

HGLOBAL GlobalFree(HGLOBAL memory) {
    GlobalBlock* block = blockOf(memory);
    if (block == nullptr) return memory;
    if (board().held == memory) board().held = nullptr;
    liveBlocks().erase(block);
    delete block;
    return nullptr;
}

BOOL OpenClipboard(HWND owner) {
    Clipboard& b = board();
    if (b.open) return FALSE;
    b.open = true;
    b.owner = owner;
    return TRUE;
}

BOOL CloseClipboard() {
    Clipboard& b = board();
    if (!b.open) return FALSE;
    b.open = false;
    // Emptied and left so: other programs see it hold nothing, as on Windows.
    if (b.emptied) standin::backend::clearClipboard();
    b.emptied = false;
    return TRUE;
}

BOOL EmptyClipboard() {
    if (!board().open) return FALSE;
    // The backend's text stays until the next SetClipboardData replaces it or the clipboard is
    // closed with nothing set.
    freeHeld();
    board().emptied = true;
    return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE memory) {
    GlobalBlock* block = blockOf(memory);
    if (!board().open || format != CF_UNICODETEXT || block == nullptr) return nullptr;
    if (!standin::backend::setClipboardText(utf8FromBlock(*block))) return nullptr;
    freeHeld();
    board().held = memory;
    board().emptied = false;
    return memory;
}

HANDLE GetClipboardData(UINT format) {
    using standin::backend::ClipboardHolds;
    std::string text;
    if (!board().open || format != CF_UNICODETEXT) return nullptr;
    switch (standin::backend::clipboardText(text)) {
    case ClipboardHolds::NoText:
        return nullptr;
    case ClipboardHolds::TooLong:
        // A text there that cannot be handed over whole.
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    case ClipboardHolds::Text:
        break;
    }
    freeHeld();
    board().held = blockFromUtf8(text);
    return board().held;
}

BOOL IsClipboardFormatAvailable(UINT format) {
    std::string text;
    return format == CF_UNICODETEXT && standin::backend::clipboardText(text) != standin::backend::ClipboardHolds::NoText
               ? TRUE
               : FALSE;
}
