#pragma once

#include "foundation/KCompressor.h"
#include "foundation/KJson.h"

/// Turns a record into bytes and back: JSON, then optional compression, an optional shuffle and a keyed scramble.
/// Packets, saved data and the datasheet cache all pass through it; both ends must use the same key and options.
/// The scramble is a format that peers expect, not protection: it keeps nothing secret from someone who looks.
namespace KestLib::KCipher {

/// The `method` that adds the shuffle; every other value means none.
inline constexpr int ShuffleMethod = 1;

/// Scrambles in place. Throws std::out_of_range for an empty key, unless there is nothing to scramble.
KBytes& Encrypt(KBytes& bytes, KByteView key);
KBytes& Decrypt(KBytes& bytes, KByteView key);
/// Swaps every other byte of the front half with its mirror image; its own inverse.
KBytes& Shuffle(KBytes& bytes);
inline KBytes& Encrypt2(KBytes& bytes, KByteView key) {
    return Encrypt(Shuffle(bytes), key);
}
inline KBytes& Decrypt2(KBytes& bytes, KByteView key) {
    return Shuffle(Decrypt(bytes, key));
}

/// Sixteen bytes from the system's secure random source.
KBytes GenerateNewKey();

KBytes EncodeText(std::string_view text, KByteView key, bool compress, int method);
std::string DecodeText(KBytes encoded, KByteView key, bool compressed, int method,
                       size_t maxSize = KCompressor::MaxDecompressedSize);

template <class T>
KBytes EncodeObject(const T& record, KByteView key, bool compress, int method) {
    return EncodeText(KJson::ToJson(record), key, compress, method);
}

/// Nothing when the bytes hold JSON null. Throws KFormatError for a wrong key, wrong options or damaged bytes.
template <class T>
std::optional<T> DecodeObject(KBytes encoded, KByteView key, bool compressed, int method) {
    return KJson::FromJson<T>(DecodeText(std::move(encoded), key, compressed, method));
}

} // namespace KestLib::KCipher
