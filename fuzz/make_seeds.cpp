// Writes the seed corpora of the fuzz targets: area files of both map sizes, cut short and
// with headers out of range; map texts as dump writes them and with the mistakes people make; .bmp files of every bit count and header size, with palettes of
// odd lengths, top-down rows, image sizes of 0 and too large, and cut short; the same pictures
// without their file header as bitmap resources. Deterministic: the same bytes every run.
#include "cli/map_text.h"
#include "maps/area_map_format.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

namespace {

// The one generator behind all random cells, palettes and pixels. Since it starts from a fixed
// value, the bytes of each seed depend on how many draws came before it: adding, removing or
// reordering a seed that draws changes the random content of the seeds made after it.
uint32_t state = 12345;
// Steps the generator, which wraps modulo 2^32, and drops the low 8 bits. The lowest bits of such
// a generator repeat after very few steps (bit 0 just alternates), which would show in callers
// that take the result modulo 8.
uint32_t Next() {
    state = state * 1103515245u + 12345u;
    return state >> 8;
}

// Writes one seed, replacing a file of that name. An empty seed skips fwrite and still leaves a
// file of length 0. The file is closed even after a short write, and a failing close counts as
// failure because buffered bytes may only reach the disk then.
bool WriteSeed(const fs::path& folder, const std::string& name, const Bytes& bytes) {
    std::FILE* file = std::fopen((folder / name).string().c_str(), "wb");
    if (!file) {
        std::fprintf(stderr, "cannot write %s\n", (folder / name).string().c_str());
        return false;
    }
    const bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && ok;
}

// Draws width * height cells of 0 to 7 and lets the program's own writer lay them out, so the
// damaged variants in AreaSeeds start from a well-formed file.
Bytes AreaFile(int32_t width, int32_t height, int32_t startX, int32_t startY) {
    AreaMapRecord record;
    record.width = width;
    record.height = height;
    record.startX = startX;
    record.startY = startY;
    for (int32_t i = 0; i < width * height; ++i) {
        record.cells.push_back(static_cast<int32_t>(Next() % 8));
    }
    return WriteAreaMap(record);
}

// The first `length` bytes, or a copy of the whole when there are fewer.
Bytes Cut(const Bytes& bytes, size_t length) {
    return Bytes(bytes.begin(), bytes.begin() + std::min(length, bytes.size()));
}

bool AreaSeeds(const fs::path& folder) {
    // Each variant below is a copy with a few bytes patched. The width's low byte is at offset 13
    // and the height's at 17.
    const Bytes small = AreaFile(64, 64, 3, 17);
    const Bytes large = AreaFile(96, 80, 40, 2047 / 8);
    Bytes longer = small;
    longer.insert(longer.end(), 300, 0xAB);
    Bytes foreignSignature = small;
    for (int i = 0; i < 5; ++i) foreignSignature[i] = static_cast<uint8_t>('A' + i);
    Bytes wideHigh = small;
    wideHigh[14] = 1;  // a width of 64 + 256: only the low byte counts
    Bytes narrow = small;
    narrow[13] = 63;
    Bytes tooWide = large;
    tooWide[13] = 97;
    Bytes tooTall = large;
    tooTall[17] = 81;
    Bytes marks = small;
    // Byte 2 runs through 245 to 255, byte 6 through 250 to 252 and byte 12 through 0 to 2. As 11
    // and 3 share no factor, the 64 records cover all 33 pairings of byte 2 with the other two,
    // which move together.
    for (size_t i = 0; i < 64; ++i) {
        uint8_t* record = marks.data() + AreaMapHeaderSize + AreaMapCellRecordSize * i;
        record[2] = static_cast<uint8_t>(245 + i % 11);
        record[6] = static_cast<uint8_t>(250 + i % 3);
        record[12] = static_cast<uint8_t>(i % 3);
    }
    // `&=` does not short-circuit, so one failed write does not keep the remaining seeds from
    // being written.
    bool ok = true;
    ok &= WriteSeed(folder, "valid-64x64.map", small);
    ok &= WriteSeed(folder, "valid-96x80.map", large);
    ok &= WriteSeed(folder, "longer-than-written.map", longer);
    ok &= WriteSeed(folder, "foreign-signature.map", foreignSignature);
    ok &= WriteSeed(folder, "width-high-bytes.map", wideHigh);
    ok &= WriteSeed(folder, "width-63.map", narrow);
    ok &= WriteSeed(folder, "width-97.map", tooWide);
    ok &= WriteSeed(folder, "height-81.map", tooTall);
    ok &= WriteSeed(folder, "mark-bytes-near-limits.map", marks);
    // 17 bytes end just before the height; 18 include its low byte alone.
    ok &= WriteSeed(folder, "cut-17.map", Cut(small, 17));
    ok &= WriteSeed(folder, "cut-18.map", Cut(small, 18));
    ok &= WriteSeed(folder, "cut-header.map", Cut(small, 21));
    // Ten whole cell records after the header, then 7 bytes of the eleventh.
    ok &= WriteSeed(folder, "cut-in-record.map", Cut(small, 21 + 17 * 10 + 7));
    ok &= WriteSeed(folder, "cut-96x80-half.map", Cut(large, large.size() / 2));
    ok &= WriteSeed(folder, "empty.map", {});
    return ok;
}

void Put16(Bytes& b, size_t at, uint32_t v) {
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}
// Little-endian, low half first: 0x12345678 becomes 78 56 34 12. The caller makes sure that at + 3
// lies inside the buffer.
void Put32(Bytes& b, size_t at, uint32_t v) {
    Put16(b, at, v & 0xFFFF);
    Put16(b, at + 2, v >> 16);
}

// What varies between pictures. The default width of 5 at 24 bits gives 15 bytes a row, so even
// the plain seed has row padding. The two sizes are 64-bit so that -1 stays distinct from every
// 32-bit value.
struct BmpSeed {
    std::string name;
    int32_t width = 5;
    int32_t height = 3;
    uint16_t bitCount = 24;
    uint32_t headerSize = 40;
    uint32_t coloursUsed = 0;
    uint32_t compression = 0;
    int64_t imageSize = -1;    // -1: the exact size of the rows
    int64_t pixelOffset = -1;  // -1: right after the palette
};

// A whole .bmp file: file header, info header of the seed's size, palette, pixel rows.
Bytes BmpFile(const BmpSeed& s) {
    const uint32_t absHeight = static_cast<uint32_t>(s.height < 0 ? -s.height : s.height);
    // Rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4 words, 16
    // bytes.
    const uint32_t row = (static_cast<uint32_t>(s.width) * s.bitCount + 31) / 32 * 4;
    const uint32_t rows = row * absHeight;
    // The fields written below reach 40 bytes into the info header, so a seed claiming 12 still
    // gets 40 bytes of room; only its size field says 12.
    const uint32_t infoBytes = s.headerSize < 40 ? 40 : s.headerSize;
    const uint32_t paletteStart = 14 + infoBytes;
    const uint32_t pixelStart = paletteStart + 4 * s.coloursUsed;
    Bytes b(pixelStart + rows, 0);
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 2, static_cast<uint32_t>(b.size()));
    Put32(b, 10, s.pixelOffset < 0 ? pixelStart : static_cast<uint32_t>(s.pixelOffset));
    Put32(b, 14, s.headerSize);
    Put32(b, 18, static_cast<uint32_t>(s.width));
    Put32(b, 22, static_cast<uint32_t>(s.height));
    Put16(b, 26, 1);
    Put16(b, 28, s.bitCount);
    Put32(b, 30, s.compression);
    Put32(b, 34, s.imageSize < 0 ? rows : static_cast<uint32_t>(s.imageSize));
    Put32(b, 38, 2835);
    Put32(b, 42, 2835);
    Put32(b, 46, s.coloursUsed);
    // The three colour masks take bytes 40 to 51 of the info header. In a shorter header they
    // would land on the palette or the pixels.
    if (s.compression == 3 && infoBytes >= 52) {
        Put32(b, 54, 0xFF0000);
        Put32(b, 58, 0xFF00);
        Put32(b, 62, 0xFF);
    }
    for (uint32_t i = 0; i < s.coloursUsed; ++i) Put32(b, paletteStart + 4 * i, Next() & 0xFFFFFF);
    if (s.bitCount == 1 && s.coloursUsed == 0) {
        Put32(b, paletteStart, 0xFF00FF);
    }
    for (uint32_t i = pixelStart; i < b.size(); ++i) b[i] = static_cast<uint8_t>(Next());
    return b;
}

// The order counts: BitmapSeeds takes the entry at index 3, the 24-bit picture, for its cut files.
// Names become file names, so they must differ.
std::vector<BmpSeed> BmpSeeds() {
    std::vector<BmpSeed> seeds;
    for (uint16_t bits : {1, 4, 8, 24, 32}) {
        BmpSeed s;
        s.name = "bits-" + std::to_string(bits);
        s.bitCount = bits;
        s.coloursUsed = bits <= 8 ? (1u << bits) : 0;
        seeds.push_back(s);
    }
    for (uint32_t header : {12u, 40u, 108u, 124u}) {
        BmpSeed s;
        s.name = "header-" + std::to_string(header);
        s.headerSize = header;
        seeds.push_back(s);
        s.name += "-paletted";
        s.bitCount = 8;
        s.coloursUsed = 4;
        seeds.push_back(s);
    }
    // 256 is the most palette entries the loader accepts, 300 is refused, and 0 puts the pixels
    // straight after the header.
    for (uint32_t colours : {0u, 2u, 256u, 300u}) {
        BmpSeed s;
        s.name = "colours-" + std::to_string(colours);
        s.bitCount = 8;
        s.coloursUsed = colours;
        seeds.push_back(s);
    }
    BmpSeed topDown;
    topDown.name = "top-down-24";
    topDown.height = -3;
    seeds.push_back(topDown);
    topDown.name = "top-down-4";
    topDown.bitCount = 4;
    topDown.coloursUsed = 16;
    seeds.push_back(topDown);
    BmpSeed zero;
    zero.name = "image-size-0";
    zero.imageSize = 0;
    seeds.push_back(zero);
    BmpSeed large;
    large.name = "image-size-too-large";
    // Only the header field claims this size; the file holds its 48 pixel bytes.
    large.imageSize = 0x7FFFFFF0;
    seeds.push_back(large);
    BmpSeed offset;
    offset.name = "pixel-offset-past-end";
    // The pixels stay in their usual place. The resource made from this seed loses the file
    // header, and the odd offset with it.
    offset.pixelOffset = 0x10000;
    seeds.push_back(offset);
    BmpSeed fields;
    fields.name = "bitfields-32";
    fields.bitCount = 32;
    fields.compression = 3;
    fields.headerSize = 108;
    seeds.push_back(fields);
    // Built as 5 x 3 and patched by name in BitmapSeeds. Building it at 40000 x 40000 would take
    // 4.8 GB of rows, more than the 32-bit sizes in BmpFile can hold.
    BmpSeed huge;
    huge.name = "huge-dimensions";
    huge.width = 5;
    huge.height = 3;
    seeds.push_back(huge);
    return seeds;
}

bool BitmapSeeds(const fs::path& files, const fs::path& resources) {
    bool ok = true;
    for (const BmpSeed& seed : BmpSeeds()) {
        Bytes file = BmpFile(seed);
        if (seed.name == "huge-dimensions") {
            Put32(file, 18, 40000);
            Put32(file, 22, 40000);
        }
        ok &= WriteSeed(files, seed.name + ".bmp", file);
        ok &= WriteSeed(resources, seed.name + ".res", Bytes(file.begin() + 14, file.end()));
    }
    // 102 bytes: 14 of file header, 40 of info header, 48 of pixels. The cuts end inside the file
    // header, right after it, inside the info header, right before the pixels, and 7 bytes short
    // of the end.
    const Bytes picture = BmpFile(BmpSeeds()[3]);
    for (size_t length : {size_t(10), size_t(14), size_t(30), size_t(54), picture.size() - 7}) {
        const std::string name = "cut-" + std::to_string(length);
        ok &= WriteSeed(files, name + ".bmp", Cut(picture, length));
        // At 14 or less nothing is left once the file header is dropped, and at 10 the range would
        // run backwards.
        if (length > 14) {
            ok &= WriteSeed(resources, name + ".res", Bytes(picture.begin() + 14, picture.begin() + length));
        }
    }
    return ok;
}

// Texts of maps as dump writes them and as people edit them: both sizes, Windows line ends,
// comments, no start line, and the kinds of mistakes the reader must name.
bool MapTextSeeds(const fs::path& folder) {
    AreaMapRecord small;
    small.width = 64;
    small.height = 64;
    small.startX = 12;
    small.startY = 2047;
    for (int32_t i = 0; i < 64 * 64; ++i) small.cells.push_back(static_cast<int32_t>(Next() % 8));
    AreaMapRecord large = small;
    large.width = 96;
    large.height = 80;
    large.cells.assign(96 * 80, 3);
    const std::string text = MapText(small);
    std::string crlf;
    for (const char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    std::string noStart = text;
    // Removes the first "start" through its line end. The text must contain that word, or erase
    // throws.
    noStart.erase(noStart.find("start"), noStart.find('\n', noStart.find("start")) - noStart.find("start") + 1);
    std::string badCell = text;
    badCell[badCell.size() - 10] = '9';
    // Drops the last two characters and puts a line end back, so the last row loses a cell.
    const std::string shortRow = text.substr(0, text.size() - 2) + "\n";
    const auto bytes = [](const std::string& t) { return Bytes(t.begin(), t.end()); };
    bool ok = true;
    ok &= WriteSeed(folder, "dump-64x64.txt", bytes(text));
    ok &= WriteSeed(folder, "dump-96x80.txt", bytes(MapText(large)));
    ok &= WriteSeed(folder, "windows-line-ends.txt", bytes(crlf));
    ok &= WriteSeed(folder, "no-start-line.txt", bytes(noStart));
    ok &= WriteSeed(folder, "cell-9.txt", bytes(badCell));
    ok &= WriteSeed(folder, "short-last-row.txt", bytes(shortRow));
    ok &= WriteSeed(folder, "header-only.txt", bytes("# a map\nsize 96 x 80\nstart 0 0\n"));
    return ok;
}

}  // namespace

// Takes the corpus folder as an optional argument and rebuilds four subfolders in it. Whatever
// they held is deleted, including inputs a fuzzer added; other folders beside them are left alone.
int main(int argc, char** argv) {
    const fs::path top = argc > 1 ? fs::path(argv[1]) : fs::path("fuzz/corpus");
    const fs::path area = top / "area_map";
    const fs::path files = top / "bitmap_file";
    const fs::path resources = top / "bitmap_resource";
    const fs::path text = top / "map_text";
    std::error_code error;
    for (const fs::path& folder : {area, files, resources, text}) {
        fs::remove_all(folder, error);
        fs::create_directories(folder, error);
        if (error) {
            std::fprintf(stderr, "cannot make %s\n", folder.string().c_str());
            return 1;
        }
    }
    // Here `&&` does stop at the first group that fails. The order of the groups also fixes which
    // random numbers each one gets.
    const bool ok = AreaSeeds(area) && BitmapSeeds(files, resources) && MapTextSeeds(text);
    return ok ? 0 : 1;
}
