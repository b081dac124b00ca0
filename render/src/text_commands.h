// SPDX-License-Identifier: MIT
// The text commands of scene scripts: font, text-size, text-anchor,
// text-direction, text-spacing, text X Y "..." and print text-box "...".
// Their style lives beside the surface for one run (TRunSettings).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pendril/text.h"
#include "pendril_render/commands.h"
#include "pendril_render/script.h"

namespace pendril::render {

// Whether the line's arguments are read by ReadTextCommand.
bool IsTextCommand(TOp Op, const std::vector<std::string_view>& Words);

// Reads the arguments of a text command from Words (which point into
// LineText); the reason on failure, empty on success.
std::string ReadTextCommand(const TCommandSpec& Spec, std::string_view LineText,
                            const std::vector<std::string_view>& Words, TCommand& Command);

// Performs one text command (one that IsTextCommand accepted).
void PerformText(const TCommand& Command, TPendril& Surface, std::vector<std::string>& Prints,
                 text::TTextStyle& Style);

}  // namespace pendril::render
