// check: what would keep a working folder, or the files given, from working in the editor and
// the game: area files the editor refuses or that are damaged, outer rings left open, map
// pictures missing, unloadable or of the wrong size, missing package files, and pockets that
// ground or air units can neither enter nor leave. Pictures are
// loaded by the editor's own loader, found where the editor finds them, so its verdict on a
// picture is the editor's.
#include "cli/check_pockets.h"
#include "cli/cli.h"
#include "cli/commands.h"
#include "cli/tool_files.h"
#include "maps/area_grid.h"
#include "graphics/bitmap.h"
#include "package/surface_package.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr int32_t PixelsPerCell = 10;
constexpr int32_t MapCount = 24;

enum class Severity { Error, Warning, Note };

const char* SeverityName(Severity severity) {
    switch (severity) {
    case Severity::Error:
        return "error";
    case Severity::Warning:
        return "warning";
    case Severity::Note:
        return "note";
    }
    return "";
}

struct Finding {
    std::string file;
    Severity severity;
    std::string message;
    std::optional<PocketFinding> pocket;
};

struct CheckOptions {
    std::vector<std::string> paths;
    bool json = false;
    bool pocketsAreErrors = false;
};

class Findings {
public:
    void add(const fs::path& file, Severity severity, std::string message,
             std::optional<PocketFinding> pocket = std::nullopt) {
        list.push_back({ShowPath(file), severity, std::move(message), pocket});
    }
    size_t count(Severity severity) const {
        size_t n = 0;
        for (const Finding& f : list) n += f.severity == severity;
        return n;
    }
    std::vector<Finding> list;
    size_t areaFiles = 0;
    size_t pictures = 0;
    bool pocketsAreErrors = false;
};

// The five bytes an area file starts with, as the editor writes them.
bool HasSignature(const fs::path& path) {
    static const std::vector<uint8_t> written = WriteAreaMap(AreaMapRecord{});
    constexpr size_t SignatureSize = 5;
    char bytes[SignatureSize] = {};
    std::ifstream in(path, std::ios::binary);
    in.read(bytes, SignatureSize);
    return in.gcount() == static_cast<std::streamsize>(SignatureSize) &&
           std::memcmp(bytes, written.data(), SignatureSize) == 0;
}

void CheckRing(const fs::path& path, const AreaMapRecord& record, Findings& findings) {
    size_t open = 0;
    int32_t firstRow = -1, firstColumn = -1;
    for (int32_t row = 0; row < record.height; ++row)
        for (int32_t column = 0; column < record.width; ++column) {
            if (!OnRing(row, column, record.width, record.height)) continue;
            const int32_t cell = record.cells[static_cast<size_t>(row) * record.width + column];
            if ((cell & PassClassMask) == NobodyPasses) continue;
            if (open++ == 0) {
                firstRow = row;
                firstColumn = column;
            }
        }
    if (open == 0) return;
    findings.add(path, Severity::Warning,
                 std::to_string(open) + " cell" + (open == 1 ? " of the outer ring is" : "s of the outer ring are") +
                     " not \"nobody passes\" (the first at row " + std::to_string(firstRow) + ", column " +
                     std::to_string(firstColumn) + "); the editor keeps the ring closed and cannot paint it");
}

// The area file's size against the parts the editor reads and writes. False when cells are
// missing, so that what the editor makes of them is not checked as if it were the file's.
bool CheckLength(const fs::path& path, const AreaMapRecord& record, uint64_t fileSize, Findings& findings) {
    const uint64_t cells = static_cast<uint64_t>(record.width) * static_cast<uint64_t>(record.height);
    const uint64_t recordsEnd = AreaMapHeaderSize + AreaMapCellRecordSize * cells;
    const uint64_t written = AreaMapWrittenSize(record.width, record.height);
    if (fileSize < recordsEnd) {
        const uint64_t complete =
            fileSize > AreaMapHeaderSize ? (fileSize - AreaMapHeaderSize) / AreaMapCellRecordSize : 0;
        findings.add(path, Severity::Error,
                     "ends inside its cell records: it holds " + std::to_string(complete) + " of the map's " +
                         std::to_string(cells) + " cells; the editor reads the missing ones as \"everyone passes\"");
        return false;
    }
    if (fileSize < written) {
        findings.add(path, Severity::Warning,
                     "ends inside the five zero bytes after its cell records; the editor adds them when it saves");
    } else if (fileSize > written) {
        findings.add(path, Severity::Note,
                     "has " + std::to_string(fileSize - written) +
                         " bytes after the area data; the editor leaves them as they are");
    }
    return true;
}

// A picture as the editor loads it, by the editor's loader from where the editor finds it (names
// in any case in the native build, as on Windows): what the loader refuses is an error, what it
// takes is checked against its map's size when the map is known.
void CheckPicture(HDC dc, const fs::path& picture, const AreaMapRecord* map, Findings& findings) {
    ++findings.pictures;
    Bitmap bitmap;
    switch (bitmap.loadFile(dc, picture)) {
    case BitmapFileLoad::Missing:
        findings.add(picture, Severity::Error,
                     map ? "is missing; the editor shows the map without its picture" : "is missing");
        return;
    case BitmapFileLoad::Refused:
        findings.add(picture, Severity::Error,
                     map ? "is not a .bmp picture the editor can load; the editor shows the map without its picture"
                         : "is not a .bmp picture the editor can load");
        return;
    case BitmapFileLoad::Loaded:
        break;
    }
    const int64_t width = bitmap.pixelWidth();
    const int64_t height = bitmap.pixelHeight() < 0 ? -int64_t{bitmap.pixelHeight()} : bitmap.pixelHeight();
    bitmap.release();
    if (map && (width != map->width * PixelsPerCell || height != map->height * PixelsPerCell)) {
        findings.add(picture, Severity::Error,
                     "is " + std::to_string(width) + " x " + std::to_string(height) + " pixels; its map has " +
                         std::to_string(map->width) + " x " + std::to_string(map->height) +
                         " cells, so the picture must be " + std::to_string(map->width * PixelsPerCell) + " x " +
                         std::to_string(map->height * PixelsPerCell) + " (10 pixels per cell)");
        return;
    }
    // Pixels the header leaves out: the editor shows them black. A file that ends before its pixels do
    // is one still being written: the editor waits until it is whole.
    const BitmapFileInfo info = ReadBitmapFileInfo(picture);
    const uint64_t rowBytes = (static_cast<uint64_t>(width) * info.bitCount + 31) / 32 * 4;
    const uint64_t needed = rowBytes * static_cast<uint64_t>(height);
    if (info.pixelBytes < needed) {
        findings.add(picture, Severity::Warning,
                     "its header gives an image size of " + std::to_string(info.pixelBytes) +
                         " bytes, its pixels take " + std::to_string(needed) +
                         "; the editor loads only that much and shows the rest black");
    } else if (info.pixelOffset + info.pixelBytes > info.fileSize) {
        findings.add(picture, Severity::Warning, "ends before its pixels do; the editor shows none of it until it is whole (a picture still being written)");
    }
}

// "bmp/M.bmp" in a working folder: the editor reads it when it enters the folder but never shows
// it, so whether it is there or loadable makes no difference one can see; at most a note.
void CheckUnnumberedPicture(HDC dc, const fs::path& picture, Findings& findings) {
    ++findings.pictures;
    Bitmap bitmap;
    switch (bitmap.loadFile(dc, picture)) {
    case BitmapFileLoad::Missing:
        findings.add(picture, Severity::Note, "is missing; the editor never shows it, so nothing changes");
        return;
    case BitmapFileLoad::Refused:
        findings.add(picture, Severity::Note,
                     "is not a .bmp picture the editor can load; the editor never shows it, so nothing changes");
        return;
    case BitmapFileLoad::Loaded:
        bitmap.release();
        return;
    }
}

void CheckMap(HDC dc, const fs::path& path, Findings& findings, bool withPicture) {
    ++findings.areaFiles;
    AreaMapRecord record;
    const AreaFileResult result = ReadAreaMapFile(path, record);
    const std::optional<int32_t> number = MapNumberOf(path);
    if (!result.ok()) {
        findings.add(path, Severity::Error, AreaFileProblem(path, result, record));
        if (withPicture && number && result.opened) CheckPicture(dc, MapPicturePath(path, *number), nullptr, findings);
        return;
    }
    if (!HasSignature(path))
        findings.add(path, Severity::Error,
                     "does not begin with the signature of an area file (0x04 \"VER7\"); the editor writes it "
                     "when it saves");
    if (CheckLength(path, record, result.fileSize, findings)) {
        CheckRing(path, record, findings);
        for (const PocketFinding& pocket : FindPockets(record))
            findings.add(path, findings.pocketsAreErrors ? Severity::Error : Severity::Note, PocketText(pocket), pocket);
    }
    if (withPicture && number) CheckPicture(dc, MapPicturePath(path, *number), &record, findings);
}

// The package's sources count as there where the package builder takes them.
void CheckFolder(HDC dc, const fs::path& folder, Findings& findings) {
    for (int32_t number = 0; number < MapCount; ++number)
        CheckMap(dc, FoundPath(folder / AreaMapFileName(number)), findings, true);
    CheckUnnumberedPicture(dc, FoundPath(folder / "bmp" / "M.bmp"), findings);
    const fs::path prefix = folder / PackagePrefixName;
    std::error_code error;
    if (!PackageSourceThere(prefix))
        findings.add(prefix, Severity::Error, "is missing; the surface package (pack) starts with its bytes");
    else if (fs::file_size(prefix, error) == 0 && !error)
        findings.add(prefix, Severity::Error, "is empty; the surface package (pack) starts with its bytes");
    const fs::path picture = folder / PackagePictureName;
    if (!PackageSourceThere(picture))
        findings.add(picture, Severity::Error, "is missing; the surface package (pack) is made from it");
}

bool IsPictureName(const fs::path& path) {
    std::string extension = ShowPath(path.extension());
    for (char& c : extension) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
    return extension == ".bmp";
}

std::string JsonString(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

void PrintText(const Findings& findings, std::ostream& out) {
    for (const Finding& f : findings.list)
        out << f.file << ": " << SeverityName(f.severity) << ": " << f.message << "\n";
    std::string counts;
    for (const Severity severity : {Severity::Error, Severity::Warning, Severity::Note}) {
        const size_t n = findings.count(severity);
        if (n == 0) continue;
        if (!counts.empty()) counts += ", ";
        counts += std::to_string(n) + " " + SeverityName(severity) + (n == 1 ? "" : "s");
    }
    out << "checked " << findings.areaFiles << " area file" << (findings.areaFiles == 1 ? "" : "s") << " and "
        << findings.pictures << " picture" << (findings.pictures == 1 ? "" : "s") << ": "
        << (counts.empty() ? "no findings" : counts) << "\n";
}

void PrintJson(const Findings& findings, std::ostream& out) {
    out << "{\"findings\": [";
    for (size_t i = 0; i < findings.list.size(); ++i) {
        const Finding& f = findings.list[i];
        out << (i ? ",\n  " : "\n  ") << "{\"file\": " << JsonString(f.file) << ", \"severity\": \""
            << SeverityName(f.severity) << "\", \"message\": " << JsonString(f.message);
        if (f.pocket) {
            const Region& r = f.pocket->region;
            out << ", \"pocket\": {\"units\": \"" << UnitClassName(f.pocket->units) << "\", \"cells\": " << r.cells
                << ", \"cell\": {\"column\": " << r.firstColumn << ", \"row\": " << r.firstRow
                << "}, \"box\": {\"firstColumn\": " << r.box.firstColumn << ", \"firstRow\": " << r.box.firstRow
                << ", \"lastColumn\": " << r.box.lastColumn << ", \"lastRow\": " << r.box.lastRow << "}}";
        }
        out << "}";
    }
    out << (findings.list.empty() ? "" : "\n") << "], \"areaFiles\": " << findings.areaFiles
        << ", \"pictures\": " << findings.pictures << ", \"errors\": " << findings.count(Severity::Error)
        << ", \"warnings\": " << findings.count(Severity::Warning) << ", \"notes\": " << findings.count(Severity::Note)
        << "}\n";
}

// The device context the pictures are loaded for, as the editor's window's is for the editor.
struct ScreenCompatibleDc {
    HDC dc = CreateCompatibleDC(nullptr);
    ~ScreenCompatibleDc() {
        if (dc) DeleteDC(dc);
    }
};

// A folder, or a file; anything else of that name (a pipe, a device) is no file to check.
int RunCheck(const CheckOptions& options, CommandContext& context) {
    Findings findings;
    findings.pocketsAreErrors = options.pocketsAreErrors;
    bool trouble = false;
    const ScreenCompatibleDc loading;
    const std::vector<std::string> paths = options.paths.empty() ? std::vector<std::string>{"."} : options.paths;
    for (const std::string& argument : paths) {
        const fs::path path = PathFromArgument(argument);
        std::error_code error;
        const fs::file_status status = fs::status(path, error);
        if (fs::is_directory(status)) {
            CheckFolder(loading.dc, path, findings);
        } else if (fs::is_regular_file(status)) {
            if (IsPictureName(path))
                CheckPicture(loading.dc, path, nullptr, findings);
            else
                CheckMap(loading.dc, path, findings, true);
        } else {
            context.err << "vellmark-area check: " << argument << ": no such file or folder\n";
            trouble = true;
        }
    }
    if (options.json)
        PrintJson(findings, context.out);
    else
        PrintText(findings, context.out);
    if (trouble) return ExitTrouble;
    return findings.count(Severity::Error) > 0 ? ExitFindings : ExitOk;
}

}  // namespace

void AddCheckCommand(CLI::App& app, CommandContext& context) {
    auto options = std::make_shared<CheckOptions>();
    CLI::App* command = app.add_subcommand(
        "check",
        "Check a working folder (default: the current one) or the given files: each area file M00.map to M23.map "
        "readable, of a size the editor takes, with its signature, complete cell records and a closed outer ring; "
        "each map's picture bmp/Mnn.bmp there, loadable and of the map's size at 10 pixels per cell; pref.srf and "
        "M.jpg there (a missing bmp/M.bmp, which the editor never shows, is a note); each pocket of a map that ground or "
        "air units can neither enter nor leave is a note. One line per finding. "
        "Exit 0 without errors, 1 with errors, 2 when a path does not exist.");
    command->add_option("paths", options->paths, "working folders or single area files and pictures");
    command->add_flag("--json", options->json, "print the findings as JSON");
    command->add_flag("--pockets-are-errors", options->pocketsAreErrors,
                      "report pockets as errors, so that a map with one is a failure (exit 1)");
    command->callback([options, &context] { context.status = RunCheck(*options, context); });
}
