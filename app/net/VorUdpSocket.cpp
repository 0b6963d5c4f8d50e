/*
 * Exchanges datagrams with one server over a connected UDP socket. The receive thread fills a
 * queue that Receive empties; Send and Test write to the socket directly, while Post leaves its
 * datagram to a send thread that runs only after InitThreads. One mutex guards both queues.
 * Reconnecting swaps the socket under an unchanged number, so the threads never need a new one.
 */
#include "app/net/VorUdpSocket.h"

#include "engine/core/Log.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <system_error>

namespace Vorlane {
namespace {

namespace Log = Flint::Log;

// More than a UDP datagram over IPv4 can hold, so none is cut short.
constexpr size_t MaxDatagramBytes = 65536;
/// How soon the listener notices that it is to stop, or that the socket is a new one.
constexpr int PollMilliseconds = 20;

in_addr Resolve(const std::string& host) {
    const addrinfo wanted{.ai_family = AF_INET, .ai_socktype = SOCK_DGRAM};
    addrinfo* found = nullptr;
    if (const int error = getaddrinfo(host.c_str(), nullptr, &wanted, &found))
        throw std::runtime_error(fmt::format("{}: {}", host, gai_strerror(error)));
    // The address is copied out before the list that holds it is freed; the first result is taken.
    const in_addr address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr;
    freeaddrinfo(found);
    return address;
}

} // namespace

// `mServerEp` is declared before `mUdp`, so it is filled in by the time Connect reads it. The
// thread starts last, when all that it uses exists.
VorUdpSocket::VorUdpSocket(const std::string& host, uint16_t port)
    : mServerEp{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = Resolve(host)}, mUdp(Connect()) {
    std::array<char, INET_ADDRSTRLEN> address{};
    Log::Info("Udp Connected to {0} ({1})", host,
              inet_ntop(AF_INET, &mServerEp.sin_addr, address.data(), address.size()));
    mReceiveThread = std::jthread(std::bind_front(&VorUdpSocket::ReceiveLoop, this));
}

VorUdpSocket::~VorUdpSocket() {
    // The threads end before the socket's number can be given to something else.
    mSendThread = {};
    // Assigning an empty jthread asks the old one to stop and joins it, which here takes about one
    // poll interval.
    mReceiveThread = {};
    close(mUdp);
}

// Connecting a UDP socket sends nothing. It fixes the peer, so send needs no address and datagrams
// from elsewhere are not delivered.
int VorUdpSocket::Connect() const {
    const int udp = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (udp >= 0 && connect(udp, reinterpret_cast<const sockaddr*>(&mServerEp), sizeof mServerEp) == 0) return udp;
    // Saved first, since close may change errno.
    const int error = errno;
    if (udp >= 0) close(udp);
    throw std::system_error(error, std::generic_category(), "connect");
}

void VorUdpSocket::Reconnect() {
    // The new socket takes the old one's number, so the threads carry on without being told.
    const int fresh = Connect();
    // Replaces the old socket in one step, leaving no moment when the number is free. Connect has
    // succeeded by now; had it thrown, the old socket would still be in place.
    dup3(fresh, mUdp, O_CLOEXEC);
    close(fresh);
}

size_t VorUdpSocket::SendNow(std::string_view datagram) const {
    const ssize_t sent = send(mUdp, datagram.data(), datagram.size(), 0);
    if (sent < 0) throw std::system_error(errno, std::generic_category(), "send");
    return size_t(sent);
}

void VorUdpSocket::Send(std::string_view str) {
    try {
        Log::Info("Udp Sent : {0}", SendNow(str));
    } catch (const std::system_error& error) {
        Log::Info("Socket Exception ({1}) : {0}", error.what(), "system_error");
        Log::Info("Reconnect...");
        // On a connected UDP socket the failure may stem from an earlier datagram that was
        // refused, so the same data is worth a second try.
        Reconnect();
        Log::Info("Udp Sent(2) : {0}", SendNow(str));
    }
}

void VorUdpSocket::Test() {
    try {
        SendNow({});
    } catch (const std::system_error&) {
        Log::Info("Reconnect on Test...");
        Reconnect();
    }
}

std::optional<std::string> VorUdpSocket::Receive() {
    const std::scoped_lock lock(mQueueMutex);
    if (mReceiveQueue.empty()) return std::nullopt;
    std::string datagram = std::move(mReceiveQueue.front());
    mReceiveQueue.pop_front();
    return datagram;
}

void VorUdpSocket::InitThreads() {
    // Must come before the lock: the send thread needs the mutex to finish, and joining it while
    // holding that would hang. Anything posted before this call is not kept for the new thread.
    mSendThread = {};
    const std::scoped_lock lock(mQueueMutex);
    mSendQueue.clear();
    mReceiveQueue.clear();
    mSendThread = std::jthread(std::bind_front(&VorUdpSocket::SendLoop, this));
}

void VorUdpSocket::Post(std::string datagram) {
    const std::scoped_lock lock(mQueueMutex);
    mSendQueue.push_back(std::move(datagram));
    mPosted.notify_one();
}

void VorUdpSocket::ReceiveLoop(const std::stop_token& stop) {
    Log::Info("before Receive");
    std::string buffer(MaxDatagramBytes, '\0');
    while (!stop.stop_requested()) {
        pollfd readable{.fd = mUdp, .events = POLLIN};
        if (poll(&readable, 1, PollMilliseconds) <= 0) continue;
        // Readiness is no promise that a datagram is still there, for instance after the socket
        // was swapped, so the call must not block.
        const ssize_t size = recv(mUdp, buffer.data(), buffer.size(), MSG_DONTWAIT);
        if (size < 0) continue;
        Log::Info("Udp Received : {0}", size);
        const std::scoped_lock lock(mQueueMutex);
        if (size > 0) mReceiveQueue.push_back(buffer.substr(0, size_t(size)));
    }
}

void VorUdpSocket::SendLoop(const std::stop_token& stop) {
    std::unique_lock lock(mQueueMutex);
    // On a stop request the wait still returns true while datagrams remain, so the queue is
    // drained before the loop ends.
    while (mPosted.wait(lock, stop, [this] { return !mSendQueue.empty(); })) {
        const std::string& datagram = mSendQueue.front();
        // The lock is held during the send, so a blocking call would hold up Post and Receive. A
        // datagram that can't be sent at once is dropped, not retried.
        const ssize_t sent = send(mUdp, datagram.data(), datagram.size(), MSG_DONTWAIT);
        if (sent >= 0) Log::Info("Udp Sent : {0}", sent);
        mSendQueue.pop_front();
    }
}

} // namespace Vorlane
