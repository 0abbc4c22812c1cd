// The one font of the stand-in's text drawing: DejaVu Sans Bold (where Debian keeps it, else what
// fontconfig offers for it) through FreeType, sized like the Windows system font; glyphs are kept
// once rendered.
#include "gdi_internal.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <unistd.h>

#include <cstring>
#include <string>
#include <unordered_map>

namespace standin::gdi {
namespace {

constexpr int PixelSize = 12;

struct Font {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    std::unordered_map<char32_t, Glyph> glyphs;
};

// The file of the font fontconfig picks for the pattern; empty when there is none.
std::string findFontFile(int* index) {
    std::string path;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return path;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans:bold"));
    if (pattern) {
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(config, pattern, &result);
        if (match) {
            FcChar8* file = nullptr;
            if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
                path = reinterpret_cast<const char*>(file);
                if (FcPatternGetInteger(match, FC_INDEX, 0, index) != FcResultMatch) *index = 0;
            }
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
    }
    FcConfigDestroy(config);
    return path;
}

// Where Debian's fonts-dejavu-core puts the font. Opening it there spares the start of the
// program fontconfig's reading of the system's whole configuration (several milliseconds);
// fontconfig is asked only where the file is not there.
constexpr const char* DejaVuSansBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Loaded on first use; a font that cannot be loaded leaves the face null for good.
Font& font() {
    static Font loaded = [] {
        Font f;
        int index = 0;
        std::string path = access(DejaVuSansBold, R_OK) == 0 ? std::string(DejaVuSansBold) : findFontFile(&index);
        if (path.empty() || FT_Init_FreeType(&f.library) != 0) return f;
        if (FT_New_Face(f.library, path.c_str(), index, &f.face) != 0 ||
            FT_Set_Pixel_Sizes(f.face, 0, PixelSize) != 0) {
            if (f.face) FT_Done_Face(f.face);
            f.face = nullptr;
        }
        return f;
    }();
    return loaded;
}

Glyph render(FT_Face face, char32_t character) {
    Glyph glyph;
    if (FT_Load_Char(face, character, FT_LOAD_RENDER) != 0) return glyph;
    FT_GlyphSlot slot = face->glyph;
    glyph.advance = int((slot->advance.x + 32) >> 6);
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.width == 0 || bitmap.rows == 0) return glyph;
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.width = int(bitmap.width);
    glyph.rows = int(bitmap.rows);
    glyph.coverage.reset(new uint8_t[size_t(glyph.width) * size_t(glyph.rows)]);
    // A negative pitch stores the rows bottom-up.
    ptrdiff_t pitch = bitmap.pitch;
    const uint8_t* top = pitch >= 0 ? bitmap.buffer : bitmap.buffer - pitch * ptrdiff_t(glyph.rows - 1);
    for (int y = 0; y < glyph.rows; ++y)
        std::memcpy(glyph.coverage.get() + size_t(y) * size_t(glyph.width), top + ptrdiff_t(y) * pitch,
                    size_t(glyph.width));
    return glyph;
}

}  // namespace

const Glyph* glyphFor(char32_t character) {
    Font& f = font();
    if (!f.face) return nullptr;
    auto it = f.glyphs.find(character);
    if (it == f.glyphs.end()) it = f.glyphs.emplace(character, render(f.face, character)).first;
    return &it->second;
}

}  // namespace standin::gdi
