// SPDX-License-Identifier: MIT
// FillContours: the contours' pixels by a fill rule, row by row, each pixel
// sampled at its centre against exact crossings. Edges wholly left of the
// clip rectangle only add to a row's winding at its left edge and edges
// wholly right of it, above it or below it are dropped, so the work is the
// edges' sort plus the visible rows' crossings.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "exact_math.h"
#include "pendril/shapes.h"

namespace pendril::shapes {

using exact::Int128;

void TShapeScratch::Reserve(size_t Vertices, size_t Rows)
{
    Edges.reserve(Vertices);
    Chains.reserve(Vertices);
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
    // Consecutive sides of one direction whose rows join form a chain, in
    // row order: one active entry that passes from side to side, so a curve
    // of many short sides costs no more sorting than one side.
    int64_t EndRow = Clip.Top;       // below every edge's last visible row
    int64_t StartRow = Clip.Bottom;  // every edge's first visible row or below
    W.Chains.clear();
    bool Chaining = false;  // the last chain may take the next side
    const auto EndChain = [&] {
        if (!Chaining) return;
        TShapeScratch::TChain& C = W.Chains.back();
        if (W.Edges[C.First].Winding < 0) std::reverse(W.Edges.begin() + C.First, W.Edges.begin() + C.End);
        C.Current = C.First;
        C.FirstRow = W.Edges[C.First].FirstRow;
        Chaining = false;
    };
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
            if (First >= Last || std::min(A.X, B.X) >= Clip.Right) {
                EndChain();
                continue;
            }
            EndRow = std::max(EndRow, Last);
            StartRow = std::min(StartRow, First);
            if (std::max(A.X, B.X) <= Clip.Left) {
                W.LeftWinding[size_t(First - Clip.Top)] += Winding;
                W.LeftWinding[size_t(Last - Clip.Top)] -= Winding;
                EndChain();
                continue;
            }
            const int64_t DX = int64_t(B.X) - A.X, DY = int64_t(B.Y) - A.Y;
            // Within 2^29 every product below stays under 2^61: 64 bits do.
            constexpr int64_t Small = int64_t(1) << 29;
            const bool Fits = std::max({std::llabs(A.X), std::llabs(B.X), std::llabs(A.Y), std::llabs(B.Y)}) < Small;
            const exact::TFloorSteps X =
                Fits ? exact::TFloorSteps::Start64(2 * A.X * DY + (2 * (First - A.Y) + 1) * DX - DY + 2 * DY - 1, 2 * DX,
                                                   2 * DY, Last - First > 1)
                     : exact::TFloorSteps::Start(Int128(2 * int64_t(A.X)) * Int128(DY) +
                                                     Int128(2 * (First - A.Y) + 1) * Int128(DX) - Int128(DY) +
                                                     Int128(2 * DY - 1),
                                                 2 * DX, 2 * DY);
            if (Chaining) {
                const TShapeScratch::TEdge& Prev = W.Edges.back();
                const bool Joins = Prev.Winding == Winding && (Winding > 0 ? Prev.EndRow == First : Prev.FirstRow == Last);
                if (!Joins) EndChain();
            }
            if (!Chaining) {
                W.Chains.push_back({uint32_t(W.Edges.size()), 0, 0, 0});
                Chaining = true;
            }
            W.Edges.push_back({X.Q, X.R, X.StepQ, X.StepR, X.D, int32_t(First), int32_t(Last), Winding});
            W.Chains.back().End = uint32_t(W.Edges.size());
        }
        EndChain();
        Begin = End;
    }
    std::sort(W.Chains.begin(), W.Chains.end(),
              [](const TShapeScratch::TChain& A, const TShapeScratch::TChain& B) { return A.FirstRow < B.FirstRow; });

    const bool EvenOdd = Rule == TFillRule::EvenOdd;
    const auto Inside = [EvenOdd](int32_t Winding) { return EvenOdd ? (Winding & 1) != 0 : Winding != 0; };
    int32_t Left = 0;  // the winding of the edges left of the clip rectangle on this row
    size_t Next = 0;
    for (int64_t Y = StartRow; Y < EndRow; ++Y) {
        Left += W.LeftWinding[size_t(Y - Clip.Top)];
        for (; Next < W.Chains.size() && W.Chains[Next].FirstRow == Y; ++Next)
            W.Active.push_back({W.Edges[W.Chains[Next].Current], uint32_t(Next)});
        if (W.Active.empty() && !Inside(Left)) continue;
        // Insertion sort by column: the order changes little from row to row.
        for (size_t I = 1; I < W.Active.size(); ++I) {
            const TShapeScratch::TActive E = W.Active[I];
            size_t J = I;
            for (; J > 0 && W.Active[J - 1].Side.Q > E.Side.Q; --J) W.Active[J] = W.Active[J - 1];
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
        for (const TShapeScratch::TActive& E : W.Active) {
            Run(std::clamp<int64_t>(E.Side.Q, Clip.Left, Clip.Right));
            Winding += E.Side.Winding;
        }
        Run(Clip.Right);
        if (Open >= 0) S.FillSpan(int32_t(Open), int32_t(Y), int32_t(From - 1));
        // Step the chains to the next row: within a side, or on to the next
        // side of the chain, which starts on that row; a chain that ends is dropped.
        size_t Kept = 0;
        for (size_t I = 0; I < W.Active.size(); ++I) {
            TShapeScratch::TActive& E = W.Active[I];
            TShapeScratch::TEdge& Side = E.Side;
            if (Side.EndRow <= Y + 1) {
                TShapeScratch::TChain& Chain = W.Chains[E.Chain];
                if (++Chain.Current == Chain.End) continue;
                Side = W.Edges[Chain.Current];
            } else {
                Side.Q += Side.StepQ;
                Side.R += Side.StepR;
                if (Side.R >= Side.D) {
                    ++Side.Q;
                    Side.R -= Side.D;
                }
            }
            if (Kept != I) W.Active[Kept] = E;
            ++Kept;
        }
        W.Active.resize(Kept);
    }
}

}  // namespace pendril::shapes
