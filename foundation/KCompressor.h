#pragma once

#include "foundation/KBytes.h"

/// Compression that may pass its input through. A compressed buffer is an 8-byte tag and then a zlib stream; a
/// buffer that would not get shorter stays as it is, and is told apart by having no tag.
namespace KestLib::KCompressor {

inline constexpr int BestLevel = 9;
inline constexpr size_t MaxDecompressedSize = size_t{64} << 20;

KBytes Compress(KBytes buffer, int level = BestLevel);

/// Throws KFormatError when the stream is damaged, cut short, or holds more than `maxSize` bytes.
KBytes Decompress(KBytes buffer, size_t maxSize = MaxDecompressedSize);

} // namespace KestLib::KCompressor
