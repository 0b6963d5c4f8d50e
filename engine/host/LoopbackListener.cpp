/*
 * Opens a listening TCP socket on the IPv4 loopback address and learns its port.
 */
#include "engine/host/LoopbackListener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <system_error>

namespace Flint {
namespace {

constexpr int Backlog = 64;

} // namespace

LoopbackListener::LoopbackListener() : mSocket(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    // Port 0 lets the system choose; getsockname then writes the chosen port into the same
    // structure.
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    const auto generic = reinterpret_cast<sockaddr*>(&address);
    if (mSocket < 0 || bind(mSocket, generic, size) != 0 || listen(mSocket, Backlog) != 0 ||
        getsockname(mSocket, generic, &size) != 0) {
        // Saved first, because close may change errno. The destructor does not run when a
        // constructor throws, so the socket is closed here.
        const int error = errno;
        if (mSocket >= 0) close(mSocket);
        throw std::system_error(error, std::generic_category(), "Cannot listen on this machine");
    }
    mPort = ntohs(address.sin_port);
}

LoopbackListener::~LoopbackListener() {
    close(mSocket);
}

} // namespace Flint
