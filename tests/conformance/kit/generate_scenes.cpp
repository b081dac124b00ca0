// SPDX-License-Identifier: MIT
// generate-scenes: writes the kit's seeded random scenes, random-NNN.txt, and
// the larger long-NN.txt, exposed-NN.txt and hatched-NN.txt, into a directory. Scene k comes from its own seed through the benchmark
// workloads' generator, so the files are the same on every machine and rerunning the
// program reproduces them exactly. Scene k leans on one theme (k mod 8), and
// pen widths, patterns and arrow flags cycle with k, so that every operation,
// width, pattern, arrow flag, polygon shape and clipping case is met.
//
//   generate-scenes DIR [COUNT]      (COUNT defaults to 480)
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "workloads.h"

namespace {

// The benchmark workloads' generator, with the few helpers the scenes need.
class Random {
public:
    explicit Random(uint32_t Seed) : Source(Seed) {}
    int64_t Uniform(int64_t Lo, int64_t Hi) { return Source.Uniform(int32_t(Lo), int32_t(Hi)); }
    bool Chance(int Percent) { return Uniform(0, 99) < Percent; }
    template <typename T, size_t N>
    const T& Pick(const std::array<T, N>& Items) { return Items[size_t(Uniform(0, N - 1))]; }

private:
    pendril::bench::TWorkloadRandom Source;
};

enum Theme { Lines, PlainLines, Arrows, Polygons, SpansAndDots, Clipping, Mixed, StateAndPrints };

struct Scene {
    Random R;
    int Index;
    int64_t Width = 0;
    int64_t Height = 0;
    std::ostringstream Out;

    Scene(int K) : R(uint32_t(K) * 2654435761u + 17u), Index(K) {}

    std::string Colour()
    {
        static const std::array<uint32_t, 8> Palette = {0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00,
                                                        0x0000FF, 0x808080, 0xF0F0FF, 0x123456};
        const uint32_t C = R.Chance(60) ? R.Pick(Palette) : uint32_t(R.Uniform(0, 0xFFFFFF));
        char Buffer[8];
        std::snprintf(Buffer, sizeof Buffer, "#%06X", C);
        return Buffer;
    }

    // A coordinate near the surface: inside, or up to Reach beyond an edge.
    int64_t Near(int64_t Extent, int64_t Reach = 24) { return R.Uniform(-Reach, std::max<int64_t>(Extent, 1) + Reach); }

    // A coordinate anywhere in the signed 32-bit range, or just outside the surface.
    int64_t Far()
    {
        switch (R.Uniform(0, 4)) {
            case 0: return -2147483647 - 1;
            case 1: return 2147483647;
            case 2: return R.Uniform(-70000, 70000);
            case 3: return -int64_t(R.Uniform(0, 0xFFFFFF)) * 128;
            default: return int64_t(R.Uniform(0, 0xFFFFFF)) * 128;
        }
    }

    void Point(bool Wild)
    {
        if (Wild && R.Chance(30)) Out << " " << Far() << " " << Near(Height);
        else if (Wild && R.Chance(30)) Out << " " << Near(Width) << " " << Far();
        else Out << " " << Near(Width) << " " << Near(Height);
    }

    void Size(int64_t W, int64_t H)
    {
        Width = W;
        Height = H;
        Out << "size " << W << " " << H << "\n";
    }

    void PenWidth(int64_t W) { Out << "pen-width " << W << "\n"; }
    void Pattern(int64_t P) { Out << "pattern " << P << "\n"; }

    void Line(const char* Command, bool Wild)
    {
        Out << Command;
        Point(Wild);
        Point(Wild);
        Out << "\n";
    }

    // Shapes that exercise each outcome of the fill: convex, reflex (ear
    // search), self-crossing, repeated vertex, collinear, touching, stars and
    // the counts that draw nothing.
    void Polygon(bool Wild)
    {
        const int Shape = int(R.Uniform(0, 9));
        std::vector<std::pair<int64_t, int64_t>> P;
        const int64_t CX = Near(Width, 8), CY = Near(Height, 8);
        const int64_t Radius = R.Uniform(2, std::max<int64_t>(4, std::max(Width, Height) / 2));
        auto Ring = [&](int N, bool Star) {
            // Integer-only points on a ring: a fixed table of cosines times 1000.
            static const std::array<int, 16> Cos = {1000, 924, 707, 383, 0, -383, -707, -924,
                                                    -1000, -924, -707, -383, 0, 383, 707, 924};
            for (int K = 0; K < N; ++K) {
                const int64_t Rad = Star && K % 2 ? Radius / 2 : Radius;
                const int A = K * 16 / N;
                P.push_back({CX + Rad * Cos[A % 16] / 1000, CY + Rad * Cos[(A + 12) % 16] / 1000});
            }
        };
        switch (Shape) {
            case 0:  // triangle
                for (int K = 0; K < 3; ++K) P.push_back({Near(Width), Near(Height)});
                break;
            case 1: Ring(int(R.Uniform(4, 16)), false); break;
            case 2: Ring(2 * int(R.Uniform(3, 8)), true); break;
            case 3:  // random vertices: usually self-crossing, outline only
                for (int K = int(R.Uniform(4, 40)); K > 0; --K) P.push_back({Near(Width), Near(Height)});
                break;
            case 4:  // the last point repeats the first
                for (int K = 0; K < 3; ++K) P.push_back({Near(Width), Near(Height)});
                P.push_back(P.front());
                break;
            case 5: {  // all on one row or one column
                const int64_t Row = Near(Height);
                for (int K = 0; K < 3; ++K) P.push_back({Near(Width), Row});
                if (R.Chance(50))
                    for (auto& Q : P) std::swap(Q.first, Q.second);
                break;
            }
            case 6:  // a notched square, as the fill's own examples
                P = {{CX, CY}, {CX + Radius, CY}, {CX + Radius, CY + Radius}, {CX + Radius / 2, CY + Radius / 3},
                     {CX, CY + Radius}};
                if (R.Chance(50)) std::swap(P[1], P[4]), std::swap(P[2], P[3]);
                break;
            case 7:  // counts outside 3..40 draw nothing
                for (int K = int(R.Pick(std::array<int64_t, 4>{0, 1, 2, 41})); K > 0; --K)
                    P.push_back({Near(Width), Near(Height)});
                break;
            case 8:  // a vertex touching a non-neighbouring edge
                P = {{CX, CY}, {CX + 2 * Radius, CY}, {CX + 2 * Radius, CY + 2 * Radius}, {CX + Radius, CY},
                     {CX, CY + 2 * Radius}};
                break;
            default:  // large, partly far outside; in clipping scenes anywhere in the 32-bit range
                for (int K = 0; K < 3 + int(R.Uniform(0, 3)); ++K) {
                    if (Wild && R.Chance(40)) P.push_back({Far(), Far()});
                    else if (Wild) P.push_back({R.Uniform(-5000, 5000), R.Uniform(-5000, 5000)});
                    else P.push_back({Near(Width, 200), Near(Height, 200)});
                }
                break;
        }
        Out << "polygon";
        for (auto& [X, Y] : P) Out << " " << X << " " << Y;
        Out << "\n";
    }

    void Print()
    {
        static const std::array<const char*, 8> What = {"size", "clip", "draw-rect", "pen",
                                                        "pattern", "colors", "line-ends", "hatch"};
        Out << "print " << R.Pick(What) << "\n";
    }

    enum Op { OpLine, OpPlainLine, OpPolygon, OpSpan, OpDot, OpLineEnds, OpPenWidth, OpPattern, OpPenColor,
              OpColorTag, OpFillColor, OpFillPolygons, OpHatch, OpCanvasLine, OpResize, OpClear, OpPrint };

    // The theme's own operation most of the time, else any operation, lines
    // and polygons weighted up.
    Op Choose(Theme T)
    {
        if (R.Chance(65)) {
            switch (T) {
                case Lines: return OpLine;
                case PlainLines: return OpPlainLine;
                case Arrows: return R.Chance(80) ? OpLine : OpLineEnds;
                case Polygons: return OpPolygon;
                case SpansAndDots: return R.Chance(50) ? OpSpan : OpDot;
                default: break;
            }
        }
        static const std::array<Op, 24> Any = {OpLine, OpLine, OpLine, OpLine, OpPlainLine, OpPlainLine,
                                               OpPolygon, OpPolygon, OpPolygon, OpSpan, OpDot, OpLineEnds,
                                               OpPenWidth, OpPattern, OpPenColor, OpColorTag, OpFillColor,
                                               OpFillPolygons, OpHatch, OpCanvasLine, OpResize, OpClear,
                                               OpPrint, OpPrint};
        return R.Pick(Any);
    }

    void Operation(Theme T)
    {
        const bool Wild = T == Clipping;
        switch (Choose(T)) {
            case OpLine: return Line("line", Wild);
            case OpPlainLine: return Line("plain-line", Wild);
            case OpPolygon: return Polygon(Wild);
            case OpSpan:
                Out << "span " << (Wild ? Far() : Near(Width)) << " " << (Wild && R.Chance(20) ? Far() : Near(Height))
                    << " " << (Wild ? Far() : Near(Width)) << " " << Colour() << "\n";
                return;
            case OpDot:
                Out << "dot";
                Point(Wild);
                Out << "\n";
                return;
            case OpLineEnds: Out << "line-ends " << R.Uniform(0, 255) << "\n"; return;
            case OpPenWidth:
                return PenWidth(R.Chance(85) ? R.Uniform(1, 15) : R.Pick(std::array<int64_t, 4>{0, 16, 100, 255}));
            case OpPattern: return Pattern(R.Chance(85) ? R.Uniform(0, 15) : R.Uniform(16, 255));
            case OpPenColor: Out << "pen-color " << Colour() << "\n"; return;
            case OpColorTag: Out << "color-tag " << R.Uniform(0, 255) << "\n"; return;
            case OpFillColor: Out << "fill-color " << Colour() << "\n"; return;
            case OpFillPolygons: Out << "fill-polygons " << (R.Chance(60) ? "on" : "off") << "\n"; return;
            case OpHatch: Out << "hatch " << (R.Chance(80) ? R.Uniform(0, 15) : R.Uniform(16, 255)) << "\n"; return;
            case OpCanvasLine:
                Out << "canvas-line " << Colour();
                Point(Wild);
                Point(Wild);
                Out << "\n";
                return;
            case OpResize: {
                // Resizing keeps the shared area; sometimes to nothing and back.
                const int64_t Value = R.Chance(15) ? R.Uniform(-3, 0) : R.Uniform(1, 96);
                if (R.Chance(50)) {
                    Out << "width " << Value << "\n";
                    Width = std::max<int64_t>(Value, 0);
                } else {
                    Out << "height " << Value << "\n";
                    Height = std::max<int64_t>(Value, 0);
                }
                return;
            }
            case OpClear: Out << "clear " << Colour() << "\n"; return;
            case OpPrint: return Print();
        }
    }

    // Vertices around (CX, CY) in angle order, at random distances: a simple,
    // star-shaped polygon whose ear search often runs out after some cuts, so
    // that diagonals without an outline show the fill's own edges. Integer
    // arithmetic only, so that the scene is the same on every machine.
    void StarPolygon(int N, int64_t CX, int64_t CY, int64_t Radius)
    {
        std::vector<std::pair<int64_t, int64_t>> P;
        for (int K = 0; K < N; ++K) {
            int64_t DX = 0, DY = 0;
            for (int Try = 0; Try < 20 && DX * DX + DY * DY < Radius * Radius / 9; ++Try) {
                DX = R.Uniform(-Radius, Radius);
                DY = R.Uniform(-Radius, Radius);
            }
            P.push_back({DX, DY});
        }
        const auto Lower = [](const std::pair<int64_t, int64_t>& V) { return V.second < 0 || (V.second == 0 && V.first < 0); };
        std::stable_sort(P.begin(), P.end(), [&](const auto& A, const auto& B) {
            if (Lower(A) != Lower(B)) return !Lower(A);
            return A.first * B.second - A.second * B.first > 0;
        });
        Out << "polygon";
        for (auto& [X, Y] : P) Out << " " << CX + X << " " << CY + Y;
        Out << "\n";
    }

    // Long walks and large fills: a one-ulp change in a slope moves some pixel
    // only where the running position is small enough for its last bit to
    // feel the change and lands near a pixel's edge, so these scenes walk
    // many rows close to x = 0. Even scenes are wide, odd ones narrow and tall.
    std::string BuildLong()
    {
        const bool Narrow = Index % 2 == 1;
        const int64_t W = Narrow ? 40 : 192, H = Narrow ? 240 : 160;
        const int64_t Reach = Narrow ? 240 : 600;
        Out << "# long-walk scene " << Index << ", written by generate-scenes: do not edit\n";
        Size(W, H);
        Out << "clear #FFFFFF\n";
        for (int K = 0; K < 6; ++K) {
            Out << "fill-color " << Colour() << "\n";
            Out << "pen-color " << Colour() << "\n";
            if (Narrow) StarPolygon(int(R.Uniform(5, 40)), R.Uniform(0, W), R.Uniform(0, H), R.Uniform(W / 2, H));
            else StarPolygon(int(R.Uniform(5, 40)), R.Uniform(20, 172), R.Uniform(20, 140), R.Uniform(25, 90));
        }
        Out << "pen-color #000000\nfill-color #808080\n";
        for (int K = 0; K < 30; ++K) {
            if (K % 10 == 0) {
                PenWidth(R.Uniform(1, 4));
                Pattern(R.Uniform(0, 15));
                Out << "line-ends " << (R.Chance(50) ? 0 : R.Uniform(0, 255)) << "\n";
            }
            const char* Command = R.Chance(30) ? "plain-line" : "line";
            if (Narrow)
                Out << Command << " " << R.Uniform(-8, W + 8) << " " << R.Uniform(-Reach, H + Reach) << " "
                    << R.Uniform(-8, W + 8) << " " << R.Uniform(-Reach, H + Reach) << "\n";
            else
                Out << Command << " " << R.Uniform(-Reach, W + Reach) << " " << R.Uniform(-Reach, H + Reach) << " "
                    << R.Uniform(-Reach, W + Reach) << " " << R.Uniform(-Reach, H + Reach) << "\n";
        }
        Out << "print draw-rect\nprint size\n";
        return Out.str();
    }

    // The outline that follows every fill covers the ends of its spans, so
    // a fill's own rounding shows only along a diagonal that no outline
    // covers: where the ear search runs out after a cut. This polygon fills
    // one triangle and then runs out, whatever affine map it is put through.
    // A one-ulp change of a slope moves the running position by about as much
    // as its own last bit when the walk starts near x = 0, so the diagonal
    // starts there.
    std::string BuildExposed()
    {
        static const std::array<std::pair<int64_t, int64_t>, 8> RunsOut = {
            {{5, 4}, {2, 6}, {3, 0}, {7, 3}, {10, 9}, {8, 8}, {6, 4}, {3, 3}}};
        Out << "# exposed-diagonal scene " << Index << ", written by generate-scenes: do not edit\n";
        Size(64, 480);
        Out << "clear #FFFFFF\n";
        for (int K = 0; K < 4; ++K) {
            const int64_t A = R.Uniform(2, 6), B = R.Uniform(-2, 2), C = R.Uniform(-3, 3), D = R.Uniform(8, 12);
            // The exposed diagonal starts at the image of (3, 0), put at x = -1..1.
            const int64_t OX = -3 * A + R.Uniform(-1, 1), OY = 120 * K - R.Uniform(0, 20);
            Out << "fill-color " << Colour() << "\npolygon";
            for (auto [X, Y] : RunsOut) Out << " " << A * X + B * Y + OX << " " << C * X + D * Y + OY;
            Out << "\n";
        }
        Out << "print size\n";
        return Out.str();
    }

    // Polygons filled through a hatch mask: hatched scene k starts with kind k mod
    // 16, the 8 x 8 mask for (k div 16) even and the 24 x 24 otherwise, and a
    // background from k = 32 on, so that 64 scenes meet every combination;
    // kinds, modes and backgrounds then change between the fills, and arrow
    // heads (never hatched) are drawn among them.
    std::string BuildHatched(int K)
    {
        Out << "# hatched-fill scene " << K << ", written by generate-scenes: do not edit\n";
        Size(R.Uniform(16, 96), R.Uniform(16, 72));
        Out << "clear " << Colour() << "\nhatch " << K % 16 << "\n";
        Out << "fill-hatch " << ((K / 16) % 2 == 0 ? "8" : "24") << "\n";
        if (K >= 32) Out << "fill-hatch-background " << Colour() << "\n";
        PenWidth(R.Uniform(1, 4));
        // First a triangle over most of the surface in the starting setting.
        Out << "polygon " << R.Uniform(-9, 3) << " " << R.Uniform(-9, 3) << " " << Width + R.Uniform(-3, 9) << " "
            << R.Uniform(-9, Height / 2) << " " << R.Uniform(0, Width) << " " << Height + R.Uniform(-3, 9) << "\n";
        for (int Ops = int(R.Uniform(3, 10)); Ops > 0; --Ops) {
            const int What = int(R.Uniform(0, 19));
            if (What < 12) {
                if (R.Chance(50)) Out << "fill-color " << Colour() << "\n";
                Polygon(false);
            } else if (What < 14) {
                Out << "hatch " << (R.Chance(90) ? R.Uniform(0, 15) : R.Uniform(16, 255)) << "\n";
            } else if (What < 16) {
                Out << "fill-hatch " << R.Pick(std::array<const char*, 3>{"off", "8", "24"}) << "\n";
            } else if (What < 17) {
                Out << "fill-hatch-background " << (R.Chance(50) ? std::string("off") : Colour()) << "\n";
            } else {
                Out << "line-ends " << (0xC0 | R.Uniform(0, 63)) << "\n";
                Line("line", false);
            }
        }
        Out << "print fill-hatch\nprint size\n";
        return Out.str();
    }

    std::string Build()
    {
        const Theme T = Theme(Index % 8);
        Out << "# random scene " << Index << ", written by generate-scenes: do not edit\n";
        // Mostly small surfaces; a few with one row, one column or no pixels.
        const int Shape = int(R.Uniform(0, 19));
        if (Shape == 0) Size(R.Uniform(1, 64), 1);
        else if (Shape == 1) Size(1, R.Uniform(1, 64));
        else if (Shape == 2) Size(R.Chance(50) ? 0 : R.Uniform(-5, 40), R.Chance(50) ? 0 : R.Uniform(-5, 40));
        else Size(R.Uniform(8, 96), R.Uniform(8, 72));
        if (R.Chance(80)) Out << "clear " << (R.Chance(60) ? "#FFFFFF" : Colour()) << "\n";
        // Width and pattern cycle with the index, so that every pair of
        // width 1..15 and pattern 0..15 opens some scene.
        PenWidth(1 + Index % 15);
        Pattern((Index / 15) % 16);
        if (T == Arrows) Out << "line-ends " << (0xC0 | (Index / 8) % 64) << "\n";
        if (T == Polygons && R.Chance(40)) Out << "fill-color " << Colour() << "\n";
        for (int K = int(R.Uniform(3, 14)); K > 0; --K) Operation(T);
        if (T == StateAndPrints || R.Chance(30)) {
            Out << "print draw-rect\nprint pen\nprint pattern\nprint colors\nprint line-ends\nprint hatch\n";
        } else {
            Out << "print draw-rect\n";
        }
        Out << "print size\n";
        return Out.str();
    }
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: generate-scenes DIR [COUNT]\n";
        return 2;
    }
    int Count = 480;
    constexpr int LongCount = 24;
    constexpr int ExposedCount = 24;
    constexpr int HatchedCount = 64;
    if (argc == 3) {
        const std::string_view V = argv[2];
        auto [End, Err] = std::from_chars(V.data(), V.data() + V.size(), Count);
        if (Err != std::errc() || End != V.data() + V.size() || Count < 0 || Count > 100000) {
            std::cerr << "generate-scenes: COUNT must be 0..100000\n";
            return 2;
        }
    }
    const auto Write = [&](const char* Pattern, int K, const std::string& Text) {
        char Name[32];
        std::snprintf(Name, sizeof Name, Pattern, K);
        std::ofstream File(std::string(argv[1]) + "/" + Name, std::ios::trunc);
        File << Text;
        if (!File) std::cerr << "generate-scenes: cannot write " << argv[1] << "/" << Name << "\n";
        return static_cast<bool>(File);
    };
    for (int K = 0; K < Count; ++K)
        if (!Write("random-%03d.txt", K, Scene(K).Build())) return 1;
    for (int K = 0; K < LongCount; ++K)
        if (!Write("long-%02d.txt", K, Scene(100000 + K).BuildLong())) return 1;
    for (int K = 0; K < ExposedCount; ++K)
        if (!Write("exposed-%02d.txt", K, Scene(200000 + K).BuildExposed())) return 1;
    for (int K = 0; K < HatchedCount; ++K)
        if (!Write("hatched-%02d.txt", K, Scene(300000 + K).BuildHatched(K))) return 1;
    return 0;
}
