// SPDX-License-Identifier: MIT
// Fuzz target: the bytes become a small surface (its own memory or a
// caller's buffer with guard words) and a stream of at most 24 shape calls
// (rectangles, rounded rectangles, ellipses, arcs, pies, chords, curves,
// polylines, paths of both fill rules) and settings (pen, pattern, line ends,
// hatch, clip rectangle), coordinates and radii over the whole 32-bit range.
// After every call: no pixel outside the clip rectangle changed, the guard
// words hold; while every shape so far stayed small and near, the pixels
// equal a literal twin's.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "caller_buffer.h"
#include "fuzz_input.h"
#include "literal_shapes.h"
#include "pendril/shapes.h"
#include "surface_invariants.h"

namespace pendril::fuzz {
namespace {

using reference::LiteralPendril;
using namespace shapes;

// Bounds the work per input: each operation takes two full copies of the surface's pixels, and a
// third of the twin's while it is still compared.
constexpr int MaxOperations = 24;
constexpr int64_t TwinReach = 300;  // coordinates and radii the twin follows

// Row by row from row 0, visible pixels only, so pixel (X, Y) lands at index Y * Width + X
// whatever the row order or stride. That lets surfaces with different memory layouts be compared
// directly.
std::vector<uint32_t> Pixels(const TBitmap& B)
{
    std::vector<uint32_t> Out;
    for (int32_t Y = 0; Y < B.Height(); ++Y)
        for (int32_t X = 0; X < B.Width(); ++X) Out.push_back(B.ScanLine(Y)[X]);
    return Out;
}

// Keeps references to the input and the surface, so both must outlive it. The twin is its own
// surface and receives each setting and, while still followed, a literal drawing of each shape.
class ShapeStream {
public:
    // The twin must match in size and pixels before the first call, or the first comparison in Run
    // would fail without any shape being wrong.
    ShapeStream(FuzzInput& In, TPendril& Surface) : FIn(In), FS(Surface)
    {
        FTwin.SetWidth(FS.Width());
        FTwin.SetHeight(FS.Height());
        for (int32_t Y = 0; Y < FS.Height(); ++Y)
            for (int32_t X = 0; X < FS.Width(); ++X) FTwin.ScanLine(Y)[X] = FS.ScanLine(Y)[X];
    }

    void Run(const testing::TCallerBuffer* Buffer)
    {
        for (int I = 0; I < MaxOperations && !FIn.Exhausted(); ++I) {
            const std::vector<uint32_t> Before = Pixels(FS);
            Perform(FIn.Byte() % 16);
            // Read after the call because the call may itself set the clip rectangle. That
            // operation draws nothing, so the check holds for the new rectangle as well.
            const TRect C = FS.ClipRect();
            const std::vector<uint32_t> After = Pixels(FS);
            for (int32_t Y = 0; Y < FS.Height(); ++Y)
                for (int32_t X = 0; X < FS.Width(); ++X) {
                    const size_t K = size_t(Y) * size_t(FS.Width()) + size_t(X);
                    // Right and Bottom are exclusive: with Left 2 and Right 5, columns 2, 3 and 4
                    // may change and column 5 may not.
                    const bool Inside = C.Left <= X && X < C.Right && C.Top <= Y && Y < C.Bottom;
                    Expect(Inside || Before[K] == After[K], "a shape wrote a pixel outside the clip rectangle");
                }
            if (Buffer != nullptr) Expect(Buffer->GuardsIntact(), "a shape wrote outside the caller's pixels");
            if (FTwinActive) Expect(After == Pixels(FTwin), "a shape differs from its literal form");
        }
    }

private:
    int32_t X() { return Track(FIn.Coordinate(FS.Width())); }
    int32_t Y() { return Track(FIn.Coordinate(FS.Height())); }
    TPoint P()
    {
        const int32_t A = X();
        return {A, Y()};
    }
    int32_t Radius() { return Track(FIn.Coordinate(40)); }
    // Values from -300 to 300 keep the twin; 301 drops it for the rest of the input, because from
    // then on it lacks shapes the surface has. Comparing with both ends avoids negating the lowest
    // 32-bit value, which would overflow.
    int32_t Track(int32_t V)
    {
        if (V < -TwinReach || V > TwinReach) FTwinActive = false;
        return V;
    }
    // Uses the low three bits of one byte. For example, 5 (binary 101) fills without an outline
    // under the even-odd rule; 0 asks for neither fill nor outline.
    TShapeStyle Style()
    {
        const uint8_t B = FIn.Byte();
        return {(B & 1) != 0, (B & 2) != 0, (B & 4) != 0 ? TFillRule::EvenOdd : TFillRule::NonZero};
    }

    // Draws one closed contour on the twin only. End holds the index just past the contour's last
    // point, here the point count, and the fill goes first so that the outline lies over it.
    void Closed(const std::vector<TPoint>& Pts, TShapeStyle St)
    {
        if (Pts.empty()) return;
        const uint32_t End[1] = {uint32_t(Pts.size())};
        const uint8_t Flag[1] = {1};
        if (St.Fill) reference::LiteralFillContours(FTwin, Pts, End, St.Rule);
        if (St.Outline) reference::LiteralOutlineContours(FTwin, Pts, End, Flag);
    }

    // Settings go to both surfaces even after the twin is dropped. Every case reads its input
    // before testing FTwinActive, so how later bytes are decoded doesn't depend on the twin. Kinds
    // with two case labels come up twice as often.
    void Perform(uint8_t Which)
    {
        switch (Which) {
        case 0: {
            const uint8_t W = FIn.Byte();
            FS.SetPenWidth(W);
            FTwin.SetPenWidth(W);
            break;
        }
        case 1: {
            const uint8_t N = FIn.Byte();
            FS.SetLinePattern(N);
            FTwin.SetLinePattern(N);
            break;
        }
        case 2: {
            const uint8_t E = FIn.Byte();
            FS.SetLineEnds(E);
            FTwin.SetLineEnds(E);
            break;
        }
        case 3: {
            const uint8_t K = FIn.Byte(), M = FIn.Byte();
            const auto Mode = TPendril::THatchFill(M % 3);
            FS.SetHatch(K);
            FTwin.SetHatch(K);
            FS.SetFillHatch(Mode);
            FTwin.SetFillHatch(Mode);
            break;
        }
        case 4: {
            // Separate declarators are evaluated left to right, while the order of function
            // arguments is unspecified. Reading into variables first makes the same bytes give the
            // same call with any compiler.
            const int32_t L = X(), T = Y(), R = X(), B = Y();
            FS.SetClipRect({L, T, R, B});
            FTwin.SetClipRect({L, T, R, B});
            break;
        }
        case 5: {
            const int32_t L = X(), T = Y(), R = X(), B = Y();
            const TShapeStyle St = Style();
            Rectangle(FS, {L, T, R, B}, St);
            // For an empty or reversed rectangle the twin draws nothing, so the comparison in Run
            // then requires the surface to stay unchanged too.
            if (FTwinActive && L < R && T < B) {
                std::vector<TPoint> F, O;
                AppendRoundRect(F, L, T, R, B, 0, 0);
                // The outline runs through the last column and row inside the rectangle. With L =
                // 2 and R = 6 the fill contour spans 2 to 6 and the outline 2 to 5.
                AppendRoundRect(O, L, T, int64_t(R) - 1, int64_t(B) - 1, 0, 0);
                Closed(F, {St.Fill, false, St.Rule});
                Closed(O, {false, St.Outline, St.Rule});
            }
            break;
        }
        case 6: {
            const int32_t L = X(), T = Y(), R = X(), B = Y(), RX = Radius(), RY = Radius();
            const TShapeStyle St = Style();
            RoundRect(FS, {L, T, R, B}, RX, RY, St);
            if (FTwinActive && L < R && T < B) {
                std::vector<TPoint> F, O;
                AppendRoundRect(F, L, T, R, B, RX, RY);
                AppendRoundRect(O, L, T, int64_t(R) - 1, int64_t(B) - 1, RX, RY);
                Closed(F, {St.Fill, false, St.Rule});
                Closed(O, {false, St.Outline, St.Rule});
            }
            break;
        }
        case 7:
        case 8: {
            const TPoint C = P();
            const int32_t RX = Radius(), RY = Radius();
            const TShapeStyle St = Style();
            Ellipse(FS, C, RX, RY, St);
            if (FTwinActive) {
                std::vector<TPoint> E;
                AppendEllipse(E, C, RX, RY);
                Closed(E, St);
            }
            break;
        }
        case 9:
        case 10: {
            const TPoint C = P();
            const int32_t RX = Radius(), RY = Radius();
            // Raw words that bypass Track, so points far away leave the twin active; only the
            // centre and radii can drop it here.
            const TPoint U{int32_t(FIn.Word32()), int32_t(FIn.Word32())};
            const TPoint V{int32_t(FIn.Word32()), int32_t(FIn.Word32())};
            // The same number picks the call and tells AppendArc which contour to build. Kind 0
            // stays an open line and ignores the style, whose byte is read all the same.
            const int Kind = FIn.Byte() % 3;
            const TShapeStyle St = Style();
            if (Kind == 0) Arc(FS, C, RX, RY, U, V);
            if (Kind == 1) Pie(FS, C, RX, RY, U, V, St);
            if (Kind == 2) Chord(FS, C, RX, RY, U, V, St);
            if (FTwinActive) {
                std::vector<TPoint> A;
                AppendArc(A, C, RX, RY, U, V, Kind);
                if (Kind == 0)
                    reference::LiteralOpenLine(FTwin, A);
                else
                    Closed(A, St);
            }
            break;
        }
        case 11:
        case 12: {
            // D is read for a quadratic curve too, though only the cubic uses it, so a far D also
            // drops the twin.
            const TPoint A = P(), B = P(), C = P(), D = P();
            const bool Cubic = FIn.Flag();
            std::vector<TPoint> Pts;
            if (Cubic) {
                CubicCurve(FS, A, B, C, D);
                AppendCubic(Pts, A, B, C, D);
            } else {
                QuadCurve(FS, A, B, C);
                AppendQuad(Pts, A, B, C);
            }
            if (FTwinActive) reference::LiteralOpenLine(FTwin, Pts);
            break;
        }
        case 13: {
            std::vector<TPoint> Pts;
            // N is read once, before the first point, and gives 1 to 12 points, so a polyline of a
            // single point is covered.
            for (int K = 0, N = 1 + FIn.Byte() % 12; K < N; ++K) Pts.push_back(P());
            const bool Loop = FIn.Flag();
            Polyline(FS, Pts, Loop);
            if (!FTwinActive) break;
            if (Loop) {
                const uint32_t End[1] = {uint32_t(Pts.size())};
                const uint8_t Flag[1] = {1};
                reference::LiteralOutlineContours(FTwin, Pts, End, Flag);
            } else {
                reference::LiteralOpenLine(FTwin, Pts);
            }
            break;
        }
        default: {
            TPath Path;
            for (int C = 0, Contours = 1 + FIn.Byte() % 3; C < Contours; ++C) {
                Path.MoveTo(P());
                for (int K = 0, N = 1 + FIn.Byte() % 8; K < N; ++K) {
                    const uint8_t Step = FIn.Byte() % 4;
                    if (Step == 0) {
                        // Held in a variable because two P() calls as arguments could run in
                        // either order.
                        const TPoint A = P();
                        Path.QuadTo(A, P());
                    } else {
                        Path.LineTo(P());
                    }
                }
                if (FIn.Flag()) Path.Close();
            }
            const TShapeStyle St = Style();
            DrawPath(FS, Path, St);
            if (!FTwinActive) break;
            // The fill takes no closed flags; only the outline distinguishes open contours from
            // closed ones.
            if (St.Fill) reference::LiteralFillContours(FTwin, Path.Points(), Path.Ends(), St.Rule);
            if (St.Outline) {
                std::vector<uint8_t> Flags;
                for (size_t K = 0; K < Path.ContourCount(); ++K) Flags.push_back(Path.Closed(K) ? 1 : 0);
                reference::LiteralOutlineContours(FTwin, Path.Points(), Path.Ends(), Flags);
            }
            break;
        }
        }
    }

    FuzzInput& FIn;
    TPendril& FS;
    LiteralPendril FTwin;
    // Goes from true to false at most once per input.
    bool FTwinActive = true;
};

}  // namespace
}  // namespace pendril::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    using namespace pendril;
    fuzz::FuzzInput In(Data, Size);
    // Bit 0: the row order; bit 1: the caller's buffer. Width and height 1 to
    // 48 and the padding (0 to 3 words) follow.
    const uint8_t Mode = In.Byte();
    const TRowOrder Order = (Mode & 1) != 0 ? TRowOrder::TopDown : TRowOrder::BottomUp;
    // Adding 1 keeps both sides above zero: a byte of 48 gives 1, and 47 gives 48.
    const int32_t Width = 1 + In.Byte() % 48;
    const int32_t Height = 1 + In.Byte() % 48;
    const int32_t Padding = In.Byte() % 4;
    // Built in both modes but used only when bit 1 is set. It is declared before the surface that
    // draws into it, so it is destroyed after it.
    testing::TCallerBuffer Buffer(Width, Height, Padding, Order, 0x00808080);
    if ((Mode & 2) != 0) {
        TPendril Surface(Buffer.Row0(), Width, Height, Buffer.StrideBytes());
        fuzz::ShapeStream(In, Surface).Run(&Buffer);
        return 0;
    }
    TPendril Surface(Order);
    Surface.SetWidth(Width);
    Surface.SetHeight(Height);
    // The same starting value the caller's buffer is constructed with.
    for (int32_t Y = 0; Y < Height; ++Y)
        for (int32_t X = 0; X < Width; ++X) Surface.ScanLine(Y)[X] = 0x00808080;
    fuzz::ShapeStream(In, Surface).Run(nullptr);
    return 0;
}
