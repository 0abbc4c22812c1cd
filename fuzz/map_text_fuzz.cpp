// Fuzzes the reader of a map's text (what 'import --from' takes besides a picture) with
// arbitrary bytes. A text that reads gives a map of the editor's sizes with cells 0 to 7, and
// the map survives both ways back: written as text and read again, and written as an area file
// and read again.
#include "cli/map_text.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    AreaMapRecord record;
    const MapTextResult result = ReadMapText(std::string_view(reinterpret_cast<const char*>(data), size), record);
    if (!result.ok) {
        if (result.problem.empty() || !record.cells.empty()) std::abort();
        return 0;
    }
    if (record.width < AreaMapMinWidth || record.width > AreaMapMaxWidth || record.height < AreaMapMinHeight ||
        record.height > AreaMapMaxHeight ||
        record.cells.size() != static_cast<size_t>(record.width) * static_cast<size_t>(record.height))
        std::abort();
    if (record.startX < 0 || record.startX > MaxStartView || record.startY < 0 || record.startY > MaxStartView)
        std::abort();
    for (const int32_t cell : record.cells)
        if (cell < 0 || cell > 7) std::abort();

    AreaMapRecord again;
    const MapTextResult reread = ReadMapText(MapText(record), again);
    if (!reread.ok || !reread.hasStart || again.width != record.width || again.height != record.height ||
        again.startX != record.startX || again.startY != record.startY || again.cells != record.cells)
        std::abort();

    const std::vector<uint8_t> bytes = WriteAreaMap(record);
    AreaMapRecord fromFile;
    if (ReadAreaMap(bytes.data(), bytes.size(), fromFile) != AreaMapResult::Ok || fromFile.cells != record.cells ||
        fromFile.startX != record.startX || fromFile.startY != record.startY)
        std::abort();
    return 0;
}
