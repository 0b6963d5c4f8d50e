/*
 * Draws random bytes from the Linux kernel.
 */
#include "engine/host/SecureRandom.h"

#include <fmt/format.h>
#include <sys/random.h>

#include <system_error>

namespace Flint::SecureRandom {

std::string Bytes(size_t count) {
    std::string bytes(count, '\0');
    // getrandom may give fewer bytes than asked or be interrupted by a signal, so the loop carries
    // on from what is filled.
    for (size_t filled = 0; filled < count;) {
        const ssize_t got = getrandom(bytes.data() + filled, count - filled, 0);
        if (got < 0 && errno != EINTR) throw std::system_error(errno, std::generic_category(), "getrandom");
        if (got > 0) filled += got;
    }
    return bytes;
}

std::string Hex(size_t byteCount) {
    std::string hex;
    // Unsigned, so that 0xFF becomes "ff" and not a negative number.
    for (const unsigned char byte : Bytes(byteCount))
        hex += fmt::format("{:02x}", byte);
    return hex;
}

} // namespace Flint::SecureRandom
