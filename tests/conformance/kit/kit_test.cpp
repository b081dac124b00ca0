// SPDX-License-Identifier: MIT
// Checks of the kit's own pieces, as a plain program: a fault here would let a
// changed picture pass unnoticed or point a person at the wrong pixel.
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "image.h"
#include "manifest.h"
#include "sha256.h"

using namespace pendril::conformance;

namespace {

// Runs each test function in turn from main and reports through one shared counter. Expect raises
// Failures and lets the test go on, and main compares the counter before and after each test to
// decide whether that test passed. Random images come from a small generator with fixed seeds, so
// every run checks the same pictures. The exit status is 1 when a test failed, otherwise 0.
int Failures = 0;

void Expect(bool Condition, const std::string& What)
{
    if (!Condition) {
        ++Failures;
        std::printf("  FAILED: %s\n", What.c_str());
    }
}

// Steps the caller's state modulo 2^32. The low bits of such a generator repeat after short
// periods, so the lowest eight are dropped and the result has 24 bits.
uint32_t Lcg(uint32_t& State)
{
    State = State * 1664525u + 1013904223u;
    return State >> 8;
}

// Padding is where SHA-256 code usually goes wrong: lengths on both sides of
// the 55/56 and 63/64 byte boundaries, and several blocks.
void Sha256MatchesKnownDigests()
{
    const struct {
        size_t Length;
        const char* Digest;
    } Cases[] = {
        {0, "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {3, "9834876dcfb05cb167a5c24953eba58c4ac89b1adf57f28f2f9d09af107ee8f0"},
        {55, "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
        {56, "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
        {63, "7d3e74a05d7db15bce4ad9ec0658ea98e3f06eeecf16b4c6fff2da457ddc2f34"},
        {64, "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
        {65, "635361c48bb9eab14198e76ea8ab7f1a41685d6ad62aa9146d301d4f17eb0ae0"},
        {1000, "41edece42d63e8d9bf515a9ba6932e1c20cbc9f5a5d134645adb5db1b9737ea3"},
    };
    for (const auto& C : Cases)
        Expect(Sha256Hex(std::string(C.Length, 'a')) == C.Digest, "sha256 of " + std::to_string(C.Length) + " x 'a'");
    // Three different bytes show up a mix-up in byte order that a row of equal letters could hide.
    Expect(Sha256Hex("abc") == "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad", "sha256 of abc");
}

// Fills the picture with stretches of one colour, so that the run-length code meets both long and
// short runs. State carries on between calls, which makes successive images differ.
Image RandomImage(uint32_t& State, int32_t Width, int32_t Height)
{
    Image Picture{Width, Height, std::vector<uint32_t>(size_t(Width) * size_t(Height))};
    uint32_t V = 0x00FFFFFF;
    for (auto& P : Picture.Pixels) {
        // A pixel has about one chance in eight of a new draw, and about three draws in four go
        // back to 0x00FFFFFF. A draw may repeat the current value, which simply lengthens the run.
        if (Lcg(State) % 8 == 0) V = Lcg(State) % 4 == 0 ? Lcg(State) : 0x00FFFFFF;  // runs of varied length
        P = V;
    }
    return Picture;
}

void ExpectedOutputSurvivesTheRoundTrip()
{
    uint32_t State = 11;
    // 0 x 7 and 7 x 0 hold no pixels and encode to no runs, yet both sides must come back
    // unchanged.
    const int32_t Sizes[][2] = {{0, 0}, {0, 7}, {7, 0}, {1, 1}, {3, 5}, {64, 48}, {561, 61}};
    for (const auto& S : Sizes)
        for (int Round = 0; Round < 20; ++Round) {
            // Odd rounds carry printed text and even rounds none, so the bytes after the last run
            // are tested both present and absent.
            const ExpectedOutput Output{RandomImage(State, S[0], S[1]), Round % 2 ? "size 3 5\n" : ""};
            const auto Back = DecodeExpected(EncodeExpected(Output));
            Expect(Back && *Back == Output, "round trip of " + std::to_string(S[0]) + " x " + std::to_string(S[1]));
        }
}

// A damaged or hostile file is refused, never read past its end or used to
// allocate a huge image.
void DamagedExpectedOutputIsRefused()
{
    uint32_t State = 5;
    // 9 x 4 gives 36 pixels, which is why a run count of 37 below is one too many.
    const std::string Good = EncodeExpected({RandomImage(State, 9, 4), "size 9 4\n"});
    // Takes Bytes by value, so Good stays intact and calls can be nested. Offsets 4, 8 and 12 hold
    // width, height and run count; 16 holds the first run's length.
    auto Patched = [](std::string Bytes, size_t At, uint32_t Word) {
        for (int I = 0; I < 4; ++I) Bytes[At + I] = static_cast<char>(Word >> (8 * I));
        return Bytes;
    };
    // Each case is meant for a different check in DecodeExpected. The cut at 21 bytes leaves 5
    // after the 16-byte header, less than one 8-byte run, and 65536 x 8192 is 2^29 pixels although
    // each side is allowed.
    const struct {
        const char* What;
        std::string Bytes;
    } Cases[] = {
        {"empty", ""},
        {"wrong magic", "PKX1" + Good.substr(4)},
        {"cut inside the runs", Good.substr(0, 21)},
        {"huge width", Patched(Good, 4, 0x7FFFFFFF)},
        {"size over 2^28 pixels", Patched(Patched(Good, 4, 65536), 8, 8192)},
        {"more runs than pixels", Patched(Good, 12, 37)},
        {"a zero-length run", Patched(Good, 16, 0)},
        {"a run past the last pixel", Patched(Good, 16, 1000)},
    };
    for (const auto& C : Cases) Expect(!DecodeExpected(C.Bytes), std::string("refuses: ") + C.What);
    // Without this, a decoder that refused everything would pass the cases above.
    Expect(static_cast<bool>(DecodeExpected(Good)), "accepts the undamaged file");
}

// The surface that the pictures and the comparison are made from must hold
// the image as it is, row 0 at the top, whatever its row order and size before.
void ToSurfaceKeepsImageOrder()
{
    uint32_t State = 9;
    const int32_t Sizes[][2] = {{0, 0}, {1, 1}, {7, 3}, {3, 7}, {200, 120}};
    for (const auto& S : Sizes)
        for (const auto Order : {pendril::TRowOrder::BottomUp, pendril::TRowOrder::TopDown}) {
            const Image Picture = RandomImage(State, S[0], S[1]);
            pendril::TBitmap Surface(Order);
            // Starting at 5 x 4 makes ToSurface both grow and shrink the surface across the sizes.
            Surface.SetWidth(5);
            Surface.SetHeight(4);
            ToSurface(Picture, Surface);
            // Same also guards the loops, so no pixel is read from a surface of the wrong size.
            bool Same = Surface.Width() == S[0] && Surface.Height() == S[1];
            for (int32_t Y = 0; Same && Y < S[1]; ++Y)
                for (int32_t X = 0; Same && X < S[0]; ++X)
                    Same = Surface.ScanLine(Y)[X] == Picture.Pixels[size_t(Y) * size_t(S[0]) + size_t(X)];
            Expect(Same, "surface of " + std::to_string(S[0]) + " x " + std::to_string(S[1]));
        }
}

void ManifestRoundTripsAndRefusesBadLines()
{
    // One hash is all letters and the other all digits, covering both ranges that IsHash accepts.
    // The second entry swaps them, so exchanged Raw and Printed fields would be noticed.
    const std::string A(64, 'a'), B(64, '0');
    Manifest Entries{{"case-one", {A, B}}, {"random-001", {B, A}}};
    std::string Error;
    const auto Back = ParseManifest(FormatManifest(Entries, "# header\n"), Error);
    Expect(Back && *Back == Entries, "manifest round trip");
    // In order: hashes too short, second hash absent, a fourth word, a name listed twice, and
    // upper-case hex.
    for (const std::string& Text : {std::string("x aaaa bbbb\n"), "x " + A + "\n", "x " + A + " " + B + " extra\n",
                                    "x " + A + " " + B + "\nx " + A + " " + B + "\n", "x " + std::string(64, 'A') + " " + B + "\n"})
        Expect(!ParseManifest(Text, Error) && Error.find("line") != std::string::npos, "refuses: " + Text.substr(0, 20));
}

}  // namespace

int main()
{
    const std::pair<const char*, std::function<void()>> Tests[] = {
        {"Sha256MatchesKnownDigests", Sha256MatchesKnownDigests},
        {"ExpectedOutputSurvivesTheRoundTrip", ExpectedOutputSurvivesTheRoundTrip},
        {"DamagedExpectedOutputIsRefused", DamagedExpectedOutputIsRefused},
        {"ToSurfaceKeepsImageOrder", ToSurfaceKeepsImageOrder},
        {"ManifestRoundTripsAndRefusesBadLines", ManifestRoundTripsAndRefusesBadLines},
    };
    int Passed = 0, Failed = 0;
    for (const auto& [Name, Run] : Tests) {
        // Failures only grows, so an unchanged count means this test passed. A test counts once
        // however many of its checks fail.
        const int Before = Failures;
        Run();
        std::printf("%s %s\n", Failures == Before ? "ok  " : "FAIL", Name);
        (Failures == Before ? Passed : Failed) += 1;
    }
    std::printf("%d passed, %d failed\n", Passed, Failed);
    return Failed == 0 ? 0 : 1;
}
