// Faults for the file tests on this system: a tiny file system of our own that fills up, a
// limit on how far a file may be written, and running a step as an ordinary user (for whom a
// read-only file is read-only, which it is not for root).
#pragma once

#include <grp.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

namespace faults {

// A memory file system of `kilobytes` mounted on a new folder `name` inside the working folder,
// and entered; left and unmounted when destroyed. mounted() is false where mounting is not
// permitted (not root, or no such capability in this container).
class SmallDisk {
public:
    SmallDisk(const char* name, int kilobytes) : folder(std::filesystem::absolute(name)) {
        std::error_code error;
        previous = std::filesystem::current_path(error);
        std::filesystem::create_directory(folder, error);
        const std::string options = "size=" + std::to_string(kilobytes) + "k,mode=0777";
        ok = mount("vell-test", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
        if (ok) {
            std::filesystem::current_path(folder, error);
        }
    }
    ~SmallDisk() {
        std::error_code error;
        std::filesystem::current_path(previous, error);
        if (ok) {
            umount2(folder.c_str(), MNT_DETACH);
        }
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return ok; }

    // Writes a filler file until the disk is full; the number of bytes it took.
    static size_t Fill(const char* name) {
        std::FILE* file = std::fopen(name, "wb");
        if (!file) {
            return 0;
        }
        std::setvbuf(file, nullptr, _IONBF, 0);
        const char block[512] = {};
        size_t total = 0;
        while (std::fwrite(block, 1, sizeof block, file) == sizeof block) {
            total += sizeof block;
        }
        std::fclose(file);
        return total;
    }

private:
    std::filesystem::path previous;
    std::filesystem::path folder;
    bool ok = false;
};

// While alive, no file of this process can be written at or past `bytes` from its start: a
// write there fails (EFBIG) as a full disk or a quota would fail it.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved);
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved;
        limit.rlim_cur = bytes;
        ok = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool active() const { return ok; }

private:
    rlimit saved{};
    void (*previousHandler)(int) = nullptr;
    bool ok = false;
};

// Runs `step` as the user "nobody" in a child process when this process is root, else here.
// `step` returns what went wrong, empty when nothing did; a child that dies says so.
inline std::string AsOrdinaryUser(const std::function<std::string()>& step) {
    if (geteuid() != 0) {
        return step();
    }
    int channel[2];
    if (pipe(channel) != 0) {
        return "no pipe";
    }
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) {
        return "no fork";
    }
    if (child == 0) {
        close(channel[0]);
        std::string result = "could not become nobody";
        if (setgroups(0, nullptr) == 0 && setgid(65534) == 0 && setuid(65534) == 0) {
            result = step();
        }
        const ssize_t written = write(channel[1], result.data(), result.size());
        _exit(written == static_cast<ssize_t>(result.size()) ? 0 : 1);
    }
    close(channel[1]);
    std::string result;
    char buffer[512];
    ssize_t got = 0;
    while ((got = read(channel[0], buffer, sizeof buffer)) > 0) {
        result.append(buffer, static_cast<size_t>(got));
    }
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        result += " (the child did not finish: status " + std::to_string(status) + ")";
    }
    return result;
}

}  // namespace faults
