// SPDX-License-Identifier: MIT
// Literal form of polygon fill: the ear search exactly as stepped out, every
// row of every triangle walked, every span through the per-pixel HorzSpan.
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "literal_pendril.h"
#include "literal_rounding.h"

namespace pendril::reference {

// Solves A + S * dA = B + U * dB for the two carrier lines; 0 to 1 spans the edge itself. Edge (0,
// 0) by (4, 0) and edge (2, -1) by (0, 2) give S = U = 0.5. Parallel edges leave S and U stale, so
// callers check Found first.
void LiteralPendril::IntersectEdges(PolygonState& P, Edge A, Edge B)
{
    const int64_t Det = A.DX * B.DY - A.DY * B.DX;
    if (Det == 0) {
        P.Found = false;
        return;
    }
    P.Found = true;
    const int64_t WX = int64_t(B.X) - A.X;
    const int64_t WY = int64_t(B.Y) - A.Y;
    P.S = float(double(WX * B.DY - WY * B.DX) / double(Det));
    P.U = float(double(WX * A.DY - WY * A.DX) / double(Det));
}

// Neighbours share a vertex and would count as crossing. The first two tests cover the wrap from
// the last edge to the first; an edge is also adjacent to itself.
bool LiteralPendril::EdgesAdjacent(const PolygonState& P, int32_t I, int32_t J)
{
    if (I == 1 && J == P.Count) return true;
    if (J == 1 && I == P.Count) return true;
    return std::abs(I - J) < 2;
}

bool LiteralPendril::ExtensionIsClear(PolygonState& P, int32_t I)
{
    for (int32_t K = 1; K <= P.Count; ++K) {
        if (K == I) continue;
        IntersectEdges(P, P.Edges[I], P.Edges[K]);
        // The next edge starts exactly at S = 1, so the strict comparison keeps it from blocking.
        // At an inward corner the extension runs into the polygon and must hit an edge, which
        // rejects such corners without knowing the winding.
        if (P.Found && P.S > 1 && 0 <= P.U && P.U <= 1) return false;
    }
    return true;
}

bool LiteralPendril::TriangleIsEmpty(PolygonState& P, int32_t I, int32_t J)
{
    int32_t M = J + 1;
    if (M > P.Count) M = 1;
    Edge D;
    D.X = P.Edges[I].X;
    D.Y = P.Edges[I].Y;
    D.DX = P.Edges[I].DX + P.Edges[J].DX;
    D.DY = P.Edges[I].DY + P.Edges[J].DY;
    for (int32_t K = 1; K <= P.Count; ++K) {
        if (K == I || K == J || K == M) continue;
        Edge E;
        E.X = P.Edges[J].X;
        E.Y = P.Edges[J].Y;
        E.DX = int64_t(P.Edges[K].X) - P.Edges[J].X;
        E.DY = int64_t(P.Edges[K].Y) - P.Edges[J].Y;
        IntersectEdges(P, E, D);
        if (P.Found && P.S >= 1 && 0 <= P.U && P.U <= 1) return false;
    }
    return true;
}

void LiteralPendril::FillTriangle(const Edge& A, const Edge& B)
{
    int32_t X0 = A.X, Y0 = A.Y;
    int32_t X1 = B.X, Y1 = B.Y;
    int32_t X2 = int32_t(B.X + B.DX), Y2 = int32_t(B.Y + B.DY);
    // Three swaps sort the corners so that Y0 <= Y1 <= Y2.
    if (Y0 > Y1) {
        std::swap(X0, X1);
        std::swap(Y0, Y1);
    }
    if (Y0 > Y2) {
        std::swap(X0, X2);
        std::swap(Y0, Y2);
    }
    if (Y1 > Y2) {
        std::swap(X1, X2);
        std::swap(Y1, Y2);
    }
    float Slope02 = 0, Slope01 = 0, Slope12 = 0;
    if (Y2 != Y0) Slope02 = float(double(int64_t(X2) - X0) / double(int64_t(Y2) - Y0));
    if (Y1 != Y0) Slope01 = float(double(int64_t(X1) - X0) / double(int64_t(Y1) - Y0));
    if (Y2 != Y1) Slope12 = float(double(int64_t(X2) - X1) / double(int64_t(Y2) - Y1));
    float XLong = float(X0);
    // With a flat top there is no edge from corner 0 to corner 1 to walk down, so the short side
    // starts at corner 1.
    float XShort = Y1 != Y0 ? float(X0) : float(X1);
    for (int64_t Y = Y0; Y <= Y2; ++Y) {
        if (FFillHatch == THatchFill::Mask8 || FFillHatch == THatchFill::Mask24)
            HatchedSpan(Round(XLong), int32_t(Y), Round(XShort));
        else
            HorzSpan(Round(XLong), int32_t(Y), Round(XShort), FFillColor);
        XLong = XLong + Slope02;
        // The row at Y1 is drawn with the corner's own X, and the slope changes after it. Corners
        // (0, 0), (4, 2), (0, 4) give XShort 0, 2, 4, 2, 0.
        if (Y < Y1)
            XShort = XShort + Slope01;
        else
            XShort = XShort + Slope12;
    }
}

// A fill span through the hatch mask of the current mode, pixel by pixel:
// (x, y) tests bit 7 - x mod 8 of FHatch8[y mod 8], or bit 23 - x mod 24 of
// FHatch24[y mod 24]. Only pixels on the surface are tested, so x, y >= 0.
void LiteralPendril::HatchedSpan(int32_t X1, int32_t Y, int32_t X2)
{
    if (LogCalls) SpanLog.push_back({X1, Y, X2, FFillColor});
    if (Y < FClipRect.Top || Y >= FClipRect.Bottom) return;
    if (X1 > X2) std::swap(X1, X2);
    uint32_t* const Pixels = Row(Y).data();
    for (int64_t X = X1; X <= X2; ++X) {
        if (X < FClipRect.Left || X >= FClipRect.Right) continue;
        bool Set;
        if (FFillHatch == THatchFill::Mask8)
            Set = ((FHatch8[Y % 8] >> (7 - X % 8)) & 1) != 0;
        else
            Set = ((FHatch24[Y % 24] >> (23 - X % 24)) & 1) != 0;
        // A clear bit without a background colour leaves the pixel as it was.
        if (Set)
            Pixels[X] = FFillColor;
        else if (FHatchBackground)
            Pixels[X] = *FHatchBackground;
    }
}

void LiteralPendril::FillSpan(int32_t X1, int32_t Y, int32_t X2)
{
    // Same choice of mode as in FillTriangle; a new hatch mode has to be added in both places.
    if (FFillHatch == THatchFill::Mask8 || FFillHatch == THatchFill::Mask24)
        HatchedSpan(X1, Y, X2);
    else
        HorzSpan(X1, Y, X2, FFillColor);
}

// Works from Points rather than Edges, because cutting triangles uses up the edge table.
void LiteralPendril::OutlinePolygon(const PolygonState& P)
{
    for (int K = 0; K <= P.LastIndex - 1; ++K)
        PlainLine(P.Points[K].X, P.Points[K].Y, P.Points[K + 1].X, P.Points[K + 1].Y);
    PlainLine(P.Points[P.LastIndex].X, P.Points[P.LastIndex].Y, P.Points[0].X, P.Points[0].Y);
}

void LiteralPendril::FillPolygon(const TPoint* Points, int8_t LastIndex)
{
    PolygonState P;
    P.Points = Points;
    P.LastIndex = LastIndex;
    P.Count = int32_t(LastIndex) + 1;
    // Edges has room for entries 1 to 40. Outside this range nothing is drawn, not even an
    // outline.
    if (P.Count < 3 || P.Count > 40) return;
    if (!FFillPolygons) {
        OutlinePolygon(P);
        return;
    }
    for (int K = 1; K <= LastIndex; ++K)
        P.Edges[K] = {Points[K - 1].X, Points[K - 1].Y, int64_t(Points[K].X) - Points[K - 1].X,
                      int64_t(Points[K].Y) - Points[K - 1].Y};
    P.Edges[P.Count] = {Points[LastIndex].X, Points[LastIndex].Y, int64_t(Points[0].X) - Points[LastIndex].X,
                        int64_t(Points[0].Y) - Points[LastIndex].Y};
    // A repeated vertex gets the outline alone, as the ear search relies on a boundary that does
    // not touch itself.
    for (int32_t I = 1; I <= P.Count; ++I)
        for (int32_t J = I + 1; J <= P.Count; ++J)
            if (P.Edges[I].X == P.Edges[J].X && P.Edges[I].Y == P.Edges[J].Y) {
                OutlinePolygon(P);
                return;
            }
    for (int32_t I = 1; I <= P.Count; ++I)
        for (int32_t J = 1; J <= P.Count; ++J)
            if (!EdgesAdjacent(P, I, J)) {
                IntersectEdges(P, P.Edges[I], P.Edges[J]);
                // Touching counts as crossing, since both ends of the range are included.
                if (P.Found && 0 <= P.S && P.S <= 1 && 0 <= P.U && P.U <= 1) {
                    OutlinePolygon(P);
                    return;
                }
            }
    // Each pass fills one triangle and removes one edge, so a polygon of Count edges takes Count -
    // 2 passes: a quadrilateral goes 4, 3, 2 and stops.
    for (;;) {
        int32_t I = 1;
        int32_t J;
        for (;;) {
            J = I + 1;
            if (J > P.Count) J = 1;
            if (ExtensionIsClear(P, I) && TriangleIsEmpty(P, I, J)) break;
            I = I + 1;
            if (I > P.Count) {
                // No corner can be cut off. Triangles filled in earlier passes stay, and the
                // outline still goes on top.
                OutlinePolygon(P);
                return;
            }
        }
        FillTriangle(P.Edges[I], P.Edges[J]);
        P.Edges[I].DX = P.Edges[I].DX + P.Edges[J].DX;
        P.Edges[I].DY = P.Edges[I].DY + P.Edges[J].DY;
        for (int32_t K = J + 1; K <= P.Count; ++K) P.Edges[K - 1] = P.Edges[K];
        P.Count = P.Count - 1;
        if (P.Count < 3) break;
    }
    // Drawn last so that the pen covers the border pixels of the fill.
    OutlinePolygon(P);
}

}  // namespace pendril::reference
