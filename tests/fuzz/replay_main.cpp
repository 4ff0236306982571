// Driver for compilers without libFuzzer: runs the fuzz target on the files
// named on the command line (for example a crash artifact), or on a fixed set
// of seeded inputs when none is named.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "fuzz/random_graph.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
    if (argc > 1) {
        for (int i = 1; i < argc; ++i) {
            std::ifstream file(argv[i], std::ios::binary);
            if (!file) {
                std::fprintf(stderr, "cannot read %s\n", argv[i]);
                return 2;
            }
            const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), {});
            LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
        }
        return 0;
    }
    for (std::uint32_t seed = 1; seed <= 3000; ++seed) {
        const auto bytes = orbalune::shader_graph::fuzzing::seeded_bytes(seed, 64 + seed % 4000);
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    }
    std::printf("3000 seeded inputs passed\n");
    return 0;
}
