// SPDX-License-Identifier: MIT
// Walks along an axis. The increment on the shorter axis is zero, which
// leaves that position unchanged at every step, and the one on the longer
// axis is +-1, so while both ends lie within 2^24 of the origin every
// position there is the whole number Start + k Dir, held exactly: no step
// needs to be walked. All stamps store one value, so the pixels are the
// union of the stamps, written in any order: each dash (a run of stamped
// steps) is written as one run per row.
#include "line_axis.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdint>

#include "numeric.h"
#include "walk_steps.h"

namespace pendril {

namespace {

// The maximal runs of stamped steps within one period of a pattern, as
// 16-bit numbers, which the pixel stores cannot alias.
struct TPeriodDashes {
    static constexpr int Capacity = 60;  // a period has at most 120 steps
    std::array<uint16_t, Capacity> From, To;
    int Count = 0;

    TPeriodDashes(const bool* Steps, int Length)
    {
        assert(Length >= 1 && Length <= 2 * Capacity);
        for (int I = 0; I < Length; ++I) {
            if (!Steps[I]) continue;
            if (I == 0 || !Steps[I - 1]) From[size_t(Count++)] = uint16_t(I);
            if (I == Length - 1 || !Steps[I + 1]) To[size_t(Count - 1)] = uint16_t(I);
        }
    }
};

// Calls Dash(From, To) for each run of stamped steps within First .. Last,
// Steps a pattern with a gap or null (every step stamped); a run across two
// periods comes as two, whose stamps' union is the same.
template <typename F>
void ForEachDash(int64_t First, int64_t Last, const bool* Steps, int Length, F&& Dash)
{
    if (Steps == nullptr) {
        Dash(First, Last);
        return;
    }
    const TPeriodDashes Period(Steps, Length);
    const int Count = Period.Count;
    for (int64_t Base = First / Length * Length; Base <= Last; Base += Length)
        for (int K = 0; K < Count; ++K) {
            const int64_t From = std::max<int64_t>(Base + Period.From[size_t(K)], First);
            const int64_t To = std::min<int64_t>(Base + Period.To[size_t(K)], Last);
            if (From <= To) Dash(From, To);
        }
}

// The pen's rows as columns Lo .. Hi - 1 relative to the stamped point, in
// 64 bits, which the pixel stores cannot alias.
struct TPenRows {
    int Width, Offset;
    std::array<int64_t, 16> Lo{}, Hi{};

    explicit TPenRows(const TAxisPen& Pen) : Width(Pen.Width), Offset((Pen.Width - 1) / 2)
    {
        for (int R = 0; R < Width; ++R) {
            const uint16_t Bits = Pen.Mask[size_t(R)];
            Lo[size_t(R)] = std::countr_zero(Bits) - Offset;
            Hi[size_t(R)] = std::bit_width(Bits) - Offset;
        }
#ifndef NDEBUG
        // A vertical dash takes each row's widest pen row: the disc's rows
        // are centred alike and widen toward its middle row Offset, so of
        // any band of pen rows the one nearest Offset covers the others.
        for (int R = 0; R < Width; ++R) {
            assert(Lo[size_t(R)] + Hi[size_t(R)] == Width - 2 * Offset);
            const int Inner = R < Offset ? R + 1 : R > Offset ? R - 1 : R;
            assert(Lo[size_t(Inner)] <= Lo[size_t(R)]);
        }
#endif
    }
};

// A horizontal line on row Y: stamps at columns PMin .. PMax give, on pen
// row r, one run from the first stamp's left end to the last one's right
// end, neighbouring stamps touching.
void AlongRow(const TRunWriter& Out, const TPenRows& Pen, int64_t Major0, int Dir, int64_t Y, int64_t First,
              int64_t Last, const bool* Steps, int Length)
{
    const int64_t Top = std::max<int64_t>(Y - Pen.Offset, Out.Clip.Top);
    const int64_t End = std::min<int64_t>(Y - Pen.Offset + Pen.Width, Out.Clip.Bottom);
    if (Top >= End) return;
    std::array<uint32_t*, 16> Rows;
    std::array<int64_t, 16> Lo, Hi;
    const size_t Count = size_t(End - Top);
    for (size_t J = 0; J < Count; ++J) {
        const size_t R = size_t(Top + int64_t(J) - (Y - Pen.Offset));
        Rows[J] = Out.Row(Top + int64_t(J));
        Lo[J] = Pen.Lo[R];
        Hi[J] = Pen.Hi[R];
    }
    const TRunWriter W = Out;  // a copy, which the stores cannot change
    ForEachDash(First, Last, Steps, Length, [&](int64_t From, int64_t To) {
        const int64_t A = Major0 + Dir * From, B = Major0 + Dir * To;
        const int64_t PMin = numeric::PixelOfWhole(std::min(A, B)), PMax = numeric::PixelOfWhole(std::max(A, B));
        for (size_t J = 0; J < Count; ++J) W.FillSpanRow(Rows[J], PMin + Lo[J], PMax + Hi[J]);
    });
}

// A vertical line in column X: stamps at rows PMin .. PMax meet row y with
// the pen rows y + Offset - PMax .. y + Offset - PMin, of which the one
// nearest the middle row covers the others.
void AlongColumn(const TRunWriter& Out, const TPenRows& Pen, int64_t Major0, int Dir, int64_t X, int64_t First,
                 int64_t Last, const bool* Steps, int Length)
{
    if (X - Pen.Offset >= Out.Clip.Right || X - Pen.Offset + Pen.Width <= Out.Clip.Left) return;
    std::array<int64_t, 16> Lo, Hi;
    for (size_t R = 0; R < size_t(Pen.Width); ++R) {
        Lo[R] = X + Pen.Lo[R];
        Hi[R] = X + Pen.Hi[R];
    }
    const TRunWriter W = Out;  // a copy, which the stores cannot change
    const int64_t Offset = Pen.Offset, Width = Pen.Width;
    ForEachDash(First, Last, Steps, Length, [&](int64_t From, int64_t To) {
        const int64_t A = Major0 + Dir * From, B = Major0 + Dir * To;
        const int64_t PMin = numeric::PixelOfWhole(std::min(A, B)), PMax = numeric::PixelOfWhole(std::max(A, B));
        const int64_t Top = std::max<int64_t>(PMin - Offset, W.Clip.Top);
        const int64_t End = std::min<int64_t>(PMax - Offset + Width, W.Clip.Bottom);
        for (int64_t Y = Top; Y < End; ++Y) {
            const size_t R = size_t(std::min(std::max(Offset, Y + Offset - PMax), Y + Offset - PMin));
            W.FillRow(W.Row(Y), Lo[R], Hi[R]);
        }
    });
}

// The one-pixel pen with gaps: its dashes are a few pixels long, so each
// stamped step's pixel is stored on its own. On either side of 0 the pixel
// is the position plus a constant, so the pixel of step k lies at
// Base + Origin + k * Step bytes, and a period's stamped steps at fixed
// distances from its first: no step's arithmetic depends on the last one's.
// Of steps First .. Last, those whose pixel on the longer axis lies on the
// clip rectangle: the pixel is monotone in the position, so Lo <= pixel < Hi
// exactly for the positions VLo .. VHi, and so for a range of steps.
void StepsOnClip(const TRect& Clip, bool Vertical, int64_t Major0, int Dir, int64_t& First, int64_t& Last)
{
    const int64_t Lo = Vertical ? Clip.Top : Clip.Left, Hi = Vertical ? Clip.Bottom : Clip.Right;
    const int64_t VLo = Lo >= 1 ? Lo : Lo - 1, VHi = Hi >= 1 ? Hi - 1 : Hi - 2;
    First = std::max(First, Dir > 0 ? VLo - Major0 : Major0 - VHi);
    Last = std::min(Last, Dir > 0 ? VHi - Major0 : Major0 - VLo);
}

void PixelsAlongAxis(const TRunWriter& Out, bool Vertical, int64_t Major0, int Dir, int64_t Minor, int64_t First,
                     int64_t Last, const bool* Steps, int Length)
{
    const TRect& Clip = Out.Clip;
    const int64_t MinorLo = Vertical ? Clip.Left : Clip.Top, MinorHi = Vertical ? Clip.Right : Clip.Bottom;
    if (Minor < MinorLo || Minor >= MinorHi) return;
    StepsOnClip(Clip, Vertical, Major0, Dir, First, Last);
    if (First > Last) return;

    // Base is the pixel of position Lo, a visible row or column: a window's
    // Scan0 is no pixel's address.
    const int64_t Lo = Vertical ? Clip.Top : Clip.Left;
    char* const Base = reinterpret_cast<char*>(Vertical ? Out.Row(Lo) + Minor : Out.Row(Minor) + Lo);
    const int64_t Pitch = Vertical ? Out.RowBytes() : int64_t(sizeof(uint32_t));  // per pixel
    const int64_t Step = Dir * Pitch;
    // The stamped steps of a period, as numbers and as distances in bytes
    // (64 bits, which the pixel stores cannot alias).
    std::array<int64_t, 120> Index, Distance;
    size_t Count = 0;
    for (int I = 0; I < Length; ++I)
        if (Steps[I]) {
            Index[Count] = I;
            Distance[Count++] = I * Step;
        }
    const uint32_t Value = Out.Value;
    // Steps From .. To, whose pixels are their positions plus Fold.
    const auto Run = [&](int64_t From, int64_t To, int64_t Fold) {
        const int64_t Origin = (Major0 + Fold - Lo) * Pitch;
        for (int64_t Period = From / Length * Length; Period <= To; Period += Length) {
            const int64_t At = Origin + Period * Step;
            if (Period >= From && Period + Length - 1 <= To) {
                for (size_t J = 0; J < Count; ++J) *reinterpret_cast<uint32_t*>(Base + (At + Distance[J])) = Value;
            } else {
                for (size_t J = 0; J < Count; ++J)
                    if (const int64_t K = Period + Index[J]; From <= K && K <= To)
                        *reinterpret_cast<uint32_t*>(Base + (At + Distance[J])) = Value;
            }
        }
    };
    // Positions below 0 round one toward it.
    const int64_t LastBelow = Dir > 0 ? -Major0 - 1 : Last, FirstBelow = Dir > 0 ? First : Major0 + 1;
    const int64_t FirstFrom = Dir > 0 ? -Major0 : First, LastFrom = Dir > 0 ? Last : Major0;
    if (std::max(First, FirstBelow) <= std::min(Last, LastBelow))
        Run(std::max(First, FirstBelow), std::min(Last, LastBelow), 1);
    if (std::max(First, FirstFrom) <= std::min(Last, LastFrom))
        Run(std::max(First, FirstFrom), std::min(Last, LastFrom), 0);
}

}  // namespace

bool RunsAlongAxis(const TWalkSteps& Set, int32_t X1, int32_t Y1)
{
    const bool Vertical = Set.YMajor;
    if ((Vertical ? Set.XS : Set.YS) != 0.0f) return false;
    const int64_t Major0 = Vertical ? Y1 : X1;
    const int64_t MajorEnd = Major0 + ((Vertical ? Set.YS : Set.XS) > 0 ? 1 : -1) * int64_t(Set.N);
    constexpr int64_t Exact = numeric::ExactSingleWhole;
    return Major0 >= -Exact && Major0 <= Exact && MajorEnd >= -Exact && MajorEnd <= Exact;
}

void WalkAlongAxis(const TRunWriter& Out, const TWalkSteps& Set, int32_t X1, int32_t Y1, int64_t First,
                   int64_t Last, const TAxisPen& Pen)
{
    assert(RunsAlongAxis(Set, X1, Y1));
    const bool Vertical = Set.YMajor;
    const int64_t Major0 = Vertical ? Y1 : X1;
    const int Dir = (Vertical ? Set.YS : Set.XS) > 0 ? 1 : -1;
    const float Minor = numeric::ToSingle(double(Vertical ? X1 : Y1));
    const int64_t MinorPixel = numeric::PixelRoundNear(Minor);
    if (Pen.Width == 1 && Pen.Steps != nullptr) {
        PixelsAlongAxis(Out, Vertical, Major0, Dir, MinorPixel, First, Last, Pen.Steps, Pen.Length);
        return;
    }
    const TPenRows Rows(Pen);
    if (Vertical)
        AlongColumn(Out, Rows, Major0, Dir, MinorPixel, First, Last, Pen.Steps, Pen.Length);
    else
        AlongRow(Out, Rows, Major0, Dir, MinorPixel, First, Last, Pen.Steps, Pen.Length);
}

}  // namespace pendril
