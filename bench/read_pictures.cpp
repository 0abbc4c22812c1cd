// read_pictures FILE...: reads each file whole into its own block of fresh memory and keeps them
// all until it exits. The start-up benchmark times it beside `cat`: what any program pays to hold
// the map pictures in memory, page allocation included, which `cat` never does.
#include "bench/fresh_memory.h"

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        size_t size = 0;
        if (!bench::ReadIntoFreshMemory(argv[i], &size)) return 1;
    }
    return argc > 1 ? 0 : 1;
}
