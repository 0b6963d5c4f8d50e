#include "foundation/KCompressor.h"

#include "foundation/KErrors.h"

#include <algorithm>
#include <array>
#include <memory>
#include <zlib.h>

namespace KestLib::KCompressor {

namespace {

constexpr std::array<uint8_t, 8> Tag = {0x19, 0x4C, 0x43, 0x08, 0x2F, 0x98, 0xBD, 0x2D};

/// Raw deflate, without the stream's header and checksum.
constexpr int RawWindowBits = -15;
constexpr int MemoryLevel = 8;
/// The header that zlib writes at the best level.
constexpr std::array<uint8_t, 2> StreamHeader = {0x78, 0xDA};

/// Deflates `text` on its own, into blocks that end on a byte and that nothing after them looks back into. Only the
/// last part of a stream is finished.
void Deflate(std::string_view text, int level, bool last, KBytes& out) {
    z_stream stream{};
    if (deflateInit2(&stream, std::clamp(level, Z_NO_COMPRESSION, Z_BEST_COMPRESSION), Z_DEFLATED, RawWindowBits,
                     MemoryLevel, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("Compression failed to start");
    const std::unique_ptr<z_stream, int (*)(z_stream*)> cleanUp(&stream, deflateEnd);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    const size_t start = out.size();
    out.resize(start + deflateBound(&stream, text.size()) + 16);
    stream.next_out = out.data() + start;
    stream.avail_out = static_cast<uInt>(out.size() - start);
    const int status = deflate(&stream, last ? Z_FINISH : Z_FULL_FLUSH);
    if (status != (last ? Z_STREAM_END : Z_OK) || stream.avail_in != 0) throw std::runtime_error("Compression failed");
    out.resize(start + stream.total_out);
}

uint32_t Checksum(std::string_view text) {
    return adler32(1, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size()));
}

} // namespace

Piece CompressPiece(std::string_view text, int level) {
    Piece piece{.Checksum = Checksum(text), .Size = text.size()};
    Deflate(text, level, /*last=*/false, piece.Deflated);
    return piece;
}

KBytes CompressAround(std::string_view before, const Piece& piece, std::string_view after, int level) {
    KBytes tagged(Tag.begin(), Tag.end());
    tagged.insert(tagged.end(), StreamHeader.begin(), StreamHeader.end());
    Deflate(before, level, /*last=*/false, tagged);
    tagged.insert(tagged.end(), piece.Deflated.begin(), piece.Deflated.end());
    Deflate(after, level, /*last=*/true, tagged);
    uLong checksum = adler32_combine(Checksum(before), piece.Checksum, static_cast<z_off_t>(piece.Size));
    checksum = adler32_combine(checksum, Checksum(after), static_cast<z_off_t>(after.size()));
    for (int shift = 24; shift >= 0; shift -= 8)
        tagged.push_back(static_cast<uint8_t>(checksum >> shift));

    const size_t size = before.size() + piece.Size + after.size();
    if (tagged.size() - Tag.size() < size) return tagged;
    // Like Compress, it leaves what would not get shorter as it is.
    return Decompress(std::move(tagged));
}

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
