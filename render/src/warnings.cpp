// SPDX-License-Identifier: MIT
#include "pendril_render/warnings.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdlib>

namespace pendril::render {

namespace {

// Words warnings about scripts and file names that are valid but may not give what was meant; no
// command is changed. ScriptWarnings walks the commands in order, keeps track of whether polygons
// are filled, and asks PolygonWarning about each polygon. That function goes from the point count
// to repeated points to crossing edges and returns at the first finding, so a polygon gets one
// warning at most. FileNameWarning works alone, on a path and the name of the format written.
std::string Point(const TPoint& P) { return "(" + std::to_string(P.X) + ", " + std::to_string(P.Y) + ")"; }

// Edges are numbered 1 to Count: edge K from point K to point K + 1, the last
// back to point 1.
struct TEdge {
    int64_t X, Y, DX, DY;
};

// K runs from 1 to P.size(). The remainder wraps the last edge: with 4 points, edge 4 goes from
// P[3] to P[0]. Widening before the subtraction keeps the difference from overflowing.
TEdge EdgeOf(std::span<const TPoint> P, size_t K)
{
    const TPoint& From = P[K - 1];
    const TPoint& To = P[K % P.size()];
    return {From.X, From.Y, int64_t(To.X) - From.X, int64_t(To.Y) - From.Y};
}

// The unit's crossing test: the lines through A and B meet at S along A and
// U along B, each quotient formed in double and rounded to single, and the
// edges meet when both lie in 0..1. Exact in 64 bits for coordinates within
// +-2^29 (differences within 2^30, products within 2^60).
bool EdgesMeet(const TEdge& A, const TEdge& B)
{
    const int64_t Det = A.DX * B.DY - A.DY * B.DX;
    // Parallel edges count as not meeting, and the divisions below are spared a zero.
    if (Det == 0) return false;
    const int64_t WX = B.X - A.X, WY = B.Y - A.Y;
    // For A from (0, 0) to (4, 4) and B from (0, 4) to (4, 0), Det is -32 and both numerators are
    // -16, so S and U are 0.5 and the edges meet.
    const float S = float(double(WX * B.DY - WY * B.DX) / double(Det));
    const float U = float(double(WX * A.DY - WY * A.DX) / double(Det));
    return 0 <= S && S <= 1 && 0 <= U && U <= 1;
}

// "2 (points 2-3)", the last edge ending at point 1.
std::string EdgeName(size_t K, size_t Count)
{
    return std::to_string(K) + " (points " + std::to_string(K) + "-" + std::to_string(K % Count + 1) + ")";
}

// Needs I <= J, as the subtraction is unsigned. Neighbours share a point and would otherwise be
// reported as touching; edges 1 and Count share point 1.
bool Adjacent(size_t I, size_t J, size_t Count) { return J - I < 2 || (I == 1 && J == Count); }

}  // namespace

std::optional<std::string> PolygonWarning(std::span<const TPoint> Points, size_t Count, bool Filling)
{
    if (Count < MinPolygonPoints || Count > MaxPolygonPoints)
        return "a polygon of " + std::to_string(Count) + " point" + (Count == 1 ? "" : "s") +
               " draws nothing: the unit draws 3 to 40";
    // When Points does not hold all Count points, only the count can be judged.
    if (!Filling || Points.size() != Count) return std::nullopt;
    constexpr std::string_view Outline = ": outlined, not filled";
    // Tested before the search for equal pairs, which would also find this one but without the
    // advice on closed rings.
    if (Points.front() == Points.back())
        return "the last point repeats the first, " + Point(Points.front()) +
               " (a closed ring); a repeated vertex gives the outline only: leave the last point out to fill it";
    for (size_t I = 0; I < Count; ++I)
        for (size_t J = I + 1; J < Count; ++J)
            if (Points[I] == Points[J])
                return "points " + std::to_string(I + 1) + " and " + std::to_string(J + 1) + " are the same, " +
                       Point(Points[I]) + std::string(Outline);
    constexpr int64_t Reach = int64_t{1} << 29;
    const bool Exact = std::all_of(Points.begin(), Points.end(), [](const TPoint& P) {
        // Widened before abs, since the lowest 32-bit value has no positive counterpart in 32
        // bits.
        return std::abs(int64_t(P.X)) <= Reach && std::abs(int64_t(P.Y)) <= Reach;
    });
    // Beyond the range where the crossing test is exact, no warning is given rather than a
    // doubtful one.
    if (!Exact) return std::nullopt;
    for (size_t I = 1; I <= Count; ++I)
        for (size_t J = I + 2; J <= Count; ++J)
            if (!Adjacent(I, J, Count) && EdgesMeet(EdgeOf(Points, I), EdgeOf(Points, J)))
                return "edge " + EdgeName(I, Count) + " and edge " + EdgeName(J, Count) + " cross or touch" +
                       std::string(Outline);
    return std::nullopt;
}

std::vector<TScriptError> ScriptWarnings(std::span<const TCommand> Commands)
{
    std::vector<TScriptError> Warnings;
    if (Commands.empty())
        Warnings.push_back({0, "the script has no commands: the picture is the new 10 x 10 surface"});
    bool Filling = true;
    for (const TCommand& C : Commands) {
        // Holds for the polygons that follow, until the next such command.
        if (C.Op == TOp::FillPolygons) Filling = C.Args[0] != 0;
        if (C.Op != TOp::Polygon) continue;
        if (auto Why = PolygonWarning(C.Points, C.PointCount, Filling))
            Warnings.push_back({C.Line, "polygon: " + *Why});
    }
    return Warnings;
}

std::optional<std::string> FileNameWarning(std::string_view Path, std::string_view Written)
{
    constexpr std::array<std::pair<std::string_view, std::string_view>, 12> Formats = {{
        {".png", "PNG"}, {".ppm", "PPM"}, {".pgm", "PGM"}, {".pbm", "PBM"}, {".pnm", "PNM"}, {".bmp", "BMP"},
        {".jpg", "JPEG"}, {".jpeg", "JPEG"}, {".gif", "GIF"}, {".tif", "TIFF"}, {".tiff", "TIFF"},
        {".webp", "WebP"},
    }};
    const size_t Dot = Path.rfind('.');
    // A dot before the last slash belongs to a directory: out.d/picture has no suffix to compare.
    if (Dot == std::string_view::npos || Path.find('/', Dot) != std::string_view::npos) return std::nullopt;
    std::string Extension(Path.substr(Dot));
    // The cast matters because tolower is undefined for negative char values other than EOF. Lower
    // case makes .PNG match .png.
    for (char& C : Extension) C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
    for (const auto& [Suffix, Format] : Formats)
        if (Extension == Suffix && Format != Written)
            return std::string(Path) + ": the name asks for " + std::string(Format) + ", but " + std::string(Written) +
                   " is written";
    return std::nullopt;
}

}  // namespace pendril::render
