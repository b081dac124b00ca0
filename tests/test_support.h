// SPDX-License-Identifier: MIT
// Helpers shared by the unit's tests: reading a surface's pixels in image
// order, comparing two surfaces, the row orders every drawing test runs in, and
// a record of drawing calls replayed on the unit and on its literal form.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "pendril/bitmap.h"
#include "pendril/types.h"

namespace pendril {
inline void PrintTo(TRowOrder Order, std::ostream* Out)
{
    *Out << (Order == TRowOrder::BottomUp ? "bottom-up" : "top-down");
}
}  // namespace pendril

namespace pendril::testing {

inline const auto AllRowOrders = ::testing::Values(TRowOrder::BottomUp, TRowOrder::TopDown);

inline std::string RowOrderName(const ::testing::TestParamInfo<TRowOrder>& Info)
{
    return Info.param == TRowOrder::BottomUp ? "BottomUp" : "TopDown";
}

// Pixels in image order: row 0 first, each row left to right.
inline std::vector<uint32_t> ImagePixels(const TBitmap& Bitmap)
{
    std::vector<uint32_t> Out;
    for (int32_t Y = 0; Y < Bitmap.Height() && Bitmap.Width() > 0; ++Y) {
        const uint32_t* Row = Bitmap.ScanLine(Y);
        Out.insert(Out.end(), Row, Row + Bitmap.Width());
    }
    return Out;
}

inline uint32_t PixelAt(const TBitmap& Bitmap, int32_t X, int32_t Y) { return Bitmap.ScanLine(Y)[X]; }

inline void FillAll(TBitmap& Bitmap, uint32_t Value)
{
    for (int32_t Y = 0; Y < Bitmap.Height() && Bitmap.Width() > 0; ++Y) {
        uint32_t* Row = Bitmap.ScanLine(Y);
        for (int32_t X = 0; X < Bitmap.Width(); ++X) Row[X] = Value;
    }
}

// Success when both bitmaps have the same size and pixels; otherwise names the
// first differing pixel.
inline ::testing::AssertionResult SamePixels(const TBitmap& A, const TBitmap& B)
{
    if (A.Width() != B.Width() || A.Height() != B.Height())
        return ::testing::AssertionFailure() << "sizes differ";
    for (int32_t Y = 0; Y < A.Height() && A.Width() > 0; ++Y)
        for (int32_t X = 0; X < A.Width(); ++X)
            if (A.ScanLine(Y)[X] != B.ScanLine(Y)[X]) {
                std::ostringstream S;
                S << "first difference at (" << X << ", " << Y << "): " << std::hex << A.ScanLine(Y)[X]
                  << " vs " << B.ScanLine(Y)[X];
                return ::testing::AssertionFailure() << S.str();
            }
    return ::testing::AssertionSuccess();
}

// The set pixels (value != Background) as "x,y" strings, row by row.
inline std::vector<std::string> SetPixels(const TBitmap& Bitmap, uint32_t Background)
{
    std::vector<std::string> Out;
    for (int32_t Y = 0; Y < Bitmap.Height() && Bitmap.Width() > 0; ++Y)
        for (int32_t X = 0; X < Bitmap.Width(); ++X)
            if (Bitmap.ScanLine(Y)[X] != Background) Out.push_back(std::to_string(X) + "," + std::to_string(Y));
    return Out;
}

}  // namespace pendril::testing

namespace pendril::testing {

// One drawing call, recorded so that it can be replayed on the unit and on
// its literal form, which offer the same operations under the same names.
struct TDrawingCall {
    enum class TKind : uint8_t { PenWidth, LinePattern, PenColor, LineEnds, FillColor, FillPolygons, Line, PlainLine, Dot, FillPolygon };
    TKind Kind;
    std::array<int32_t, 4> Args{};
    std::vector<TPoint> Points{};

    template <typename Surface>
    void ApplyTo(Surface& S) const
    {
        switch (Kind) {
        case TKind::PenWidth: S.SetPenWidth(uint8_t(Args[0])); break;
        case TKind::LinePattern: S.SetLinePattern(uint8_t(Args[0])); break;
        case TKind::PenColor: S.SetPenColor(TColor(uint32_t(Args[0]))); break;
        case TKind::LineEnds: S.SetLineEnds(uint8_t(Args[0])); break;
        case TKind::FillColor: S.SetFillColor(uint32_t(Args[0])); break;
        case TKind::FillPolygons: S.SetFillPolygons(Args[0] != 0); break;
        case TKind::Line: S.Line(Args[0], Args[1], Args[2], Args[3]); break;
        case TKind::PlainLine: S.PlainLine(Args[0], Args[1], Args[2], Args[3]); break;
        case TKind::Dot: S.Dot(Args[0], Args[1]); break;
        case TKind::FillPolygon: S.FillPolygon(Points.data(), int8_t(Points.size() - 1)); break;
        }
    }

    std::string Describe() const
    {
        static constexpr const char* Names[] = {"SetPenWidth", "SetLinePattern", "SetPenColor", "SetLineEnds",
                                                "SetFillColor", "SetFillPolygons", "Line", "PlainLine", "Dot",
                                                "FillPolygon"};
        std::ostringstream S;
        S << Names[size_t(Kind)] << "(";
        if (Kind == TKind::FillPolygon) {
            for (size_t K = 0; K < Points.size(); ++K) S << (K ? ", " : "") << "{" << Points[K].X << ", " << Points[K].Y << "}";
        } else {
            const size_t Count = Kind == TKind::Line || Kind == TKind::PlainLine ? 4 : Kind == TKind::Dot ? 2 : 1;
            if (Kind == TKind::PenColor || Kind == TKind::FillColor) S << "0x" << std::hex;
            for (size_t K = 0; K < Count; ++K) S << (K ? ", " : "") << Args[K];
        }
        S << ")";
        return S.str();
    }
};

// A recorded sequence of drawing calls on a surface of W x H cleared to white.
class TDrawingRecord {
public:
    TDrawingRecord(int32_t W, int32_t H) : FW(W), FH(H) {}

    TDrawingRecord& PenWidth(int V) { return Add({TDrawingCall::TKind::PenWidth, {V}}); }
    TDrawingRecord& LinePattern(int V) { return Add({TDrawingCall::TKind::LinePattern, {V}}); }
    TDrawingRecord& PenColor(uint32_t V) { return Add({TDrawingCall::TKind::PenColor, {int32_t(V)}}); }
    TDrawingRecord& LineEnds(int V) { return Add({TDrawingCall::TKind::LineEnds, {V}}); }
    TDrawingRecord& FillColor(uint32_t V) { return Add({TDrawingCall::TKind::FillColor, {int32_t(V)}}); }
    TDrawingRecord& FillPolygons(bool V) { return Add({TDrawingCall::TKind::FillPolygons, {V ? 1 : 0}}); }
    TDrawingRecord& Line(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2)
    {
        return Add({TDrawingCall::TKind::Line, {X1, Y1, X2, Y2}});
    }
    TDrawingRecord& PlainLine(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2)
    {
        return Add({TDrawingCall::TKind::PlainLine, {X1, Y1, X2, Y2}});
    }
    TDrawingRecord& Dot(int32_t X, int32_t Y) { return Add({TDrawingCall::TKind::Dot, {X, Y}}); }
    TDrawingRecord& FillPolygon(std::vector<TPoint> Points)
    {
        return Add({TDrawingCall::TKind::FillPolygon, {}, std::move(Points)});
    }

    // The calls Begin .. End - 1 on S.
    template <typename Surface>
    void Replay(Surface& S, size_t Begin, size_t End) const
    {
        for (size_t K = Begin; K < End; ++K) FCalls[K].ApplyTo(S);
    }

    // Draws the record on the unit (Fast) and on its literal form (Literal),
    // both sized and cleared here. On a difference, replays it call by call to
    // the first call after which the pixels differ, names it and its
    // predecessors, and writes the expected, actual and difference pictures
    // (Name-expected.ppm, -actual.ppm, -diff.ppm) to the test's temporary
    // folder.
    template <typename Fast, typename Literal>
    ::testing::AssertionResult SameOn(Fast& F, Literal& L, const std::string& Name) const
    {
        Prepare(F);
        Prepare(L);
        Replay(F, 0, FCalls.size());
        Replay(L, 0, FCalls.size());
        if (SamePixels(F, L)) return ::testing::AssertionSuccess();
        Prepare(F);
        Prepare(L);
        size_t First = 0;
        for (; First < FCalls.size(); ++First) {
            FCalls[First].ApplyTo(F);
            FCalls[First].ApplyTo(L);
            if (!SamePixels(F, L)) break;
        }
        std::ostringstream Out;
        Out << FW << " x " << FH << ": pixels differ after call " << First << " of " << FCalls.size() << ", "
            << (First < FCalls.size() ? FCalls[First].Describe() : std::string("(none)")) << "; unit against literal form, "
            << SamePixels(F, L).message()
            << "\ncalls before it:";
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
        S.SetWidth(FW);
        S.SetHeight(FH);
        FillAll(S, 0x00FFFFFF);
    }

    // Binary PPM pictures; a differing pixel is red in the difference picture.
    static std::string WritePictures(const TBitmap& Expected, const TBitmap& Actual, const std::string& Name)
    {
        const std::string Base = ::testing::TempDir() + Name;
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
    std::vector<TDrawingCall> FCalls;
};

}  // namespace pendril::testing
