// Running a program of the build through fork and exec, its output read from a pipe.
#include "tests/support/run_program.h"

#include <sys/wait.h>
#include <unistd.h>

#include <system_error>

namespace support {

// Starts a child process with both its output streams on one pipe, reads that pipe to the end and
// then collects the exit status. Program paths are worked out from the running test's own
// location, two folders up.
std::filesystem::path BuiltProgram(const std::string& fromBuildTop) {
    std::error_code error;
    // The test programs live in the build tree's "tests" folder.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return self.parent_path().parent_path() / fromBuildTop;
}

std::string PathFromRoot(const std::filesystem::path& folder) { return std::filesystem::absolute(folder).string(); }

ProgramRun RunProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments) {
    ProgramRun run;
    int channel[2];
    if (pipe(channel) != 0) return run;
    std::vector<std::string> words{program.string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // The pointers refer into words, so that list must be complete before they are taken; execv
    // needs the closing null.
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child < 0) {
        close(channel[0]);
        close(channel[1]);
        return run;
    }
    if (child == 0) {
        dup2(channel[1], STDOUT_FILENO);
        dup2(channel[1], STDERR_FILENO);
        close(channel[0]);
        close(channel[1]);
        execv(argv[0], argv.data());
        // Leaves without running the exit handlers and stream flushes copied from the parent.
        _exit(127);
    }
    // Without this the parent would hold a write end itself and the read loop would never see the
    // end.
    close(channel[1]);
    char buffer[4096];
    ssize_t got = 0;
    while ((got = read(channel[0], buffer, sizeof buffer)) > 0) run.output.append(buffer, static_cast<size_t>(got));
    close(channel[0]);
    int status = 0;
    // Waiting comes after reading, as a child blocked on a full pipe would never exit.
    waitpid(child, &status, 0);
    run.started = WIFEXITED(status) && WEXITSTATUS(status) != 127;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace support
