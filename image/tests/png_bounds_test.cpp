// SPDX-License-Identifier: MIT
// Hostile PNG files: what a reader may cost. Each input of the fuzz target's
// saved findings (fuzz/regressions/png_decode) is decoded in a child process
// whose peak resident memory must stay within 100 MiB of what it was before;
// each fails with a TImageError. Files that are no PNG, folders and endless
// devices fail at once, naming the path; the widest picture reads.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "image_test_support.h"
#include "pendril/image.h"
#include "scratch_dir.h"

namespace pendril::image {
namespace {

using testing::FileBytes;
using testing::FillRandom;
using testing::PixelsOf;
using testing::Resize;

long PeakKiB()
{
    rusage Usage {};
    getrusage(RUSAGE_SELF, &Usage);
    return Usage.ru_maxrss;
}

// In a child: decodes Bytes and reports how much the peak resident memory
// grew, in KiB, and whether a TImageError came (the first byte).
std::pair<bool, long> DecodeInChild(const std::vector<uint8_t>& Bytes)
{
    int Pipe[2];
    if (pipe(Pipe) != 0) std::abort();
    const pid_t Pid = fork();
    if (Pid == 0) {
        close(Pipe[0]);
        const long Before = PeakKiB();
        bool Refused = false;
        try {
            TBitmap Into;
            DecodePng(Bytes, Into);
        } catch (const TImageError&) {
            Refused = true;
        }
        const long Grown = PeakKiB() - Before;
        const char Report[1] = {Refused ? 'E' : 'O'};
        if (write(Pipe[1], Report, 1) != 1 || write(Pipe[1], &Grown, sizeof Grown) != sizeof Grown) _exit(3);
        _exit(0);
    }
    close(Pipe[1]);
    char Report = 0;
    long Grown = -1;
    const bool Read = read(Pipe[0], &Report, 1) == 1 && read(Pipe[0], &Grown, sizeof Grown) == sizeof Grown;
    close(Pipe[0]);
    int Status = 0;
    waitpid(Pid, &Status, 0);
    EXPECT_TRUE(Read && WIFEXITED(Status) && WEXITSTATUS(Status) == 0) << "the child died";
    return {Report == 'E', Grown};
}

TEST(PngBounds, HostileFilesCostLittleAndFail)
{
    const auto Folder = std::filesystem::path(PENDRIL_SOURCE_DIR) / "fuzz/regressions/png_decode";
    std::vector<std::filesystem::path> Inputs(std::filesystem::directory_iterator(Folder), {});
    ASSERT_FALSE(Inputs.empty());
    for (const auto& Input : Inputs) {
        SCOPED_TRACE(Input.filename().string());
        const auto [Refused, GrownKiB] = DecodeInChild(FileBytes(Input));
        EXPECT_TRUE(Refused);
        EXPECT_LT(GrownKiB, 100 * 1024);
    }
}

// A picture the data can hold but memory cannot: 4096 x 4096 black pixels
// decoded under an address-space limit 32 MiB above what the child already
// uses. Running out is a TImageError, not std::bad_alloc.
TEST(PngBounds, RunningOutOfMemoryIsAnImageError)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than any useful limit";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than any useful limit";
#endif
#endif
    constexpr uint32_t Side = 4096;
    const std::vector<uint8_t> Rows(size_t(Side) * (1 + 3 * Side), 0);  // filter 0, black
    uLongf Packed = compressBound(uLong(Rows.size()));
    std::vector<uint8_t> Idat(Packed);
    ASSERT_EQ(compress2(Idat.data(), &Packed, Rows.data(), uLong(Rows.size()), 1), Z_OK);
    Idat.resize(Packed);
    std::vector<uint8_t> Png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const auto Chunk = [&](const char* Type, const std::vector<uint8_t>& Data) {
        const auto Put32 = [&](uint32_t V) {
            for (int Shift = 24; Shift >= 0; Shift -= 8) Png.push_back(uint8_t(V >> Shift));
        };
        Put32(uint32_t(Data.size()));
        const size_t Start = Png.size();
        Png.insert(Png.end(), Type, Type + 4);
        Png.insert(Png.end(), Data.begin(), Data.end());
        Put32(uint32_t(crc32(0, Png.data() + Start, uInt(Png.size() - Start))));
    };
    Chunk("IHDR", {0, 0, 0x10, 0, 0, 0, 0x10, 0, 8, 2, 0, 0, 0});
    Chunk("IDAT", Idat);
    Chunk("IEND", {});

    int Pipe[2];
    ASSERT_EQ(pipe(Pipe), 0);
    const pid_t Pid = fork();
    if (Pid == 0) {
        close(Pipe[0]);
        long Pages = 0;
        if (FILE* Statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(Statm, "%ld", &Pages) != 1) Pages = 0;
            std::fclose(Statm);
        }
        const rlim_t Limit = rlim_t(Pages) * rlim_t(sysconf(_SC_PAGESIZE)) + (rlim_t{32} << 20);
        const rlimit Cap{Limit, Limit};
        setrlimit(RLIMIT_AS, &Cap);
        std::string Outcome = "decoded";
        try {
            TBitmap Into;
            DecodePng(Png, Into);
        } catch (const TImageError& Error) {
            Outcome = Error.what();
        } catch (const std::bad_alloc&) {
            Outcome = "std::bad_alloc";
        }
        if (write(Pipe[1], Outcome.data(), Outcome.size()) < 0) _exit(3);
        _exit(0);
    }
    close(Pipe[1]);
    std::string Outcome;
    char Buffer[256];
    for (ssize_t N; (N = read(Pipe[0], Buffer, sizeof Buffer)) > 0;) Outcome.append(Buffer, size_t(N));
    close(Pipe[0]);
    int Status = 0;
    waitpid(Pid, &Status, 0);
    EXPECT_TRUE(WIFEXITED(Status) && WEXITSTATUS(Status) == 0);
    EXPECT_EQ(Outcome, "out of memory for a picture of 4096 x 4096 pixels");
}

// The file is looked at before it is read whole: its signature first, and
// never more than MaxPngFileBytes.
TEST(PngBounds, FilesThatAreNoPngFailAtOnceNamingThePath)
{
    testing::TScratchDir Dir;
    std::filesystem::create_directory(Dir / "folder");
    std::ofstream(Dir / "short.png") << "\x89PN";
    struct TCase {
        std::string Path;
        const char* Cause;
    };
    for (const auto& C : {TCase{"/dev/zero", "not a PNG"}, TCase{Dir / "folder", "Is a directory"},
                          TCase{Dir / "short.png", "not a PNG"}, TCase{Dir / "missing.png", "No such file"}}) {
        SCOPED_TRACE(C.Path);
        TBitmap Into;
        try {
            ReadPng(C.Path, Into);
            ADD_FAILURE() << "no error";
        } catch (const TImageError& Error) {
            const std::string Message = Error.what();
            EXPECT_NE(Message.find("\"" + C.Path + "\""), std::string::npos) << Message;
            EXPECT_NE(Message.find(C.Cause), std::string::npos) << Message;
        }
    }
}

// The widest side the reader takes (65537 is refused: png_read_test.cpp).
TEST(PngBounds, WidestPictureReads)
{
    TBitmap Wide(TRowOrder::TopDown);
    Resize(Wide, 65536, 1);
    FillRandom(Wide, 11);
    TBitmap Back;
    DecodePng(EncodePng(Wide), Back);
    EXPECT_EQ(Back.Width(), 65536);
    auto Stored = PixelsOf(Wide);
    for (auto& P : Stored) P &= 0x00FFFFFF;  // a PNG keeps no top byte
    EXPECT_EQ(PixelsOf(Back), Stored);
}

}  // namespace
}  // namespace pendril::image
