#pragma once

namespace Flint {

/// A socket that listens on this machine's loopback address, at a port that the system picks. A program makes one for a
/// server that it starts and hands it over, so that it knows where the server will answer before the server is up:
/// what connects meanwhile waits in the socket's queue. It closes with this object; a child keeps its own copy.
class LoopbackListener {
public:
    /// Throws when the system gives no such socket.
    LoopbackListener();
    LoopbackListener(const LoopbackListener&) = delete;
    ~LoopbackListener();

    int Descriptor() const { return mSocket; }
    int Port() const { return mPort; }

private:
    int mSocket = -1;
    int mPort = 0;
};

} // namespace Flint
