// SPDX-License-Identifier: MIT
// Fuzz target: the bytes become one TPendril and a stream of at most 64 calls
// on it (sizes, every setter, dots, lines with and without arrow heads, spans,
// polygons solid and hatched, the canvas, text), with coordinates over the whole
// 32-bit range. The surface has memory of its own or draws into a caller's
// buffer (rows of either order, padding between them, guard words around
// them) until a size change moves it to memory of its own; the buffer's words
// outside the pixels must never change, nor the buffer at all once the
// surface has left it. Now and then the surface is replaced by a copy of
// itself after every call. After
// every call the surface's invariants are checked; on small surfaces the
// pixels a call changed are checked against what the call may change, and,
// while every call so far has stayed near the surface, against a literal twin
// that performs the same calls step by step.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "caller_buffer.h"
#include "fuzz_input.h"
#include "literal_pendril.h"
#include "literal_text.h"
#include "pendril/text.h"
#include "../drawing/src/surface_store.h"
#include "pendril/pendril_unit.h"
#include "surface_invariants.h"

namespace pendril::fuzz {
namespace {

constexpr int MaxOperations = 64;
constexpr int MaxPolygonPoints = 45;
// Pixel-level checks copy the surface once per call; above this many pixels
// only the invariants are checked, to keep the fuzzer fast.
constexpr int64_t MaxCheckedPixels = 16384;
// The largest draw-rectangle margin of a line: pen width 15 with the largest
// arrow head, 15 div 2 + 2 + 34 + 1.
constexpr int64_t MaxLineMargin = 44;
// The literal twin follows only calls whose coordinates lie this near the
// origin and whose lines, spans and polygons are at most this long: it
// stamps and tests every pixel one at a time.
constexpr int64_t TwinReach = int64_t{1} << 20;
constexpr int64_t TwinExtent = 1024;

enum class Op : uint8_t {
    Width, Height, PenColor, ColorTag, FillColor, FillPolygons, PenWidth, Pattern,
    LineEnds, Hatch, Dot, PlainLine, Line, ArrowLine, Span, Polygon, CanvasFill,
    CanvasLine, FillHatch, HatchBackground, Text
};

// Selector bytes below 252 choose among the operations up to CanvasLine by
// their remainder, as they did before the fill hatch operations came, so
// that the inputs found earlier replay unchanged; 252 sets the fill hatch
// mode, 253 draws text, 254 and 255 set the hatch background.
Op Choose(uint8_t Selector)
{
    if (Selector < 252) return static_cast<Op>(Selector % uint8_t(Op::FillHatch));
    return Selector == 252 ? Op::FillHatch : Selector == 253 ? Op::Text : Op::HatchBackground;
}

class OperationStream {
public:
    OperationStream(FuzzInput& In, TRowOrder Order) : FIn(In), FSurface(Order), FTwin(Order) {}

    // On the caller's buffer; the twin gets the same size in memory of its own.
    OperationStream(FuzzInput& In, TRowOrder Order, testing::TCallerBuffer& Buffer, int32_t Width, int32_t Height)
        : FIn(In), FSurface(Buffer.Row0(), Width, Height, Buffer.StrideBytes()), FTwin(Order), FBuffer(&Buffer)
    {
        Expect(!FSurface.OwnsPixels() && FSurface.Width() == Width && FSurface.Height() == Height,
               "a surface on a well-formed buffer draws into it");
        FTwin.SetWidth(Width);
        FTwin.SetHeight(Height);
    }

    // Copies: after every call the surface is replaced by a copy of itself,
    // moved into place; the copy and the moved one must equal the original,
    // and the result carry on exactly as the original would.
    void Run(bool Copies)
    {
        Check();
        for (int I = 0; I < MaxOperations && !FIn.Exhausted(); ++I) {
            const Op Which = Choose(FIn.Byte());
            FBefore = Checked() ? Snapshot(FSurface) : std::vector<uint32_t>{};
            FDrawRectBefore = FSurface.DrawRect();
            Perform(Which);
            if (Copies) {
                TPendril Copy(FSurface);
                CheckEqualsSurface(Copy);
                TPendril Moved(std::move(Copy));
                CheckEqualsSurface(Moved);
                Expect(Copy.Width() == 0 && Copy.Height() == 0 && pendril::detail::TRowCache::Scan0(Copy) == nullptr,
                       "a moved-from surface has no pixels");
                FSurface = std::move(Moved);
            }
            Check();
        }
    }

private:
    int32_t X() { return FIn.Coordinate(FSurface.Width()); }
    int32_t Y() { return FIn.Coordinate(FSurface.Height()); }
    bool Checked() const
    {
        return int64_t(std::max(FSurface.Width(), 0)) * std::max(FSurface.Height(), 0) <= MaxCheckedPixels;
    }

    // Performs Call on the surface and, while it follows, on the twin; a
    // call beyond the twin's reach (InReach false) ends the twin.
    template <typename F>
    void Both(F&& Call, bool InReach = true)
    {
        Call(FSurface);
        if (!FTwinActive) return;
        if (InReach)
            Call(FTwin);
        else
            FTwinActive = false;
    }

    static bool Near(int64_t V) { return V >= -TwinReach && V <= TwinReach; }
    static bool Short(int64_t A, int64_t B) { return Near(A) && Near(B) && std::abs(B - A) <= TwinExtent; }

    void Perform(Op Which)
    {
        TPendril& S = FSurface;
        switch (Which) {
        case Op::Width: {
            const int32_t W = FIn.Dimension();
            Both([&](auto& T) { T.SetWidth(W); });
            break;
        }
        case Op::Height: {
            const int32_t H = FIn.Dimension();
            Both([&](auto& T) { T.SetHeight(H); });
            break;
        }
        case Op::PenColor: {
            const TColor C = FIn.Word32();
            Both([&](auto& T) { T.SetPenColor(C); });
            FWant.PenColor = (ColorToPixel(C) & 0x00FFFFFEu) | FWant.ColorTag;
            break;
        }
        case Op::ColorTag: {
            const uint8_t Tag = FWant.ColorTag = FIn.Byte();
            Both([&](auto& T) { T.SetColorTag(Tag); });
            break;
        }
        case Op::FillColor: {
            const uint32_t Value = FWant.FillColor = FIn.Word32();
            Both([&](auto& T) { T.SetFillColor(Value); });
            break;
        }
        case Op::FillPolygons: {
            const bool Fill = FWant.FillPolygons = FIn.Flag();
            Both([&](auto& T) { T.SetFillPolygons(Fill); });
            break;
        }
        case Op::PenWidth: {
            const uint8_t W = FIn.Byte();
            Both([&](auto& T) { T.SetPenWidth(W); });
            FWant.PenWidth = PenWidthAfter(FWant.PenWidth, W);
            break;
        }
        case Op::Pattern: {
            const uint8_t P = FIn.Byte();
            Both([&](auto& T) { T.SetLinePattern(P); });
            FWant.PatternIndex = P > 15 ? 0 : P;
            break;
        }
        case Op::LineEnds: {
            const uint8_t Ends = FWant.LineEnds = FIn.Byte();
            Both([&](auto& T) { T.SetLineEnds(Ends); });
            break;
        }
        case Op::Hatch: {
            const uint8_t Kind = FWant.HatchKind = FIn.Byte();
            Both([&](auto& T) { T.SetHatch(Kind); });
            break;
        }
        case Op::FillHatch: {
            const auto Mode = static_cast<TPendril::THatchFill>(FIn.Byte() % 4);  // 3 is no mode
            Both([&](auto& T) { T.SetFillHatch(Mode); });
            FWant.FillHatch = Mode == TPendril::THatchFill::Mask8 || Mode == TPendril::THatchFill::Mask24
                                  ? Mode
                                  : TPendril::THatchFill::Solid;
            break;
        }
        case Op::HatchBackground: {
            const bool On = FIn.Flag();
            const uint32_t Value = FIn.Word32();
            FWant.HatchBackground = On ? std::optional<uint32_t>(Value) : std::nullopt;
            Both([&](auto& T) { T.SetHatchBackground(FWant.HatchBackground); });
            break;
        }
        case Op::Dot: {
            const int32_t PX = X();
            const int32_t PY = Y();
            Both([&](auto& T) { T.Dot(PX, PY); }, Near(PX) && Near(PY));
            CheckDot(PX, PY);
            break;
        }
        case Op::PlainLine: {
            const int32_t X1 = X(), Y1 = Y(), X2 = X(), Y2 = Y();
            Both([&](auto& T) { T.PlainLine(X1, Y1, X2, Y2); }, Short(X1, X2) && Short(Y1, Y2));
            CheckChangedTo(S.PenColor(), S.PenColor());
            FWantDrawRect = FDrawRectBefore;
            break;
        }
        case Op::ArrowLine: {
            // A head at the start, the end or both; any size and shape, and
            // the ignored bits 4 and 5 as they come.
            const uint8_t SizeAndShape = FIn.Byte() & 0x3F;
            const uint8_t Heads = static_cast<uint8_t>((FIn.Byte() % 3 + 1) << 6);
            const uint8_t Ends = FWant.LineEnds = SizeAndShape | Heads;
            Both([&](auto& T) { T.SetLineEnds(Ends); });
            [[fallthrough]];
        }
        case Op::Line: {
            const int32_t X1 = X(), Y1 = Y(), X2 = X(), Y2 = Y();
            Both([&](auto& T) { T.Line(X1, Y1, X2, Y2); }, Short(X1, X2) && Short(Y1, Y2));
            if (X1 == X2 && Y1 == Y2)
                CheckDot(X1, Y1);
            else
                CheckLine(X1, Y1, X2, Y2);
            break;
        }
        case Op::Span: {
            const int32_t X1 = X(), SY = Y(), X2 = X();
            const uint32_t Value = FIn.Word32();
            Both([&](auto& T) { T.HorzSpan(X1, SY, X2, Value); }, Short(X1, X2) && Near(SY));
            CheckSpan(X1, SY, X2, Value);
            break;
        }
        case Op::Polygon: Polygon(); break;
        case Op::Text: Text(); break;
        case Op::CanvasFill: {
            const TColor Color = FIn.Word32();
            const TBrushStyle Style = FIn.Flag() ? TBrushStyle::bsClear : TBrushStyle::bsSolid;
            TRect R;
            R.Left = X();
            R.Top = Y();
            R.Right = X();
            R.Bottom = Y();
            Both([&](auto& T) {
                T.Canvas().Brush.Color = Color;
                T.Canvas().Brush.Style = Style;
                T.Canvas().FillRect(R);
            });
            CheckCanvasFill(R);
            break;
        }
        case Op::CanvasLine: {
            const TColor Color = FIn.Word32();
            const int32_t X1 = X(), Y1 = Y(), X2 = X(), Y2 = Y();
            Both([&](auto& T) {
                T.Canvas().Pen.Color = Color;
                T.Canvas().MoveTo(X1, Y1);
                T.Canvas().LineTo(X2, Y2);
            });
            const TCanvas& C = S.Canvas();
            Expect(C.PenPos() == TPoint{X2, Y2}, "LineTo ends at its point");
            CheckChangedTo(ColorToPixel(C.Pen.Color), ColorToPixel(C.Pen.Color));
            break;
        }
        }
    }

    // Any number of points up to 45; the last index is the point count minus
    // one or, now and then, any 8-bit value that reads no point beyond those
    // given when it asks for 3 to 40 of them.
    void Polygon()
    {
        const size_t N = FIn.Byte() % (MaxPolygonPoints + 1);
        std::vector<TPoint> Points(N);
        for (TPoint& P : Points) {
            P.X = X();
            P.Y = Y();
        }
        int8_t LastIndex = static_cast<int8_t>(N - 1);
        if (FIn.Byte() == 0xFF) {
            LastIndex = static_cast<int8_t>(FIn.Byte());
            const int Count = LastIndex + 1;
            if (Count >= 3 && Count <= 40 && size_t(Count) > N) LastIndex = static_cast<int8_t>(N - 1);
        }
        const int Count = LastIndex + 1;
        bool InReach = true;
        if (Count >= 3 && Count <= 40)
            for (const TPoint& P : Points)
                InReach = InReach && Short(P.X, Points[0].X) && Short(P.Y, Points[0].Y);
        Both([&](auto& T) { T.FillPolygon(Points.data(), LastIndex); }, InReach);
        if (Count < 3 || Count > 40) CheckUnchanged("a polygon of under 3 or over 40 points draws nothing");
        // A hatched fill may also store the background under clear mask bits.
        const bool Hatched = FSurface.FillHatch() != TPendril::THatchFill::Solid;
        const uint32_t Background = FSurface.HatchBackground().value_or(FSurface.FillColor());
        CheckChangedTo(FSurface.PenColor(), FSurface.FillColor(), Hatched ? Background : FSurface.FillColor());
        FWantDrawRect = FDrawRectBefore;
    }

    // Text of up to 32 bytes of any value, in any font (or none), at any
    // size, anchor, spacing and direction. The twin follows small text near
    // the surface, drawing the literal form's segments with its own line.
    void Text()
    {
        text::TTextStyle Style;
        const auto Fonts = text::BuiltinFonts();
        const uint8_t FontByte = FIn.Byte();
        if (!Fonts.empty() && FontByte < 0xE0) Style.Font = &Fonts[FontByte % Fonts.size()];
        Style.Size = static_cast<int16_t>(FIn.Word16());
        const uint8_t Anchor = FIn.Byte();
        Style.Horizontal = static_cast<text::THorizontalAnchor>(Anchor % 3);
        Style.Vertical = static_cast<text::TVerticalAnchor>(Anchor / 3 % 4);
        Style.LetterSpacing = static_cast<int16_t>(FIn.Word16());
        Style.LineSpacing = static_cast<int16_t>(FIn.Word16());
        const uint8_t Direction = FIn.Byte();
        if (Direction < 0xC0) {
            text::DirectionOfDegrees(Direction % 4 * 90, Style.DirX, Style.DirY);
        } else {
            Style.DirX = static_cast<int32_t>(FIn.Word32());
            Style.DirY = static_cast<int32_t>(FIn.Word32());
        }
        std::string Bytes(FIn.Byte() % 33, '\0');
        for (char& C : Bytes) C = static_cast<char>(FIn.Byte());
        const int32_t PX = X(), PY = Y();
        const bool InReach = Near(PX) && Near(PY) && Style.Size <= 64 && std::abs(Style.LetterSpacing) <= 64 &&
                             std::abs(Style.LineSpacing) <= 64;
        text::TTextBox Box;
        Both(
            [&](auto& T) {
                if constexpr (std::is_same_v<std::decay_t<decltype(T)>, TPendril>) {
                    Box = text::DrawText(T, PX, PY, Bytes, Style);
                } else {
                    const uint8_t Ends = T.LineEnds();
                    T.SetLineEnds(0);
                    for (const auto& Seg : reference::LiteralText(T.PenWidth(), PX, PY, Bytes, Style).Segments)
                        T.Line(Seg.X1, Seg.Y1, Seg.X2, Seg.Y2);
                    T.SetLineEnds(Ends);
                }
            },
            InReach);
        FWantDrawRect = Box.HasInk ? FSurface.DrawRect() : FDrawRectBefore;
        CheckChangedTo(FSurface.PenColor(), FSurface.PenColor());
        if (!Checked()) return;
        const std::vector<uint32_t> After = Snapshot(FSurface);
        for (int64_t QY = 0; QY < FSurface.Height(); ++QY)
            for (int64_t QX = 0; QX < FSurface.Width(); ++QX)
                Expect(After[At(QX, QY)] == FBefore[At(QX, QY)] ||
                           (QX >= Box.Ink.Left && QX < Box.Ink.Right && QY >= Box.Ink.Top && QY < Box.Ink.Bottom),
                       "text draws only inside the ink box it reports");
    }

    void Check()
    {
        CheckBuffer();
        CheckGeometry(FSurface);
        CheckSettings(FSurface, FWant);
        Expect(FSurface.DrawRect() == FWantDrawRect, "the draw rectangle changes only with a dot or line");
        if (FTwinActive && !Checked()) FTwinActive = false;  // too large to compare quickly
        if (!FTwinActive) return;
        Expect(FSurface.DrawRect() == FTwin.DrawRect(), "the draw rectangle is the literal form's");
        Expect(Snapshot(FSurface) == Snapshot(FTwin), "the pixels are the literal form's");
    }

    // The caller's buffer: guard words and padding intact; its pixels are the
    // surface's while it draws there, and never change once it has left.
    void CheckBuffer()
    {
        if (FBuffer == nullptr) return;
        Expect(FBuffer->GuardsIntact(), "nothing outside the caller's pixels is written");
        if (!FSurface.OwnsPixels()) {
            Expect(pendril::detail::TRowCache::Scan0(FSurface) == FBuffer->Row0(), "the surface draws into the caller's rows");
            return;
        }
        if (FLeftBuffer.empty()) FLeftBuffer = FBuffer->ImagePixels();
        Expect(FBuffer->ImagePixels() == FLeftBuffer, "the caller's pixels are left alone after a resize");
    }

    // Other is a copy of the surface, with rows of its own.
    void CheckEqualsSurface(const TPendril& Other)
    {
        CheckGeometry(Other);
        CheckSettings(Other, FWant);
        Expect(Other.DrawRect() == FSurface.DrawRect(), "a copy has the draw rectangle");
        Expect(pendril::detail::TRowCache::Scan0(Other) != pendril::detail::TRowCache::Scan0(FSurface) || pendril::detail::TRowCache::Scan0(Other) == nullptr, "a copy has rows of its own");
        if (Checked()) Expect(Snapshot(Other) == Snapshot(FSurface), "a copy has the pixels");
    }

    // Index into a snapshot, for a pixel known to lie on the surface.
    size_t At(int64_t PX, int64_t PY) const { return size_t(PY * FSurface.Width() + PX); }

    // Dot(X, Y): exactly the pen's footprint is written, and the draw
    // rectangle is the point widened by the margin, clipped.
    void CheckDot(int32_t PX, int32_t PY)
    {
        const int64_t M = FSurface.PenWidth() / 2 + 2;
        const TRect& Clip = FSurface.ClipRect();
        FWantDrawRect = TRect{int32_t(std::max<int64_t>(PX - M, Clip.Left)),
                              int32_t(std::max<int64_t>(PY - M, Clip.Top)),
                              int32_t(std::min<int64_t>(PX + M, Clip.Right)),
                              int32_t(std::min<int64_t>(PY + M, Clip.Bottom))};
        Expect(FSurface.DrawRect() == FWantDrawRect, "a dot's draw rectangle is its point widened, clipped");
        if (!Checked()) return;
        const std::vector<uint32_t> After = Snapshot(FSurface);
        std::vector<bool> Covered(After.size(), false);
        const int W = FSurface.PenWidth();
        const int64_t X0 = int64_t(PX) - FSurface.PenOffset();
        const int64_t Y0 = int64_t(PY) - FSurface.PenOffset();
        for (int R = 0; R < W; ++R)
            for (int C = 0; C < W; ++C) {
                const int64_t QX = X0 + C, QY = Y0 + R;
                if (QX < 0 || QY < 0 || QX >= FSurface.Width() || QY >= FSurface.Height()) continue;
                if (!((FSurface.PenMask()[size_t(R)] >> C) & 1)) continue;
                Covered[At(QX, QY)] = true;
                Expect(After[At(QX, QY)] == FSurface.PenColor(), "a stamp covers its whole disc");
            }
        for (size_t I = 0; I < After.size(); ++I)
            Expect(Covered[I] || After[I] == FBefore[I], "a stamp writes only its disc");
    }

    // A line's draw rectangle is its end points widened by at least the pen's
    // margin and at most the margin with the largest arrow head, clipped.
    void CheckLine(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2)
    {
        CheckDrawRectClipped(FSurface);
        const TRect& D = FSurface.DrawRect();
        const TRect& Clip = FSurface.ClipRect();
        const int64_t Least = FSurface.PenWidth() / 2 + 2;
        const auto Lo = [&](int64_t V, int64_t Edge) { return std::max(V, Edge); };
        const auto Hi = [&](int64_t V, int64_t Edge) { return std::min(V, Edge); };
        const int64_t MinX = std::min(X1, X2), MaxX = std::max(X1, X2);
        const int64_t MinY = std::min(Y1, Y2), MaxY = std::max(Y1, Y2);
        Expect(D.Left <= Lo(MinX - Least, Clip.Left) && D.Left >= Lo(MinX - MaxLineMargin, Clip.Left) &&
                   D.Top <= Lo(MinY - Least, Clip.Top) && D.Top >= Lo(MinY - MaxLineMargin, Clip.Top) &&
                   D.Right >= Hi(MaxX + Least, Clip.Right) &&
                   D.Right <= Hi(MaxX + MaxLineMargin, Clip.Right) &&
                   D.Bottom >= Hi(MaxY + Least, Clip.Bottom) &&
                   D.Bottom <= Hi(MaxY + MaxLineMargin, Clip.Bottom),
               "a line's draw rectangle is its end points widened by its margin, clipped");
        FWantDrawRect = D;
        CheckChangedTo(FSurface.PenColor(), FSurface.FillColor());
    }

    // HorzSpan writes exactly the run's pixels on the surface, and only them.
    void CheckSpan(int32_t X1, int32_t SY, int32_t X2, uint32_t Value)
    {
        FWantDrawRect = FDrawRectBefore;
        if (!Checked()) return;
        const std::vector<uint32_t> After = Snapshot(FSurface);
        const int64_t Lo = std::min(X1, X2), Hi = std::max(X1, X2);
        for (int64_t PY = 0; PY < FSurface.Height(); ++PY)
            for (int64_t PX = 0; PX < FSurface.Width(); ++PX) {
                const bool InRun = PY == SY && PX >= Lo && PX <= Hi;
                Expect(After[At(PX, PY)] == (InRun ? Value : FBefore[At(PX, PY)]),
                       "a span writes exactly its run, clipped");
            }
    }

    void CheckCanvasFill(const TRect& R)
    {
        FWantDrawRect = FDrawRectBefore;
        if (!Checked()) return;
        const TCanvas& C = FSurface.Canvas();
        const bool Fills = C.Brush.Style == TBrushStyle::bsSolid;
        const std::vector<uint32_t> After = Snapshot(FSurface);
        for (int64_t PY = 0; PY < FSurface.Height(); ++PY)
            for (int64_t PX = 0; PX < FSurface.Width(); ++PX) {
                const bool In = Fills && PX >= R.Left && PX < R.Right && PY >= R.Top && PY < R.Bottom;
                Expect(After[At(PX, PY)] == (In ? ColorToPixel(C.Brush.Color) : FBefore[At(PX, PY)]),
                       "FillRect fills exactly its rectangle, clipped");
            }
    }

    // Every pixel that changed now holds one of the values the call stores.
    void CheckChangedTo(uint32_t A, uint32_t B, uint32_t C)
    {
        if (!Checked()) return;
        const std::vector<uint32_t> After = Snapshot(FSurface);
        for (size_t I = 0; I < After.size(); ++I)
            Expect(After[I] == FBefore[I] || After[I] == A || After[I] == B || After[I] == C,
                   "a drawing call stores only its own pixel values");
    }
    void CheckChangedTo(uint32_t A, uint32_t B) { CheckChangedTo(A, B, B); }

    void CheckUnchanged(const char* What)
    {
        if (!Checked()) return;
        Expect(Snapshot(FSurface) == FBefore, What);
    }

    FuzzInput& FIn;
    TPendril FSurface;
    reference::LiteralPendril FTwin;
    bool FTwinActive = true;
    TSettings FWant;
    TRect FWantDrawRect{-1, -1, -1, -1};
    TRect FDrawRectBefore{-1, -1, -1, -1};
    std::vector<uint32_t> FBefore;
    testing::TCallerBuffer* FBuffer = nullptr;
    std::vector<uint32_t> FLeftBuffer;
};

}  // namespace
}  // namespace pendril::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    using namespace pendril;
    fuzz::FuzzInput In(Data, Size);
    // Bit 0: the row order; bit 1: the caller's buffer, whose width, height
    // (1 to 64) and padding (0 to 7 words a row) follow; bit 2: a copy after
    // every call.
    const uint8_t Mode = In.Byte();
    const TRowOrder Order = (Mode & 1) != 0 ? TRowOrder::TopDown : TRowOrder::BottomUp;
    const bool Copies = (Mode & 4) != 0;
    if ((Mode & 2) == 0) {
        fuzz::OperationStream Stream(In, Order);
        Stream.Run(Copies);
        return 0;
    }
    const int32_t Width = 1 + In.Byte() % 64;
    const int32_t Height = 1 + In.Byte() % 64;
    const int32_t Padding = In.Byte() % 8;
    testing::TCallerBuffer Buffer(Width, Height, Padding, Order);
    fuzz::OperationStream Stream(In, Order, Buffer, Width, Height);
    Stream.Run(Copies);
    return 0;
}
