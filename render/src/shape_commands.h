// SPDX-License-Identifier: MIT
// The shape commands of scene scripts: reading their numbers, path blocks
// (path, its steps, end) and drawing them through pendril::shapes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pendril/shapes.h"
#include "pendril_render/commands.h"
#include "pendril_render/script.h"

namespace pendril::render {

// The commands whose arguments ReadShapeArgs reads: clip and the shapes.
bool IsShapeCommand(TOp Op);
// The lines of a path block after path: move-to .. close and end.
bool IsPathStep(TOp Op);

// Reads the numbers of a shape command (and clip's off, polyline's closed)
// into Command.Points, two a point; the reason when they do not fit.
std::string ReadShapeArgs(const TCommandSpec& Spec, const std::vector<std::string_view>& Words, TCommand& Command);

// A path block being read: Begin with the path command, Step for each line
// until end, then Take the finished command.
class TPathReader {
public:
    bool Open() const { return FOpen; }
    size_t Line() const { return FPath.Line; }
    void Begin(TCommand Path);
    std::string Step(const TCommandSpec& Spec, const std::vector<std::string_view>& Words);
    TCommand Take();

private:
    TCommand FPath;
    bool FOpen = false;
    bool FContour = false;  // a contour is open: steps continue from Current
    TPoint Current{0, 0}, ContourStart{0, 0};
    int64_t FlatPoints = 0;
};

// What the shape commands keep between them (a run's TRunSettings holds it).
using TShapeSettings = TRunSettings::TShapes;

void PerformShape(const TCommand& C, TPendril& S, TShapeSettings& Settings);

}  // namespace pendril::render
