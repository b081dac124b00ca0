// SPDX-License-Identifier: MIT
// Writing a surface to its outputs so that a failed run changes none of
// them. A regular file (or a path not there yet) is written to a temporary
// beside it and renamed into place only once every output is complete; a
// symbolic link is followed to the file it names; a pipe, a device or
// standard output ("-") is written directly, after the whole image has been
// encoded in memory.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pendril/bitmap.h"

namespace pendril::files {
class TFileBatch;
}

namespace pendril::render {

enum class TFileKind : uint8_t {
    Png,  // 8-bit RGB; the pixel's top byte is not written
    Raw,  // Width x Height 32-bit words, little-endian, row 0 first
};

// The file formats of a Png output (-o): PNG, or the PPM, PGM, PBM and BMP
// of pendril/image_formats.h.
enum class TImageFormat : uint8_t { Png, Ppm, Pgm, Pbm, Bmp };

// The format a file name asks for by its suffix (case ignored), if it is
// one of the formats above.
std::optional<TImageFormat> FormatOfName(std::string_view Path);
// "png", "ppm", ...: the names --format takes, and FormatByName reads back.
std::string_view FormatName(TImageFormat Format);
std::optional<TImageFormat> FormatByName(std::string_view Name);

// Path "-" is standard output.
struct TOutputFile {
    TFileKind Kind;
    std::string Path;
    TImageFormat Format = TImageFormat::Png;  // of a Png output
};

inline constexpr std::string_view StandardStream = "-";

// The PNG's magnification (--scale): each pixel an N x N block.
inline constexpr int MinScale = 1;
inline constexpr int MaxScale = 16;

// The option that names an output of this kind: "-o" or "--raw".
std::string_view OptionName(TFileKind Kind);

// Why the outputs and the script (a path, or "-" for standard input) are
// not all different files, if they are not: the same path twice, one file
// reached by two paths or links, or two outputs on standard output.
std::optional<std::string> CheckDistinctFiles(const std::vector<TOutputFile>& Outputs, std::string_view Script);

// The refusal of a PNG output for a surface of Width x Height, if any: a PNG
// needs at least one pixel.
std::optional<std::string> CheckOutputSize(const TOutputFile& Output, int32_t Width, int32_t Height);

// True when the output goes to standard output: "-", or a path that is
// the open standard output by device and inode ("/dev/stdout", a link to
// it, the file standard output was redirected to).
bool IsStandardOutput(const TOutputFile& Output);

// One run's outputs. Prepare encodes them, writes the temporaries of the
// files and then the direct outputs; Commit renames every temporary into
// place, or on a failure puts back what it had renamed; Keep makes that
// final. A batch that goes without Keep puts back what Commit renamed and
// removes its temporaries, so that the caller may still fail after Commit
// (standard output full, say) and leave every file as it was; Undo does so
// at once and says which file could not be put back, if one could not.
// Messages name the path as given (escaped) and the cause:
// "out.png: No space left on device".
class TOutputBatch {
public:
    TOutputBatch();
    ~TOutputBatch();
    TOutputBatch(const TOutputBatch&) = delete;
    TOutputBatch& operator=(const TOutputBatch&) = delete;

    std::optional<std::string> Prepare(const TBitmap& Surface, const std::vector<TOutputFile>& Outputs, int Scale,
                                       std::ostream& StandardOutput);
    std::optional<std::string> Commit();
    void Keep();
    std::optional<std::string> Undo();

private:
    std::unique_ptr<files::TFileBatch> FFiles;
};

// Prepare and Commit in one.
std::optional<std::string> WriteOutputs(const TBitmap& Surface, const std::vector<TOutputFile>& Outputs, int Scale,
                                        std::ostream& StandardOutput);

}  // namespace pendril::render
