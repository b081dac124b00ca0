// SPDX-License-Identifier: MIT
// Layout of a guarded block, each part a multiple of 16 bytes so that the
// caller's memory keeps the 16-byte alignment operator new promises:
//
//   [Size: 8 bytes][Magic: 8 bytes][front guard: 16 bytes][caller's bytes][back guard: 16 bytes]
//
// The back guard starts right after the caller's last byte, whatever its size.
#include "guarded_heap.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define PENDRIL_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PENDRIL_UNDER_ASAN 1
#endif
#endif

namespace pendril::fuzz {

#ifdef PENDRIL_UNDER_ASAN

// Under AddressSanitizer the replacement operators below are left out, so blocks have no header to
// read. Each block then counts as intact, and GuardWordsActive returns false so that a caller can
// tell this answer from a real check.
bool BlockIsIntact(const void*, size_t) { return true; }
bool GuardWordsActive() { return false; }

#else

namespace {

constexpr size_t GuardBytes = 16;
constexpr size_t HeaderBytes = 16 + GuardBytes;
constexpr uint64_t LiveMagic = 0x50454E4452494C21ull;  // a live guarded block
constexpr uint64_t FreedMagic = 0x46524545444D454Dull;
constexpr uint8_t GuardByte = 0xA5;

struct Header {
    uint64_t Size;
    uint64_t Magic;
};

// Block must be a pointer that Allocate returned: the header is found purely by stepping back 32
// bytes.
unsigned char* BaseOf(const void* Block)
{
    return static_cast<unsigned char*>(const_cast<void*>(Block)) - HeaderBytes;
}

// Size locates the back guard, so both callers test Magic first and short-circuit; a header
// without the live mark never steers this read.
bool GuardsIntact(const unsigned char* Base, size_t Size)
{
    const unsigned char* Front = Base + 16;
    const unsigned char* Back = Base + HeaderBytes + Size;
    for (size_t I = 0; I < GuardBytes; ++I)
        if (Front[I] != GuardByte || Back[I] != GuardByte) return false;
    return true;
}

// For Size 5, malloc gets 53 bytes: the caller's are 32 to 36 and the back guard 37 to 52. Returns
// null on failure and leaves throwing to the operators.
void* Allocate(size_t Size)
{
    // Without this test the sum could wrap round to a small block, and the back guard would be
    // written far outside it.
    if (Size > SIZE_MAX - HeaderBytes - GuardBytes) return nullptr;
    auto* Base = static_cast<unsigned char*>(std::malloc(HeaderBytes + Size + GuardBytes));
    if (Base == nullptr) return nullptr;
    const Header H{Size, LiveMagic};
    std::memcpy(Base, &H, sizeof H);
    std::memset(Base + 16, GuardByte, GuardBytes);
    std::memset(Base + HeaderBytes + Size, GuardByte, GuardBytes);
    return Base + HeaderBytes;
}

// Damage shows up here, at the delete, not at the write that caused it; the abort stops the run
// before free sees the block.
void Release(void* Block)
{
    if (Block == nullptr) return;
    unsigned char* Base = BaseOf(Block);
    Header H;
    std::memcpy(&H, Base, sizeof H);
    if (H.Magic != LiveMagic || !GuardsIntact(Base, H.Size)) {
        std::fputs("guarded heap: a guard word was overwritten, or a block freed twice\n", stderr);
        std::abort();
    }
    // The mark must be stored before free, after which the block may no longer be written.
    H.Magic = FreedMagic;
    std::memcpy(Base, &H, sizeof H);
    std::free(Base);
}

}  // namespace

bool BlockIsIntact(const void* Block, size_t Bytes)
{
    const unsigned char* Base = BaseOf(Block);
    Header H;
    std::memcpy(&H, Base, sizeof H);
    // Bytes must equal the stored size exactly. A request for 0 bytes is stored as 1, so asking
    // with 0 gives false.
    return H.Magic == LiveMagic && H.Size == Bytes && GuardsIntact(Base, H.Size);
}

bool GuardWordsActive() { return true; }

#endif

}  // namespace pendril::fuzz

#ifndef PENDRIL_UNDER_ASAN

void* operator new(std::size_t Size)
{
    // A zero request takes one byte, keeping a caller's byte between the guards.
    void* P = pendril::fuzz::Allocate(Size == 0 ? 1 : Size);
    if (P == nullptr) throw std::bad_alloc();
    return P;
}

void* operator new[](std::size_t Size) { return operator new(Size); }

void* operator new(std::size_t Size, const std::nothrow_t&) noexcept
{
    return pendril::fuzz::Allocate(Size == 0 ? 1 : Size);
}

void* operator new[](std::size_t Size, const std::nothrow_t&) noexcept
{
    return pendril::fuzz::Allocate(Size == 0 ? 1 : Size);
}

// Every form ends in Release, which accepts null and takes the size from the header, so the size
// argument is ignored.
void operator delete(void* Block) noexcept { pendril::fuzz::Release(Block); }
void operator delete[](void* Block) noexcept { pendril::fuzz::Release(Block); }
void operator delete(void* Block, std::size_t) noexcept { pendril::fuzz::Release(Block); }
void operator delete[](void* Block, std::size_t) noexcept { pendril::fuzz::Release(Block); }
void operator delete(void* Block, const std::nothrow_t&) noexcept { pendril::fuzz::Release(Block); }
void operator delete[](void* Block, const std::nothrow_t&) noexcept { pendril::fuzz::Release(Block); }

#endif
