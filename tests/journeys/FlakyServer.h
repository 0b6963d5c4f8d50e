#pragma once

#include "engine/host/TemporaryFolder.h"
#include "server/GameServer.h"
#include "tests/support/FakeWebServer.h"

#include <mutex>

namespace Vorlane {

/// The real server behind a line that a test can tamper with.
class FlakyServer {
public:
    using Request = Flint::FakeWebServer::Request;
    using Reply = Flint::FakeWebServer::Reply;
    /// Sees each request after the server has answered it, on another thread, and may spoil the reply.
    using Tamper = std::function<void(const Request&, Reply&)>;

    FlakyServer();

    /// For DriverOptions::Server.
    std::string Address() const;
    std::filesystem::path Database() const { return mFolder.Path() / "server.db"; }
    /// Empty leaves the replies alone.
    void SetTamper(Tamper tamper);

private:
    Reply Answer(const Request& request);

    Flint::TemporaryFolder mFolder;
    Server::GameServer mServer;
    std::mutex mMutex;
    Tamper mTamper;
    Flint::FakeWebServer mFront;
};

} // namespace Vorlane
