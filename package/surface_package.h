// The surface package "M.srf": the bytes of "pref.srf" followed by those of "M.jpg", built in a
// folder and put in place only when complete. Touches no editor state and shows nothing: the
// caller tells the user what the result means.
#pragma once

#include <filesystem>

enum class SurfacePackageResult {
    Written,         // "M.srf" holds the new package
    PictureMissing,  // "M.jpg" is missing or cannot be read
    PrefixMissing,   // "pref.srf" is missing or cannot be read
    PrefixEmpty,     // "pref.srf" has no bytes
    CannotReplace,   // an existing "M.srf" is read-only or not a file
    ReadFailed,      // a source could not be read to its end
    WriteFailed,     // the folder took no new file, or writing or replacing it failed
    KeptAside,       // the system removed the old "M.srf" and could not put the new one in its
                     // place: the new package is kept under another name (the only copy left)
};

extern const char* const SurfacePackageName;  // "M.srf"
extern const char* const PackagePictureName;  // "M.jpg"
extern const char* const PackagePrefixName;   // "pref.srf"

// Whether a source of the package ("pref.srf", "M.jpg") is there as the builder reads it: a
// regular file. A folder, a pipe or a device of that name counts as missing and is never opened.
bool PackageSourceThere(const std::filesystem::path& source);

// Builds "M.srf" in `folder` (the working folder when empty). On any result but Written and
// KeptAside an existing "M.srf" keeps its bytes and no other file is left behind; on KeptAside
// `keptCopy` names the new package.
SurfacePackageResult BuildSurfacePackage(const std::filesystem::path& folder = {},
                                         std::filesystem::path* keptCopy = nullptr);
