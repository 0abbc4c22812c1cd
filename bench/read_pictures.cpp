// read_pictures FILE...: reads each file whole into its own freshly allocated block and keeps
// them all until it exits. The start-up benchmark times it beside `cat`: what any program pays
// to hold the map pictures in memory, page allocation included, which `cat` never does.
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
    std::vector<void*> blocks;
    size_t total = 0;
    for (int i = 1; i < argc; ++i) {
        std::FILE* file = std::fopen(argv[i], "rb");
        if (!file) return 1;
        std::fseek(file, 0, SEEK_END);
        const long size = std::ftell(file);
        std::fseek(file, 0, SEEK_SET);
        void* block = std::calloc(size_t(size > 0 ? size : 1), 1);
        if (!block || std::fread(block, 1, size_t(size), file) != size_t(size)) return 1;
        std::fclose(file);
        blocks.push_back(block);
        total += size_t(size);
    }
    return total == 0 && argc > 1 ? 1 : 0;
}
