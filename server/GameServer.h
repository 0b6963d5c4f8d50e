#pragma once

#include "engine/host/Clock.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Vorlane::Server {

struct ServerOptions {
    std::filesystem::path Database;
    std::string Host = "127.0.0.1";
    /// 0 takes a free one.
    int Port = 0;
    /// A socket that listens already, handed over by the program that started the server, in place of host and port.
    std::optional<int> Listening;
    /// Without one there is no developer mode.
    std::optional<int> DevCode;
    /// From a request's first byte to its last, however slowly they come.
    std::chrono::milliseconds RequestDeadline{10'000};
    /// Called from the server's threads. The host's clock is the one that tests set.
    std::function<Flint::Clock::TimePoint()> Clock = Flint::Clock::Now;
};

/// The game server. It answers HTTP on threads of its own from its construction to its destruction, which makes it
/// as usable inside a test as under `vorlane-server`. docs/server.md tells the rules that it plays by.
class GameServer {
public:
    /// Throws when the datasheet has a fault, the database cannot be opened or another server uses it, or the port is
    /// taken.
    explicit GameServer(const ServerOptions& options);
    ~GameServer();

    int Port() const;
    /// The commits that have changed the database since the server began.
    uint64_t Commits() const;
    /// "HOST:PORT".
    std::string Address() const;

private:
    class Listener;
    std::unique_ptr<Listener> mListener;
};

} // namespace Vorlane::Server
