#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Flint {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    static constexpr size_t DefaultReplyLimit = 16 << 20;

    /// http or https; anything else fails.
    std::string url;
    /// With a body the request is a POST, without one a GET that follows redirects.
    std::optional<std::string> body;
    HttpHeaders headers;
    /// A longer reply fails the transfer.
    size_t replyLimit = DefaultReplyLimit;
};

/// One request on its way. Its owner polls it; dropping it abandons it.
class HttpTransfer {
public:
    HttpTransfer(const HttpTransfer&) = delete;
    ~HttpTransfer();

    bool IsDone() const { return mDone; }
    /// Empty on success. A status of 400 or more is an error too.
    const std::string& Error() const { return mError; }
    const HttpHeaders& Headers() const { return mHeaders; }
    const std::string& Body() const { return mBody; }

private:
    friend class HttpClient;
    struct Native;

    HttpTransfer(HttpRequest request, std::shared_ptr<void> multi);
    static size_t TakeBody(char* bytes, size_t size, size_t count, void* transfer);
    static size_t TakeHeader(char* bytes, size_t size, size_t count, void* transfer);
    void Finish(int result);

    HttpRequest mRequest;
    std::unique_ptr<Native> mNative;
    std::string mError;
    HttpHeaders mHeaders;
    std::string mBody;
    bool mDone = false;
};

/// Carries transfers forward without ever blocking a frame. The host owns it and pumps it once a frame.
class HttpClient {
public:
    HttpClient();

    std::shared_ptr<HttpTransfer> Start(HttpRequest request);
    void Pump();
    /// Blocks until the transfers begun since the last call are done, or `patience` of real time has passed. This is
    /// how game time stands still under test; a transfer that outlasts it goes on in game time.
    void AwaitNewTransfers(std::chrono::milliseconds patience);

private:
    std::shared_ptr<void> mMulti;
    std::vector<std::weak_ptr<HttpTransfer>> mNew;
};

/// Whether the address begins with "http://" or "https://" and holds no blank or control character.
bool IsWebAddress(std::string_view url);
/// Whether the address's host is this machine.
bool IsLoopbackAddress(const std::string& url);

} // namespace Flint
