// File names for the platform's wide-character file functions (CreateFileW and its kin): a path
// as UTF-16, whatever the system's own encoding of names, so that names with Czech letters work
// in both builds.
#pragma once

#include "platform/win32.h"

#include <filesystem>
#include <string>

// The path as UTF-16; empty when it cannot be converted.
inline std::u16string WideFileName(const std::filesystem::path& path) {
    try {
        return path.u16string();
    } catch (...) {
        return {};
    }
}

// A UTF-16 name as the platform's wide-character string type (both are 16-bit units).
inline LPCWSTR AsWide(const std::u16string& name) { return reinterpret_cast<LPCWSTR>(name.c_str()); }
