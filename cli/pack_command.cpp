// pack: the surface package "M.srf" of a working folder, built by the editor's own builder with
// its checks and its safe replace.
#include "cli/cli.h"
#include "cli/commands.h"
#include "cli/tool_files.h"
#include "package/surface_package.h"

#include <CLI/CLI.hpp>

#include <memory>
#include <ostream>

namespace fs = std::filesystem;

namespace {

// Adds the pack subcommand and reports how the build went. Parsing fills in the folder argument,
// then the callback runs the build and stores the exit status in the shared context. The package
// work itself is left to BuildSurfacePackage; the code here checks the folder, words each result
// and sends success to the output stream and failures to the error stream.
std::string ResultText(SurfacePackageResult result, const fs::path& folder, const fs::path& kept) {
    const std::string picture = ShowPath(folder / PackagePictureName);
    const std::string prefix = ShowPath(folder / PackagePrefixName);
    const std::string package = ShowPath(folder / SurfacePackageName);
    switch (result) {
    case SurfacePackageResult::Written:
        return package + ": written";
    case SurfacePackageResult::PictureMissing:
        return picture + ": missing or unreadable; it should be the map's JPEG picture of 2048 x 2048 or 3072 x "
                         "2560 pixels";
    case SurfacePackageResult::PrefixMissing:
        return prefix + ": missing or unreadable; the package starts with its bytes";
    case SurfacePackageResult::PrefixEmpty:
        return prefix + ": empty; the package starts with its bytes";
    case SurfacePackageResult::CannotReplace:
        return package + ": read-only or not a file, so it cannot be replaced";
    case SurfacePackageResult::ReadFailed:
        return "reading " + prefix + " or " + picture + " failed";
    case SurfacePackageResult::WriteFailed:
        return package + ": writing it failed (no permission or a full disk)";
    case SurfacePackageResult::KeptAside:
        return KeptAsideProblem(folder / SurfacePackageName, kept);
    }
    // The switch has no default, so a compiler that warns about unhandled enumerators can point
    // out a newly added result.
    return {};
}

int RunPack(const std::string& folderArgument, CommandContext& context) {
    const fs::path folder = PathFromArgument(folderArgument);
    std::error_code error;
    // An empty argument means the current folder and skips the check, since an empty path is not a
    // directory. With the error code overload a failed query does not throw but counts as no such
    // folder.
    if (!folderArgument.empty() && !fs::is_directory(folder, error)) {
        context.err << "vellmark-area pack: " << folderArgument << ": no such folder\n";
        return ExitTrouble;
    }
    fs::path kept;
    const SurfacePackageResult result = BuildSurfacePackage(folder, &kept);
    // The builder gets the empty path as it is; only the message shows it as ".".
    const std::string text = ResultText(result, folder.empty() ? fs::path(".") : folder, kept);
    if (result == SurfacePackageResult::Written) {
        context.out << text << "\n";
        return ExitOk;
    }
    // Kept apart from the other failures because their closing words, that the package was not
    // changed, may not hold here.
    if (result == SurfacePackageResult::KeptAside) {
        context.err << "vellmark-area pack: " << text << "\n";
        return ExitTrouble;
    }
    context.err << "vellmark-area pack: " << text << "; " << SurfacePackageName << " was not changed\n";
    return ExitTrouble;
}

}  // namespace

void AddPackCommand(CLI::App& app, CommandContext& context) {
    // Parsing happens after this function has returned, so the string lives on the heap and the
    // callback's copy of the pointer keeps it alive. The context is held by reference and must
    // outlive the parsing.
    auto folder = std::make_shared<std::string>();
    CLI::App* command = app.add_subcommand(
        "pack", "Build the surface package M.srf in a working folder (default: the current one): the bytes of "
                "pref.srf followed by those of M.jpg, put in place only when complete, as the editor's command "
                "does. Exit 0 when written, 2 when not (the old M.srf is then as it was, unless the system removed "
                "it while putting the new one in its place: the message then names the new file).");
    // Not marked as required: when left out, the string stays empty.
    command->add_option("folder", *folder, "the working folder");
    command->callback([folder, &context] { context.status = RunPack(*folder, context); });
}
