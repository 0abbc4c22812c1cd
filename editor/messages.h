// The editor's one way to tell the user something: a message box owned by its window,
// captioned "Editor", its text converted from Windows-1250.
#pragma once

#include "platform/win32.h"

#include <filesystem>
#include <string>

// Shows `text` with the given buttons and icon (OK and Cancel unless said otherwise) and
// returns the button the user chose (IDOK, IDCANCEL, IDYES, ...).
int ShowMessage(const char* text, UINT type = MB_OKCANCEL);

// A file or folder name in Windows-1250, for a message; a letter the code page lacks becomes '?'.
std::string NameIn1250(LPCWSTR name);
std::string NameIn1250(const std::filesystem::path& name);
