// Recovery copies on disk: their folder and names, their text form, writing, reading, removing.
#include "maps/recovery_store.h"

#include "maps/area_map_file.h"
#include "platform/user_places.h"
#include "platform/win32.h"
#include "shell/replacement_file.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Turns a recovery copy (the map's path, a base hash, an owner and one or two blocks of cells)
// into checked text and back, and keeps that text in a file of its own below the user's state
// folder. Writing builds the whole text first and commits it through a replacement file. Reading
// goes the other way: the file's kind and size, then the closing check line, then each line in the
// fixed order in which it was written. A caller's copy is filled only once everything has passed.
// Owners are told apart by process id, start time and machine name.
constexpr std::string_view FirstLine = "vellmark-area-editor recovery 1";
// The largest copy a sound one can be: the header lines and 96 x 80 digits with line ends.
constexpr uintmax_t MaxCopySize = 64 * 1024;

// Goes through u8string because a path converts to and from a plain std::string in the system's
// narrow encoding, which on Windows need not be UTF-8. FromUtf8 is the way back, and the two must
// stay a pair for paths to survive the round trip.
std::string Utf8(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

fs::path FromUtf8(std::string_view text) { return fs::path(std::u8string(text.begin(), text.end())); }

// Serves both the file names and the check line, so another hash here would leave existing copies
// neither found under their names nor accepted when read.
uint64_t HashOf(std::string_view text) {
    return AreaFileContentHash(reinterpret_cast<const uint8_t*>(text.data()), text.size(), 0);
}

// Pads to 16 digits, so 255 gives 00000000000000ff. The parser relies on this fixed width for the
// check line; the array's 17th place is for the closing NUL.
std::string Hex(uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// Splits off the next line (without its end) from `rest`; false at the end of the text.
bool NextLine(std::string_view& rest, std::string_view& line) {
    if (rest.empty()) return false;
    // Text without a line end is not taken as a line and stays in `rest`: from "abc\nde" the first
    // call gives "abc", the second returns false and leaves "de".
    const size_t end = rest.find('\n');
    if (end == std::string_view::npos) return false;
    line = rest.substr(0, end);
    rest.remove_prefix(end + 1);
    return true;
}

// The value after "key " in the line; false when the line has another key.
bool Field(std::string_view line, std::string_view key, std::string_view& value) {
    // The length test comes first so that line[key.size()] exists. The space must follow at once:
    // with the key "size", "size 96 80" gives "96 80", while "sizes 96 80" is refused. An empty
    // value passes, so callers that need one test for it.
    if (line.size() <= key.size() || line.substr(0, key.size()) != key || line[key.size()] != ' ') return false;
    value = line.substr(key.size() + 1);
    return true;
}

template <typename Number>
bool NumberOf(std::string_view text, Number& number, int base = 10) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number, base);
    // The number must fill the whole text: "12x", an empty text and a value too large for the type
    // are all refused.
    return error == std::errc() && end == text.data() + text.size();
}

uint64_t FileTimeValue(const FILETIME& time) {
    return (static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

std::string MachineName() {
    WCHAR name[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD size = MAX_COMPUTERNAME_LENGTH + 1;
    // `size` goes in as the buffer's length with the closing NUL and comes back as the name's
    // length without it.
    if (!GetComputerNameW(name, &size)) return {};
    return Utf8(fs::path(std::u16string(reinterpret_cast<const char16_t*>(name), size)));
}

// The process `id` still runs and is the one that started at `started`.
bool ProcessRuns(uint32_t id, uint64_t started) {
    // Windows gives the ids of ended processes out again, so the id alone proves nothing; the
    // creation time must match too. An ended process can still be opened while someone holds a
    // handle to it, hence the look at its exit code as well.
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
    if (process == nullptr) return false;
    FILETIME creation = {}, exit = {}, kernel = {}, user = {};
    DWORD code = 0;
    const bool runs = GetProcessTimes(process, &creation, &exit, &kernel, &user) &&
                      FileTimeValue(creation) == started && GetExitCodeProcess(process, &code) &&
                      code == STILL_ACTIVE;
    CloseHandle(process);
    return runs;
}

// A block of cells, a line of digits a row.
void AppendRows(std::string& text, const std::vector<int32_t>& cells, int32_t width, int32_t height) {
    for (int32_t row = 0; row < height; ++row) {
        for (int32_t column = 0; column < width; ++column) {
            // Cells lie row after row: at width 96, row 2, column 5 is index 2 * 96 + 5 = 197.
            // Cells missing from the vector are written as 0, so the block has the full size its
            // header line promises.
            const size_t index = static_cast<size_t>(row) * static_cast<size_t>(width) + column;
            const int32_t cell = index < cells.size() ? cells[index] : 0;
            // Keeps the low three bits, so that one cell is exactly one digit from 0 to 7, the
            // only ones ParseBlock takes; 9 would become 1.
            text += static_cast<char>('0' + (cell & 7));
        }
        text += '\n';
    }
}

// The block a "KEY W H" line opens: the W x H cells on the lines after it, taken from `rest`;
// false unless all of it is there and sound.
bool ParseBlock(std::string_view header, std::string_view key, std::string_view& rest, int32_t& width,
                int32_t& height, std::vector<int32_t>& cells) {
    std::string_view line;
    std::string_view value;
    if (!Field(header, key, value)) return false;
    const size_t space = value.find(' ');
    if (space == std::string_view::npos || !NumberOf(value.substr(0, space), width) ||
        !NumberOf(value.substr(space + 1), height))
        return false;
    // Checked before the reserve, so a wrong header cannot ask for a huge block or turn a negative
    // number into a huge size.
    if (width < 1 || width > 96 || height < 1 || height > 80) return false;
    cells.clear();
    cells.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int32_t row = 0; row < height; ++row) {
        // Each row must have exactly `width` digits. On failure `rest` and the outputs are left
        // partly changed, which is why the caller parses into a copy of its own.
        if (!NextLine(rest, line) || line.size() != static_cast<size_t>(width)) return false;
        for (char c : line) {
            if (c < '0' || c > '7') return false;
            cells.push_back(c - '0');
        }
    }
    return true;
}

}  // namespace

RecoveryOwner ThisProcessOwner() {
    RecoveryOwner self;
    self.process = GetCurrentProcessId();
    self.machine = MachineName();
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, self.process);
    if (process != nullptr) {
        FILETIME creation = {}, exit = {}, kernel = {}, user = {};
        // If the times cannot be had, `started` keeps its default value.
        if (GetProcessTimes(process, &creation, &exit, &kernel, &user)) self.started = FileTimeValue(creation);
        CloseHandle(process);
    }
    return self;
}

bool OwnerRunsElsewhere(const RecoveryOwner& owner, const RecoveryOwner& self) {
    // A process id means something only on its own machine, so an owner on another machine is not
    // looked up and gives false, as do a copy naming no process and this process itself.
    if (owner.process == 0 || owner.machine != self.machine || owner == self) return false;
    return ProcessRuns(owner.process, owner.started);
}

fs::path RecoveryFolder() {
    const fs::path state = UserStateFolder();
    if (state.empty()) return {};
    return state / "vellmark-area-editor" / "recovery";
}

fs::path RecoveryFileFor(const fs::path& mapPath, const fs::path& folder, int slot) {
    // The map's own name for the reader, and a hash of its whole path, so that maps of the
    // same number in two folders do not share a copy.
    const std::string path = Utf8(mapPath);
    // Slot 0 adds nothing and slot 1 adds "-2", giving a name such as m05.map-(16
    // digits)-2.recovery.
    const std::string further = slot > 0 ? "-" + std::to_string(slot + 1) : std::string();
    return folder / FromUtf8(Utf8(mapPath.filename()) + "-" + Hex(HashOf(path)) + further + ".recovery");
}

// The order of the lines is the format: ParseRecoveryText expects the same one. The machine name
// stands last on the owner line because it may hold spaces.
std::vector<uint8_t> RecoveryText(const RecoveryCopy& copy) {
    std::string text;
    text += FirstLine;
    text += "\nmap " + Utf8(copy.mapPath);
    text += "\nbase " + Hex(copy.baseHash);
    text += "\ntaken " + std::to_string(copy.takenAt);
    if (copy.owner.process != 0)
        text += "\nowner " + std::to_string(copy.owner.process) + " " + std::to_string(copy.owner.started) + " " +
                copy.owner.machine;
    text += "\nsize " + std::to_string(copy.width) + " " + std::to_string(copy.height) + "\n";
    AppendRows(text, copy.cells, copy.width, copy.height);
    if (copy.hasBase()) {
        text += "painted-on " + std::to_string(copy.baseWidth) + " " + std::to_string(copy.baseHeight) + "\n";
        AppendRows(text, copy.baseCells, copy.baseWidth, copy.baseHeight);
    }
    // The right side is worked out before it is appended, so the hash covers everything up to and
    // including the line end before "check ".
    text += "check " + Hex(HashOf(text)) + "\n";
    return std::vector<uint8_t>(text.begin(), text.end());
}

bool ParseRecoveryText(const std::vector<uint8_t>& bytes, RecoveryCopy& copy) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // The check line closes the copy: it hashes everything before it.
    const size_t check = text.rfind("check ");
    // The last "check " is taken, since a map's path may contain the word too, and it must begin a
    // line.
    if (check == std::string_view::npos || (check > 0 && text[check - 1] != '\n')) return false;
    std::string_view checkLine = text.substr(check);
    uint64_t sum = 0;
    // "check " is 6 characters, the hash 16 and the line end 1, so the line is exactly 23 long and
    // nothing may follow it.
    if (checkLine.size() != 6 + 16 + 1 || checkLine.back() != '\n' ||
        !NumberOf(checkLine.substr(6, 16), sum, 16) || sum != HashOf(text.substr(0, check)))
        return false;

    std::string_view rest = text.substr(0, check);
    std::string_view line;
    std::string_view value;
    RecoveryCopy read;
    if (!NextLine(rest, line) || line != FirstLine) return false;
    if (!NextLine(rest, line) || !Field(line, "map", value) || value.empty()) return false;
    read.mapPath = FromUtf8(value);
    if (!NextLine(rest, line) || !Field(line, "base", value) || !NumberOf(value, read.baseHash, 16)) return false;
    if (!NextLine(rest, line) || !Field(line, "taken", value) || !NumberOf(value, read.takenAt)) return false;
    if (!NextLine(rest, line)) return false;
    // The owner: copies of earlier versions name none.
    if (Field(line, "owner", value)) {
        const size_t first = value.find(' ');
        const size_t second = first == std::string_view::npos ? first : value.find(' ', first + 1);
        if (second == std::string_view::npos || !NumberOf(value.substr(0, first), read.owner.process) ||
            read.owner.process == 0 || !NumberOf(value.substr(first + 1, second - first - 1), read.owner.started))
            return false;
        read.owner.machine = std::string(value.substr(second + 1));
        if (!NextLine(rest, line)) return false;
    }
    if (!ParseBlock(line, "size", rest, read.width, read.height, read.cells)) return false;
    // The cells they were painted on: copies of earlier versions keep none.
    if (NextLine(rest, line) &&
        !ParseBlock(line, "painted-on", rest, read.baseWidth, read.baseHeight, read.baseCells))
        return false;
    // Anything left after the blocks makes the copy unsound, even when the check line matches.
    if (!rest.empty()) return false;
    copy = std::move(read);
    return true;
}

bool WriteRecoveryCopy(const RecoveryCopy& copy, const fs::path& file) {
    if (file.empty()) return false;
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    // create_directories also returns false for a folder that already exists, so the error code is
    // what tells a failure.
    if (error) return false;
    const std::vector<uint8_t> text = RecoveryText(copy);
    ReplacementFile replacement(file);
    if (!replacement.create()) return false;
    if (!replacement.write(text.data(), text.size())) {
        replacement.discard();
        return false;
    }
    return replacement.commit();
}

namespace {

RecoveryRead ReadCopyFile(const fs::path& file, RecoveryCopy& copy) {
    if (file.empty()) return RecoveryRead::None;
    std::error_code error;
    // Does not follow links, so a link under this name is reported as Damaged rather than read
    // through.
    const fs::file_status status = fs::symlink_status(file, error);
    if (!fs::exists(status)) return RecoveryRead::None;
    if (!fs::is_regular_file(status)) return RecoveryRead::Damaged;
    const uintmax_t size = fs::file_size(file, error);
    // Two full blocks take 2 * 80 * 97 = 15520 bytes, which leaves ample room for the header
    // lines. The limit is tested before anything is read into memory.
    if (error || size > MaxCopySize) return RecoveryRead::Damaged;
    std::ifstream in(file, std::ios::binary);
    if (!in) return RecoveryRead::Damaged;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A count of bytes other than the size asked for above means the file changed in between or
    // was not read to its end.
    if (bytes.size() != size || !ParseRecoveryText(bytes, copy)) return RecoveryRead::Damaged;
    return RecoveryRead::Ok;
}

}  // namespace

RecoveryRead ReadRecoveryCopy(const fs::path& file, const fs::path& mapPath, RecoveryCopy& copy) {
    RecoveryCopy read;
    const RecoveryRead result = ReadCopyFile(file, read);
    if (result != RecoveryRead::Ok) return result;
    // The file's name holds only a hash of the path, so the path written inside decides whether
    // the copy belongs to this map.
    if (read.mapPath != mapPath) return RecoveryRead::Damaged;
    copy = std::move(read);
    return RecoveryRead::Ok;
}

bool ReadRecoveryOwner(const fs::path& file, RecoveryOwner& owner) {
    RecoveryCopy read;
    // Parses the whole copy, so an owner is reported only from a sound one. A copy without an
    // owner line still gives true, with a default owner.
    if (ReadCopyFile(file, read) != RecoveryRead::Ok) return false;
    owner = read.owner;
    return true;
}

void RemoveRecoveryFile(const fs::path& file) {
    if (file.empty()) return;
    std::error_code error;
    // The error code keeps a failure from throwing, and it is ignored: a file already gone is no
    // error, and one that cannot be removed stays.
    fs::remove(file, error);
}

fs::path KeepRecoveryCopyAside(const fs::path& file) {
    if (file.empty()) return {};
    for (int n = 1; n < 1000; ++n) {
        fs::path aside = file;
        aside += ".damaged-" + std::to_string(n);
        std::error_code error;
        // rename would replace an existing file, so the first free number from 1 to 999 is sought,
        // and copies set aside earlier are kept. The result is empty when the rename fails or no
        // number is free.
        if (fs::exists(fs::symlink_status(aside, error))) continue;
        fs::rename(file, aside, error);
        return error ? fs::path() : aside;
    }
    return {};
}
