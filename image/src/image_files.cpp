// SPDX-License-Identifier: MIT
#include "image_files.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "pendril/image.h"

namespace pendril::image {

namespace {

// Error is a copy of errno taken at the call, so building the message cannot change it; 0 means no
// reason is known and none is added.
[[noreturn]] void Fail(const char* What, const std::filesystem::path& Path, int Error)
{
    std::string Message = std::string(What) + " \"" + Path.string() + "\"";
    if (Error) Message += std::string(": ") + std::strerror(Error);
    throw TImageError(Message);
}

}  // namespace

std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& Path)
{
    // Cleared first, so that a failure which sets no errno is not reported with the reason of an
    // earlier one.
    errno = 0;
    std::ifstream In(Path, std::ios::binary);
    if (!In) Fail("cannot open", Path, errno);
    std::vector<uint8_t> Bytes{std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
    if (In.bad()) Fail("cannot read", Path, errno);
    return Bytes;
}

void WriteFileBytes(const std::filesystem::path& Path, std::span<const uint8_t> Bytes)
{
    errno = 0;
    std::ofstream Out(Path, std::ios::binary | std::ios::trunc);
    if (!Out) Fail("cannot create", Path, errno);
    Out.write(reinterpret_cast<const char*>(Bytes.data()), static_cast<std::streamsize>(Bytes.size()));
    // Closing flushes the buffer, so a write that fails only at that point still shows in the
    // state tested next.
    Out.close();
    if (!Out) {
        // Saved before the removal, which may overwrite errno.
        const int Error = errno;
        std::error_code Ignored;
        std::filesystem::remove(Path, Ignored);
        Fail("cannot write", Path, Error);
    }
}

}  // namespace pendril::image
