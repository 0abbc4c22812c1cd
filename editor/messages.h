// The editor's one way to tell the user something: a message box owned by its window,
// captioned "Editor", its text converted from Windows-1250.
#pragma once

#include "platform/win32.h"

#include <cstdio>
#include <filesystem>
#include <string>

// Shows `text` with the given buttons and icon (OK and Cancel unless said otherwise) and
// returns the button the user chose (IDOK, IDCANCEL, IDYES, ...).
int ShowMessage(const char* text, UINT type = MB_OKCANCEL);

// A file or folder name in Windows-1250, for a message; a letter the code page lacks becomes '?'.
std::string NameIn1250(LPCWSTR name);
std::string NameIn1250(const std::filesystem::path& name);

// A text of the form (one of the editor's texts) with its %s places filled with the names, in
// order.
template <typename... Names>
std::string FormatText(const char* form, const Names&... names) {
    const int size = std::snprintf(nullptr, 0, form, names.c_str()...);
    if (size <= 0) return {};
    std::string text(static_cast<size_t>(size) + 1, '\0');
    std::snprintf(text.data(), text.size(), form, names.c_str()...);
    text.resize(static_cast<size_t>(size));
    return text;
}
