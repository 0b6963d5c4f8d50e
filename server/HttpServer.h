#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Vorlane::Server {

struct HttpRequest {
    std::string Method;
    /// As sent, from its "/".
    std::string Path;
    /// Names in lower case, in the order sent.
    std::vector<std::pair<std::string, std::string>> Headers;
    std::string Body;

    /// Empty when the request has no such header. `name` is in lower case.
    std::string Header(std::string_view name) const;
};

struct HttpReply {
    int Status = 200;
    std::vector<std::pair<std::string, std::string>> Headers;
    std::string Body;
};

struct HttpLimits {
    /// From a request's first byte to its last, however slowly they come.
    std::chrono::milliseconds RequestDeadline{10'000};
    /// How long a kept connection may wait for its next request.
    std::chrono::milliseconds IdleTimeout{5'000};
    /// For writing a whole reply to a client that does not read it.
    std::chrono::milliseconds WriteDeadline{10'000};
    /// A request's line and headers, before the blank line that ends them, and the most that a chunked body may send
    /// of its framing before a line ends.
    size_t MaxHeaderSize = 16 << 10;
    size_t MaxBodySize = 1 << 20;
    int Backlog = 1024;
    /// Enough that the requests waiting for a commit leave workers for the others.
    int Workers = 256;
};

/// Answers HTTP/1.1 for a handler, so that no client, however slow or idle, holds up another. One thread waits on
/// every socket at once and reads each request whole within a deadline; only complete requests reach the handler,
/// on a pool of workers, and the same thread writes their replies back. An idle socket costs a file descriptor and
/// nothing more. It serves from its construction to its destruction.
class HttpServer {
public:
    using Handler = std::function<HttpReply(const HttpRequest&)>;

    /// Throws when it cannot listen there. A `listening` socket, handed over by the program that started this one,
    /// is taken in place of host and port. `reply` is called from several threads at once; the replies that the
    /// server makes by itself, to requests that it cannot read, pass through `refusal` first.
    HttpServer(const std::string& host, int port, std::optional<int> listening, HttpLimits limits, Handler handler,
               std::function<void(HttpReply&)> refusal);
    ~HttpServer();

    int Port() const;

private:
    class Loop;
    std::unique_ptr<Loop> mLoop;
};

} // namespace Vorlane::Server
