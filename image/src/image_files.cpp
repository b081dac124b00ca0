// SPDX-License-Identifier: MIT
#include "image_files.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "pendril/image.h"
#include "pendril_files/file_batch.h"
#include "pendril_files/shown_bytes.h"

namespace pendril::image {

namespace {

[[noreturn]] void Fail(const char* What, const std::filesystem::path& Path, int Error)
{
    std::string Message = std::string(What) + " " + files::ShowBytes(Path.string(), true);
    if (Error) Message += std::string(": ") + std::strerror(Error);
    throw TImageError(Message);
}

}  // namespace

std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& Path)
{
    errno = 0;
    std::ifstream In(Path, std::ios::binary);
    if (!In) Fail("cannot open", Path, errno);
    std::vector<uint8_t> Bytes{std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
    if (In.bad()) Fail("cannot read", Path, errno);
    return Bytes;
}

void WriteFileBytes(const std::filesystem::path& Path, std::span<const uint8_t> Bytes)
{
    if (auto Error = files::WriteFile(Path.string(), Bytes)) throw TImageError("cannot write " + *Error);
}

}  // namespace pendril::image
