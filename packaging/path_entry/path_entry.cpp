// path_entry: the installer's helper for PATH. The installer runs it from its temporary folder:
//   path_entry add user|system FOLDER
//   path_entry remove user|system FOLDER [--made-by-install]
// user is HKCU\Environment, system the all-users environment under HKLM. It prints one line on
// what it did and ends with
//   0  the folder was added or taken away      1  nothing to do (there already / not there)
//   2  the value was made, holding the folder  3  PATH left alone: it could not be done safely
//   4  wrong arguments
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <string>

#include "packaging/path_entry/path_registry.h"

namespace {

constexpr const wchar_t* kUserKey = L"Environment";
constexpr const wchar_t* kSystemKey = L"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment";

int Usage() {
  std::fputs("usage: path_entry add|remove user|system FOLDER [--made-by-install]\n", stderr);
  return 4;
}

}  // namespace

int main() {
  using vell::path_registry::Change;
  int count = 0;
  wchar_t** args = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!args || count < 4 || count > 5) return Usage();
  std::wstring action = args[1], scope = args[2], folder = args[3];
  bool madeByInstall = count == 5 && std::wstring(args[4]) == L"--made-by-install";
  if (count == 5 && !madeByInstall) return Usage();
  if ((action != L"add" && action != L"remove") || (scope != L"user" && scope != L"system")) return Usage();
  HKEY root = scope == L"user" ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
  const wchar_t* key = scope == L"user" ? kUserKey : kSystemKey;

  vell::path_registry::Outcome outcome = action == L"add"
                                             ? vell::path_registry::AddEntry(root, key, folder)
                                             : vell::path_registry::RemoveEntry(root, key, folder, madeByInstall);
  switch (outcome.change) {
    case Change::Changed:
    case Change::Created:
    case Change::Deleted:
      vell::path_registry::BroadcastEnvironmentChange();
      std::printf("PATH: the program folder %s\n", action == L"add" ? "added" : "taken away");
      return outcome.change == Change::Created ? 2 : 0;
    case Change::Unchanged:
      std::printf("PATH: the program folder %s; PATH unchanged\n",
                  action == L"add" ? "is in it already" : "is not in it");
      return 1;
    case Change::Refused:
      break;
  }
  std::printf("PATH left as it was: %ls\n", outcome.reason.c_str());
  return 3;
}
