// Reading area files into records and writing records back into them.
#include "editor/area_map_file.h"

#include <cstdio>
#include <fstream>
#include <system_error>
#include <vector>

namespace {

bool IsRegularFile(const std::filesystem::path& path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    return !error && std::filesystem::is_regular_file(status);
}

// Writes `bytes` over the start of the open file and closes it, never leaving the file
// damaged: a file shorter than `bytes` is first grown by the missing part, so that a full disk
// fails before any old byte has changed; if a write fails after that, the old bytes are put
// back, and a grown file is cut back to its old length. False when the save failed.
bool WriteInPlace(std::FILE* file, const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::vector<uint8_t> old(bytes.size());
    const size_t kept = std::fread(old.data(), 1, old.size(), file);
    old.resize(kept);
    if (std::ferror(file) || std::fseek(file, static_cast<long>(kept), SEEK_SET) != 0) {
        std::fclose(file);
        return false;
    }
    bool ok =
        kept == bytes.size() || std::fwrite(bytes.data() + kept, 1, bytes.size() - kept, file) == bytes.size() - kept;
    ok = std::fflush(file) == 0 && ok;
    const bool grown = ok;
    if (ok) {
        ok = std::fseek(file, 0, SEEK_SET) == 0 && std::fwrite(bytes.data(), 1, kept, file) == kept;
        ok = std::fflush(file) == 0 && ok;
    }
    if (ok) return std::fclose(file) == 0;
    if (grown) {
        std::clearerr(file);
        if (std::fseek(file, 0, SEEK_SET) == 0) {
            std::fwrite(old.data(), 1, old.size(), file);
            std::fflush(file);
        }
    }
    std::fclose(file);
    if (kept < bytes.size()) {
        std::error_code error;
        std::filesystem::resize_file(path, kept, error);
    }
    return false;
}

}  // namespace

AreaFileResult ReadAreaMapFile(const std::filesystem::path& path, AreaMapRecord& record) {
    AreaFileResult result;
    record = AreaMapRecord{};
    if (!IsRegularFile(path)) return result;
    std::ifstream in(path, std::ios::binary);
    if (!in) return result;
    result.opened = true;
    std::error_code error;
    result.fileSize = std::filesystem::file_size(path, error);
    // A read error ends the data as the end of the file would.
    std::vector<uint8_t> bytes(AreaMapMaxReadSize);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<size_t>(in.gcount()));
    result.layout = ReadAreaMap(bytes.data(), bytes.size(), record);
    return result;
}

std::filesystem::path AreaMapFileName(int32_t map) {
    char name[16];
    std::snprintf(name, sizeof name, "M%02d.map", static_cast<int>(map));
    return name;
}

bool WriteAreaMapFile(const std::filesystem::path& path, const AreaMapRecord& record) {
    const std::vector<uint8_t> bytes = WriteAreaMap(record);
    // "rb+" neither creates nor shortens the file, and the bytes after the written part stay.
    std::FILE* file = std::fopen(path.string().c_str(), "rb+");
    if (!file) return false;
    return WriteInPlace(file, path, bytes);
}
