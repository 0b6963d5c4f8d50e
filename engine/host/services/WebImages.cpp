/*
 * Loads a picture by its address in a routine on the owner: the address is checked, then a cached
 * copy is tried, and only then is a transfer started and awaited frame by frame. Bytes from the
 * disk and from the web pass through the same Decode, which reads the announced size before it
 * unpacks anything. Only bytes that decoded are written to the cache. A refused address, a
 * timeout, a transfer error and undecodable bytes reach the caller as a null picture.
 */
#include "engine/host/services/WebImages.h"

#include "engine/core/Parse.h"
#include "engine/host/Clock.h"
#include "engine/host/Host.h"
#include "engine/render/Texture.h"

#include <sha2.h>

namespace Flint::WebImages {
namespace {

constexpr float TimeoutSeconds = 20;

// A position past the end or a cut-off field reads as fewer bytes, or as 0, instead of making
// substr throw. The bytes 01 00 give 256.
uint32_t BigEndian(std::string_view bytes, size_t at, size_t count) {
    uint32_t number = 0;
    for (const unsigned char byte : bytes.substr(std::min(at, bytes.size()), count))
        number = number << 8 | byte;
    return number;
}

/// The longer side that a PNG or JPEG file announces, known before a small file can unpack into a huge picture.
std::optional<uint32_t> AnnouncedSide(std::string_view file) {
    constexpr std::string_view PngStart("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16);
    if (file.starts_with(PngStart)) return std::max(BigEndian(file, 16, 4), BigEndian(file, 20, 4));
    if (!file.starts_with("\xFF\xD8")) return std::nullopt;

    // A JPEG is a row of segments, each a marker and a length; the size is in the one that starts the frame.
    constexpr uint32_t FirstFrameMarker = 0xFFC0, LastPlainFrameMarker = 0xFFC2;
    // A segment's length counts its own two bytes but not the marker, hence the 2 added: a segment
    // at 2 with the length 16 is followed by one at 20.
    for (size_t at = 2; at < file.size(); at += 2 + BigEndian(file, at + 2, 2)) {
        const uint32_t marker = BigEndian(file, at, 2);
        if (marker < FirstFrameMarker || marker == 0xFFFF) break;
        if (marker <= LastPlainFrameMarker) return std::max(BigEndian(file, at + 5, 2), BigEndian(file, at + 7, 2));
    }
    return std::nullopt;
}

std::shared_ptr<Texture> Decode(std::string_view file) {
    const std::optional<uint32_t> side = AnnouncedSide(file);
    if (!side || *side > LongestSide) return nullptr;
    try {
        return std::make_shared<ImageTexture>(Image::Decode(file), TextureFilter::Mipmapped);
    } catch (const std::exception&) {
        return nullptr;
    }
}

/// Each file is a line with the second at which it was fetched, and then the picture's bytes.
class Cache {
public:
    explicit Cache(const std::string& url) : mStorage(Host::Current().Data.Folder() / "pictures") {
        char digest[SHA256_DIGEST_STRING_LENGTH];
        mName = SHA256Data(reinterpret_cast<const uint8_t*>(url.data()), url.size(), digest);
    }

    std::shared_ptr<Texture> Read() const {
        const std::string file = mStorage.Read(mName).value_or("");
        int64_t fetched = 0;
        const char* end = std::from_chars(file.data(), file.data() + file.size(), fetched).ptr;
        const int64_t oldest = Now() - std::chrono::seconds(CacheLife).count();
        // The second must end in a line break, be younger than CacheLife and not lie in the
        // future, as it can once the clock is set back. An empty or stale file is removed.
        if (*end == '\n' && fetched > oldest && fetched <= Now()) return Decode({end + 1, file.data() + file.size()});
        mStorage.Remove(mName);
        return nullptr;
    }

    void Write(const std::string& picture) const { mStorage.Write(mName, fmt::format("{}\n{}", Now(), picture)); }

private:
    static int64_t Now() { return std::chrono::system_clock::to_time_t(Clock::Now()); }

    Storage mStorage;
    std::string mName;
};

// Takes its arguments by value because the routine outlives the call that starts it.
Routine Fetch(std::string url, std::function<void(std::shared_ptr<Texture>)> onLoaded) {
    if (!IsWebAddress(url)) co_return onLoaded(nullptr);
    const Cache cache(url);
    if (auto cached = cache.Read()) co_return onLoaded(std::move(cached));

    const auto transfer = Host::Current().Http.Start({.url = url, .replyLimit = MostBytes});
    for (const float start = Time::Now(); !transfer->IsDone() && Time::Now() - start < TimeoutSeconds;)
        co_await NextFrame();
    auto picture = transfer->IsDone() && transfer->Error().empty() ? Decode(transfer->Body()) : nullptr;
    if (picture) cache.Write(transfer->Body());
    onLoaded(std::move(picture));
}

} // namespace

RoutineHandle Load(Behaviour& owner, std::string url, std::function<void(std::shared_ptr<Texture>)> onLoaded) {
    return owner.StartRoutine(Fetch(std::move(url), std::move(onLoaded)));
}

} // namespace Flint::WebImages
