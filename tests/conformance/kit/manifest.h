// SPDX-License-Identifier: MIT
// The hash manifest: one line per scene, "NAME RAW-SHA256 PRINT-SHA256",
// sorted by name; lines starting with '#' are comments. NAME is the scene's
// file name in scenes/ without ".txt". The two hashes are those of the
// renderer's --raw file and of its standard output, so that anyone can check
// a scene by hand with sha256sum.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace pendril::conformance {

struct SceneHashes {
    std::string Raw;
    std::string Printed;

    friend bool operator==(const SceneHashes&, const SceneHashes&) = default;
};

using Manifest = std::map<std::string, SceneHashes>;

// Empty with Error set when a line is malformed (it names the line).
std::optional<Manifest> ParseManifest(std::string_view Text, std::string& Error);
std::string FormatManifest(const Manifest& Entries, std::string_view HeaderComment);

}  // namespace pendril::conformance
