// Named pipes put where a program expects a file, for the native tests that show it never waits
// on one. A pipe opened for reading waits for a writer; should anything still wait after the
// trap's patience, the trap opens each pipe for writing and closes it again, so the reader sees
// an empty file and the test ends (failing on its timing) instead of hanging.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

namespace support {

class FifoTrap {
public:
    explicit FifoTrap(std::chrono::milliseconds patience = std::chrono::seconds(4)) : patience_(patience) {}
    ~FifoTrap() {
        stop_ = true;
        if (watchdog_.joinable()) watchdog_.join();
        std::error_code error;
        for (const auto& path : paths_) std::filesystem::remove(path, error);
    }
    FifoTrap(const FifoTrap&) = delete;
    FifoTrap& operator=(const FifoTrap&) = delete;

    // Makes a named pipe at `path` (its folder must exist); false when that failed. Call before
    // the program runs.
    bool add(const std::filesystem::path& path) {
        if (mkfifo(path.c_str(), 0666) != 0) return false;
        const std::lock_guard<std::mutex> lock(mutex_);
        paths_.push_back(path);
        if (!watchdog_.joinable()) watchdog_ = std::thread([this] { watch(); });
        return true;
    }

private:
    void watch() {
        const auto deadline = std::chrono::steady_clock::now() + patience_;
        while (!stop_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            if (std::chrono::steady_clock::now() < deadline) continue;
            // Only a pipe someone waits to read opens this way.
            const std::lock_guard<std::mutex> lock(mutex_);
            for (const auto& path : paths_) {
                const int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) close(fd);
            }
        }
    }

    std::chrono::milliseconds patience_;
    std::mutex mutex_;
    std::vector<std::filesystem::path> paths_;
    std::atomic<bool> stop_{false};
    std::thread watchdog_;
};

// How long a step took.
template <class Step>
std::chrono::milliseconds Timed(Step step) {
    const auto start = std::chrono::steady_clock::now();
    step();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
}

}  // namespace support
