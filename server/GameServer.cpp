#include "server/GameServer.h"

#include "app/model/PacketConst.h"
#include "engine/core/Log.h"
#include "server/GameService.h"

#include <httplib.h>

#include <future>

namespace Vorlane::Server {

namespace {

constexpr int BadRequest = 400;
constexpr int InternalError = 500;

/// Collects the body here, and not in the library, so that the limit also holds for a body sent in chunks.
std::string ReadBody(const httplib::Request& request, const httplib::ContentReader& reader) {
    Require(!request.is_multipart_form_data());
    std::string body;
    Require(reader(
        [&](const char* data, size_t size) { return body.append(data, size).size() <= GameService::MaxBodySize; }));
    return body;
}

/// Left to itself the library would let a second server share the port.
void ReuseAddressOnly(socket_t socket) {
    const int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
}

} // namespace

class GameServer::Listener {
public:
    explicit Listener(const ServerOptions& options) : Options(options), mService(options.Database, options.DevCode) {
        mHttp.set_socket_options(ReuseAddressOnly);
        mHttp.set_tcp_nodelay(true);
        mHttp.set_keep_alive_max_count(1); // an idle connection would hold a thread, and hold up the server's end
        mHttp.set_payload_max_length(GameService::MaxBodySize);
        mHttp.Post(R"(/(\w{1,32}))",
                   httplib::Server::HandlerWithContentReader(std::bind_front(&Listener::Serve, this)));
        mHttp.set_error_handler([](const httplib::Request&, httplib::Response& response) {
            // What the library turned down by itself is a refusal like any other.
            if (response.status < InternalError && !response.has_header(PacketConst::HeaderErrorNum))
                response.set_header(PacketConst::HeaderErrorNum, std::to_string(Refusal::Invalid));
        });
        Bind();
        mListening = std::async(std::launch::async, [this] { mHttp.listen_after_bind(); });
    }

    ~Listener() {
        // A stop is lost when it comes before the thread has begun to listen.
        while (!mHttp.is_running() &&
               mListening.wait_for(std::chrono::milliseconds(1)) == std::future_status::timeout) {
        }
        mHttp.stop();
        mListening.wait();
    }

    ServerOptions Options;

private:
    void Bind() {
        const int wanted = Options.Port;
        if (wanted == 0) Options.Port = mHttp.bind_to_any_port(Options.Host);
        if (wanted == 0 ? Options.Port < 0 : !mHttp.bind_to_port(Options.Host, wanted))
            throw std::runtime_error(fmt::format("Cannot listen on {}:{}", Options.Host, wanted));
    }

    void Serve(const httplib::Request& request, httplib::Response& response, const httplib::ContentReader& reader) {
        const std::string packet = request.matches[1];
        try {
            const std::string body = ReadBody(request, reader);
            const std::string sessionId = request.get_header_value(PacketConst::HeaderSessionId);
            response.set_content(mService.Answer(packet, sessionId, body, Now()), "application/octet-stream");
        } catch (const Refusal& refusal) {
            response.status = BadRequest;
            response.set_header(PacketConst::HeaderErrorNum, std::to_string(refusal.Number));
        } catch (const std::exception& error) {
            Flint::Log::Error("Server: {} failed: {}", packet, error.what());
            response.status = InternalError;
        }
    }

    int Now() const {
        return static_cast<int>(
            (std::chrono::floor<std::chrono::seconds>(Options.Clock()) - KestLib::KDateTime::Pivot).count());
    }

    GameService mService;
    httplib::Server mHttp;
    std::future<void> mListening;
};

GameServer::GameServer(const ServerOptions& options) : mListener(std::make_unique<Listener>(options)) {}

GameServer::~GameServer() = default;

int GameServer::Port() const {
    return mListener->Options.Port;
}

std::string GameServer::Address() const {
    return fmt::format("{}:{}", mListener->Options.Host, Port());
}

} // namespace Vorlane::Server
