// SPDX-License-Identifier: MIT
#include "surface_invariants.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "../drawing/src/surface_store.h"
#include "guarded_heap.h"

namespace pendril::fuzz {

// Recomputes from plain inputs what a TPendril should report and compares it with what its
// accessors return. The Check functions only read the surface and pass each result to Expect; a
// false one reaches Broken, which prints to stderr and aborts, so a check may rely on those before
// it. PenWidthAfter predicts a pen width from the old width and the request, and CheckSettings
// takes the TSettings it is given as the truth. Snapshot copies the pixels out, so the copy stays
// as it was when the surface is drawn on later.
void Broken(const char* What)
{
    std::fprintf(stderr, "invariant broken: %s\n", What);
    std::abort();
}

uint8_t PenWidthAfter(uint8_t Current, uint8_t Requested)
{
    // An unchanged request returns before the clamp. From width 3, a request of 0 gives 1, 7 gives
    // 7 and 200 gives 15.
    if (Requested == Current) return Current;
    if (Requested == 0) return 1;
    return Requested > 15 ? 15 : Requested;
}

void CheckGeometry(const TPendril& S, bool WholeClip)
{
    const TRect& Clip = S.ClipRect();
    const bool HasPixels = S.Width() > 0 && S.Height() > 0;
    // Such a surface has no row 0, so this case must return before the row address checks below.
    if (!HasPixels) {
        Expect(Clip.Left >= Clip.Right || Clip.Top >= Clip.Bottom,
               "a surface without pixels has an empty clip rectangle");
        return;
    }
    if (WholeClip)
        Expect(Clip == TRect{0, 0, S.Width(), S.Height()}, "the clip rectangle is the whole surface");
    else
        Expect(Clip == TRect{0, 0, 0, 0} || (0 <= Clip.Left && Clip.Left < Clip.Right && Clip.Right <= S.Width() &&
                                            0 <= Clip.Top && Clip.Top < Clip.Bottom && Clip.Bottom <= S.Height()),
               "the clip rectangle is a part of the surface or (0, 0, 0, 0)");
    Expect(pendril::detail::TRowCache::Scan0(S) == S.ScanLine(0), "Scan0 is the address of row 0");
    if (S.Height() >= 2) {
        // The char pointers make the difference count bytes, not pixels. If row 1 lies 16 bytes
        // after row 0 the stride is -16; if it lies 16 bytes before, +16.
        const auto* Row0 = reinterpret_cast<const char*>(S.ScanLine(0));
        const auto* Row1 = reinterpret_cast<const char*>(S.ScanLine(1));
        Expect(pendril::detail::TRowCache::ScanStride(S) == Row0 - Row1, "ScanStride is row 0 minus row 1");
    } else {
        Expect(pendril::detail::TRowCache::ScanStride(S) == 0, "a one-row surface has ScanStride 0");
    }
    // The lowest row address starts the pixel block in either row order; the
    // caller's memory is checked by its owner.
    if (!S.OwnsPixels()) return;
    const uint32_t* First = std::min(S.ScanLine(0), S.ScanLine(S.Height() - 1));
    // Rows are taken as packed, 4 bytes a pixel with no padding between them. The casts come
    // before the products, so these are computed in size_t and not in 32-bit int.
    const size_t Bytes = size_t(S.Width()) * size_t(S.Height()) * sizeof(uint32_t);
    Expect(BlockIsIntact(First, Bytes), "the pixel block and its guard words are intact");
}

namespace {

// Disc of width W, by the integer form of the pixel-centre test: with R = W/2
// the centre offsets (c + 1/2 - R) are (2c + 1 - W) / 2, so the test
// multiplied by 4 needs no fractions.
uint16_t DiscRow(int W, int R)
{
    uint16_t Row = 0;
    // Column C goes to bit C. For W = 4 and R = 0, DY is -3 and DX runs -3, -1, 1, 3; the sums 18,
    // 10, 10, 18 against 16 keep the two middle columns, so the row is 0x6. W must not exceed 16,
    // the bits of a row.
    for (int C = 0; C < W; ++C) {
        const int DX = 2 * C + 1 - W;
        const int DY = 2 * R + 1 - W;
        if (DX * DX + DY * DY <= W * W) Row = static_cast<uint16_t>(Row | (1u << C));
    }
    return Row;
}

// Whether pattern bit K (0 = bit 7, in line order, cyclic) is a dash.
bool Dash(uint8_t Pattern, int K) { return (Pattern >> (7 - ((K + 8) % 8))) & 1; }

// Step I of a pattern expanded for width W: its own bit is a dash, and a step
// before the pen's centre column also needs the previous bit, one after it the
// next bit.
bool StepDrawn(uint8_t Pattern, int W, int I)
{
    // K is the pattern bit and B the place within its W steps. With W = 3 and pattern 0xAA, A is
    // 1: step 0 needs bit -1, which wraps to bit 7 and is a gap, step 1 is drawn, and step 2 needs
    // bit 1, also a gap. A lone dash therefore keeps only its centre step.
    const int K = I / W;
    const int B = I % W;
    const int A = (W - 1) / 2;
    if (!Dash(Pattern, K)) return false;
    if (B < A && !Dash(Pattern, K - 1)) return false;
    if (B > A && !Dash(Pattern, K + 1)) return false;
    return true;
}

constexpr uint8_t PatternByte[16] = {0xFF, 0xAA, 0x88, 0x80, 0xCC, 0xC0, 0xEE, 0xE0,
                                     0xF0, 0xF8, 0xFC, 0xFE, 0xE4, 0xEA, 0xF6, 0xFA};

}  // namespace

void CheckSettings(const TPendril& S, const TSettings& Want)
{
    const int W = Want.PenWidth;
    Expect(S.PenWidth() == W, "pen width as set, clamped to 1..15");
    Expect(S.PenOffset() == (W - 1) / 2, "pen offset is (width - 1) div 2");
    // All 16 rows are compared, so rows left over from a wider pen fail too: from row W on the
    // mask must be 0.
    for (int R = 0; R < 16; ++R)
        Expect(S.PenMask()[size_t(R)] == (R < W ? DiscRow(W, R) : 0), "pen mask is the disc of its width");

    // PatternIndex must be 0 to 15, the extent of the table.
    const uint8_t Pattern = PatternByte[Want.PatternIndex];
    Expect(S.LinePattern() == Pattern, "line pattern as chosen");
    Expect(S.PatternLength() == 8 * W, "pattern length is 8 times the pen width");
    // Only the first 8 * W steps are compared; entries past the pattern length are not looked at.
    for (int I = 0; I < 8 * W; ++I)
        Expect(S.PatternSteps()[size_t(I)] == StepDrawn(Pattern, W, I),
               "expanded pattern matches pen width and pattern");

    Expect(S.PenColor() == Want.PenColor, "pen colour as set");
    // Tested apart from the equality above, so a Want.PenColor with a top byte fails as well.
    Expect((S.PenColor() & 0xFF000000u) == 0, "pen pixel value has a zero top byte");
    Expect(S.ColorTag() == Want.ColorTag, "colour tag as set");
    Expect(S.FillColor() == Want.FillColor, "fill colour as set");
    Expect(S.FillPolygons() == Want.FillPolygons, "fill flag as set");
    Expect(S.LineEnds() == Want.LineEnds, "line ends as set");
    Expect(S.HatchKind() == Want.HatchKind, "hatch kind as set");
    Expect(S.FillHatch() == Want.FillHatch, "fill hatch as set, unknown modes solid");
    Expect(S.HatchBackground() == Want.HatchBackground, "hatch background as set");
    for (uint32_t Row : S.Hatch24()) Expect((Row & 0xFF000000u) == 0, "hatch rows use 24 bits");
    if (Want.HatchKind > 15) {
        for (uint8_t Row : S.Hatch8()) Expect(Row == 0, "hatch kinds above 15 have empty masks");
        for (uint32_t Row : S.Hatch24()) Expect(Row == 0, "hatch kinds above 15 have empty masks");
    }
}

void CheckDrawRectClipped(const TPendril& S)
{
    const TRect& D = S.DrawRect();
    const TRect& C = S.ClipRect();
    Expect(D.Left >= C.Left && D.Top >= C.Top && D.Right <= C.Right && D.Bottom <= C.Bottom,
           "the draw rectangle is clipped to the surface");
}

std::vector<uint32_t> Snapshot(const TBitmap& S)
{
    std::vector<uint32_t> Pixels;
    if (S.Width() <= 0 || S.Height() <= 0) return Pixels;
    Pixels.reserve(size_t(S.Width()) * size_t(S.Height()));
    for (int32_t Y = 0; Y < S.Height(); ++Y) {
        // Asking for each row's address gives image order whichever way the rows lie in memory, so
        // snapshots of surfaces with different row orders can be compared directly.
        const uint32_t* Row = S.ScanLine(Y);
        Pixels.insert(Pixels.end(), Row, Row + S.Width());
    }
    return Pixels;
}

}  // namespace pendril::fuzz
