// Files dropped on a window, as shell32 hands them over: a window that takes them
// (DragAcceptFiles) gets WM_DROPFILES with a drop handle; DragQueryFileW tells the names and
// DragFinish frees the handle.
#include "window_state.h"

#include <algorithm>
#include <memory>
#include <set>

namespace standin::wm {
namespace {

struct DropFiles {
    std::vector<std::u16string> names;
};

std::set<DropFiles*>& liveDrops() {
    static std::set<DropFiles*> drops;
    return drops;
}

DropFiles* dropOf(HDROP handle) {
    auto* drop = reinterpret_cast<DropFiles*>(handle);
    return liveDrops().count(drop) != 0 ? drop : nullptr;
}

}  // namespace
}  // namespace standin::wm

using namespace standin::wm;

void DragAcceptFiles(HWND window, BOOL accept) {
    if (Window* w = find(window)) {
        w->acceptsFiles = accept != FALSE;
    }
}

// With index 0xFFFFFFFF the number of files; else the length of that file's name, copied into
// `name` (at most size - 1 characters and a terminating zero) when it is given.
UINT DragQueryFileW(HDROP handle, UINT index, LPWSTR name, UINT size) {
    DropFiles* drop = dropOf(handle);
    if (drop == nullptr) {
        return 0;
    }
    if (index == 0xFFFFFFFF) {
        return static_cast<UINT>(drop->names.size());
    }
    if (index >= drop->names.size()) {
        return 0;
    }
    const std::u16string& found = drop->names[index];
    if (name == nullptr || size == 0) {
        return static_cast<UINT>(found.size());
    }
    const size_t copied = std::min<size_t>(found.size(), size - 1);
    found.copy(name, copied);
    name[copied] = 0;
    return static_cast<UINT>(copied);
}

void DragFinish(HDROP handle) {
    if (DropFiles* drop = dropOf(handle)) {
        liveDrops().erase(drop);
        delete drop;
    }
}

namespace standin {

void filesDropped(HWND window, const std::vector<std::string>& utf8Names) {
    Window* w = find(window);
    if (w == nullptr || w->destroying || !w->acceptsFiles || utf8Names.empty()) {
        return;
    }
    auto drop = std::make_unique<DropFiles>();
    for (const std::string& name : utf8Names) {
        drop->names.push_back(utf16FromUtf8(name));
    }
    liveDrops().insert(drop.get());
    PostMessageA(window, WM_DROPFILES, reinterpret_cast<WPARAM>(drop.release()), 0);
}

}  // namespace standin
