// read_pictures FILE...: reads each file whole into its own block of fresh memory and keeps them
// all until it exits. The start-up benchmark times it beside `cat`: what any program pays to hold
// the map pictures in memory, page allocation included, which `cat` never does. Each block is
// taken the cheapest way we found on one thread, as the stand-in's GDI takes a picture's pixel
// memory: a private mapping with all its pages made present in one call (page faults on first
// touch cost about a third more).
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>

namespace {

bool keep(const char* name) {
    const int file = open(name, O_RDONLY);
    if (file < 0) return false;
    struct stat info {};
    bool ok = fstat(file, &info) == 0 && info.st_size > 0;
    const size_t size = ok ? size_t(info.st_size) : 0;
    void* block = ok ? mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0)
                     : MAP_FAILED;
    ok = block != MAP_FAILED;
    for (size_t got = 0; ok && got < size;) {
        const ssize_t n = read(file, static_cast<char*>(block) + got, size - got);
        ok = n > 0;
        if (ok) got += size_t(n);
    }
    close(file);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (!keep(argv[i])) return 1;
    return argc > 1 ? 0 : 1;
}
