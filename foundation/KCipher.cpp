#include "foundation/KCipher.h"

#include "engine/host/SecureRandom.h"

#include <algorithm>
#include <stdexcept>

namespace KestLib::KCipher {

namespace {

constexpr size_t GroupSize = 3;
constexpr size_t NewKeySize = 16;

/// Each full group is rotated so that its byte `newFront` comes first, and takes one key byte; each byte of the
/// tail takes one of its own.
KBytes& Scramble(KBytes& bytes, KByteView key, size_t newFront) {
    if (key.empty() && !bytes.empty()) throw std::out_of_range("The key is empty");
    size_t keyIndex = 0;
    size_t offset = 0;
    for (; offset + GroupSize <= bytes.size(); offset += GroupSize) {
        uint8_t* group = &bytes[offset];
        const uint8_t keyByte = key[keyIndex++ % key.size()];
        std::rotate(group, group + newFront, group + GroupSize);
        for (size_t i = 0; i < GroupSize; ++i)
            group[i] ^= keyByte;
    }
    for (; offset < bytes.size(); ++offset)
        bytes[offset] ^= key[keyIndex++ % key.size()];
    return bytes;
}

} // namespace

KBytes& Encrypt(KBytes& bytes, KByteView key) {
    return Scramble(bytes, key, GroupSize - 1);
}

KBytes& Decrypt(KBytes& bytes, KByteView key) {
    return Scramble(bytes, key, 1);
}

KBytes& Shuffle(KBytes& bytes) {
    for (size_t i = 0; 2 * i + 1 < bytes.size(); i += 2)
        std::swap(bytes[i], bytes[bytes.size() - 1 - i]);
    return bytes;
}

KBytes GenerateNewKey() {
    return ToBytes(Flint::SecureRandom::Bytes(NewKeySize));
}

KBytes EncodeText(std::string_view text, KByteView key, bool compress, int method) {
    KBytes bytes = ToBytes(text);
    if (compress) bytes = KCompressor::Compress(std::move(bytes));
    if (method == ShuffleMethod) Shuffle(bytes);
    Encrypt(bytes, key);
    return bytes;
}

std::string DecodeText(KBytes encoded, KByteView key, bool compressed, int method, size_t maxSize) {
    Decrypt(encoded, key);
    if (method == ShuffleMethod) Shuffle(encoded);
    if (compressed) encoded = KCompressor::Decompress(std::move(encoded), maxSize);
    return std::string(AsText(encoded));
}

} // namespace KestLib::KCipher
