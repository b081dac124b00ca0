// SPDX-License-Identifier: MIT
// Polygon fill: ears cut one at a time, lowest-numbered first, each filled as a
// triangle; the outline drawn after the fill, or instead of it when the
// polygon repeats a vertex, crosses itself or may not be filled.
#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstdint>
#include <cstdlib>

#include "exact_crossing.h"
#include "numeric.h"
#include "pendril/pendril_unit.h"
#include "polygon_outline.h"
#include "triangle_fill.h"
#include "vertex_lanes.h"
#include "wide_cross.h"

namespace pendril {

using numeric::ToSingle;

namespace {

constexpr int32_t MaxVertices = MaxLaneVertices;

// The largest magnitude of any coordinate: every coordinate lies within 2^Bits
// of the origin when it is at most 2^Bits (2^29 for the 64-bit crossings,
// 2^20 for the bounding-box shortcut).
int64_t Reach(const TPoint* Points, int32_t Count)
{
    int64_t Most = 0;
    for (int32_t K = 0; K < Count; ++K)
        Most = std::max({Most, std::abs(int64_t{Points[K].X}), std::abs(int64_t{Points[K].Y})});
    return Most;
}

bool Within(int64_t Most, int Bits)
{
    return Most <= int64_t{1} << Bits;
}

// Disjoint boxes decide a crossing test when every coordinate lies within
// 2^BoxLimitBits: the meeting point then lies within 1/4 of either edge's box
// in each axis (see numeric::BoxDecideBits), so boxes a whole unit apart
// cannot both hold it.
constexpr int BoxLimitBits = numeric::BoxDecideBits;

// The fill's steps and the functions that do them:
//   repeated vertex                      HasRepeatedVertex, or HasRepeatOrCrossingBoxed
//   crossing edges (every pair that is   HasCrossingEdges, or HasRepeatOrCrossingBoxed
//     not EdgesAdjacent)                   while the boxes decide; EdgesCross per pair
//   IntersectEdges(A, B)                 ExactCrossing (exact_crossing.h), whose
//                                          integers decide most tests; Quotients
//                                          forms S and U for the rest
//   ExtensionIsClear(I)                  ExtensionIsClear: the memo, or
//                                          ExtensionBlocker (ExtensionMeets for one edge)
//   TriangleIsEmpty(I, J)                TriangleIsEmpty: the memo, or TriangleOccupant
//   FillTriangle, edge I absorbs edge J, CutEar (FillTriangle in triangle_fill.cpp)
//     entry J removed
//   OutlinePolygon                       OutlinePolygon (polygon_outline.cpp)
//
// The working state of one FillPolygon call, on that call's stack. Edges are
// numbered 1 to Count as the ear search counts them.
//
// Invariants while ears are cut: 3 <= Count <= 40; the table stays closed (the
// end of edge k is the start of edge k + 1, the end of edge Count the start of
// edge 1); every start vertex is one of the caller's vertices, in their
// cyclic order.
template <typename Wide>
class TPolygonFill {
public:
    // Precondition: 3 <= Count <= 40, Points holds Count vertices and Most
    // is their Reach.
    TPolygonFill(TPendril& Surface, const TPoint* Points, int32_t Count, int64_t Most)
        : Surface(Surface), Points(Points), LastIndex(Count - 1), Count(Count),
          BoxesDecide(Within(Most, BoxLimitBits))
    {
    }

    void Run()
    {
        if (!Surface.FillPolygons()) {
            OutlinePolygon();
            return;
        }
        Lanes.Assign(Points, Count);
        if (OutlineOnly()) {
            OutlinePolygon();
            return;
        }
        ResetMemo();
        while (Count >= 3) {
            int32_t I = 1;
            int32_t J = Next(I);
            while (!(ExtensionIsClear(I) && TriangleIsEmpty(I, J))) {
                if (++I > Count) {  // no candidate: keep what is filled
                    OutlinePolygon();
                    return;
                }
                J = Next(I);
            }
            CutEar(I, J);
        }
        OutlinePolygon();
    }

private:
    // Edge K runs from entry K's vertex to the next one's; the table of
    // vertices is the edge table.
    TPolyEdge Edge(int32_t K) const
    {
        const size_t From = size_t(K - 1);
        return {Lanes.X[From], Lanes.Y[From], int64_t(Lanes.X[From + 1]) - Lanes.X[From],
                int64_t(Lanes.Y[From + 1]) - Lanes.Y[From]};
    }
    int32_t Next(int32_t K) const { return K + 1 > Count ? 1 : K + 1; }
    int32_t Prev(int32_t K) const { return K == 1 ? Count : K - 1; }

    // A repeated vertex, or two edges that are not neighbours and meet:
    // either leaves the outline alone, so which is found first does not
    // matter.
    bool OutlineOnly()
    {
        if (BoxesDecide) return HasRepeatOrCrossingBoxed();
        return HasRepeatedVertex() || HasCrossingEdges();
    }

    // Any two equal vertices, neighbours or not.
    bool HasRepeatedVertex()
    {
        for (int32_t I = 1; I <= Count; ++I)
            for (int32_t J = I + 1; J <= Count; ++J)
                if (Edge(I).X == Edge(J).X && Edge(I).Y == Edge(J).Y) return true;
        return false;
    }

    // Two edges that are not neighbours and meet, their ends included. The
    // search names every ordered pair, but swapping the edges negates Det
    // and swaps the two numerators (each negated), so after Det is made
    // positive the integers, and hence both quotients, are the same with S
    // and U exchanged: each unordered pair decides both orders.
    bool HasCrossingEdges()
    {
        for (int32_t I = 1; I <= Count; ++I)
            for (int32_t J = I + 2; J <= Count; ++J)
                if (!EdgesAdjacent(I, J) && EdgesCross(I, J)) return true;
        return false;
    }

    // The same answer as both when the boxes decide, from only the pairs
    // whose boxes meet, found for each edge against the later ones at once.
    // Two equal vertices start two edges whose boxes both hold that point,
    // so their pair is among these; a pair of neighbours is tested for a
    // repeat only, since EdgesCross does not apply to it.
    bool HasRepeatOrCrossingBoxed()
    {
        TEdgeBoxes Boxes;
        Boxes.Assign(Lanes, Count);
        for (int32_t A = 0; A < Count; ++A) {
            for (uint64_t Later = LaterBoxesMeeting(Boxes, Count, A); Later != 0; Later &= Later - 1) {
                const int32_t I = A + 1, J = std::countr_zero(Later) + 1;
                if (Edge(I).X == Edge(J).X && Edge(I).Y == Edge(J).Y) return true;
                if (!EdgesAdjacent(I, J) && EdgesCross(I, J)) return true;
            }
        }
        return false;
    }

    // Whether edges I < J meet, their ends included.
    bool EdgesCross(int32_t I, int32_t J)
    {
        const TExactCrossing<Wide> X = ExactCrossing<Wide>(Edge(I), Edge(J));
        if (Rejected(X.Det == 0, SurelyOutsideUnit(X.SNum, X.Det), SurelyOutsideUnit(X.UNum, X.Det))) return false;
        Quotients(X);
        return WithinUnit(Cross.S) && WithinUnit(Cross.U);
    }

    // Cross from a crossing whose Det is not 0: each quotient formed in
    // double and rounded once to single.
    void Quotients(const TExactCrossing<Wide>& X)
    {
        Cross.Found = true;
        const double D = double(X.Det);
        Cross.S = ToSingle(double(X.SNum) / D);
        Cross.U = ToSingle(double(X.UNum) / D);
    }

    bool EdgesAdjacent(int32_t I, int32_t J) const
    {
        if ((I == 1 && J == Count) || (J == 1 && I == Count)) return true;
        return I - J < 2 && J - I < 2;
    }

    // Whether the continuation of edge I beyond its end (the ear vertex)
    // meets edge K.
    bool ExtensionMeets(int32_t I, int32_t K) { return ExtensionMeets(Edge(I), Edge(K)); }
    bool ExtensionMeets(const TPolyEdge& A, const TPolyEdge& B)
    {
        const TExactCrossing<Wide> X = ExactCrossing<Wide>(A, B);
        if (Rejected(X.Det == 0, AtMostOne(X.SNum, X.Det), SurelyOutsideUnit(X.UNum, X.Det))) return false;
        Quotients(X);
        return Cross.S > 1.0f && WithinUnit(Cross.U);
    }

    // The first edge that the continuation of edge I meets, or 0 when it is
    // clear: ExtensionMeets(I, K) for K = 1, 2, ..., with Det and UNum formed
    // from the sides of the vertices relative to edge I (SideOf), each side
    // serving as one edge's end and the next one's start, and SNum only for
    // the few edges whose U can lie in 0 .. 1. Edge I itself has both sides
    // 0, hence Det = 0.
    int32_t ExtensionBlocker(int32_t I)
    {
        const TPolyEdge A = Edge(I);
        if (BoxesDecide) {
            // Only the edges that can meet the line within their ends, in
            // increasing order; edge I's neighbours meet it at S = 0 and
            // S = 1 exactly and never block.
            uint64_t Near = EdgesNearLine(Lanes, Count, A);
            Near &= ~((uint64_t{1} << (Prev(I) - 1)) | (uint64_t{1} << (Next(I) - 1)));
            for (; Near != 0; Near &= Near - 1) {
                const int32_t K = std::countr_zero(Near) + 1;
                if (ExtensionMeets(I, K)) return K;
            }
            return 0;
        }
        Wide StartSide = SideOf<Wide>(Edge(1).X, Edge(1).Y, A);
        for (int32_t K = 1; K <= Count; ++K) {
            const TPolyEdge B = Edge(K);
            const Wide EndSide = SideOf<Wide>(int64_t(B.X) + B.DX, int64_t(B.Y) + B.DY, A);
            const Wide RawDet = StartSide - EndSide;
            const Wide Flip = -Wide(RawDet < 0);  // as in ExactCrossing
            const Wide Det = (RawDet ^ Flip) - Flip;
            const Wide UNum = (StartSide ^ Flip) - Flip;
            StartSide = EndSide;
            if ((Det == 0) | SurelyOutsideUnit(UNum, Det)) continue;  // edge I itself: Det = 0
            const Wide SNum = (CrossProducts<Wide>(int64_t(B.X) - A.X, B.DY, int64_t(B.Y) - A.Y, B.DX) ^ Flip) - Flip;
            if (AtMostOne(SNum, Det)) continue;
            Quotients({Det, SNum, UNum});
            if (Cross.S > 1.0f && WithinUnit(Cross.U)) return K;
        }
        return 0;
    }

    // The first vertex (as an edge number) that lies inside the ear (start of
    // I, start of J, start of M), on its diagonal or on one of the two sides
    // at the ear vertex; 0 when there is none.
    int32_t TriangleOccupant(int32_t I, int32_t J)
    {
        const int32_t M = Next(J);
        const TPolyEdge D{Edge(I).X, Edge(I).Y, Edge(I).DX + Edge(J).DX, Edge(I).DY + Edge(J).DY};
        const auto Occupies = [&](int32_t K) {
            const TPolyEdge E{Edge(J).X, Edge(J).Y, int64_t(Edge(K).X) - Edge(J).X,
                              int64_t(Edge(K).Y) - Edge(J).Y};
            const TExactCrossing<Wide> X = ExactCrossing<Wide>(E, D);
            if (Rejected(X.Det == 0, SurelyBelowOne(X.SNum, X.Det), SurelyOutsideUnit(X.UNum, X.Det))) return false;
            Quotients(X);
            return Cross.S >= 1.0f && WithinUnit(Cross.U);
        };
        if (!BoxesDecide) {
            for (int32_t K = 1; K <= Count; ++K)
                if (K != I && K != J && K != M && Occupies(K)) return K;
            return 0;
        }
        // A vertex that fails the ear lies between the ear vertex and a point
        // of the diagonal, give or take the rounding: within 1/4 + 1/16 of
        // the ear's box while the boxes decide (see BoxLimitBits). Its
        // corners are entries I - 1, J - 1 and J of the lanes (entry Count
        // repeats entry 0).
        const size_t A = size_t(I - 1), B = size_t(J - 1), C = size_t(J);
        const auto [Left, Right] = std::minmax({Lanes.X[A], Lanes.X[B], Lanes.X[C]});
        const auto [Top, Bottom] = std::minmax({Lanes.Y[A], Lanes.Y[B], Lanes.Y[C]});
        // Bit K - 1 for each vertex in the box, gathered without a branch
        // (few lie there, and which do is hard to predict), then the corners
        // cleared; the rest tested in increasing order, as above.
        uint64_t InBox = VerticesInBox(Lanes, Count, Left, Top, Right, Bottom);
        InBox &= ~((uint64_t{1} << (I - 1)) | (uint64_t{1} << (J - 1)) | (uint64_t{1} << (M - 1)));
        for (; InBox != 0; InBox &= InBox - 1) {
            const int32_t K = std::countr_zero(InBox) + 1;
            if (Occupies(K)) return K;
        }
        return 0;
    }

    // The memo of what earlier passes found about each candidate, kept while
    // the tables it rests on are unchanged: an ear cut removes one vertex and
    // one edge and replaces the cutting edge by the diagonal, so a finding
    // changes only where it names them or where the diagonal is new. The
    // tests are exact functions of the current polygon, so a kept finding is
    // the answer the test would give again.
    // Findings are kept per vertex id (the caller's index of an entry's
    // start vertex), which no cut renumbers: bit Id of Known says a finding
    // about the candidate at that vertex is kept, bit Id of Passed what it
    // is, and a failed one names the id of its witness (the start of the
    // edge the continuation meets, or the vertex in the ear).
    struct TFindings {
        uint64_t Known = 0;
        uint64_t Passed = 0;
        TLaneBytes Witness{};
    };

    static uint64_t Bit(uint8_t Id) { return uint64_t{1} << Id; }
    uint8_t IdOf(int32_t K) const { return Ids[size_t(K - 1)]; }
    // The edge that starts at a vertex still in the table, from the caller's
    // points: it ends at the next vertex alive, ids keeping the caller's
    // order.
    TPolyEdge EdgeFrom(uint8_t Id) const
    {
        const uint64_t Later = Alive & ~((Bit(Id) << 1) - 1);
        const TPoint From = Points[Id], To = Points[std::countr_zero(Later != 0 ? Later : Alive)];
        return {From.X, From.Y, int64_t(To.X) - From.X, int64_t(To.Y) - From.Y};
    }

    void ResetMemo()
    {
        for (int32_t K = 1; K <= Count; ++K) Ids[size_t(K - 1)] = uint8_t(K - 1);
        Alive = (uint64_t{1} << Count) - 1;
    }

    // The kept finding about candidate I, or Find's (the witness's entry, 0
    // for none), kept.
    template <typename TFind>
    bool Recall(TFindings& F, int32_t I, TFind Find)
    {
        const uint8_t Id = IdOf(I);
        if ((F.Known & Bit(Id)) == 0) {
            const int32_t K = Find();
            F.Known |= Bit(Id);
            F.Passed = K == 0 ? F.Passed | Bit(Id) : F.Passed & ~Bit(Id);
            if (K != 0) F.Witness[Id] = IdOf(K);
        }
        return (F.Passed & Bit(Id)) != 0;
    }

    bool ExtensionIsClear(int32_t I)
    {
        return Recall(Extensions, I, [&] { return ExtensionBlocker(I); });
    }

    bool TriangleIsEmpty(int32_t I, int32_t J)
    {
        return Recall(Triangles, I, [&] { return TriangleOccupant(I, J); });
    }

    // Fills the ear, lets edge I absorb edge J (it becomes the diagonal) and
    // removes entry J, updating the memo for the new tables.
    void CutEar(int32_t I, int32_t J)
    {
        FillTriangle(Surface, Edge(I), Edge(J));

        const uint8_t Changed = IdOf(I);  // edge I, now the diagonal
        const uint8_t Removed = IdOf(J);  // vertex J and edge J
        const uint8_t Before = IdOf(I == 1 ? Count : I - 1);
        Lanes.Remove(J - 1, Count);  // edge I now ends where edge J did
        MoveDown(J - 1, Count, Ids);
        Alive &= ~Bit(Removed);
        --Count;

        // Failed findings that name the changed or the removed edge are
        // forgotten, found for all ids at once; so are those about the two
        // candidates themselves.
        const uint64_t ExtensionFailed = Extensions.Known & ~Extensions.Passed;
        const uint64_t NamesCut = LaneBytesEqual(Extensions.Witness, Changed) | LaneBytesEqual(Extensions.Witness, Removed);
        Extensions.Known &= ~((ExtensionFailed & NamesCut) | Bit(Changed) | Bit(Removed));
        // A clear continuation may meet the diagonal.
        const TPolyEdge Diagonal = EdgeFrom(Changed);
        for (uint64_t Clear = Extensions.Known & Extensions.Passed; Clear != 0; Clear &= Clear - 1) {
            const uint8_t Id = uint8_t(std::countr_zero(Clear));
            if (ExtensionMeets(EdgeFrom(Id), Diagonal)) {
                Extensions.Passed &= ~Bit(Id);
                Extensions.Witness[Id] = Changed;
            }
        }
        // Failed ears whose witness is removed are forgotten, and the two ears
        // that had vertex J as a corner now have another one.
        const uint64_t TriangleFailed = Triangles.Known & ~Triangles.Passed;
        Triangles.Known &=
            ~((TriangleFailed & LaneBytesEqual(Triangles.Witness, Removed)) | Bit(Changed) | Bit(Before) | Bit(Removed));
        assert(Count < 3 || MemoIsCurrent());
    }

    // Whether every finding the memo keeps is the answer a fresh test gives
    // on the current tables (debug builds check it after every cut).
    bool MemoIsCurrent()
    {
        for (int32_t K = 1; K <= Count; ++K) {
            const uint64_t B = Bit(IdOf(K));
            if ((Extensions.Known & B) != 0 && (ExtensionBlocker(K) == 0) != ((Extensions.Passed & B) != 0)) return false;
            if ((Triangles.Known & B) != 0 && (TriangleOccupant(K, Next(K)) == 0) != ((Triangles.Passed & B) != 0))
                return false;
        }
        return true;
    }

    // Always the caller's polygon, never the edge table.
    void OutlinePolygon() { pendril::OutlinePolygon(Surface, Points, LastIndex + 1); }

    TPendril& Surface;
    const TPoint* const Points;
    const int32_t LastIndex;
    TLaneBytes Ids{};  // entry K's vertex id at K - 1
    uint64_t Alive = 0;                       // bit Id for each vertex still in the table
    TFindings Extensions, Triangles;
    TVertexLanes Lanes;  // the start vertices of edges 1 .. Count, then edge 1's again
    int32_t Count;
    const bool BoxesDecide;  // every coordinate within 2^BoxLimitBits
    TEdgeCrossing Cross{};
};

}  // namespace

void TPendril::FillPolygon(const TPoint* Points, int8_t LastIndex)
{
    const int32_t Count = int32_t(LastIndex) + 1;
    if (Points == nullptr || Count < 3 || Count > MaxVertices) return;
    GrowChangedByPolygon(Points, Count);
    // A triangle without a repeated vertex is its own first ear: it has no
    // pair of edges that are not neighbours, edge 1 meets its neighbours'
    // lines at S = 0 and S = 1 or not at all, and there is no other vertex.
    if (Count == 3) {
        const TPoint &A = Points[0], &B = Points[1], &C = Points[2];
        if (FFillPolygons && !(A == B) && !(A == C) && !(B == C))
            FillTriangle(*this, TPolyEdge{A.X, A.Y, 0, 0}, TPolyEdge{B.X, B.Y, int64_t(C.X) - B.X, int64_t(C.Y) - B.Y});
        OutlinePolygon(*this, Points, Count);
        return;
    }
    const int64_t Most = Reach(Points, Count);
    if (Within(Most, numeric::Crossing64Bits))
        TPolygonFill<int64_t>(*this, Points, Count, Most).Run();
    else
        TPolygonFill<wide::Int128>(*this, Points, Count, Most).Run();
}

void TPendril::FillPolygon(std::span<const TPoint> Points)
{
    if (Points.size() < 3 || Points.size() > size_t(MaxVertices)) return;
    FillPolygon(Points.data(), static_cast<int8_t>(Points.size() - 1));
}

}  // namespace pendril
