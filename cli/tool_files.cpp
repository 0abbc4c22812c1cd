// Reading and writing the tool's files with messages that name the file and the problem.
#include "cli/tool_files.h"

#include "shell/replacement_file.h"

#include <cstdio>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

// The bytes are viewed as char8_t so that the path takes them as UTF-8, not in the system's code
// page. The result can differ from the argument in the case of its letters, as FoundPath looks for
// the name on disk.
fs::path PathFromArgument(const std::string& utf8) {
    return FoundPath(fs::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size())));
}

namespace {

// A UTF-16 unit in lower case, for the letters of the languages the maps are named in: ASCII,
// Latin-1 and Latin Extended-A (the Czech letters).
char16_t LowerLetter(char16_t c) {
    if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + 0x20);
    // 0xD7 is the multiplication sign in the middle of the capitals and has no lower case.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<char16_t>(c + 0x20);
    // Here a capital stands right before its small letter, but which of the two is even changes
    // from range to range: 0x10C (Č) is even and becomes 0x10D, 0x17D (Ž) is odd and becomes
    // 0x17E. 0x138 and 0x149 belong to no pair and lie between the ranges.
    const bool even = c % 2 == 0;
    if ((c >= 0x100 && c <= 0x137 && even) || (c >= 0x139 && c <= 0x148 && !even) ||
        (c >= 0x14A && c <= 0x177 && even) || (c >= 0x179 && c <= 0x17E && !even))
        return static_cast<char16_t>(c + 1);
    // The one capital of this block whose small letter is back in Latin-1.
    if (c == 0x178) return 0xFF;
    return c;
}

// Compares unit by unit, so a letter written as one unit does not match the same letter written
// with a separate combining accent.
bool SameLetters(const std::u16string& a, const std::u16string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (LowerLetter(a[i]) != LowerLetter(b[i])) return false;
    return true;
}

// Looks at the link itself, not its target, so a dangling link counts as existing and its name is
// kept.
bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

}  // namespace

// An exact match wins; otherwise each part is looked up in turn, ignoring case. With
// "Maps/M05.map" on disk, "maps/m05.map" comes back as "Maps/M05.map" on a system that tells case
// apart. A part with no match stays as given, so the path of a file yet to be written passes
// through. Where several names differ only in case, the first one listed is taken.
fs::path FoundPath(const fs::path& path) {
    if (path.empty() || Exists(path)) return path;
    fs::path found = path.root_path();
    for (const fs::path& part : path.relative_path()) {
        fs::path next = found / part;
        if (part != "." && part != ".." && !part.empty() && !Exists(next)) {
            std::u16string wanted;
            try {
                // The conversion can throw for a name that is not valid text; wanted then stays
                // empty, the loop below does not run and the part is kept as given.
                wanted = part.u16string();
            } catch (...) {
            }
            std::error_code error;
            // A relative path starts with nothing found, so the current folder is listed, without
            // "." entering the result. A folder that cannot be listed ends the loop through the
            // error code.
            for (fs::directory_iterator entry(found.empty() ? fs::path(".") : found, error), end;
                 !error && !wanted.empty() && entry != end; entry.increment(error)) {
                const fs::path name = entry->path().filename();
                std::u16string letters;
                try {
                    letters = name.u16string();
                } catch (...) {
                    continue;
                }
                if (SameLetters(letters, wanted)) {
                    next = found / name;
                    break;
                }
            }
        }
        found = std::move(next);
    }
    return found;
}

std::string ShowPath(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

namespace {

// Why a file cannot be opened for reading.
std::string UnreadableReason(const fs::path& path) {
    // Follows links, unlike Exists above, so a link to nothing is reported as missing.
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (!fs::exists(status)) return "is missing";
    if (fs::is_directory(status)) return "is a folder, not a file";
    if (!fs::is_regular_file(status)) return "is not a regular file";
    return "cannot be opened for reading";
}

}  // namespace

// An empty text means no problem. The record must be the one filled by the same read, since the
// size messages quote its width and height. The path is left out for the caller to put in front.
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

// On success the problem is left empty, whatever it held before.
bool ReadMapForTool(const fs::path& path, AreaMapRecord& record, std::string& problem) {
    const AreaFileResult result = ReadAreaMapFile(path, record);
    problem = AreaFileProblem(path, result, record);
    if (problem.empty()) return true;
    problem = ShowPath(path) + ": " + problem;
    return false;
}

std::optional<int32_t> MapNumberOf(const fs::path& mapFile) {
    std::string name = ShowPath(mapFile.filename());
    // Only ASCII letters are lowered, whatever the locale: "M07.MAP" becomes "m07.map" and gives
    // 7, while "M24.map" and "M7.map" give no number.
    for (char& c : name) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
    if (name.size() != 7 || name[0] != 'm' || name.compare(3, 4, ".map") != 0) return std::nullopt;
    if (name[1] < '0' || name[1] > '9' || name[2] < '0' || name[2] > '9') return std::nullopt;
    const int32_t number = (name[1] - '0') * 10 + (name[2] - '0');
    if (number > 23) return std::nullopt;
    return number;
}

fs::path MapPicturePath(const fs::path& mapFile, int32_t number) {
    char name[16];
    std::snprintf(name, sizeof name, "M%02d.bmp", static_cast<int>(number));
    // The picture is sought in the bmp folder beside the area file, in any case of letters; where
    // there is none, the path still comes back for the caller's message.
    return FoundPath(mapFile.parent_path() / "bmp" / name);
}

// A file of exactly cap bytes is still read. The size is checked before any memory is taken for
// it. The bytes are meant for use only when the result is true, as a failure late in the read can
// leave some behind.
bool ReadSmallFile(const fs::path& path, size_t cap, std::vector<uint8_t>& bytes, std::string& problem) {
    bytes.clear();
    std::error_code error;
    // Comes before the size and the opening, so a folder or a pipe is never opened.
    if (!fs::is_regular_file(path, error)) {
        problem = ShowPath(path) + ": " + UnreadableReason(path);
        return false;
    }
    const uintmax_t size = fs::file_size(path, error);
    if (error) {
        problem = ShowPath(path) + ": " + UnreadableReason(path);
        return false;
    }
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
    // Asking for one byte too many normally runs into the end and sets the stream's fail bit, so
    // only bad() tells a real read error. For a 100-byte file, 101 are asked for and gcount gives
    // 100.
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

// The bytes go through a ReplacementFile in the order create, write, commit; a failed write skips
// the commit.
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
    if (!out.write(bytes.data(), bytes.size()) || !out.commit()) {
        // A kept path means the old file is gone and the new bytes survive under another name, so
        // the user must be told where they are.
        if (!out.keptPath().empty())
            problem = KeptAsideProblem(path, out.keptPath());
        else
            problem = ShowPath(path) + ": writing it failed (full disk or no permission); nothing was changed";
        return false;
    }
    return true;
}
