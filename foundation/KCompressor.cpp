#include "foundation/KCompressor.h"

#include "foundation/KErrors.h"

#include <algorithm>
#include <array>
#include <memory>
#include <zlib.h>

namespace KestLib::KCompressor {

namespace {

constexpr std::array<uint8_t, 8> Tag = {0x19, 0x4C, 0x43, 0x08, 0x2F, 0x98, 0xBD, 0x2D};

} // namespace

KBytes Compress(KBytes buffer, int level) {
    uLongf streamSize = compressBound(buffer.size());
    KBytes tagged(Tag.size() + streamSize);
    std::ranges::copy(Tag, tagged.begin());
    level = std::clamp(level, Z_NO_COMPRESSION, Z_BEST_COMPRESSION);
    if (compress2(tagged.data() + Tag.size(), &streamSize, buffer.data(), buffer.size(), level) != Z_OK)
        throw std::runtime_error("Compression failed");

    if (streamSize >= buffer.size()) return buffer;
    tagged.resize(Tag.size() + streamSize);
    return tagged;
}

KBytes Decompress(KBytes buffer, size_t maxSize) {
    if (!AsText(buffer).starts_with(AsText(Tag))) return buffer;

    z_stream stream{};
    stream.next_in = buffer.data() + Tag.size();
    stream.avail_in = static_cast<uInt>(buffer.size() - Tag.size());
    if (inflateInit(&stream) != Z_OK) throw std::runtime_error("Decompression failed to start");
    const std::unique_ptr<z_stream, int (*)(z_stream*)> cleanUp(&stream, inflateEnd);

    KBytes result;
    std::array<uint8_t, 16384> chunk;
    for (int status = Z_OK; status != Z_STREAM_END;) {
        stream.next_out = chunk.data();
        stream.avail_out = chunk.size();
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) throw KFormatError("The compressed data is damaged");
        if (stream.total_out > maxSize) throw KFormatError("The compressed data is too large");
        result.insert(result.end(), chunk.data(), stream.next_out);
    }
    return result;
}

} // namespace KestLib::KCompressor
