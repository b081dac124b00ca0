// SPDX-License-Identifier: MIT
// Cairo drawing of the workloads, through its public API only.
#include "cairo_engine.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "pendril/pendril_unit.h"

namespace pendril::bench {

namespace {

// Draws a benchmark workload on a Cairo image surface, one primitive at a time. The constructor
// builds the dash table, the surface and the context and clears the surface; DrawPrimitive then
// turns the indexed case into a path and strokes or fills it. Source colour, line width and dashes
// go through TState, which skips repeated settings, so a direct Cairo call for one of them would
// leave its record stale. Pixels are read after Flush, and Unflush follows outside writes to them.
void SetSourcePixel(cairo_t* Cr, uint32_t Pixel)
{
    cairo_set_source_rgb(Cr, ((Pixel >> 16) & 0xFF) / 255.0, ((Pixel >> 8) & 0xFF) / 255.0, (Pixel & 0xFF) / 255.0);
}

// The pattern byte's dashes and gaps in line order, times the pen width. The
// solid pattern has none.
std::vector<double> DashesOf(uint8_t Pattern, uint8_t Width)
{
    std::vector<double> Dashes;
    // A pattern above 15 falls back to entry 0, which keeps the lookup within the table.
    const uint8_t Bits = LinePatterns[Pattern > 15 ? 0 : Pattern];
    if (Bits == 0xFF) return Dashes;
    // Cairo reads the list as dash, gap, dash and so on, so it must open with a dash: if bit 7 is
    // clear, the first entry is a dash of length 0.
    bool Drawn = true;
    int Run = 0;
    // For example, the bits 11100100 at width 2 have runs of 3, 2, 1 and 2 and give 6, 4, 2, 4.
    for (int Bit = 7; Bit >= 0; --Bit) {
        const bool Set = (Bits >> Bit) & 1;
        if (Set != Drawn) {
            Dashes.push_back(double(Run) * Width);
            Drawn = Set;
            Run = 0;
        }
        ++Run;
    }
    // No change of bit closes the last run, so it is added after the loop.
    Dashes.push_back(double(Run) * Width);
    return Dashes;
}

// Pixel (x, y) has its centre at (x + 0.5, y + 0.5) in Cairo's coordinates.
double Centre(int32_t V) { return V + 0.5; }

}  // namespace

// The context's source, line width and dashes as last set, so that each is
// set again only when a primitive needs another one.
struct TCairoEngine::TState {
    cairo_surface_t* Surface = nullptr;
    cairo_t* Cr = nullptr;
    std::vector<double> Dashes[16][16];  // by width 1..15, then pattern; built once
    uint32_t Source = 0xFFFFFFFF;        // no pixel value: set on first use
    double LineWidth = -1;
    // Points into Dashes; null makes the first SetLine set the dashes even when its list is empty.
    const std::vector<double>* Dash = nullptr;

    void SetSource(uint32_t Pixel)
    {
        if (Source != Pixel) SetSourcePixel(Cr, Pixel), Source = Pixel;
    }
    // Both arguments index the table unchecked and must be below 16.
    void SetLine(uint8_t Width, uint8_t Pattern)
    {
        const std::vector<double>& D = Dashes[Width][Pattern];
        // Lists are told apart by address, which works because the table stays unchanged after
        // construction. Offset 0 starts each stroke at its first dash.
        if (Dash != &D) cairo_set_dash(Cr, D.data(), int(D.size()), 0.0), Dash = &D;
        if (LineWidth != Width) cairo_set_line_width(Cr, Width), LineWidth = Width;
    }
};

// The engine keeps a reference to the workload, which must outlive it.
TCairoEngine::TCairoEngine(const TWorkload& W, double Tolerance)
    : FWorkload(W), FState(std::make_unique<TState>())
{
    for (uint8_t Width = 1; Width <= 15; ++Width)
        for (uint8_t Pattern = 0; Pattern < 16; ++Pattern) FState->Dashes[Width][Pattern] = DashesOf(Pattern, Width);
    FState->Surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, W.Width, W.Height);
    FState->Cr = cairo_create(FState->Surface);
    cairo_t* Cr = FState->Cr;
    cairo_set_antialias(Cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_line_cap(Cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(Cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_tolerance(Cr, Tolerance);
    // Set through the state so that its record matches the context from the start.
    FState->SetSource(ClearPixel);
    cairo_paint(Cr);
}

TCairoEngine::~TCairoEngine()
{
    // Gives back the two references taken in the constructor; the context holds one of its own on
    // the surface until it is destroyed.
    cairo_destroy(FState->Cr);
    cairo_surface_destroy(FState->Surface);
}

void TCairoEngine::Flush() { cairo_surface_flush(FState->Surface); }

uint32_t* TCairoEngine::Pixels() { return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(FState->Surface)); }

size_t TCairoEngine::StridePixels() const
{
    // Cairo gives the stride in bytes and may pad rows, so rows must be stepped by this value and
    // not by the width.
    return size_t(cairo_image_surface_get_stride(FState->Surface)) / sizeof(uint32_t);
}

void TCairoEngine::Unflush() { cairo_surface_mark_dirty(FState->Surface); }

// Index is not checked against the list of the workload's kind; the tester scene ignores it and
// redraws everything on each call.
void TCairoEngine::DrawPrimitive(size_t Index)
{
    cairo_t* Cr = FState->Cr;
    TState& State = *FState;
    const auto Stroke = [&](double X1, double Y1, double X2, double Y2, uint8_t Width, uint8_t Pattern) {
        // Clamping turns width 0 into 1 and 20 into 15, and the mask keeps the pattern below 16,
        // as SetLine requires.
        State.SetLine(uint8_t(std::clamp<int>(Width, 1, 15)), Pattern & 15);
        State.SetSource(PenPixel);
        cairo_move_to(Cr, X1, Y1);
        cairo_line_to(Cr, X2, Y2);
        cairo_stroke(Cr);
    };

    switch (FWorkload.Kind) {
    case TWorkloadKind::Tester: {
        State.SetSource(ClearPixel);
        cairo_paint(Cr);
        // The grid lines are whole pixel columns and rows: one fill of
        // pixel-aligned rectangles, Cairo's fastest path for them.
        State.SetSource(ColorToPixel(TesterGridColor));
        // Columns and rows overlap where they cross. The winding rule fills the crossings too;
        // under even-odd they would stay blank.
        for (int32_t X = 0; X < FWorkload.Width; X += TesterGridStep) cairo_rectangle(Cr, X, 0, 1, FWorkload.Height);
        for (int32_t Y = 0; Y < FWorkload.Height; Y += TesterGridStep) cairo_rectangle(Cr, 0, Y, FWorkload.Width, 1);
        cairo_fill(Cr);
        Stroke(Centre(TesterLine.X1), Centre(TesterLine.Y1), Centre(TesterLine.X2), Centre(TesterLine.Y2),
               FWorkload.TesterWidth, FWorkload.TesterPattern);
        break;
    }
    case TWorkloadKind::Lines: {
        const TLineCase& L = FWorkload.Lines[Index];
        double X1 = Centre(L.X1), Y1 = Centre(L.Y1), X2 = Centre(L.X2), Y2 = Centre(L.Y2);
        const bool Wanted = (L.LineEnds & (LineEndStartHead | LineEndEndHead)) != 0;
        const double DX = X2 - X1, DY = Y2 - Y1;
        const double Length = std::sqrt(DX * DX + DY * DY);
        // A line of length 0 has no direction, and the unit vector below would divide by zero.
        if (!Wanted || Length == 0) {
            Stroke(X1, Y1, X2, Y2, L.Width, L.Pattern);
            break;
        }
        // The unit's head size: half-width H, length Len along the line.
        const int S = L.LineEnds & LineEndSizeMask;
        // A width of 4 with size 1 gives H = 2 * (2 + 1) + 2 = 8, and Len is then 9 divided by the
        // shape's ratio.
        const double H = (S + 1) * (L.Width / 2 + 1) + 2;
        const double Len = (H + 1) / ArrowRatios[(L.LineEnds & LineEndShapeMask) >> 2];
        // The end head has precedence on short lines: with Len 10 and both heads wanted, a length
        // of 15 passes 12 but not 22, so only the end head is drawn. Two heads take 2 * Len, which
        // leaves some line between them.
        const bool End = (L.LineEnds & LineEndEndHead) && 1.2 * Len < Length;
        const bool Start = (L.LineEnds & LineEndStartHead) && 2.2 * Len < Length;
        const double UX = DX / Length, UY = DY / Length;
        double Heads[2][6];
        int HeadCount = 0;
        // The base corners lie H to either side of the line along its normal (UY, -UX). For a line
        // to the right, UX = 1 and UY = 0, they are at BaseY - H and BaseY + H.
        const auto Head = [&](double TipX, double TipY, double BaseX, double BaseY) {
            double* C = Heads[HeadCount++];
            C[0] = TipX, C[1] = TipY;
            C[2] = BaseX + H * UY, C[3] = BaseY - H * UX;
            C[4] = BaseX - H * UY, C[5] = BaseY + H * UX;
        };
        // The tip is saved before the end point moves to the base of the head, so that the stroke
        // stops there.
        if (Start) {
            const double TipX = X1, TipY = Y1;
            X1 += Len * UX, Y1 += Len * UY;
            Head(TipX, TipY, X1, Y1);
        }
        if (End) {
            const double TipX = X2, TipY = Y2;
            X2 -= Len * UX, Y2 -= Len * UY;
            Head(TipX, TipY, X2, Y2);
        }
        Stroke(X1, Y1, X2, Y2, L.Width, L.Pattern);
        // The heads are filled after the stroke, so they cover the part of its round cap that
        // reaches into them.
        State.SetSource(FillPixel);
        for (int K = 0; K < HeadCount; ++K) {
            cairo_move_to(Cr, Heads[K][0], Heads[K][1]);
            cairo_line_to(Cr, Heads[K][2], Heads[K][3]);
            cairo_line_to(Cr, Heads[K][4], Heads[K][5]);
            cairo_close_path(Cr);
            cairo_fill(Cr);
        }
        break;
    }
    case TWorkloadKind::Shapes: {
        // Cairo's own paths for the same shapes: an arc for a circle, a curve
        // for a cubic, an even-odd fill for a path, four arcs for a rounded
        // box; strokes with the pen width and round caps and joins.
        const TShapeCase& C = FWorkload.Shapes[Index];
        using K = TShapeCase::TKind;
        switch (C.Kind) {
        case K::FilledCircle:
        case K::OutlinedCircle:
            // Without a new sub-path, the arc would first draw a line from any current point.
            cairo_new_sub_path(Cr);
            cairo_arc(Cr, Centre(C.A[0]), Centre(C.A[1]), C.A[2], 0, 2 * std::numbers::pi);
            if (C.Kind == K::FilledCircle) {
                State.SetSource(FillPixel);
                cairo_fill(Cr);
            } else {
                State.SetLine(C.Width, 0);
                State.SetSource(PenPixel);
                cairo_stroke(Cr);
            }
            break;
        case K::Cubic:
            State.SetLine(C.Width, 0);
            State.SetSource(PenPixel);
            cairo_move_to(Cr, Centre(C.A[0]), Centre(C.A[1]));
            cairo_curve_to(Cr, Centre(C.A[2]), Centre(C.A[3]), Centre(C.A[4]), Centre(C.A[5]), Centre(C.A[6]),
                           Centre(C.A[7]));
            cairo_stroke(Cr);
            break;
        case K::Path: {
            size_t Begin = 0;
            // Each end is one past its contour's last point: ends 4 and 7 mean points 0 to 3 and 4
            // to 6. The coordinates are used as they stand, without the half-pixel shift of
            // Centre.
            for (const uint32_t End : C.Ends) {
                for (size_t I = Begin; I < End; ++I)
                    (I == Begin ? cairo_move_to : cairo_line_to)(Cr, C.Points[I].X, C.Points[I].Y);
                cairo_close_path(Cr);
                Begin = End;
            }
            cairo_set_fill_rule(Cr, CAIRO_FILL_RULE_EVEN_ODD);
            State.SetSource(FillPixel);
            cairo_fill(Cr);
            // TState does not track the fill rule, so it is put back here for the later fills that
            // rely on winding.
            cairo_set_fill_rule(Cr, CAIRO_FILL_RULE_WINDING);
            break;
        }
        case K::RoundedBox: {
            const double L = C.A[0], T = C.A[1], R = C.A[2], B = C.A[3], Rad = C.A[4];
            // Adds the box with every side moved inwards by In and the corner radius unchanged.
            // The arcs run from the top right corner through bottom right and bottom left to top
            // left, and Cairo joins them with the straight sides.
            const auto Box = [&](double In) {
                cairo_new_sub_path(Cr);
                cairo_arc(Cr, R - Rad - In, T + Rad + In, Rad, -std::numbers::pi / 2, 0);
                cairo_arc(Cr, R - Rad - In, B - Rad - In, Rad, 0, std::numbers::pi / 2);
                cairo_arc(Cr, L + Rad + In, B - Rad - In, Rad, std::numbers::pi / 2, std::numbers::pi);
                cairo_arc(Cr, L + Rad + In, T + Rad + In, Rad, std::numbers::pi, 3 * std::numbers::pi / 2);
                cairo_close_path(Cr);
            };
            Box(0);
            State.SetSource(FillPixel);
            cairo_fill(Cr);
            // Half a pixel inwards, the one-pixel stroke covers the box's outermost pixels: with L
            // = 10 its left side is centred on 10.5 and spans 10 to 11.
            Box(0.5);
            State.SetLine(1, 0);
            State.SetSource(PenPixel);
            cairo_stroke(Cr);
            break;
        }
        }
        break;
    }
    case TWorkloadKind::Polygons: {
        const TPolygonCase& P = FWorkload.Polygons[Index];
        State.SetSource(FillPixel);
        // First and Count select a slice of the workload's point list. A count of 0 leaves the
        // path empty, and the fill draws nothing.
        for (uint32_t K = 0; K < P.Count; ++K) {
            const TPoint& V = FWorkload.Points[P.First + K];
            if (K == 0)
                cairo_move_to(Cr, Centre(V.X), Centre(V.Y));
            else
                cairo_line_to(Cr, Centre(V.X), Centre(V.Y));
        }
        cairo_close_path(Cr);
        cairo_fill(Cr);
        break;
    }
    }
}

}  // namespace pendril::bench
