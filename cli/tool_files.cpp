// Reading and writing the tool's files with messages that name the file and the problem.
#include "cli/tool_files.h"

#include "shell/replacement_file.h"

#include <cstdio>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

// Turns the commands' file names into paths and back, and moves map files, small inputs and
// outputs between disk and memory. The functions that read or write return false on failure, with
// `problem` holding a message that starts with the file's path; what they read is for use only
// after true. UnreadableReason and AreaFileProblem give the reason without the path, and their
// callers put the path before it, so neither may add it itself.
fs::path PathFromArgument(const std::string& utf8) {
    return fs::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

std::string ShowPath(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

namespace {

// Why a file cannot be opened for reading.
std::string UnreadableReason(const fs::path& path) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (!fs::exists(status)) return "is missing";
    // A folder is not a regular file either, so it has to be recognised first to get its own
    // wording. The last answer is left for a regular file that is there but would not open.
    if (fs::is_directory(status)) return "is a folder, not a file";
    if (!fs::is_regular_file(status)) return "is not a regular file";
    return "cannot be opened for reading";
}

}  // namespace

std::string AreaFileProblem(const fs::path& path, const AreaFileResult& result, const AreaMapRecord& record) {
    if (!result.opened) return UnreadableReason(path);
    char text[256];
    switch (result.layout) {
    case AreaMapResult::Ok:
        return {};
    case AreaMapResult::TooShort:
        std::snprintf(text, sizeof text,
                      "is only %llu bytes long; an area file needs at least %zu bytes (its header with the map size)",
                      static_cast<unsigned long long>(result.fileSize), AreaMapMinFileSize);
        break;
    case AreaMapResult::WidthOutOfRange:
        // The refused width is read back from the record, so a failed read can leave values in it.
        std::snprintf(text, sizeof text, "gives a map width of %d cells; the editor takes %d to %d",
                      static_cast<int>(record.width), static_cast<int>(AreaMapMinWidth),
                      static_cast<int>(AreaMapMaxWidth));
        break;
    case AreaMapResult::HeightOutOfRange:
        std::snprintf(text, sizeof text, "gives a map height of %d cells; the editor takes %d to %d",
                      static_cast<int>(record.height), static_cast<int>(AreaMapMinHeight),
                      static_cast<int>(AreaMapMaxHeight));
        break;
    }
    return text;
}

bool ReadMapForTool(const fs::path& path, AreaMapRecord& record, std::string& problem) {
    const AreaFileResult result = ReadAreaMapFile(path, record);
    problem = AreaFileProblem(path, result, record);
    if (problem.empty()) return true;
    problem = ShowPath(path) + ": " + problem;
    return false;
}

std::optional<int32_t> MapNumberOf(const fs::path& mapFile) {
    const std::string name = ShowPath(mapFile.filename());
    // The length test comes first and makes the fixed positions below valid. Case counts:
    // "m07.map" and "M07.MAP" have no number.
    if (name.size() != 7 || name[0] != 'M' || name.compare(3, 4, ".map") != 0) return std::nullopt;
    if (name[1] < '0' || name[1] > '9' || name[2] < '0' || name[2] > '9') return std::nullopt;
    // "M17.map" gives 1 * 10 + 7 = 17; "M24.map" has the right shape but is refused by the limit.
    const int32_t number = (name[1] - '0') * 10 + (name[2] - '0');
    if (number > 23) return std::nullopt;
    return number;
}

fs::path MapPicturePath(const fs::path& mapFile, int32_t number) {
    char name[16];
    std::snprintf(name, sizeof name, "M%02d.bmp", static_cast<int>(number));
    // "maps/M07.map" with number 7 gives "maps/bmp/M07.bmp"; a bare "M07.map" has an empty parent
    // and gives the relative "bmp/M07.bmp".
    return mapFile.parent_path() / "bmp" / name;
}

bool ReadSmallFile(const fs::path& path, size_t cap, std::vector<uint8_t>& bytes, std::string& problem) {
    bytes.clear();
    std::error_code error;
    if (!fs::is_regular_file(path, error)) {
        problem = ShowPath(path) + ": " + UnreadableReason(path);
        return false;
    }
    const uintmax_t size = fs::file_size(path, error);
    if (error) {
        problem = ShowPath(path) + ": " + UnreadableReason(path);
        return false;
    }
    // Checked before the buffer is made, so `cap` also bounds the memory taken, to one byte more.
    if (size > cap) {
        problem = ShowPath(path) + ": is " + std::to_string(size) + " bytes long; more than the " +
                  std::to_string(cap) + " this command reads";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problem = ShowPath(path) + ": " + UnreadableReason(path);
        return false;
    }
    // One byte more than the file has: a file that grew since its size was taken is refused.
    bytes.resize(static_cast<size_t>(size) + 1);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Asking for one byte too many normally runs into the end of the file, which sets the stream's
    // fail state, so only bad() tells of a real error. A 100-byte file is asked for 101 bytes and
    // gives 100; 101 would mean it grew.
    if (in.bad()) {
        problem = ShowPath(path) + ": reading it failed";
        return false;
    }
    bytes.resize(static_cast<size_t>(in.gcount()));
    if (bytes.size() > size) {
        problem = ShowPath(path) + ": changed while it was read";
        return false;
    }
    return true;
}

std::string KeptAsideProblem(const fs::path& path, const fs::path& kept) {
    return ShowPath(path) + ": the system removed it while putting the new file in its place and could not finish; "
                            "the new file is in " +
           ShowPath(kept) + ": rename that file to " + ShowPath(path.filename());
}

bool WriteWholeFile(const fs::path& path, const std::vector<uint8_t>& bytes, std::string& problem) {
    std::error_code error;
    if (fs::is_directory(path, error)) {
        problem = ShowPath(path) + ": is a folder; give the name of a file to write";
        return false;
    }
    ReplacementFile out(path);
    if (!out.create()) {
        problem = ShowPath(path) + ": cannot create a file there (missing folder, no permission or a full disk)";
        return false;
    }
    // A failed write skips commit(), so an incomplete file is not put in place of the old one.
    if (!out.write(bytes.data(), bytes.size()) || !out.commit()) {
        // A kept path means the old file is already gone, so the message that nothing was changed
        // would be false.
        if (!out.keptPath().empty())
            problem = KeptAsideProblem(path, out.keptPath());
        else
            problem = ShowPath(path) + ": writing it failed (full disk or no permission); nothing was changed";
        return false;
    }
    return true;
}
