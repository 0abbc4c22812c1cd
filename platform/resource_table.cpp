// Resources of the stand-in: the tables embedded into the binary register themselves, and
// FindResourceA, LoadResource, LockResource and SizeofResource hand out their bytes as Windows
// does (a bitmap resource starts with its info header). Icons and cursors for window classes.
#include "standin_internal.h"
#include "standin_resources.h"

#include <cstdlib>
#include <deque>

namespace standin {
namespace {

constexpr int kBitmap = 2;
constexpr int kGroupIcon = 14;

std::deque<EmbeddedResource>& resources() {
    static std::deque<EmbeddedResource> table;
    return table;
}

// A resource name: an integer name, or a string "#number"; anything else names nothing.
int resourceNumber(LPCSTR name) {
    if (name == nullptr) {
        return -1;
    }
    if (IS_INTRESOURCE(name)) {
        return static_cast<int>(reinterpret_cast<ULONG_PTR>(name));
    }
    if (name[0] != '#' || name[1] < '0' || name[1] > '9') {
        return -1;
    }
    char* end = nullptr;
    long value = std::strtol(name + 1, &end, 10);
    return (*end == '\0' && value <= 0xFFFF) ? static_cast<int>(value) : -1;
}

// The most recently registered resource of that type and number wins.
const EmbeddedResource* findEmbedded(int type, int id) {
    auto& table = resources();
    for (auto it = table.rbegin(); it != table.rend(); ++it) {
        if (it->type == type && it->id == id) {
            return &*it;
        }
    }
    return nullptr;
}

bool isRegistered(const void* entry) {
    for (const EmbeddedResource& r : resources()) {
        if (&r == entry) {
            return true;
        }
    }
    return false;
}

// Stands for the icons and cursors the system itself provides (IDI_*, IDC_*).
struct SystemShape {
    int id;
};
SystemShape systemShapes[2] = {{0}, {0}};

}  // namespace

bool registerResources(const EmbeddedResource* table, size_t count) {
    if (table == nullptr) {
        return false;
    }
    for (size_t i = 0; i < count; ++i) {
        resources().push_back(table[i]);
    }
    return true;
}

int iconResourceId(HICON icon) {
    if (icon == nullptr || !isRegistered(icon)) {
        return 0;
    }
    return reinterpret_cast<const EmbeddedResource*>(icon)->id;
}

bool iconResourceBytes(int id, const unsigned char** bytes, size_t* size) {
    const EmbeddedResource* found = findEmbedded(kGroupIcon, id);
    if (found == nullptr) {
        return false;
    }
    *bytes = found->bytes;
    *size = found->size;
    return true;
}

}  // namespace standin

using standin::EmbeddedResource;

HRSRC FindResourceA(HMODULE, LPCSTR name, LPCSTR type) {
    int id = standin::resourceNumber(name);
    int kind = standin::resourceNumber(type);
    if (id < 0 || (kind != standin::kBitmap && kind != standin::kGroupIcon)) {
        return nullptr;
    }
    const EmbeddedResource* found = standin::findEmbedded(kind, id);
    return reinterpret_cast<HRSRC>(const_cast<EmbeddedResource*>(found));
}

HGLOBAL LoadResource(HMODULE, HRSRC resource) {
    if (resource == nullptr || !standin::isRegistered(resource)) {
        return nullptr;
    }
    return const_cast<unsigned char*>(reinterpret_cast<const EmbeddedResource*>(resource)->bytes);
}

LPVOID LockResource(HGLOBAL data) { return data; }

BOOL FreeResource(HGLOBAL) { return FALSE; }

DWORD SizeofResource(HMODULE, HRSRC resource) {
    if (resource == nullptr || !standin::isRegistered(resource)) {
        return 0;
    }
    return static_cast<DWORD>(reinterpret_cast<const EmbeddedResource*>(resource)->size);
}

HICON LoadIconA(HINSTANCE instance, LPCSTR name) {
    int id = standin::resourceNumber(name);
    if (id < 0) {
        return nullptr;
    }
    if (instance == nullptr) {
        return id >= 32512 && id <= 32518 ? reinterpret_cast<HICON>(&standin::systemShapes[0]) : nullptr;
    }
    const EmbeddedResource* found = standin::findEmbedded(standin::kGroupIcon, id);
    return reinterpret_cast<HICON>(const_cast<EmbeddedResource*>(found));
}

HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name) {
    int id = standin::resourceNumber(name);
    if (instance != nullptr || id < 32512 || id > 32651) {
        return nullptr;
    }
    return reinterpret_cast<HCURSOR>(&standin::systemShapes[1]);
}
