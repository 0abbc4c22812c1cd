// Builds the surface package "M.srf" from "pref.srf" and "M.jpg". The package is written under
// a fresh name and put in place only when complete, so a failure never damages an existing
// "M.srf" nor any other file of the folder.
#include "package/surface_package.h"

#include "shell/replacement_file.h"

#include <cstdio>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

const char* const SurfacePackageName = "M.srf";
const char* const PackagePictureName = "M.jpg";
const char* const PackagePrefixName = "pref.srf";

namespace {

SurfacePackageResult CopyAll(std::ifstream& in, ReplacementFile& out) {
    char buffer[65536];
    for (;;) {
        in.read(buffer, sizeof buffer);
        const std::streamsize got = in.gcount();
        if (got > 0 && !out.write(buffer, static_cast<size_t>(got))) return SurfacePackageResult::WriteFailed;
        if (in.bad()) return SurfacePackageResult::ReadFailed;
        if (!in) return SurfacePackageResult::Written;
    }
}

// The picture opens and its first byte reads; an empty picture is readable.
bool PictureReadable(const fs::path& picture) {
    if (!PackageSourceThere(picture)) return false;
    std::ifstream in(picture, std::ios::binary);
    if (!in) return false;
    in.get();
    return !in.bad();
}

// An existing package must be a file we may overwrite.
bool PackageReplaceable(const fs::path& package) {
    std::error_code error;
    if (!fs::exists(package, error) && !error) return true;
    if (!fs::is_regular_file(package, error)) return false;
    std::fstream existing(package, std::ios::in | std::ios::out | std::ios::binary);
    return static_cast<bool>(existing);
}

}  // namespace

bool PackageSourceThere(const fs::path& source) {
    std::error_code error;
    return fs::is_regular_file(source, error) && !error;
}

SurfacePackageResult BuildSurfacePackage(const fs::path& folder, fs::path* keptCopy) {
    if (keptCopy != nullptr) keptCopy->clear();
    const fs::path picture = folder / PackagePictureName;
    const fs::path package = folder / SurfacePackageName;
    if (!PictureReadable(picture)) return SurfacePackageResult::PictureMissing;

    if (!PackageSourceThere(folder / PackagePrefixName)) return SurfacePackageResult::PrefixMissing;
    std::ifstream prefix(folder / PackagePrefixName, std::ios::binary);
    if (!prefix) return SurfacePackageResult::PrefixMissing;
    if (prefix.peek() == std::ifstream::traits_type::eof())
        return prefix.bad() ? SurfacePackageResult::PrefixMissing : SurfacePackageResult::PrefixEmpty;
    if (!PackageReplaceable(package)) return SurfacePackageResult::CannotReplace;

    ReplacementFile out(package);
    if (!out.create()) return SurfacePackageResult::WriteFailed;
    std::ifstream pictureIn(picture, std::ios::binary);
    if (!pictureIn) return SurfacePackageResult::ReadFailed;
    for (std::ifstream* source : {&prefix, &pictureIn}) {
        const SurfacePackageResult copied = CopyAll(*source, out);
        if (copied != SurfacePackageResult::Written) return copied;
    }
    if (out.commit()) return SurfacePackageResult::Written;
    if (out.keptPath().empty()) return SurfacePackageResult::WriteFailed;
    if (keptCopy != nullptr) *keptCopy = out.keptPath();
    return SurfacePackageResult::KeptAside;
}
