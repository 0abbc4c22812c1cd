// Generates the editor's skin bitmaps (resources 2000 to 2016), its two icons (1000, 1001)
// and resources/editor.rc, byte for byte the same on every run; and, for the desktop, the same
// icon pixels as PNG files in the sizes of the hicolor icon theme that keep them sharp.
// Usage: make_skins OUTDIR          writes the files
//        make_skins --check DIR     exits non-zero if a file in DIR differs from what it makes
//        make_skins --icons DIR     writes DIR/NxN/apps/vellmark-area-editor.png
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace {

struct Colour {
    int r, g, b;
    bool operator==(const Colour&) const = default;
};

constexpr Colour Magenta{255, 0, 255};
constexpr Colour Outline{26, 26, 26};
constexpr Colour OutlineB{43, 43, 43};
constexpr Colour PanelCorner{49, 54, 50};
constexpr Colour DarkTop{64, 64, 64};
constexpr Colour DarkBottom{39, 46, 41};
constexpr Colour LitTop{76, 86, 79};
constexpr Colour LitBottom{108, 116, 111};

struct Image {
    int width = 0;
    int height = 0;
    std::vector<Colour> pixels;  // top-down rows

    Image(int w, int h, Colour fill = {0, 0, 0}) : width(w), height(h), pixels(size_t(w) * h, fill) {}
    Colour& at(int x, int y) { return pixels[size_t(y) * width + x]; }
    Colour at(int x, int y) const { return pixels[size_t(y) * width + x]; }
};

using Bytes = std::vector<uint8_t>;

void put16(Bytes& out, uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

void put32(Bytes& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// a + (b - a) * i / (n - 1), rounded half away from zero; n == 1 gives a.
int lerp(int a, int b, int i, int n) {
    if (n <= 1) return a;
    int num = (b - a) * i * 2;
    int den = (n - 1) * 2;
    int q = num >= 0 ? (num + den / 2) / den : -((-num + den / 2) / den);
    return a + q;
}

Colour gradient(Colour from, Colour to, int i, int n) {
    return {lerp(from.r, to.r, i, n), lerp(from.g, to.g, i, n), lerp(from.b, to.b, i, n)};
}

Image mirrorX(const Image& src) {
    Image out(src.width, src.height);
    for (int y = 0; y < src.height; ++y)
        for (int x = 0; x < src.width; ++x) out.at(src.width - 1 - x, y) = src.at(x, y);
    return out;
}

Image mirrorY(const Image& src) {
    Image out(src.width, src.height);
    for (int y = 0; y < src.height; ++y)
        for (int x = 0; x < src.width; ++x) out.at(x, src.height - 1 - y) = src.at(x, y);
    return out;
}

// A left button cap (or, with width 1 and no outer column, a middle strip): outline along the
// top and bottom rows and the left column, a vertical gradient inside.
Image buttonPiece(int width, Colour top, Colour bottom, bool cap, Colour corner) {
    Image img(width, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < width; ++x) {
            if (y == 0 || y == 19 || (cap && x == 0))
                img.at(x, y) = Outline;
            else
                img.at(x, y) = gradient(top, bottom, y - 1, 18);
        }
    if (cap) {
        img.at(0, 0) = corner;
        img.at(0, 19) = corner;
    }
    return img;
}

// The top cap of the vertical thumb (or, with height 1 and no top row, its middle strip):
// outline in the outer columns and along the top row, a horizontal gradient inside.
Image thumbPiece(int height, bool cap) {
    Image img(20, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < 20; ++x) {
            if (x == 0 || x == 19 || (cap && y == 0))
                img.at(x, y) = Outline;
            else
                img.at(x, y) = gradient(DarkTop, DarkBottom, x - 1, 18);
        }
    if (cap) {
        img.at(0, 0) = PanelCorner;
        img.at(19, 0) = PanelCorner;
    }
    return img;
}

Image squareButton(Colour outline, Colour top, Colour bottom) {
    Image img(40, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            if (y == 0 || y == 39 || x == 0 || x == 39)
                img.at(x, y) = outline;
            else
                img.at(x, y) = gradient(top, bottom, y - 1, 38);
        }
    img.at(0, 0) = img.at(39, 0) = img.at(0, 39) = img.at(39, 39) = Magenta;
    return img;
}

// xorshift64*: a small PRNG whose sequence is fixed by its seed on every platform.
class Random {
public:
    explicit Random(uint64_t seed) : state(seed) {}
    uint32_t next() {
        state ^= state >> 12;
        state ^= state << 25;
        state ^= state >> 27;
        return uint32_t((state * 0x2545F4914F6CDD1DULL) >> 32);
    }
    int range(int lo, int hi) { return lo + int(next() % uint32_t(hi - lo + 1)); }

private:
    uint64_t state;
};

// Dark grey-green brushed metal: horizontal streaks (noise blurred along each row) on rows
// that drift slightly in brightness; the mean is then set to the panel's base colour.
Image panelBackground() {
    constexpr int W = 270, H = 695, Radius = 7;
    constexpr Colour Base{41, 47, 42};
    Random random(0x5EED2000u);
    std::vector<int> shade(size_t(W) * H);
    int rowDrift = 0;
    std::vector<int> noise(W);
    for (int y = 0; y < H; ++y) {
        rowDrift = (rowDrift * 3 + random.range(-6, 6)) / 4;
        for (int& n : noise) n = random.range(-14, 14);
        for (int x = 0; x < W; ++x) {
            int sum = 0, count = 0;
            for (int k = x - Radius; k <= x + Radius; ++k)
                if (k >= 0 && k < W) {
                    sum += noise[k];
                    ++count;
                }
            shade[size_t(y) * W + x] = rowDrift + sum / count + random.range(-1, 1);
        }
    }
    long long total = 0;
    for (int s : shade) total += s;
    int mean = int(total / (long long)shade.size());
    Image img(W, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            int s = shade[size_t(y) * W + x] - mean;
            auto clamp = [](int v) { return v < 0 ? 0 : (v > 66 ? 66 : v); };
            img.at(x, y) = {clamp(Base.r + s), clamp(Base.g + s), clamp(Base.b + s)};
        }
    return img;
}

// A 24-bit bottom-up .bmp with a 40-byte info header, colours used 0 and the image size set.
Bytes encodeBmp(const Image& img) {
    uint32_t rowBytes = (uint32_t(img.width) * 3 + 3) & ~3u;
    uint32_t imageSize = rowBytes * uint32_t(img.height);
    Bytes out;
    put16(out, 0x4D42);
    put32(out, 14 + 40 + imageSize);
    put32(out, 0);
    put32(out, 14 + 40);
    put32(out, 40);
    put32(out, uint32_t(img.width));
    put32(out, uint32_t(img.height));
    put16(out, 1);
    put16(out, 24);
    put32(out, 0);
    put32(out, imageSize);
    put32(out, 2835);
    put32(out, 2835);
    put32(out, 0);
    put32(out, 0);
    for (int y = img.height - 1; y >= 0; --y) {
        size_t start = out.size();
        for (int x = 0; x < img.width; ++x) {
            Colour c = img.at(x, y);
            out.push_back(uint8_t(c.b));
            out.push_back(uint8_t(c.g));
            out.push_back(uint8_t(c.r));
        }
        while (out.size() - start < rowBytes) out.push_back(0);
    }
    return out;
}

// The 16-colour palette of the icons.
constexpr Colour IconPalette[16] = {
    {0, 0, 0},     {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128}, {128, 0, 128},
    {0, 128, 128}, {192, 192, 192}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0}, {255, 255, 0},
    {0, 0, 255},   {255, 0, 255},   {0, 255, 255},   {255, 255, 255},
};
constexpr int IconBlack = 0;
constexpr int IconGrey = 7;

// A square grid icon: transparent lines every `pitch` pixels from 0, black cells between them
// with a light grey square of `inner` pixels one pixel in from each cell's edges.
// Returns palette indices, -1 for transparent.
std::vector<int> gridIcon(int size, int pitch, int inner) {
    std::vector<int> px(size_t(size) * size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            int cx = x % pitch, cy = y % pitch;
            int& p = px[size_t(y) * size + x];
            if (cx == 0 || cy == 0)
                p = -1;
            else if (cx >= 2 && cx < 2 + inner && cy >= 2 && cy < 2 + inner)
                p = IconGrey;
            else
                p = IconBlack;
        }
    return px;
}

// A one-image .ico: 4 bits per pixel with a 16-colour palette and an AND mask.
Bytes encodeIco(int size, const std::vector<int>& px) {
    uint32_t xorRow = (uint32_t(size) * 4 / 8 + 3) & ~3u;
    uint32_t andRow = ((uint32_t(size) + 31) / 32) * 4;
    uint32_t imageBytes = 40 + 16 * 4 + (xorRow + andRow) * uint32_t(size);
    Bytes out;
    put16(out, 0);
    put16(out, 1);
    put16(out, 1);
    out.push_back(uint8_t(size));
    out.push_back(uint8_t(size));
    out.push_back(16);
    out.push_back(0);
    put16(out, 1);
    put16(out, 4);
    put32(out, imageBytes);
    put32(out, 6 + 16);
    put32(out, 40);
    put32(out, uint32_t(size));
    put32(out, uint32_t(size) * 2);
    put16(out, 1);
    put16(out, 4);
    put32(out, 0);
    put32(out, (xorRow + andRow) * uint32_t(size));
    put32(out, 0);
    put32(out, 0);
    put32(out, 16);
    put32(out, 0);
    for (const Colour& c : IconPalette) {
        out.push_back(uint8_t(c.b));
        out.push_back(uint8_t(c.g));
        out.push_back(uint8_t(c.r));
        out.push_back(0);
    }
    for (int y = size - 1; y >= 0; --y) {
        Bytes row(xorRow, 0);
        for (int x = 0; x < size; ++x) {
            int index = px[size_t(y) * size + x];
            if (index < 0) index = IconBlack;
            row[x / 2] |= uint8_t(x % 2 == 0 ? index << 4 : index);
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    for (int y = size - 1; y >= 0; --y) {
        Bytes row(andRow, 0);
        for (int x = 0; x < size; ++x)
            if (px[size_t(y) * size + x] < 0) row[x / 8] |= uint8_t(0x80 >> (x % 8));
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

// The large icon (1000): 32 pixels, cells of 8; the small one (1001): 16 pixels, cells of 5.
std::vector<int> largeIcon() { return gridIcon(32, 8, 5); }
std::vector<int> smallIcon() { return gridIcon(16, 5, 2); }

// The icon's pixels, each repeated `scale` times across and down, as RGBA; transparent where the
// .ico's mask is.
std::vector<uint8_t> iconRgba(int size, const std::vector<int>& px, int scale) {
    const int out = size * scale;
    std::vector<uint8_t> rgba(size_t(out) * out * 4);
    for (int y = 0; y < out; ++y)
        for (int x = 0; x < out; ++x) {
            const int index = px[size_t(y / scale) * size + x / scale];
            uint8_t* p = &rgba[(size_t(y) * out + x) * 4];
            if (index >= 0) {
                const Colour c = IconPalette[index];
                p[0] = uint8_t(c.r);
                p[1] = uint8_t(c.g);
                p[2] = uint8_t(c.b);
                p[3] = 255;
            }
        }
    return rgba;
}

void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<Bytes*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

Bytes encodePng(int size, const std::vector<uint8_t>& rgba) {
    Bytes out;
    if (stbi_write_png_to_func(appendBytes, &out, size, size, 4, rgba.data(), size * 4) == 0) out.clear();
    return out;
}

struct OutputFile {
    std::string name;
    Bytes bytes;
};

// The desktop icons: the small icon at its own size, the large one at 1, 2, 4 and 8 times, so
// every pixel stays a whole square.
std::vector<OutputFile> desktopIcons() {
    std::vector<OutputFile> files;
    auto add = [&files](int size, const std::vector<int>& px, int scale) {
        const int out = size * scale;
        const std::string folder = std::to_string(out) + "x" + std::to_string(out);
        files.push_back({folder + "/apps/vellmark-area-editor.png", encodePng(out, iconRgba(size, px, scale))});
    };
    add(16, smallIcon(), 1);
    for (int scale : {1, 2, 4, 8}) add(32, largeIcon(), scale);
    return files;
}

std::vector<OutputFile> generate() {
    Image leftNormal = buttonPiece(10, DarkTop, DarkBottom, true, Magenta);
    Image leftLit = buttonPiece(10, LitTop, LitBottom, true, Magenta);
    Image altLeft = buttonPiece(10, DarkTop, DarkBottom, true, PanelCorner);
    Image thumbTop = thumbPiece(10, true);
    const std::pair<int, Image> skins[] = {
        {2000, panelBackground()},
        {2001, leftLit},
        {2002, leftNormal},
        {2003, buttonPiece(1, LitTop, LitBottom, false, Magenta)},
        {2004, buttonPiece(1, DarkTop, DarkBottom, false, Magenta)},
        {2005, mirrorX(leftLit)},
        {2006, mirrorX(leftNormal)},
        {2007, altLeft},
        {2008, buttonPiece(1, DarkTop, DarkBottom, false, Magenta)},
        {2009, mirrorX(altLeft)},
        {2010, thumbTop},
        {2011, thumbPiece(1, false)},
        {2012, mirrorY(thumbTop)},
        {2013, squareButton(Outline, LitTop, LitBottom)},
        {2014, squareButton(Outline, {64, 65, 65}, DarkBottom)},
        {2015, squareButton(OutlineB, {126, 142, 131}, {172, 182, 176})},
        {2016, squareButton(OutlineB, {106, 108, 108}, {65, 76, 68})},
    };
    std::vector<OutputFile> files;
    std::string rc = "// The editor's resources, written by tools/make_skins; do not edit.\n"
                     "LANGUAGE 5, 1\n\n";
    for (const auto& [id, image] : skins) {
        std::string name = "skin_" + std::to_string(id) + ".bmp";
        files.push_back({name, encodeBmp(image)});
        rc += std::to_string(id) + " BITMAP \"" + name + "\"\n";
    }
    files.push_back({"icon_1000.ico", encodeIco(32, largeIcon())});
    files.push_back({"icon_1001.ico", encodeIco(16, smallIcon())});
    rc += "1000 ICON \"icon_1000.ico\"\n1001 ICON \"icon_1001.ico\"\n";
    files.push_back({"editor.rc", Bytes(rc.begin(), rc.end())});
    return files;
}

bool readFile(const std::string& path, Bytes& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

bool writeFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

}  // namespace

int main(int argc, char** argv) {
    bool check = argc == 3 && std::strcmp(argv[1], "--check") == 0;
    bool icons = argc == 3 && std::strcmp(argv[1], "--icons") == 0;
    if (!check && !icons && argc != 2) {
        std::fprintf(stderr, "usage: make_skins OUTDIR | make_skins --check DIR | make_skins --icons DIR\n");
        return 2;
    }
    std::string dir = argv[argc - 1];
    int status = 0;
    for (const OutputFile& file : icons ? desktopIcons() : generate()) {
        std::string path = dir + "/" + file.name;
        if (icons) {
            std::error_code error;
            std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
        }
        if (check) {
            Bytes existing;
            if (!readFile(path, existing) || existing != file.bytes) {
                std::fprintf(stderr, "%s differs from the generator's output\n", path.c_str());
                status = 1;
            }
        } else if (file.bytes.empty() || !writeFile(path, file.bytes)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            status = 1;
        }
    }
    return status;
}
