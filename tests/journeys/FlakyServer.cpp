/*
 * Forwards each request to a real game server and hands the answer back through an optional tamper
 * function, which may change it first.
 */
#include "tests/journeys/FlakyServer.h"

#include "app/model/PacketConst.h"
#include "tools/drive/Driver.h"

using namespace Flint;

namespace Vorlane {

// The members are built in the order of their declaration: the folder before the server that keeps
// its database there, and the front last, since its callback uses the rest.
FlakyServer::FlakyServer()
    : mServer({.Database = Database(), .DevCode = Driver::DefaultDevCode}),
      mFront(std::bind_front(&FlakyServer::Answer, this)) {}

std::string FlakyServer::Address() const {
    return fmt::format("127.0.0.1:{}", mFront.Port());
}

void FlakyServer::SetTamper(Tamper tamper) {
    const std::scoped_lock lock(mMutex);
    mTamper = std::move(tamper);
}

FlakyServer::Reply FlakyServer::Answer(const Request& request) {
    const auto session = request.headers.find(PacketConst::HeaderSessionId);
    HttpRequest forwarded{"http://" + mServer.Address() + request.path, request.body};
    if (session != request.headers.end()) forwarded.headers.emplace_back(*session);
    HttpClient client;
    const auto transfer = client.Start(forwarded);
    client.AwaitNewTransfers(std::chrono::minutes(1));

    // Any transfer error, whatever its cause, reaches the client as a 400.
    Reply reply{transfer->Body(), transfer->Error().empty() ? 200 : 400};
    for (const auto& header : transfer->Headers()) {
        if (header.first == PacketConst::HeaderErrorNum) reply.headers.insert(header);
    }
    // Taken only after the transfer, so a slow server doesn't hold up SetTamper.
    const std::scoped_lock lock(mMutex);
    if (mTamper) mTamper(request, reply);
    return reply;
}

} // namespace Vorlane
