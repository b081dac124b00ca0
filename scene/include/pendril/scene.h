// SPDX-License-Identifier: MIT
// TScene: a recorded list of drawing calls with their settings, built from
// C++ calls or read from a scene script, and drawn onto a surface on one
// thread or on several, each drawing every call into its own band of rows.
//
// A scene is a value: copies share one immutable list of operations (a copy
// is one reference count), and appending to a scene whose list is shared
// copies the list first. Its serialisation is the scene script: Script()
// writes one script line per operation, and FromScript(Script()) gives back
// a scene equal to it (docs/scene.md).
//
// Each operation is one script command (render::TCommand): its kind (TOp),
// its numeric arguments, its colour and, for polygons, its points. A new
// drawing command is a new TOp and a row in the command table; the scene
// records, writes, compares and draws it with no change here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pendril/pendril_unit.h"
#include "pendril_render/script.h"

namespace pendril {

using TSceneOp = render::TCommand;

class TScene;

struct TSceneParse;

class TScene {
public:
    TScene() = default;

    // The scene of a script, or the script's first error (with its line).
    static TSceneParse FromScript(std::string_view Text);
    // The scene as a script: one command a line, LF-terminated.
    std::string Script() const;

    std::span<const TSceneOp> Ops() const;
    size_t OpCount() const { return FOps ? FOps->size() : 0; }
    bool Empty() const { return OpCount() == 0; }

    // Appends one operation as the parser would have made it (arguments in
    // range; Line is ignored).
    TScene& Append(TSceneOp Op);

    // One method per command; arguments as the script takes them (colours
    // 0x00RRGGBB, byte settings clamped to 0..255 as the unit clamps them).
    TScene& Size(int32_t W, int32_t H);
    TScene& Width(int32_t W);
    TScene& Height(int32_t H);
    TScene& Clear(uint32_t Rgb);
    TScene& CanvasLine(uint32_t Rgb, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);
    TScene& PenColor(uint32_t Rgb);
    TScene& ColorTag(int Tag);
    TScene& FillColor(uint32_t Rgb);
    TScene& FillPolygons(bool On);
    TScene& PenWidth(int Width);
    TScene& Pattern(int Index);
    TScene& LineEnds(int Bits);
    TScene& Hatch(int Kind);
    TScene& FillHatch(TPendril::THatchFill Mode);
    TScene& FillHatchBackground(std::optional<uint32_t> Rgb);
    TScene& Dot(int32_t X, int32_t Y);
    TScene& Line(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);
    TScene& PlainLine(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);
    TScene& Span(int32_t X1, int32_t Y, int32_t X2, uint32_t Rgb);
    TScene& Polygon(std::span<const TPoint> Points);
    TScene& Print(render::TPrintItem Item);
    TScene& ResetChangedRect();
    // The text commands: a built-in font (others have no script name and
    // are not recorded), the style's size, anchors, direction and spacing as
    // the script clamps them, a text, and `print text-box`.
    TScene& Font(const text::TFont& Builtin);
    TScene& TextSize(int Size);
    TScene& TextAnchor(text::THorizontalAnchor H, text::TVerticalAnchor V);
    TScene& TextDirection(int32_t DX, int32_t DY);
    TScene& TextSpacing(int Letter, int Line);
    TScene& Text(int32_t X, int32_t Y, std::string_view Utf8);
    TScene& PrintTextBox(std::string_view Utf8);

    // Equal operations in the same order (script lines not compared).
    friend bool operator==(const TScene& A, const TScene& B);

private:
    std::vector<TSceneOp>& Mutable();

    std::shared_ptr<const std::vector<TSceneOp>> FOps;
};

struct TSceneParse {
    TScene Scene;                                // complete only without Error
    std::optional<render::TScriptError> Error;
    int32_t FinalWidth = 10;                     // the surface size after the last operation
    int32_t FinalHeight = 10;
};

struct TDrawResult {
    std::vector<std::string> Prints;             // one line per print operation, in order
    std::optional<render::TScriptError> Error;   // out of memory at a size operation
};

// Each thread beyond the first needs this much work (operations times rows):
// below it, starting a thread costs more than its band saves (measured by
// pendril-scene-bench: two bands won from 2^16 to 2^18 on, lost below 2^14 to
// 2^16, on a machine shared with other builds; docs/benchmarks.md).
inline constexpr int64_t MinBandedWork = int64_t{1} << 17;
// Bands are at least this many rows high.
inline constexpr int32_t MinBandRows = 16;

// The number of threads Draw uses for Threads asked: 0 means one per core.
unsigned BandThreads(const TScene& Scene, int32_t Width, int32_t Height, unsigned Threads);

// Draws every operation in order onto Surface. With Threads > 1 (0: one per
// core) and a scene large enough, the size operations that open the scene
// run first, then each thread draws every remaining operation into its own
// band of Surface's rows, through a surface of its own on those rows; the
// pixels, DrawRect(), the settings and the print lines are exactly those of
// one thread. A scene that changes the size after its opening, prints the
// changed rectangle or sets a clip rectangle stays on one thread.
TDrawResult Draw(const TScene& Scene, TPendril& Surface, unsigned Threads = 1);

// The same with the band heights given (Bands[i] rows for thread i, summing
// to the surface height after the opening sizes), for tests; a list that
// does not fit draws on one thread.
TDrawResult DrawInBands(const TScene& Scene, TPendril& Surface, std::span<const int32_t> Bands);

// Draws Scene as a surface of the whole plane would and keeps the pixels of
// Area (in plane coordinates, Left and Top 0 or more): Window becomes a
// window of Area's size at Area's origin (SetWindow), every pixel 0 first as
// on a new surface. The plane starts 10 x 10 and the size operations resize
// it (the window keeps its size; its pixels that leave the plane become 0);
// with PlaneSize the plane has that size and size operations are ignored,
// for planes beyond the script's limits (up to 2^31 - 1 a side). Print lines
// and the final DrawRect() are those of the whole plane's surface. In bands
// on Threads threads as Draw. Running out of memory for Area throws
// std::bad_alloc.
TDrawResult DrawWindow(const TScene& Scene, TPendril& Window, const TRect& Area, unsigned Threads = 1,
                       std::optional<TPoint> PlaneSize = std::nullopt);

}  // namespace pendril
