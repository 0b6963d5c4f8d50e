#pragma once

#include "foundation/KBytes.h"

#include <string_view>

/// Compression that may pass its input through. A compressed buffer is an 8-byte tag and then a zlib stream; a
/// buffer that would not get shorter stays as it is, and is told apart by having no tag.
namespace KestLib::KCompressor {

inline constexpr int BestLevel = 9;
inline constexpr size_t MaxDecompressedSize = size_t{64} << 20;

KBytes Compress(KBytes buffer, int level = BestLevel);

/// A text compressed on its own, once, for CompressAround to place between others many times over.
struct Piece {
    KBytes Deflated;
    uint32_t Checksum = 1;
    size_t Size = 0;
};
Piece CompressPiece(std::string_view text, int level = BestLevel);

/// What Compress gives for `before`, the piece and `after` end to end, short of the very same bytes, without
/// compressing the piece again.
KBytes CompressAround(std::string_view before, const Piece& piece, std::string_view after, int level = BestLevel);

/// Throws KFormatError when the stream is damaged, cut short, or holds more than `maxSize` bytes.
KBytes Decompress(KBytes buffer, size_t maxSize = MaxDecompressedSize);

} // namespace KestLib::KCompressor
