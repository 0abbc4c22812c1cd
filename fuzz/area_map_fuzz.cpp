// Fuzzes the area file reader with arbitrary bytes. A file that reads must survive saving: the
// written bytes, alone and laid over the original file as a save in place does, read back as
// the same record.
#include "maps/area_map_format.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

bool SameRecord(const AreaMapRecord& a, const AreaMapRecord& b) {
    return a.startX == b.startX && a.startY == b.startY && a.width == b.width && a.height == b.height &&
           a.cells == b.cells;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    AreaMapRecord record;
    const AreaMapResult result = ReadAreaMap(data, size, record);
    if (result != AreaMapResult::Ok) {
        if (!record.cells.empty()) {
            std::abort();
        }
        return 0;
    }
    if (record.width < AreaMapMinWidth || record.width > AreaMapMaxWidth || record.height < AreaMapMinHeight ||
        record.height > AreaMapMaxHeight ||
        record.cells.size() != static_cast<size_t>(record.width) * static_cast<size_t>(record.height)) {
        std::abort();
    }
    for (int32_t cell : record.cells) {
        if (cell < 0 || cell > 7) {
            std::abort();
        }
    }

    const std::vector<uint8_t> written = WriteAreaMap(record);
    if (written.size() != AreaMapWrittenSize(record.width, record.height)) {
        std::abort();
    }
    AreaMapRecord reread;
    if (ReadAreaMap(written.data(), written.size(), reread) != AreaMapResult::Ok || !SameRecord(record, reread)) {
        std::abort();
    }

    // Saving in place: the file keeps its length when it was longer than the written part.
    std::vector<uint8_t> saved(data, data + size);
    if (saved.size() < written.size()) {
        saved.resize(written.size());
    }
    std::memcpy(saved.data(), written.data(), written.size());
    AreaMapRecord afterSave;
    if (ReadAreaMap(saved.data(), saved.size(), afterSave) != AreaMapResult::Ok || !SameRecord(record, afterSave)) {
        std::abort();
    }
    return 0;
}
