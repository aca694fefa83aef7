// Runs a fuzz target over files and folders of inputs (the seed corpus) in
// builds without libFuzzer, so that every seed stays a regression test.
#include "services/Files.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size);

int main(int argc, char** argv)
{
    std::vector<std::filesystem::path> inputs;
    for (int i = 1; i < argc; ++i) {
        std::filesystem::path p = argv[i];
        if (std::filesystem::is_directory(p)) {
            for (auto const& e : std::filesystem::directory_iterator(p))
                inputs.push_back(e.path());
        } else {
            inputs.push_back(p);
        }
    }
    for (auto const& input : inputs) {
        auto bytes = services::read_file(input);
        if (!bytes) {
            std::fprintf(stderr, "cannot read %s\n", input.c_str());
            return 1;
        }
        LLVMFuzzerTestOneInput(reinterpret_cast<std::uint8_t const*>(bytes->data()), bytes->size());
    }
    std::printf("%zu inputs ran cleanly\n", inputs.size());
    return inputs.empty() ? 1 : 0;
}
