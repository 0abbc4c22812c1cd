// A file that replaces another in one step: written under a fresh name in the same folder,
// flushed to the disk, then put in the old file's place, so that the old file is only ever
// seen whole or replaced whole. Until then, and after any failure, the old file is untouched
// and the new one is removed. A target that is a link is followed: the file it leads to is
// replaced, and the link stays.
#pragma once

#include "platform/win32.h"

#include <cstddef>
#include <filesystem>
#include <string>

class ReplacementFile {
public:
    explicit ReplacementFile(std::filesystem::path target);
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    // Creates the new file exclusively under a fresh name "<target>.<random>.tmp" that no file
    // has, so no existing file is ever opened. False when the folder takes no new file.
    bool create();
    // Appends bytes; a failed write fails the commit.
    bool write(const void* bytes, size_t size);
    // What the system tells of the new file as written so far (its size, time of writing and
    // identity, which the file keeps when it is put in place); false before create or after commit.
    bool information(BY_HANDLE_FILE_INFORMATION& info) const;
    // Whether the last write failed for want of room on the disk.
    bool outOfSpace() const { return outOfSpace_; }
    // Flushes the new file to the disk, closes it and puts it in the target's place (the target
    // keeps its attributes and permission bits where it existed). False when that failed: the
    // target is as it was and the new file is gone; or, where the system removed the target
    // before failing, the new file is kept as the only copy left (keptPath).
    bool commit();
    // Removes the new file; the target is untouched.
    void discard();

    const std::filesystem::path& temporaryPath() const { return temporary_; }
    // Where the new file stays after a commit that lost the old file; empty otherwise.
    const std::filesystem::path& keptPath() const { return kept_; }

private:
    std::filesystem::path target_;
    std::filesystem::path kept_;
    std::filesystem::path temporary_;
    HANDLE handle_ = INVALID_HANDLE_VALUE;
    bool failed_ = false;
    bool outOfSpace_ = false;
};

// The file `path` names, with every link on the way followed; `path` itself where it names no
// file that can be opened.
std::filesystem::path FinalPath(const std::filesystem::path& path);
// A path the system answered in its long form ("\\\\?\\C:\\...", "\\\\?\\UNC\\server\\share\\...") as
// the user and the file functions know it ("C:\\...", "\\\\server\\share\\..."); any other path as it is.
std::u16string ShortPathForm(const std::u16string& name);
// How many names (hard links) the file has; 0 where it cannot be opened.
unsigned HardLinkCount(const std::filesystem::path& path);
