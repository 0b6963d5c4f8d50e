/*
 * Answers HTTP requests by passing them to a `GameService` and turning what comes back into a
 * status, headers and a body. `Serve` takes the packet's name from the path and the session's id
 * from a header; a refusal becomes 400 with its number, any other standard exception 500.
 * `GameServer` itself is a shell around `Listener`, which owns the service and the HTTP server
 * whose threads call `Serve`.
 */
#include "server/GameServer.h"

#include "app/model/PacketConst.h"
#include "engine/core/Log.h"
#include "server/GameService.h"
#include "server/HttpServer.h"

#include <algorithm>

namespace Vorlane::Server {

namespace {

constexpr int BadRequest = 400;
constexpr int NotFound = 404;
constexpr int InternalError = 500;
constexpr size_t MaxPacketName = 32;

/// A packet's name, from a path such as "/Login"; empty for any other path.
std::string_view PacketOf(std::string_view path) {
    // The path must have at least one character, since `substr(1)` throws on an empty one.
    // "/Login" gives "Login"; "/a/b" gives nothing, because a second slash is no valid character.
    const std::string_view name = path.substr(1);
    const bool valid = !name.empty() && name.size() <= MaxPacketName &&
                       std::ranges::all_of(name, [](unsigned char c) { return std::isalnum(c) || c == '_'; });
    return valid ? name : std::string_view();
}

/// What the server turns down by itself is a refusal like any other, a coding that it does not know (501) included.
void MarkRefusal(HttpReply& reply) {
    reply.Headers.emplace_back(PacketConst::HeaderErrorNum, "0");
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

} // namespace

class GameServer::Listener {
public:
    explicit Listener(const ServerOptions& options)
        : Options(options),
          mService(options.Database, options.DevCode),
          mHttp(options.Host, options.Port, options.Listening,
                {.RequestDeadline = options.RequestDeadline, .MaxBodySize = GameService::MaxBodySize},
                std::bind_front(&Listener::Serve, this), MarkRefusal) {
        // With port 0 asked for, this is where the port really taken becomes known to `Port` and
        // `Address`.
        Options.Port = mHttp.Port();
    }

    ServerOptions Options;
    GameService mService;

private:
    HttpReply Serve(const HttpRequest& request) {
        const std::string_view packet = PacketOf(request.Path);
        HttpReply reply;
        if (request.Method != "POST" || packet.empty()) {
            reply.Status = NotFound;
            MarkRefusal(reply);
            return reply;
        }
        try {
            reply.Body = mService.Answer(packet, request.Header(SessionHeader), request.Body, Now());
            reply.Headers.emplace_back("Content-Type", "application/octet-stream");
        } catch (const Refusal& refusal) {
            reply.Status = BadRequest;
            reply.Headers.emplace_back(PacketConst::HeaderErrorNum, std::to_string(refusal.Number));
        } catch (const std::exception& error) {
            Flint::Log::Error("Server: {} failed: {}", packet, error.what());
            // The client learns the status alone; the error's text stays in the log.
            reply.Status = InternalError;
        }
        return reply;
    }

    int Now() const {
        // Whole seconds since the pivot, rounded down, which is the form of time that the rules
        // work with.
        return static_cast<int>(
            (std::chrono::floor<std::chrono::seconds>(Options.Clock()) - KestLib::KDateTime::Pivot).count());
    }

    const std::string SessionHeader = Lower(PacketConst::HeaderSessionId);
    // Declared last, so that the service and the header's name are ready before a request can
    // arrive, and are still there until the HTTP server has been destroyed.
    HttpServer mHttp;
};

GameServer::GameServer(const ServerOptions& options) : mListener(std::make_unique<Listener>(options)) {}

// Defined here because `Listener` is an incomplete type in the header.
GameServer::~GameServer() = default;

int GameServer::Port() const {
    return mListener->Options.Port;
}

uint64_t GameServer::Commits() const {
    return mListener->mService.Commits();
}

std::string GameServer::Address() const {
    return fmt::format("{}:{}", mListener->Options.Host, Port());
}

} // namespace Vorlane::Server
