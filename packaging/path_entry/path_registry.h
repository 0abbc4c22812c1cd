// The program folder in a PATH value of the registry, added and taken away with the registry's
// own calls, which have no length limit: the value is read whole, changed with path_list and
// written back with the type it had. Where that cannot be done safely (a value of another type,
// one holding a zero character, one that cannot be read or written), the value stays as it was
// and the outcome says why.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace vell::path_registry {

enum class Change {
  Changed,    // the folder was added to the value, or taken away from it
  Created,    // there was no value: it is the folder alone now (REG_EXPAND_SZ)
  Deleted,    // the value held only the folder, and was made by the install: it is gone
  Unchanged,  // the folder was there already (add), or was not there (remove)
  Refused,    // the value is left as it was; `reason` says why
};

struct Outcome {
  Change change;
  std::wstring reason;
};

// Adds `folder` at the end of the value Path of key `subKey` under `root`.
Outcome AddEntry(HKEY root, const wchar_t* subKey, std::wstring_view folder);

// Takes `folder` away from that value. When `deleteWhenEmpty` (the install made the value) and
// nothing else is left, the value goes too.
Outcome RemoveEntry(HKEY root, const wchar_t* subKey, std::wstring_view folder, bool deleteWhenEmpty);

// Tells running programs that the environment changed (WM_SETTINGCHANGE, "Environment").
void BroadcastEnvironmentChange();

}  // namespace vell::path_registry
