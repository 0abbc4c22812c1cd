// Builds the surface package "M.srf" from "pref.srf" and "M.jpg". The package is written under
// a temporary name and put in place only when complete, so a failure never damages an
// existing "M.srf".
#include "package/surface_package.h"

#include "editor/editor_state.h"
#include "graphics/cp1250_text.h"
#include "shell/game_engine.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

const char* const PictureName = "M.jpg";
const char* const PrefixName = "pref.srf";
const char* const PackageName = "M.srf";
const char* const PartialName = "M.srf.tmp";

const char* const MissingPictureText =
    "Soubor se nenacetl! Ve slo\x9E" "ce s editorem je pot\xF8" "eba m\xEDt p\xF8\xEDslu\x9An\xFD JPEG obr\xE1zek s n\xE1zvem "
    "'M.jpg' a s rozli\x9A" "en\xEDm 2048x2048px nebo 3072x2560px.";
const char* const MissingPrefixText =
    "Soubor M.srf nelze vytvo\xF8it! Ve slo\x9E" "ce s editorem chyb\xED soubor 'pref.srf', nebo jej nelze p\xF8"
    "e\xE8\xEDst.";
const char* const EmptyPrefixText = "Soubor M.srf nelze vytvo\xF8it! Soubor 'pref.srf' je pr\xE1zdn\xFD.";
const char* const ReadFailedText =
    "Soubor M.srf nelze vytvo\xF8it! Soubory 'pref.srf' a 'M.jpg' se nepoda\xF8ilo p\xF8" "e\xE8\xEDst cel\xE9.";
const char* const WriteFailedText = "Soubor M.srf nelze vytvo\xF8it! Z\xE1pis do slo\x9Eky s editorem se nezda\xF8il.";
const char* const CannotReplaceText =
    "Soubor M.srf nelze p\xF8" "epsat! Existuj\xED" "c\xED 'M.srf' je jen pro \xE8ten\xED, nebo to nen\xED soubor.";

enum class CopyResult { Ok, ReadFailed, WriteFailed };

void ShowMessage(const char* text) {
    HWND owner = editorState.engine ? editorState.engine->windowHandle() : nullptr;
    MessageBox1250(owner, text, "Editor", MB_OKCANCEL);
}

CopyResult CopyAll(std::ifstream& in, std::ofstream& out) {
    char buffer[65536];
    for (;;) {
        in.read(buffer, sizeof buffer);
        const std::streamsize got = in.gcount();
        if (got > 0 && !out.write(buffer, got)) {
            return CopyResult::WriteFailed;
        }
        if (in.bad()) {
            return CopyResult::ReadFailed;
        }
        if (!in) {
            return CopyResult::Ok;
        }
    }
}

// Both sources copied into the open package, prefix first; the message for a failure or null.
const char* WritePackage(std::ifstream& prefix, std::ofstream& out) {
    std::ifstream picture(PictureName, std::ios::binary);
    if (!picture) {
        return ReadFailedText;
    }
    for (std::ifstream* source : {&prefix, &picture}) {
        const CopyResult result = CopyAll(*source, out);
        if (result != CopyResult::Ok) {
            return result == CopyResult::ReadFailed ? ReadFailedText : WriteFailedText;
        }
    }
    return nullptr;
}

// The picture opens and its first byte reads (a folder of that name opens on some systems but
// cannot be read); an empty picture is readable.
bool PictureReadable() {
    std::FILE* picture = std::fopen(PictureName, "rb");
    if (!picture) {
        return false;
    }
    std::fgetc(picture);
    const bool readable = !std::ferror(picture);
    std::fclose(picture);
    return readable;
}

// An existing package must be a file we may overwrite.
bool PackageReplaceable() {
    std::error_code error;
    if (!fs::exists(PackageName, error) && !error) {
        return true;
    }
    std::FILE* existing = std::fopen(PackageName, "rb+");
    if (!existing) {
        return false;
    }
    std::fclose(existing);
    return true;
}

}  // namespace

bool BuildSurfacePackage() {
    editorState.mapLoaded = false;

    if (!PictureReadable()) {
        ShowMessage(MissingPictureText);
        return false;
    }

    std::ifstream prefix(PrefixName, std::ios::binary);
    if (!prefix) {
        ShowMessage(MissingPrefixText);
        return false;
    }
    if (prefix.peek() == std::ifstream::traits_type::eof()) {
        ShowMessage(prefix.bad() ? MissingPrefixText : EmptyPrefixText);
        return false;
    }
    if (!PackageReplaceable()) {
        ShowMessage(CannotReplaceText);
        return false;
    }

    std::ofstream out(PartialName, std::ios::binary | std::ios::trunc);
    if (!out) {
        ShowMessage(WriteFailedText);
        return false;
    }
    const char* failure = WritePackage(prefix, out);
    out.close();
    if (!failure && out.fail()) {
        failure = WriteFailedText;
    }
    std::error_code error;
    if (!failure) {
        fs::rename(PartialName, PackageName, error);
        if (error) {
            failure = WriteFailedText;
        }
    }
    if (failure) {
        fs::remove(PartialName, error);
        ShowMessage(failure);
        return false;
    }
    return true;
}
