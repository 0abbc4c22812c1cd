// Reading a file into fresh memory the cheapest way found on one thread, as the stand-in's GDI
// takes a picture's pixel memory: a private mapping with all its pages made present in one call
// (page faults on first touch cost about a third more), then read. For the native benchmarks.
#pragma once

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>

namespace bench {

// The whole file in a block of fresh memory, or null; `size` gets the block's length.
inline void* ReadIntoFreshMemory(const char* name, size_t* size) {
    const int file = open(name, O_RDONLY);
    if (file < 0) return nullptr;
    struct stat info {};
    bool ok = fstat(file, &info) == 0 && info.st_size > 0;
    *size = ok ? size_t(info.st_size) : 0;
    void* block = ok ? mmap(nullptr, *size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0)
                     : MAP_FAILED;
    ok = block != MAP_FAILED;
    for (size_t got = 0; ok && got < *size;) {
        const ssize_t n = read(file, static_cast<char*>(block) + got, *size - got);
        ok = n > 0;
        if (ok) got += size_t(n);
    }
    close(file);
    if (!ok && block != MAP_FAILED) munmap(block, *size);
    return ok ? block : nullptr;
}

}  // namespace bench
