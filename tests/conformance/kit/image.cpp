// Raw words, run-length expected images, uncompressed PNG and the diff picture.
#include "image.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <sstream>

namespace pendril::conformance {
namespace {

void PutWordLE(std::string& Out, uint32_t V)
{
    for (int I = 0; I < 4; ++I) Out += static_cast<char>((V >> (8 * I)) & 0xFF);
}

void PutWordBE(std::string& Out, uint32_t V)
{
    for (int I = 3; I >= 0; --I) Out += static_cast<char>((V >> (8 * I)) & 0xFF);
}

uint32_t WordLE(std::string_view Bytes, size_t At)
{
    uint32_t V = 0;
    for (int I = 3; I >= 0; --I) V = V << 8 | static_cast<unsigned char>(Bytes[At + I]);
    return V;
}

constexpr std::string_view ExpectedMagic = "PKE1";

uint32_t Crc32(std::string_view Bytes)
{
    static const std::array<uint32_t, 256> Table = [] {
        std::array<uint32_t, 256> T{};
        for (uint32_t N = 0; N < 256; ++N) {
            uint32_t C = N;
            for (int K = 0; K < 8; ++K) C = (C & 1) ? 0xEDB88320u ^ (C >> 1) : C >> 1;
            T[N] = C;
        }
        return T;
    }();
    uint32_t C = 0xFFFFFFFFu;
    for (char Ch : Bytes) C = Table[(C ^ static_cast<unsigned char>(Ch)) & 0xFF] ^ (C >> 8);
    return C ^ 0xFFFFFFFFu;
}

void PutChunk(std::string& Out, std::string_view Type, std::string_view Data)
{
    PutWordBE(Out, static_cast<uint32_t>(Data.size()));
    std::string Body(Type);
    Body += Data;
    Out += Body;
    PutWordBE(Out, Crc32(Body));
}

// zlib stream of stored (uncompressed) deflate blocks, each at most 65535 bytes.
std::string StoredZlib(std::string_view Data)
{
    std::string Out = "\x78\x01";
    size_t At = 0;
    do {
        const size_t Len = std::min<size_t>(65535, Data.size() - At);
        const bool Final = At + Len == Data.size();
        Out += static_cast<char>(Final ? 1 : 0);
        Out += static_cast<char>(Len & 0xFF);
        Out += static_cast<char>(Len >> 8);
        Out += static_cast<char>(~Len & 0xFF);
        Out += static_cast<char>((~Len >> 8) & 0xFF);
        Out.append(Data.substr(At, Len));
        At += Len;
    } while (At < Data.size());
    uint32_t A = 1, B = 0;  // Adler-32
    for (char Ch : Data) {
        A = (A + static_cast<unsigned char>(Ch)) % 65521;
        B = (B + A) % 65521;
    }
    PutWordBE(Out, B << 16 | A);
    return Out;
}

std::optional<uint32_t> PixelAt(const Image& Picture, int32_t X, int32_t Y)
{
    if (X >= Picture.Width || Y >= Picture.Height) return std::nullopt;
    return Picture.Pixels[size_t(Y) * size_t(Picture.Width) + size_t(X)];
}

}  // namespace

bool SizeIsPlausible(int64_t Width, int64_t Height)
{
    return Width >= 0 && Height >= 0 && Width <= 65536 && Height <= 65536 && Width * Height <= (int64_t(1) << 28);
}

std::optional<Image> ImageFromRaw(std::string_view Bytes, int32_t Width, int32_t Height)
{
    if (!SizeIsPlausible(Width, Height) || Bytes.size() != size_t(Width) * size_t(Height) * 4) return std::nullopt;
    Image Picture{Width, Height, std::vector<uint32_t>(size_t(Width) * size_t(Height))};
    for (size_t I = 0; I < Picture.Pixels.size(); ++I) Picture.Pixels[I] = WordLE(Bytes, 4 * I);
    return Picture;
}

std::string RawFromImage(const Image& Picture)
{
    std::string Out;
    Out.reserve(Picture.Pixels.size() * 4);
    for (uint32_t V : Picture.Pixels) PutWordLE(Out, V);
    return Out;
}

std::string EncodeExpected(const ExpectedOutput& Output)
{
    const Image& Picture = Output.Picture;
    std::string Runs;
    uint32_t RunCount = 0;
    for (size_t I = 0; I < Picture.Pixels.size(); ++RunCount) {
        size_t End = I + 1;
        while (End < Picture.Pixels.size() && Picture.Pixels[End] == Picture.Pixels[I]) ++End;
        PutWordLE(Runs, static_cast<uint32_t>(End - I));
        PutWordLE(Runs, Picture.Pixels[I]);
        I = End;
    }
    std::string Out(ExpectedMagic);
    PutWordLE(Out, static_cast<uint32_t>(Picture.Width));
    PutWordLE(Out, static_cast<uint32_t>(Picture.Height));
    PutWordLE(Out, RunCount);
    return Out + Runs + Output.Printed;
}

std::optional<ExpectedOutput> DecodeExpected(std::string_view Bytes)
{
    if (Bytes.size() < 16 || Bytes.substr(0, 4) != ExpectedMagic) return std::nullopt;
    const uint32_t Width = WordLE(Bytes, 4);
    const uint32_t Height = WordLE(Bytes, 8);
    const uint32_t RunCount = WordLE(Bytes, 12);
    if (!SizeIsPlausible(Width, Height)) return std::nullopt;
    const size_t Total = size_t(Width) * size_t(Height);
    // Every run covers at least one pixel, so more runs than pixels is corrupt.
    if (RunCount > Total || (Bytes.size() - 16) / 8 < RunCount) return std::nullopt;
    ExpectedOutput Output{{int32_t(Width), int32_t(Height), {}}, {}};
    std::vector<uint32_t>& Pixels = Output.Picture.Pixels;
    Pixels.reserve(Total);
    const size_t RunsEnd = 16 + size_t(RunCount) * 8;
    for (size_t At = 16; At < RunsEnd; At += 8) {
        const uint32_t Count = WordLE(Bytes, At);
        if (Count == 0 || Count > Total - Pixels.size()) return std::nullopt;
        Pixels.insert(Pixels.end(), Count, WordLE(Bytes, At + 4));
    }
    if (Pixels.size() != Total) return std::nullopt;
    Output.Printed = std::string(Bytes.substr(RunsEnd));
    return Output;
}

std::string EncodePng(const Image& Picture)
{
    std::string Out = "\x89PNG\r\n\x1a\n";
    std::string Header;
    PutWordBE(Header, static_cast<uint32_t>(Picture.Width));
    PutWordBE(Header, static_cast<uint32_t>(Picture.Height));
    Header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, no filter choice, no interlace
    PutChunk(Out, "IHDR", Header);
    std::string Rows;
    Rows.reserve(size_t(Picture.Height) * (size_t(Picture.Width) * 3 + 1));
    for (int32_t Y = 0; Y < Picture.Height; ++Y) {
        Rows += '\0';  // filter: none
        for (int32_t X = 0; X < Picture.Width; ++X) {
            const uint32_t V = Picture.Pixels[size_t(Y) * size_t(Picture.Width) + size_t(X)];
            Rows += static_cast<char>((V >> 16) & 0xFF);
            Rows += static_cast<char>((V >> 8) & 0xFF);
            Rows += static_cast<char>(V & 0xFF);
        }
    }
    PutChunk(Out, "IDAT", StoredZlib(Rows));
    PutChunk(Out, "IEND", "");
    return Out;
}

std::optional<PixelDifference> FirstDifference(const Image& Expected, const Image& Actual)
{
    const int32_t Width = std::max(Expected.Width, Actual.Width);
    const int32_t Height = std::max(Expected.Height, Actual.Height);
    std::optional<PixelDifference> Outside;
    for (int32_t Y = 0; Y < Height; ++Y)
        for (int32_t X = 0; X < Width; ++X) {
            const auto E = PixelAt(Expected, X, Y);
            const auto A = PixelAt(Actual, X, Y);
            if (E && A) {
                if (*E != *A) return PixelDifference{X, Y, E, A};
            } else if ((E || A) && !Outside) {
                Outside = PixelDifference{X, Y, E, A};
            }
        }
    return Outside;
}

Image DiffPicture(const Image& Expected, const Image& Actual)
{
    Image Out;
    Out.Width = std::max(Expected.Width, Actual.Width);
    Out.Height = std::max(Expected.Height, Actual.Height);
    Out.Pixels.resize(size_t(Out.Width) * size_t(Out.Height));
    for (int32_t Y = 0; Y < Out.Height; ++Y)
        for (int32_t X = 0; X < Out.Width; ++X) {
            const auto E = PixelAt(Expected, X, Y);
            const auto A = PixelAt(Actual, X, Y);
            uint32_t V = 0x00FF0000;
            if (E && A && *E == *A) {
                V = 0;
                for (int Shift = 0; Shift <= 16; Shift += 8) {
                    const uint32_t C = (*E >> Shift) & 0xFF;
                    V |= (C + (255 - C) * 3 / 4) << Shift;
                }
            }
            Out.Pixels[size_t(Y) * size_t(Out.Width) + size_t(X)] = V;
        }
    return Out;
}

std::optional<std::string> ReadFile(const std::string& Path)
{
    std::ifstream In(Path, std::ios::binary);
    if (!In) return std::nullopt;
    std::ostringstream Buffer;
    Buffer << In.rdbuf();
    if (In.bad()) return std::nullopt;
    return std::move(Buffer).str();
}

bool WriteFile(const std::string& Path, std::string_view Bytes)
{
    std::ofstream Out(Path, std::ios::binary | std::ios::trunc);
    Out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
    Out.close();
    return static_cast<bool>(Out);
}

}  // namespace pendril::conformance
