#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Flint {

/// A real HTTP server on a free loopback port that answers as the test says, well or badly.
class FakeWebServer {
public:
    struct Request {
        std::string path;
        std::string body;
        std::map<std::string, std::string> headers;
    };

    struct Reply {
        std::string body;
        int status = 200;
        std::map<std::string, std::string> headers;
        /// Announces more bytes than it sends.
        bool cutShort = false;
        /// Says nothing until the server ends.
        bool stall = false;
    };

    /// `answer` runs on the server's threads.
    explicit FakeWebServer(std::function<Reply(const Request&)> answer);
    ~FakeWebServer();

    int Port() const;
    std::string Url(std::string_view path) const;

private:
    struct Running;
    std::unique_ptr<Running> mRunning;
};

} // namespace Flint
