// SPDX-License-Identifier: MIT
// FillContours: the contours' pixels by a fill rule, row by row, each pixel
// sampled at its centre against exact crossings. Edges wholly left of the
// clip rectangle only add to a row's winding at its left edge and edges
// wholly right of it, above it or below it are dropped, so the work is the
// edges' sort plus the visible rows' crossings.
#include <algorithm>
#include <cstdint>

#include "exact_math.h"
#include "pendril/shapes.h"

namespace pendril::shapes {

using exact::Int128;

void TShapeScratch::Reserve(size_t Vertices, size_t Rows)
{
    Edges.reserve(Vertices);
    Active.reserve(Vertices);
    LeftWinding.reserve(Rows + 1);
    Points.reserve(Vertices);
    Ends.reserve(16);
}

void FillContours(TPendril& S, std::span<const TPoint> Points, std::span<const uint32_t> Ends, TFillRule Rule,
                  TShapeScratch* Scratch)
{
    const TRect Clip = S.ClipRect();
    if (Clip.Left >= Clip.Right || Clip.Top >= Clip.Bottom || Points.empty()) return;
    TShapeScratch Own;
    TShapeScratch& W = Scratch != nullptr ? *Scratch : Own;
    W.Edges.clear();
    W.Active.clear();
    W.LeftWinding.assign(size_t(Clip.Bottom - Clip.Top) + 1, 0);

    // Row y samples y + 1/2: an edge from ya to yb (ya < yb) crosses rows
    // ya .. yb - 1. Its crossing there lies at xc = xa + (y + 1/2 - ya) dx /
    // dy, and the pixels it counts for are those with x + 1/2 >= xc, from
    // ceil(xc - 1/2) = floor((N + 2 dy - 1) / 2 dy) on, N = 2 xa dy +
    // (2 (y - ya) + 1) dx - dy.
    int64_t EndRow = Clip.Top;  // below every edge's last visible row
    size_t Begin = 0;
    for (const uint32_t EndIndex : Ends) {
        const size_t End = std::min<size_t>(EndIndex, Points.size());
        for (size_t I = Begin; I < End; ++I) {
            TPoint A = Points[I], B = Points[I + 1 == End ? Begin : I + 1];
            if (A.Y == B.Y) continue;
            int32_t Winding = 1;
            if (A.Y > B.Y) {
                std::swap(A, B);
                Winding = -1;
            }
            const int64_t First = std::max<int64_t>(A.Y, Clip.Top), Last = std::min<int64_t>(B.Y, Clip.Bottom);
            if (First >= Last) continue;
            if (std::min(A.X, B.X) >= Clip.Right) continue;
            EndRow = std::max(EndRow, Last);
            if (std::max(A.X, B.X) <= Clip.Left) {
                W.LeftWinding[size_t(First - Clip.Top)] += Winding;
                W.LeftWinding[size_t(Last - Clip.Top)] -= Winding;
                continue;
            }
            const int64_t DX = int64_t(B.X) - A.X, DY = int64_t(B.Y) - A.Y;
            const Int128 N = Int128(2 * int64_t(A.X)) * Int128(DY) + Int128(2 * (First - A.Y) + 1) * Int128(DX) - Int128(DY);
            const exact::TFloorSteps X = exact::TFloorSteps::Start(N + Int128(2 * DY - 1), 2 * DX, 2 * DY);
            W.Edges.push_back({X.Q, X.R, X.StepQ, X.StepR, X.D, int32_t(First), int32_t(Last), Winding});
        }
        Begin = End;
    }
    std::sort(W.Edges.begin(), W.Edges.end(),
              [](const TShapeScratch::TEdge& A, const TShapeScratch::TEdge& B) { return A.FirstRow < B.FirstRow; });

    const bool EvenOdd = Rule == TFillRule::EvenOdd;
    const auto Inside = [EvenOdd](int32_t Winding) { return EvenOdd ? (Winding & 1) != 0 : Winding != 0; };
    int32_t Left = 0;  // the winding of the edges left of the clip rectangle on this row
    size_t Next = 0;
    for (int64_t Y = Clip.Top; Y < EndRow; ++Y) {
        Left += W.LeftWinding[size_t(Y - Clip.Top)];
        while (Next < W.Edges.size() && W.Edges[Next].FirstRow == Y) W.Active.push_back(uint32_t(Next++));
        if (W.Active.empty() && !Inside(Left)) continue;
        // Insertion sort by column: the order changes little from row to row.
        for (size_t I = 1; I < W.Active.size(); ++I) {
            const uint32_t E = W.Active[I];
            size_t J = I;
            for (; J > 0 && W.Edges[W.Active[J - 1]].Q > W.Edges[E].Q; --J) W.Active[J] = W.Active[J - 1];
            W.Active[J] = E;
        }
        // Pixels From .. X - 1 before each crossing at X have the winding of
        // the crossings left of them; runs of inside pixels are stored whole.
        int32_t Winding = Left;
        int64_t From = Clip.Left, Open = -1;
        const auto Run = [&](int64_t To) {
            if (To <= From) return;
            if (Inside(Winding)) {
                if (Open < 0) Open = From;
            } else if (Open >= 0) {
                S.FillSpan(int32_t(Open), int32_t(Y), int32_t(From - 1));
                Open = -1;
            }
            From = To;
        };
        for (const uint32_t E : W.Active) {
            Run(std::clamp<int64_t>(W.Edges[E].Q, Clip.Left, Clip.Right));
            Winding += W.Edges[E].Winding;
        }
        Run(Clip.Right);
        if (Open >= 0) S.FillSpan(int32_t(Open), int32_t(Y), int32_t(From - 1));
        // Step the edges to the next row and drop those that end.
        size_t Kept = 0;
        for (const uint32_t E : W.Active) {
            TShapeScratch::TEdge& Edge = W.Edges[E];
            if (Edge.EndRow <= Y + 1) continue;
            Edge.Q += Edge.StepQ;
            Edge.R += Edge.StepR;
            if (Edge.R >= Edge.D) {
                ++Edge.Q;
                Edge.R -= Edge.D;
            }
            W.Active[Kept++] = E;
        }
        W.Active.resize(Kept);
    }
}

}  // namespace pendril::shapes
