// SPDX-License-Identifier: MIT
// The differential harness: a record of drawing calls replayed on the unit and
// on its literal form, which on a difference names the first call after which
// they differ and writes expected, actual and difference pictures.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "literal_pendril.h"
#include "pendril/pendril_unit.h"
#include "seeded_random.h"
#include "test_support.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace pendril::testing {

// Records draw on fresh surfaces, case after case, of up to some megabytes.
// glibc maps blocks above its threshold (from 128 KiB, rising with the
// blocks freed) afresh and returns freed memory at the heap's top beyond
// twice that, so each case would fault its surfaces in anew: the kernel's
// page faults cost as much as the drawing in the cases on wide surfaces.
// Blocks up to 32 MiB (the largest threshold glibc accepts) come from the
// heap and stay with the process.
inline const bool SurfaceMemoryKept = [] {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
#endif
    return true;
}();

// How a random coordinate on an axis of some size spreads: one draw in
// 0 .. Choices - 1 picks within Edge of 0, within Edge of the size, within
// Near of 0, within Far of 0, and otherwise on the axis or within Inside of it.
struct TCoordinateSpread {
    int32_t Choices, Edge, Near, Far, Inside;

    int32_t Draw(TSeededRandom& Rng, int32_t Size) const
    {
        switch (Rng.Uniform(0, Choices - 1)) {
        case 0: return Rng.Uniform(-Edge, Edge);
        case 1: return Size + Rng.Uniform(-Edge, Edge);
        case 2: return Rng.Uniform(-Near, Near);
        case 3: return Rng.Uniform(-Far, Far);
        default: return Rng.Uniform(-Inside, Size + Inside);
        }
    }
};

// One drawing call, recorded so that it can be replayed on the unit and on
// its literal form, which offer the same operations under the same names.
struct TDrawingCall {
    enum class TKind : uint8_t {
        PenWidth, LinePattern, PenColor, ColorTag, LineEnds, FillColor, FillPolygons, Hatch, FillHatch,
        HatchBackground, Line, PlainLine, Dot, HorzSpan, FillPolygon, ClipRect, Resize
    };
    TKind Kind;
    std::array<int32_t, 4> Args{};
    std::vector<TPoint> Points{};  // FillPolygon: the buffer; Args[0] is the last index passed

    template <typename Surface>
    void ApplyTo(Surface& S) const
    {
        switch (Kind) {
        case TKind::PenWidth: S.SetPenWidth(uint8_t(Args[0])); break;
        case TKind::LinePattern: S.SetLinePattern(uint8_t(Args[0])); break;
        case TKind::PenColor: S.SetPenColor(TColor(uint32_t(Args[0]))); break;
        case TKind::ColorTag: S.SetColorTag(uint8_t(Args[0])); break;
        case TKind::LineEnds: S.SetLineEnds(uint8_t(Args[0])); break;
        case TKind::FillColor: S.SetFillColor(uint32_t(Args[0])); break;
        case TKind::FillPolygons: S.SetFillPolygons(Args[0] != 0); break;
        case TKind::Hatch: S.SetHatch(uint8_t(Args[0])); break;
        case TKind::FillHatch: S.SetFillHatch(TPendril::THatchFill(Args[0])); break;
        case TKind::HatchBackground:
            S.SetHatchBackground(Args[1] ? std::optional<uint32_t>(uint32_t(Args[0])) : std::nullopt);
            break;
        case TKind::Line: S.Line(Args[0], Args[1], Args[2], Args[3]); break;
        case TKind::PlainLine: S.PlainLine(Args[0], Args[1], Args[2], Args[3]); break;
        case TKind::Dot: S.Dot(Args[0], Args[1]); break;
        case TKind::HorzSpan: S.HorzSpan(Args[0], Args[1], Args[2], uint32_t(Args[3])); break;
        case TKind::FillPolygon: S.FillPolygon(Points.data(), int8_t(Args[0])); break;
        case TKind::ClipRect: S.SetClipRect(TRect{Args[0], Args[1], Args[2], Args[3]}); break;
        case TKind::Resize:
            S.SetWidth(Args[0]);
            S.SetHeight(Args[1]);
            break;
        }
    }

    std::string Describe() const
    {
        static constexpr const char* Names[] = {
            "SetPenWidth", "SetLinePattern", "SetPenColor", "SetColorTag", "SetLineEnds",
            "SetFillColor", "SetFillPolygons", "SetHatch", "SetFillHatch", "SetHatchBackground",
            "Line", "PlainLine", "Dot", "HorzSpan", "FillPolygon", "SetClipRect", "SetWidth/SetHeight"};
        std::ostringstream S;
        S << Names[size_t(Kind)] << "(";
        if (Kind == TKind::FillPolygon) {
            S << "{";
            for (size_t K = 0; K < Points.size(); ++K) S << (K ? ", " : "") << "{" << Points[K].X << ", " << Points[K].Y << "}";
            S << "}, " << Args[0];
        } else if (Kind == TKind::HatchBackground && Args[1] == 0) {
            S << "none";
        } else {
            const size_t Count =
                Kind == TKind::Line || Kind == TKind::PlainLine || Kind == TKind::HorzSpan || Kind == TKind::ClipRect ? 4
                : Kind == TKind::Dot || Kind == TKind::Resize                                                         ? 2
                                                                                                                      : 1;
            for (size_t K = 0; K < Count; ++K) {
                const bool Pixel = Kind == TKind::PenColor || Kind == TKind::FillColor ||
                                   Kind == TKind::HatchBackground || (Kind == TKind::HorzSpan && K == 3);
                S << (K ? ", " : "");
                if (Pixel)
                    S << "0x" << std::hex << uint32_t(Args[K]) << std::dec;
                else
                    S << Args[K];
            }
        }
        S << ")";
        return S.str();
    }
};

// A recorded sequence of drawing calls on a surface of W x H, cleared to one
// pixel value (white unless given) or painted with given pixels first.
class TDrawingRecord {
public:
    TDrawingRecord(int32_t W, int32_t H, uint32_t Background = 0x00FFFFFF) : FW(W), FH(H), FBackground(Background)
    {
    }

    int32_t Width() const { return FW; }
    int32_t Height() const { return FH; }
    size_t Size() const { return FCalls.size(); }

    // The surface's pixels before the first call, in image order (W * H).
    TDrawingRecord& Background(std::vector<uint32_t> Pixels)
    {
        FPixels = std::move(Pixels);
        return *this;
    }

    TDrawingRecord& PenWidth(int V) { return Add({TDrawingCall::TKind::PenWidth, {V}}); }
    TDrawingRecord& LinePattern(int V) { return Add({TDrawingCall::TKind::LinePattern, {V}}); }
    TDrawingRecord& PenColor(uint32_t V) { return Add({TDrawingCall::TKind::PenColor, {int32_t(V)}}); }
    TDrawingRecord& ColorTag(int V) { return Add({TDrawingCall::TKind::ColorTag, {V}}); }
    TDrawingRecord& LineEnds(int V) { return Add({TDrawingCall::TKind::LineEnds, {V}}); }
    TDrawingRecord& FillColor(uint32_t V) { return Add({TDrawingCall::TKind::FillColor, {int32_t(V)}}); }
    TDrawingRecord& FillPolygons(bool V) { return Add({TDrawingCall::TKind::FillPolygons, {V ? 1 : 0}}); }
    TDrawingRecord& Hatch(int V) { return Add({TDrawingCall::TKind::Hatch, {V}}); }
    template <typename Mode>
    TDrawingRecord& FillHatch(Mode V)
    {
        return Add({TDrawingCall::TKind::FillHatch, {int32_t(V)}});
    }
    TDrawingRecord& HatchBackground(std::optional<uint32_t> V)
    {
        return Add({TDrawingCall::TKind::HatchBackground, {int32_t(V.value_or(0)), V ? 1 : 0}});
    }
    TDrawingRecord& Line(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2)
    {
        return Add({TDrawingCall::TKind::Line, {X1, Y1, X2, Y2}});
    }
    TDrawingRecord& PlainLine(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2)
    {
        return Add({TDrawingCall::TKind::PlainLine, {X1, Y1, X2, Y2}});
    }
    TDrawingRecord& Dot(int32_t X, int32_t Y) { return Add({TDrawingCall::TKind::Dot, {X, Y}}); }
    TDrawingRecord& ClipRect(const TRect& R)
    {
        return Add({TDrawingCall::TKind::ClipRect, {R.Left, R.Top, R.Right, R.Bottom}});
    }
    // A size change after drawing began; the pixels it adds are compared as
    // the bitmap leaves them on both surfaces.
    TDrawingRecord& Resize(int32_t W, int32_t H) { return Add({TDrawingCall::TKind::Resize, {W, H}}); }
    TDrawingRecord& HorzSpan(int32_t X1, int32_t Y, int32_t X2, uint32_t Value)
    {
        return Add({TDrawingCall::TKind::HorzSpan, {X1, Y, X2, int32_t(Value)}});
    }
    // The whole of Points, closed back to the first.
    TDrawingRecord& FillPolygon(std::vector<TPoint> Points)
    {
        const int32_t Last = int32_t(Points.size()) - 1;
        return FillPolygon(std::move(Points), Last);
    }
    // Points holds the buffer passed, LastIndex the index passed with it,
    // which may lie outside the counts the call draws.
    TDrawingRecord& FillPolygon(std::vector<TPoint> Points, int32_t LastIndex)
    {
        return Add({TDrawingCall::TKind::FillPolygon, {LastIndex}, std::move(Points)});
    }

    // The calls Begin .. End - 1 on S.
    template <typename Surface>
    void Replay(Surface& S, size_t Begin, size_t End) const
    {
        for (size_t K = Begin; K < End; ++K) FCalls[K].ApplyTo(S);
    }

    // Sizes (unless already so) and paints S, then draws every call on it.
    template <typename Surface>
    void DrawOn(Surface& S) const
    {
        Prepare(S);
        Replay(S, 0, FCalls.size());
    }

    // The record on the unit and on its literal form in row order Order.
    ::testing::AssertionResult SameOn(TRowOrder Order, const std::string& Name) const
    {
        return SameFrom([Order] { return TPendril(Order); }, [Order] { return reference::LiteralPendril(Order); },
                        Name);
    }

    // The same on surfaces the caller keeps from one record to the next, so
    // that huge ones are not allocated (and faulted in) again: each is sized
    // (unless already so) and painted here. A difference is looked for
    // again, call by call, on fresh surfaces.
    ::testing::AssertionResult SameOnKept(TPendril& Fast, reference::LiteralPendril& Literal,
                                          const std::string& Name) const
    {
        DrawOn(Fast);
        DrawOn(Literal);
        if (SameState(Fast, Literal)) return ::testing::AssertionSuccess();
        return SameOn(Fast.RowOrder(), Name);
    }

    // Draws the record on a surface from MakeFast (the unit) and one from
    // MakeLiteral (its literal form), both sized (unless already so) and
    // painted here, and expects the same pixels, draw rectangle, pattern,
    // pen colour and hatch state. On a difference, replays it on a fresh pair
    // call by call to the first call after which they differ, names it and
    // its predecessors, and writes the expected, actual and difference
    // pictures (Name-expected.ppm, -actual.ppm, -diff.ppm) to the build
    // folder's test-pictures/.
    template <typename MakeFast, typename MakeLiteral>
    ::testing::AssertionResult SameFrom(const MakeFast& NewFast, const MakeLiteral& NewLiteral,
                                        const std::string& Name) const
    {
        {
            auto F = NewFast();
            auto L = NewLiteral();
            DrawOn(F);
            DrawOn(L);
            if (SameState(F, L)) return ::testing::AssertionSuccess();
        }
        auto F = NewFast();
        auto L = NewLiteral();
        Prepare(F);
        Prepare(L);
        size_t First = 0;
        for (; First < FCalls.size(); ++First) {
            FCalls[First].ApplyTo(F);
            FCalls[First].ApplyTo(L);
            if (!SameState(F, L)) break;
        }
        std::ostringstream Out;
        Out << FW << " x " << FH << ": unit and literal form differ after call " << First << " of " << FCalls.size()
            << ", " << (First < FCalls.size() ? FCalls[First].Describe() : std::string("(none)")) << ": "
            << SameState(F, L).message() << "\ncalls before it:";
        for (size_t K = 0; K < First; ++K) Out << " " << FCalls[K].Describe();
        if (int64_t(FW) * FH <= 4 << 20) Out << "\npictures: " << WritePictures(L, F, Name);
        return ::testing::AssertionFailure() << Out.str();
    }

private:
    TDrawingRecord& Add(TDrawingCall Call)
    {
        FCalls.push_back(std::move(Call));
        return *this;
    }

    template <typename Surface>
    void Prepare(Surface& S) const
    {
        // The smaller side first, so that no larger surface is allocated
        // (and copied) on the way.
        if (FH < S.Height()) S.SetHeight(FH);
        if (S.Width() != FW) S.SetWidth(FW);
        if (S.Height() != FH) S.SetHeight(FH);
        if (FPixels.empty()) {
            FillAll(S, FBackground);
            return;
        }
        for (int32_t Y = 0; Y < FH; ++Y) std::copy_n(FPixels.begin() + std::ptrdiff_t(Y) * FW, FW, S.ScanLine(Y));
    }

    // The pixels and the state that drawing leaves behind.
    template <typename Fast, typename Literal>
    static ::testing::AssertionResult SameState(const Fast& F, const Literal& L)
    {
        auto Same = SamePixels(F, L);
        if (!Same) return Same;
        if (!(F.DrawRect() == L.DrawRect())) return ::testing::AssertionFailure() << "draw rectangles differ";
        if (!(F.ClipRect() == L.ClipRect())) return ::testing::AssertionFailure() << "clip rectangles differ";
        if (F.PatternLength() != L.PatternLength()) return ::testing::AssertionFailure() << "pattern lengths differ";
        if (F.PenColor() != L.PenColor()) return ::testing::AssertionFailure() << "pen colours differ";
        if (F.HatchKind() != L.HatchKind() || F.Hatch8() != L.Hatch8() || F.Hatch24() != L.Hatch24())
            return ::testing::AssertionFailure() << "hatch states differ";
        return ::testing::AssertionSuccess();
    }

    // Binary PPM pictures; a differing pixel is red in the difference picture.
    static std::string WritePictures(const TBitmap& Expected, const TBitmap& Actual, const std::string& Name)
    {
        std::filesystem::create_directories(PENDRIL_TEST_PICTURES);
        const std::string Base = std::string(PENDRIL_TEST_PICTURES) + "/" + Name;
        const auto Write = [&](const std::string& Path, auto&& PixelAt) {
            std::ofstream File(Path, std::ios::binary);
            File << "P6\n" << Expected.Width() << " " << Expected.Height() << "\n255\n";
            for (int32_t Y = 0; Y < Expected.Height(); ++Y)
                for (int32_t X = 0; X < Expected.Width(); ++X) {
                    const uint32_t P = PixelAt(X, Y);
                    const char RGB[3] = {char(P >> 16), char(P >> 8), char(P)};
                    File.write(RGB, 3);
                }
        };
        Write(Base + "-expected.ppm", [&](int32_t X, int32_t Y) { return Expected.ScanLine(Y)[X]; });
        Write(Base + "-actual.ppm", [&](int32_t X, int32_t Y) { return Actual.ScanLine(Y)[X]; });
        Write(Base + "-diff.ppm", [&](int32_t X, int32_t Y) {
            return Expected.ScanLine(Y)[X] == Actual.ScanLine(Y)[X] ? 0x00FFFFFFu : 0x00FF0000u;
        });
        return Base + "-{expected,actual,diff}.ppm";
    }

    int32_t FW, FH;
    uint32_t FBackground;
    std::vector<uint32_t> FPixels;
    std::vector<TDrawingCall> FCalls;
};

}  // namespace pendril::testing
