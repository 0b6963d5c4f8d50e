/*
 * Serves GET and POST on a thread of its own and turns each Reply into a response, including ones
 * that stall or break off. The constructor returns once the server is running; the destructor
 * frees stalled handlers before it stops the server and joins the thread.
 */
#include "tests/support/FakeWebServer.h"

#include <fmt/format.h>
#include <httplib.h>

namespace Flint {

struct FakeWebServer::Running {
    httplib::Server server;
    std::atomic<bool> ending = false;
    int port = 0;
    std::thread thread;
};

FakeWebServer::FakeWebServer(std::function<Reply(const Request&)> answer) : mRunning(std::make_unique<Running>()) {
    Running& running = *mRunning;
    const auto handler = [&running, answer](const httplib::Request& request, httplib::Response& response) {
        const Reply reply = answer({request.path, request.body, {request.headers.begin(), request.headers.end()}});
        // Returns as soon as ending is true, even if it was set before the wait began.
        if (reply.stall) running.ending.wait(false);
        response.status = reply.status;
        for (const auto& [name, value] : reply.headers)
            response.set_header(name, value);
        if (!reply.cutShort) return response.set_content(reply.body, "application/octet-stream");
        // A body of 5 bytes is announced as 6, and returning false ends the transfer before the
        // sixth.
        response.set_content_provider(reply.body.size() + 1, "application/octet-stream",
                                      [body = reply.body](size_t, size_t, httplib::DataSink& sink) {
                                          sink.write(body.data(), body.size());
                                          return false;
                                      });
    };
    running.server.Get(".*", handler).Post(".*", httplib::Server::Handler(handler));
    // Bound here and not on the thread, so the port is known before the constructor returns.
    running.port = running.server.bind_to_any_port("127.0.0.1");
    running.thread = std::thread([&running] { running.server.listen_after_bind(); });
    while (!running.server.is_running())
        std::this_thread::yield();
}

FakeWebServer::~FakeWebServer() {
    // Must come before the join, which would otherwise wait for a stalled handler.
    mRunning->ending = true;
    mRunning->ending.notify_all();
    mRunning->server.stop();
    mRunning->thread.join();
}

int FakeWebServer::Port() const {
    return mRunning->port;
}

std::string FakeWebServer::Url(std::string_view path) const {
    return fmt::format("http://127.0.0.1:{}{}", Port(), path);
}

} // namespace Flint
