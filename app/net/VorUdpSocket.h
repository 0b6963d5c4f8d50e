#pragma once

#include <netinet/in.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace Vorlane {

/// A datagram link to one server, for which the game has no use yet. It listens on a thread of its own from its
/// construction to its destruction; its owner calls it from one thread.
class VorUdpSocket {
public:
    static constexpr uint16_t Port = 5677;

    /// `host` is an IPv4 address or a name. Throws when it cannot be found or connected to.
    explicit VorUdpSocket(const std::string& host, uint16_t port = Port);
    VorUdpSocket(const VorUdpSocket&) = delete;
    ~VorUdpSocket();

    /// Sends at once. After a failure it connects afresh and tries once more, and then throws.
    void Send(std::string_view str);
    /// Sends an empty datagram, and connects afresh when that fails.
    void Test();
    /// The oldest datagram that has arrived. Empty ones are dropped.
    std::optional<std::string> Receive();

    /// Empties both queues and starts the thread that sends what is posted.
    void InitThreads();
    void Post(std::string datagram);

private:
    int Connect() const;
    void Reconnect();
    size_t SendNow(std::string_view datagram) const;
    void ReceiveLoop(const std::stop_token& stop);
    void SendLoop(const std::stop_token& stop);

    sockaddr_in mServerEp{};
    int mUdp = -1;

    std::mutex mQueueMutex;
    std::condition_variable_any mPosted;
    std::deque<std::string> mSendQueue;
    std::deque<std::string> mReceiveQueue;
    std::jthread mSendThread;
    std::jthread mReceiveThread;
};

} // namespace Vorlane
