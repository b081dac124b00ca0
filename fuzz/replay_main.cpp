// SPDX-License-Identifier: MIT
// Runs a fuzz target without libFuzzer: every file named on the command line,
// and every file in every directory named, is passed to the target once, in
// sorted order. A finding aborts, so the exit status tells a test runner.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size);

namespace {

std::vector<uint8_t> ReadFile(const std::filesystem::path& Path)
{
    std::ifstream In(Path, std::ios::binary);
    return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv)
{
    namespace fs = std::filesystem;
    std::vector<fs::path> Files;
    for (int I = 1; I < argc; ++I) {
        const fs::path Arg = argv[I];
        if (fs::is_directory(Arg)) {
            for (const auto& Entry : fs::directory_iterator(Arg))
                if (Entry.is_regular_file()) Files.push_back(Entry.path());
        } else if (fs::is_regular_file(Arg)) {
            Files.push_back(Arg);
        } else {
            std::fprintf(stderr, "replay: %s: no such file or directory\n", argv[I]);
            return 2;
        }
    }
    std::sort(Files.begin(), Files.end());
    for (const fs::path& File : Files) {
        const std::vector<uint8_t> Bytes = ReadFile(File);
        std::fprintf(stderr, "replay: %s (%zu bytes)\n", File.c_str(), Bytes.size());
        LLVMFuzzerTestOneInput(Bytes.data(), Bytes.size());
    }
    std::printf("replay: %zu inputs ran without a finding\n", Files.size());
    return 0;
}
