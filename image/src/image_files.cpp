// SPDX-License-Identifier: MIT
#include "image_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "pendril/image.h"
#include "pendril_files/file_batch.h"
#include "pendril_files/shown_bytes.h"

namespace pendril::image {

namespace {

// Reads whole files into memory with POSIX calls and passes writes on to the project's file
// writer, with failures thrown as TImageError. ReadFileBytes opens the file, turns folders away,
// then reads in growing steps until the end of the file or the cap, comparing the signature after
// the first step. Fail builds the message for failed system calls from an errno value; 0 leaves
// the cause out.
[[noreturn]] void Fail(const char* What, const std::filesystem::path& Path, int Error)
{
    std::string Message = std::string(What) + " " + files::ShowBytes(Path.string(), true);
    if (Error) Message += std::string(": ") + std::strerror(Error);
    throw TImageError(Message);
}

}  // namespace

std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& Path, std::span<const uint8_t> Signature,
                                   uint64_t MaxBytes)
{
    const std::string Name = Path.string();
    const int Fd = open(Name.c_str(), O_RDONLY | O_CLOEXEC);
    if (Fd < 0) Fail("cannot open", Path, errno);
    // Closes the descriptor on every way out, the throws included.
    struct TCloser {
        int Fd;
        ~TCloser() { close(Fd); }
    } Closer{Fd};
    struct stat Info {};
    if (fstat(Fd, &Info) != 0) Fail("cannot read", Path, errno);
    // A folder can be opened read-only without an error, so it is refused here.
    if (S_ISDIR(Info.st_mode)) Fail("cannot read", Path, EISDIR);
    std::vector<uint8_t> Bytes;
    try {
        // The signature first, so that a file of anything else (/dev/zero,
        // a huge text) costs no more than its first bytes.
        for (size_t Want = Signature.size(); Bytes.size() < MaxBytes;) {
            const size_t Old = Bytes.size();
            // Equality means the last step was filled; after a short read the loop asks for the
            // rest first. With an 8-byte signature Want goes 8, 65536, 131072. A file shorter than
            // the signature returns at its end without being compared.
            if (Old == Want) {
                if (Old == Signature.size() && !std::equal(Signature.begin(), Signature.end(), Bytes.begin()))
                    throw TImageError(files::ShowBytes(Name, true) + ": not a PNG: the data does not start with the PNG signature");
                // Then doubling chunks: never more than twice what is there.
                Want = std::min<uint64_t>(MaxBytes, std::max<size_t>(Old * 2, size_t(1) << 16));
            }
            Bytes.resize(Want);
            const ssize_t Got = read(Fd, Bytes.data() + Old, Want - Old);
            if (Got < 0 && errno == EINTR) {
                // Takes back the growth, or the zeros added by resize would count as file data.
                Bytes.resize(Old);
                continue;
            }
            if (Got < 0) Fail("cannot read", Path, errno);
            Bytes.resize(Old + static_cast<size_t>(Got));
            if (Got == 0) return Bytes;
        }
    } catch (const std::bad_alloc&) {
        Fail("out of memory while reading", Path, 0);
    }
    // One byte more than the cap is there, or might be.
    char Probe = 0;
    // Tells a file of exactly MaxBytes, which is accepted, from a longer one.
    if (read(Fd, &Probe, 1) == 0) return Bytes;
    throw TImageError(files::ShowBytes(Name, true) + ": the file is larger than " + std::to_string(MaxBytes) +
                      " bytes");
}

void WriteFileBytes(const std::filesystem::path& Path, std::span<const uint8_t> Bytes)
{
    // The optional holds a value only on failure: the text that follows the prefix.
    if (auto Error = files::WriteFile(Path.string(), Bytes)) throw TImageError("cannot write " + *Error);
}

}  // namespace pendril::image
