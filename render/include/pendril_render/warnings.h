// SPDX-License-Identifier: MIT
// What a script or call asks for that the unit cannot do as asked, said in
// words: the unit itself draws on without a word (a polygon it cannot fill is
// outlined, one with too many vertices draws nothing), and these warnings
// change no pixel. The renderer prints them, or refuses the run with
// --strict; the Python module raises them through warnings.warn.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pendril/types.h"
#include "pendril_render/script.h"

namespace pendril::render {

// Why FillPolygon draws less than a filled polygon of these Count points
// (Points holds them when 3 <= Count <= 40), or nothing when it fills them:
// a count outside 3..40 draws nothing; with Filling, a repeated vertex (a
// closed ring among them) or two edges that are not neighbours and cross or
// touch give the outline alone. Points are numbered from 1, as scripts write
// them. Crossings are decided as the unit decides them for coordinates within
// +-2^29; beyond, they are not looked for. An ear search that runs out (the
// unit keeps what it filled and outlines) is not foreseen.
std::optional<std::string> PolygonWarning(std::span<const TPoint> Points, size_t Count, bool Filling);

// The warnings of a checked script, each with its line (0: the script as a
// whole): polygons as above, with the fill-polygons setting of their place
// in the script, and a script without a single command.
std::vector<TScriptError> ScriptWarnings(std::span<const TCommand> Commands);

// The warning for an output file whose name asks for another format than
// the one written ("x.ppm" for a PNG), or nothing. Written names the format.
std::optional<std::string> FileNameWarning(std::string_view Path, std::string_view Written);

}  // namespace pendril::render
