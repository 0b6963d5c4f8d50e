/*
 * Serves HTTP/1 with one epoll thread that owns the connections and a pool of workers that run the
 * handler. The loop feeds received bytes to a parser and queues a finished request under its
 * connection's tag; a worker answers it, queues the reply and wakes the loop through an eventfd,
 * and the loop writes it out. The two queues share one mutex, while the connection table belongs
 * to the loop thread and needs no lock. A connection has one request in hand at a time, so its
 * replies keep the order of its requests, and a periodic sweep enforces the deadlines.
 */
#include "server/HttpServer.h"

#include <boost/beast/http/basic_parser.hpp>
#include <boost/beast/http/error.hpp>
#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <optional>
#include <stdexcept>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace Vorlane::Server {

namespace {

namespace http = boost::beast::http;
using SteadyTime = std::chrono::steady_clock::time_point;
using std::chrono::steady_clock;

// Tags 0 and 1 mark the listener and the eventfd in epoll's events; connections are numbered from
// 2.
constexpr uint64_t ListenerTag = 0;
constexpr uint64_t WakeTag = 1;
// Both the longest wait in epoll and the least time between sweeps, so a deadline may be noticed
// about this much late.
constexpr int SweepMs = 100;
constexpr size_t ReadChunk = 64 << 10;
/// After a refusal the client may still be sending; reading on a little keeps its reply from being reset.
constexpr std::chrono::milliseconds DrainTime{1000};
/// File descriptors kept back for the database's connections and the rest of the process.
constexpr rlim_t ReservedFiles = 512;

constexpr int BadRequest = 400;
constexpr int HeadTooLarge = 431;
constexpr int NotImplemented = 501;

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which a plain char above 127 may be.
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

std::string_view ReasonOf(int status) {
    switch (status) {
    case 100: return "Continue";
    case 200: return "OK";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 431: return "Request Header Fields Too Large";
    case 501: return "Not Implemented";
    // Other codes get a phrase by class: 413 gives "Client Error", 503 gives "Server Error".
    default: return status < 500 ? "Client Error" : "Server Error";
    }
}

/// Lets the server keep as many idle sockets open as the system allows this user.
rlim_t RaiseFileLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return 1024;
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
    // Read again because setrlimit may have failed; the result is the limit really in force.
    getrlimit(RLIMIT_NOFILE, &limit);
    return limit.rlim_cur;
}

/// What a failed read of a request answers.
struct Failure {
    // A bare Failure{} therefore means 400.
    int Status = BadRequest;
};

/// Reads one request at a time out of what a connection has received so far, wherever the bytes happened to break.
/// Beast reads the syntax. What it leaves to its user is checked here, so that a proxy in front cannot see other
/// headers or another end of the request in the same bytes: HTTP/1.1 must name one host, no line may be folded, and
/// chunked is the only transfer coding.
class RequestReader final : public http::basic_parser<true> {
public:
    explicit RequestReader(const HttpLimits& limits) : mLimits(limits) {
        // Beast limits the fields apart from the request line; CheckHead holds the whole head to the limit.
        header_limit(static_cast<uint32_t>(limits.MaxHeaderSize + HeadEnd.size()));
        // Beast fails a body over this limit, and StatusOf turns that error into 400.
        body_limit(limits.MaxBodySize);
        // Stops after the head, so that the bytes that CheckHead looks at are the head's alone.
        eager(false);
    }

    /// Takes what it needs from the front of `input`; true once a whole request is there. Throws a Failure.
    bool Read(std::string& input) {
        // Stops at the end of one request; bytes after it stay in `input` as the start of the
        // next. With eager parsing off, put() returns after the head, so a request with a body
        // takes more than one round.
        while (!is_done() && !input.empty()) {
            // Noted before put(), which may finish the head and so change the answer for the bytes
            // it has just used.
            const bool inHead = !is_header_done();
            boost::beast::error_code error;
            const size_t used = put(boost::asio::buffer(input), error);
            // need_more is no failure: the unread bytes stay in `input` until more arrive and are
            // offered again with them.
            if (error && error != http::error::need_more) throw Failure{StatusOf(error)};
            if (inHead) CheckHead(std::string_view(input).substr(0, used));
            input.erase(0, used);
            if (error || used == 0) break;
        }
        // In a body, what Beast leaves unread is a line of the chunked framing that has not ended.
        const size_t unread = input.size() + (is_header_done() ? 0 : mHeadSize);
        // Bounds what a client can make the server hold without completing anything. In the head,
        // the parts already consumed count too: with a limit of 8192, 5000 consumed and 3193
        // unread bytes make 8193 and give 431. An overlong chunk line gives 400.
        if (!is_done() && unread > mLimits.MaxHeaderSize) throw Failure{is_header_done() ? BadRequest : HeadTooLarge};
        return is_done();
    }

    bool HasHead() const { return is_header_done(); }
    bool WantsContinue() const { return mWantsContinue; }
    bool KeepAlive() const { return keep_alive(); }
    HttpRequest Take() {
        // Moved out before the assignment below, which puts a fresh parser in place so that the
        // same connection can read another request.
        HttpRequest taken = std::move(mTaken);
        *this = RequestReader(mLimits);
        return taken;
    }

private:
    static constexpr std::string_view HeadEnd = "\r\n\r\n";

    int StatusOf(const boost::beast::error_code& error) const {
        // A callback can hand Beast no more than an error code, so the status chosen in Refuse
        // travels through mStatus and wins here.
        if (mStatus) return *mStatus;
        return error == http::error::header_limit ? HeadTooLarge : BadRequest;
    }

    /// Beast joins a folded line, which a proxy may not.
    void CheckHead(std::string_view read) {
        if (read.find("\r\n ") != read.npos || read.find("\r\n\t") != read.npos) throw Failure{};
        // Summed over calls, since the head may be consumed in several pieces.
        mHeadSize += read.size();
        if (mHeadSize > mLimits.MaxHeaderSize + HeadEnd.size()) throw Failure{HeadTooLarge};
    }

    // Makes put() stop with an error, which Read then throws as a Failure with this status. A
    // "Transfer-Encoding: gzip" field, for example, sets 501 here and reaches the client as a 501
    // reply.
    void Refuse(boost::beast::error_code& error, int status) {
        mStatus = status;
        error = http::error::bad_value;
    }

    void on_request_impl(http::verb, boost::beast::string_view method, boost::beast::string_view target, int version,
                         boost::beast::error_code& error) override {
        // Beast takes HTTP/1.0 and 1.1 only.
        if (!target.starts_with('/')) return Refuse(error, BadRequest);
        mVersion = version;
        mTaken.Method = method;
        mTaken.Path = target;
    }

    void on_response_impl(int, boost::beast::string_view, int, boost::beast::error_code&) override {}

    void on_field_impl(http::field field, boost::beast::string_view name, boost::beast::string_view value,
                       boost::beast::error_code& error) override {
        // Trailers are read past: nothing in them counts.
        if (is_header_done()) return;
        // Counts the Host fields; a second one is refused even if it repeats the first. The case
        // of none is left to on_header_impl, when the whole head has been seen.
        if (field == http::field::host && ++mHosts > 1) return Refuse(error, BadRequest);
        // Compared as a whole value without regard to case: "Chunked" passes, while "gzip,
        // chunked" gives 501.
        if (field == http::field::transfer_encoding && !boost::beast::iequals(value, "chunked"))
            return Refuse(error, NotImplemented);
        if (field == http::field::expect) mWantsContinue = boost::beast::iequals(value, "100-continue");
        // Names are stored in lower case, which HttpRequest::Header relies on; values keep their
        // spelling, and repeated fields stay separate entries.
        mTaken.Headers.emplace_back(Lower(name), value);
    }

    void on_header_impl(boost::beast::error_code& error) override {
        // Version 11 is HTTP/1.1; a 1.0 request may come without a Host.
        if (mVersion == 11 && mHosts == 0) Refuse(error, BadRequest);
    }

    void on_body_init_impl(const boost::optional<uint64_t>& length, boost::beast::error_code&) override {
        // Within the body limit, which Beast has checked.
        if (length) mTaken.Body.reserve(*length);
    }

    size_t on_body_impl(boost::beast::string_view body, boost::beast::error_code&) override {
        // Called with whatever part of the body has arrived, so the parts are appended. Returning
        // the full size tells Beast that all of it was consumed.
        mTaken.Body.append(body);
        return body.size();
    }

    void on_chunk_header_impl(uint64_t, boost::beast::string_view, boost::beast::error_code&) override {}

    size_t on_chunk_body_impl(uint64_t, boost::beast::string_view body, boost::beast::error_code&) override {
        mTaken.Body.append(body);
        return body.size();
    }

    void on_finish_impl(boost::beast::error_code&) override {}

    HttpLimits mLimits;
    HttpRequest mTaken;
    int mVersion = 0;
    // Bytes of the head consumed so far, including the blank line that ends it.
    size_t mHeadSize = 0;
    int mHosts = 0;
    bool mWantsContinue = false;
    /// Set by a check of this reader's own, in place of the status that Beast's error would give.
    std::optional<int> mStatus;
};

// Writes the length and the Connection field itself, ahead of the reply's own headers. A 200 reply
// with the body "ok" starts with "HTTP/1.1 200 OK" and carries "Content-Length: 2".
std::string Serialise(const HttpReply& reply, bool keepAlive) {
    std::string text = fmt::format("HTTP/1.1 {} {}\r\nContent-Length: {}\r\nConnection: {}\r\n", reply.Status,
                                   ReasonOf(reply.Status), reply.Body.size(), keepAlive ? "keep-alive" : "close");
    for (const auto& [name, value] : reply.Headers)
        text.append(name).append(": ").append(value).append("\r\n");
    return text.append("\r\n").append(reply.Body);
}

// One client socket and its place in the cycle. Reading turns to Handling when a request is
// complete, then to Writing, and then back to Reading or on to Draining if the connection is to
// close. A refused request goes from Reading straight to Writing.
struct Connection {
    enum class State { Reading, Handling, Writing, Draining };

    explicit Connection(int socket, const HttpLimits& limits) : Socket(socket), Reader(limits) {}
    Connection(const Connection&) = delete;
    // Owns the socket, so erasing a connection from the table closes it, which also takes it out
    // of epoll.
    ~Connection() { close(Socket); }

    int Socket;
    State State = State::Reading;
    RequestReader Reader;
    // Received but not yet parsed; may hold the start of a following request while the current one
    // is being answered.
    std::string Input;
    std::string Output;
    size_t Written = 0;
    bool KeepAlive = false;
    // Whether a byte of the next request has arrived. It separates an idle connection, closed
    // silently at its deadline, from a slow request, which is answered with 408.
    bool RequestBegun = false;
    // Set while a worker still has the request; the connection is kept until the reply comes back,
    // then dropped.
    bool PeerGone = false;
    // Its meaning follows the state: idle time or request time in Reading, then the time to write,
    // then the time to drain. Sweep ignores it in Handling.
    SteadyTime Deadline;
};

} // namespace

std::string HttpRequest::Header(std::string_view name) const {
    // An exact match against the stored lower-case names, so `name` must be in lower case. The
    // first of repeated fields wins, and a missing one looks the same as an empty one.
    const auto found = std::ranges::find(Headers, name, [](const auto& header) { return header.first; });
    return found == Headers.end() ? std::string() : found->second;
}

// Everything that touches a connection runs on mThread. Workers deal in tags and copies of data,
// so a connection may vanish while its request is being handled without leaving them a stale
// pointer.
class HttpServer::Loop {
public:
    Loop(const std::string& host, int port, std::optional<int> listening, HttpLimits limits, Handler handler,
         std::function<void(HttpReply&)> refusal)
        : mLimits(limits),
          mHandler(std::move(handler)),
          mRefusal(std::move(refusal)),
          mMaxConnections(std::max<rlim_t>(RaiseFileLimit(), 2 * ReservedFiles) - ReservedFiles) {
        if (listening)
            Adopt(*listening);
        else
            Listen(host, port);
        mEpoll = epoll_create1(EPOLL_CLOEXEC);
        mWake = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        if (mEpoll < 0 || mWake < 0) throw std::runtime_error("Cannot wait on sockets");
        Watch(mListener, ListenerTag, EPOLLIN);
        Watch(mWake, WakeTag, EPOLLIN);
        // Threads start last, once the sockets and both epoll entries exist.
        for (int i = 0; i < mLimits.Workers; ++i)
            mWorkers.emplace_back([this] { Work(); });
        mThread = std::thread([this] { Run(); });
    }

    // The loop is joined first, then the workers, which finish the request they are running. Jobs
    // still queued and replies not yet delivered are dropped.
    ~Loop() {
        mStopping = true;
        mQueueChanged.notify_all();
        Wake();
        mThread.join();
        for (std::thread& worker : mWorkers)
            worker.join();
        mConnections.clear();
        close(mListener);
        close(mEpoll);
        // Closed after the joins, because a worker that finishes late still writes to mWake.
        close(mWake);
    }

    int Port = 0;

private:
    struct Job {
        uint64_t Tag;
        HttpRequest Request;
    };
    struct Done {
        uint64_t Tag;
        HttpReply Reply;
    };

    void Listen(const std::string& host, int port) {
        addrinfo hints{.ai_flags = AI_PASSIVE | AI_NUMERICSERV, .ai_family = AF_UNSPEC, .ai_socktype = SOCK_STREAM};
        addrinfo* found = nullptr;
        const std::string service = std::to_string(port);
        if (getaddrinfo(host.c_str(), service.c_str(), &hints, &found) != 0 || !found)
            throw std::runtime_error(fmt::format("Cannot listen on {}:{}", host, port));
        // Frees the address list on every way out, including the throws below.
        const std::unique_ptr<addrinfo, void (*)(addrinfo*)> cleanUp(found, freeaddrinfo);

        mListener = socket(found->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        // Only the address is reused, after a restart; a second server must not share the port.
        const int yes = 1;
        setsockopt(mListener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        if (mListener < 0 || bind(mListener, found->ai_addr, found->ai_addrlen) != 0 ||
            listen(mListener, mLimits.Backlog) != 0) {
            if (mListener >= 0) close(mListener);
            throw std::runtime_error(fmt::format("Cannot listen on {}:{}", host, port));
        }
        ReadPort();
    }

    /// A socket that listens already listens again here, for this server's backlog.
    void Adopt(int listening) {
        // The socket must be non-blocking, since Accept calls accept4 until it reports that nobody
        // is waiting; a blocking one would halt the whole loop there.
        const int flags = fcntl(listening, F_GETFL);
        if (flags < 0 || fcntl(listening, F_SETFL, flags | O_NONBLOCK) != 0 ||
            fcntl(listening, F_SETFD, FD_CLOEXEC) != 0 || listen(listening, mLimits.Backlog) != 0) {
            throw std::runtime_error("Cannot listen on the socket handed over");
        }
        mListener = listening;
        ReadPort();
    }

    // Asks the socket for its port, which is the only way to know it when port 0 was requested or
    // the socket was handed over.
    void ReadPort() {
        sockaddr_storage bound{};
        socklen_t size = sizeof bound;
        getsockname(mListener, reinterpret_cast<sockaddr*>(&bound), &size);
        Port = ntohs(bound.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6&>(bound).sin6_port
                                                 : reinterpret_cast<sockaddr_in&>(bound).sin_port);
    }

    // Registers level-triggered: epoll keeps reporting a condition for as long as it holds. With
    // `events` at 0 a socket stays registered, but epoll still reports errors and hang-ups.
    void Watch(int socket, uint64_t tag, uint32_t events, int operation = EPOLL_CTL_ADD) {
        epoll_event event{.events = events, .data = {.u64 = tag}};
        epoll_ctl(mEpoll, operation, socket, &event);
    }

    void Wake() {
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = write(mWake, &one, sizeof one);
    }

    void Run() {
        std::array<epoll_event, 256> events;
        SteadyTime lastSweep = steady_clock::now();
        while (!mStopping) {
            const int count = epoll_wait(mEpoll, events.data(), events.size(), SweepMs);
            for (int i = 0; i < count; ++i) {
                const uint64_t tag = events[i].data.u64;
                if (tag == ListenerTag)
                    Accept();
                else if (tag == WakeTag)
                    DeliverReplies();
                else if (const auto found = mConnections.find(tag); found != mConnections.end())
                    Serve(tag, *found->second);
            }
            // Measured by the clock and not by an empty wait, as a busy server might never see
            // epoll_wait time out.
            if (const SteadyTime now = steady_clock::now(); now - lastSweep >= std::chrono::milliseconds(SweepMs)) {
                lastSweep = now;
                Sweep(now);
            }
        }
    }

    void Accept() {
        bool outOfFiles = false;
        while (mConnections.size() < mMaxConnections) {
            const int socket = accept4(mListener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            // Running out of descriptors leaves the client in the backlog, so the listener would
            // stay readable; pausing it below keeps the loop from spinning.
            outOfFiles = socket < 0 && (errno == EMFILE || errno == ENFILE);
            if (socket < 0) break;
            const int yes = 1;
            setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
            const uint64_t tag = mNextTag++;
            auto connection = std::make_unique<Connection>(socket, mLimits);
            connection->Deadline = steady_clock::now() + mLimits.IdleTimeout;
            Watch(socket, tag, EPOLLIN);
            mConnections.emplace(tag, std::move(connection));
        }
        // At the limit the rest wait in the backlog until a connection closes, or the next sweep.
        if ((outOfFiles || mConnections.size() >= mMaxConnections) && !mListenerPaused) {
            mListenerPaused = true;
            Watch(mListener, ListenerTag, 0, EPOLL_CTL_MOD);
        }
    }

    void ResumeAccepting() {
        // Called when a connection closes and in each sweep. After a shortage of descriptors the
        // sweep matters, since the files may be freed elsewhere without any connection closing.
        if (mListenerPaused && mConnections.size() < mMaxConnections) {
            mListenerPaused = false;
            Watch(mListener, ListenerTag, EPOLLIN, EPOLL_CTL_MOD);
        }
    }

    void Forget(uint64_t tag) {
        mConnections.erase(tag);
        ResumeAccepting();
    }

    // Handles an event according to the connection's state. Write, Parse and Forget may destroy
    // `connection`, so it must not be touched after them without looking the tag up again.
    void Serve(uint64_t tag, Connection& connection) {
        if (connection.State == Connection::State::Writing) return Write(tag, connection);
        const bool open = Receive(connection);
        if (connection.State == Connection::State::Draining) {
            if (!open) Forget(tag);
            return;
        }
        if (connection.State == Connection::State::Handling) {
            // Its reply has nobody to go to; it is dropped when it comes.
            if (!open) {
                // A hang-up is reported even with no events asked for, and would wake the loop
                // again and again until the reply came.
                epoll_ctl(mEpoll, EPOLL_CTL_DEL, connection.Socket, nullptr);
                connection.PeerGone = true;
            }
            return;
        }
        Parse(tag, connection);
        // The order of the tests matters: Parse may have erased the connection, so the table is
        // asked before its state is read. A client that closed its sending side after a whole
        // request is now in Handling and still gets its reply.
        if (!open && mConnections.contains(tag) && connection.State == Connection::State::Reading) Forget(tag);
    }

    /// False once the peer has closed its end or the socket failed.
    bool Receive(Connection& connection) {
        char buffer[ReadChunk];
        for (;;) {
            const ssize_t got = recv(connection.Socket, buffer, sizeof buffer, 0);
            if (got > 0) {
                // While draining, bytes are read and thrown away, so a client that keeps sending
                // cannot make Input grow.
                if (connection.State != Connection::State::Draining) connection.Input.append(buffer, got);
                // A buffer not filled most likely emptied the socket. If more has arrived since,
                // the level-triggered epoll reports it again.
                if (static_cast<size_t>(got) < sizeof buffer) return true;
                continue;
            }
            if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
            if (got < 0 && errno == EINTR) continue;
            return false;
        }
    }

    void Parse(uint64_t tag, Connection& connection) {
        // The deadline is set once, at the first byte of a request. Later bytes do not extend it,
        // so sending one byte at a time gains a client no time.
        if (!connection.RequestBegun && !connection.Input.empty()) {
            connection.RequestBegun = true;
            connection.Deadline = steady_clock::now() + mLimits.RequestDeadline;
        }
        try {
            const bool hadHead = connection.Reader.HasHead();
            const bool whole = connection.Reader.Read(connection.Input);
            // True just once per request, on the call that completes the head, and not if the body
            // came along with it.
            if (!whole && !hadHead && connection.Reader.HasHead() && connection.Reader.WantsContinue())
                SendContinue(connection);
            if (!whole) return;
        } catch (const Failure& failure) {
            return Refuse(tag, connection, failure.Status);
        }
        // Asked before Take, which replaces the reader and with it this answer.
        connection.KeepAlive = connection.Reader.KeepAlive();
        connection.State = Connection::State::Handling;
        // Stops reading while the request is handled, so further requests wait in the kernel's
        // buffer and one client has one job at most.
        Watch(connection.Socket, tag, 0, EPOLL_CTL_MOD);
        {
            const std::scoped_lock lock(mQueueMutex);
            mJobs.push_back({tag, connection.Reader.Take()});
        }
        mQueueChanged.notify_one();
    }

    static void SendContinue(Connection& connection) {
        constexpr std::string_view Continue = "HTTP/1.1 100 Continue\r\n\r\n";
        // A reply this small goes out whole or the connection is of no use anyway, and its deadline ends it.
        [[maybe_unused]] const ssize_t sent = send(connection.Socket, Continue.data(), Continue.size(), MSG_NOSIGNAL);
    }

    void Refuse(uint64_t tag, Connection& connection, int status) {
        HttpReply reply{.Status = status};
        mRefusal(reply);
        // After a bad request nobody can tell where the next one starts, so the connection closes
        // once the reply is out.
        connection.KeepAlive = false;
        StartWriting(tag, connection, reply);
    }

    void StartWriting(uint64_t tag, Connection& connection, const HttpReply& reply) {
        connection.Output = Serialise(reply, connection.KeepAlive);
        connection.Written = 0;
        connection.State = Connection::State::Writing;
        connection.Deadline = steady_clock::now() + mLimits.WriteDeadline;
        // Tries at once without waiting for epoll; most small replies fit in the socket's buffer.
        // The connection may be gone when this returns.
        Write(tag, connection);
    }

    void Write(uint64_t tag, Connection& connection) {
        while (connection.Written < connection.Output.size()) {
            const ssize_t sent = send(connection.Socket, connection.Output.data() + connection.Written,
                                      connection.Output.size() - connection.Written, MSG_NOSIGNAL);
            if (sent > 0) {
                connection.Written += sent;
                continue;
            }
            if (sent < 0 && errno == EINTR) continue;
            // The buffer is full: Written keeps the place, and Serve comes back here when there is
            // room. The deadline stays as it was, so it covers the whole reply.
            if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                return Watch(connection.Socket, tag, EPOLLOUT, EPOLL_CTL_MOD);
            return Forget(tag);
        }
        connection.Output.clear();
        if (!connection.KeepAlive) return Drain(tag, connection);

        connection.State = Connection::State::Reading;
        connection.RequestBegun = false;
        connection.Deadline = steady_clock::now() + mLimits.IdleTimeout;
        Watch(connection.Socket, tag, EPOLLIN, EPOLL_CTL_MOD);
        // The client may have sent its next request already.
        if (!connection.Input.empty()) Parse(tag, connection);
    }

    void Drain(uint64_t tag, Connection& connection) {
        // Tells the client that no more will come while its remaining bytes can still be read;
        // Serve drops the connection when the client closes too.
        shutdown(connection.Socket, SHUT_WR);
        connection.State = Connection::State::Draining;
        connection.Input.clear();
        connection.Deadline = steady_clock::now() + DrainTime;
        Watch(connection.Socket, tag, EPOLLIN, EPOLL_CTL_MOD);
    }

    void Sweep(SteadyTime now) {
        // Tags are gathered first, because Refuse and Forget may erase entries, which must not
        // happen while the table is being walked.
        std::vector<uint64_t> expired;
        for (const auto& [tag, connection] : mConnections)
            if (connection->State != Connection::State::Handling && connection->Deadline <= now) expired.push_back(tag);
        ResumeAccepting();
        for (const uint64_t tag : expired) {
            Connection& connection = *mConnections.at(tag);
            // A request that never came gets no answer; one that came too slowly is told so.
            if (connection.State == Connection::State::Reading && connection.RequestBegun)
                Refuse(tag, connection, 408);
            else
                Forget(tag);
        }
    }

    void DeliverReplies() {
        uint64_t count = 0;
        // Resets the counter, so one read answers many wake-ups. It must come before the swap: the
        // other way round, a reply queued in between would have its wake-up swallowed and would
        // wait for another.
        [[maybe_unused]] const ssize_t got = read(mWake, &count, sizeof count);
        std::deque<Done> done;
        {
            const std::scoped_lock lock(mQueueMutex);
            // Takes all replies at once, so the workers are not held up while the loop writes to
            // sockets.
            done.swap(mDone);
        }
        for (Done& reply : done)
            if (const auto found = mConnections.find(reply.Tag); found != mConnections.end()) {
                if (found->second->PeerGone)
                    Forget(reply.Tag);
                else
                    StartWriting(reply.Tag, *found->second, reply.Reply);
            }
    }

    void Work() {
        for (;;) {
            std::unique_lock lock(mQueueMutex);
            mQueueChanged.wait(lock, [&] { return mStopping || !mJobs.empty(); });
            // Tested before the queue, so a stop leaves waiting jobs undone.
            if (mStopping) return;
            Job job = std::move(mJobs.front());
            mJobs.pop_front();
            lock.unlock();

            // Runs without the lock, so other workers can take jobs meanwhile, and a slow handler
            // holds up neither them nor the loop.
            HttpReply reply = mHandler(job.Request);
            lock.lock();
            mDone.push_back({job.Tag, std::move(reply)});
            lock.unlock();
            // After the push, so that the reply is already in the queue when the loop wakes.
            Wake();
        }
    }

    const HttpLimits mLimits;
    const Handler mHandler;
    const std::function<void(HttpReply&)> mRefusal;
    // The file limit less the reserve, with the limit taken as at least twice the reserve: 65536
    // files allow 65024 connections, and the result is never below 512.
    const size_t mMaxConnections;
    int mListener = -1;
    int mEpoll = -1;
    int mWake = -1;
    bool mListenerPaused = false;
    uint64_t mNextTag = WakeTag + 1;
    std::map<uint64_t, std::unique_ptr<Connection>> mConnections;

    std::mutex mQueueMutex;
    std::condition_variable mQueueChanged;
    // mQueueMutex guards both queues: mJobs carries requests from the loop to the workers, mDone
    // carries replies back.
    std::deque<Job> mJobs;
    std::deque<Done> mDone;
    // Atomic because the loop reads it without taking the mutex.
    std::atomic<bool> mStopping = false;
    std::vector<std::thread> mWorkers;
    std::thread mThread;
};

HttpServer::HttpServer(const std::string& host, int port, std::optional<int> listening, HttpLimits limits,
                       Handler handler, std::function<void(HttpReply&)> refusal)
    : mLoop(std::make_unique<Loop>(host, port, listening, limits, std::move(handler), std::move(refusal))) {}

// Defined here, where Loop is a complete type, as destroying the pointer to it requires.
HttpServer::~HttpServer() = default;

int HttpServer::Port() const {
    return mLoop->Port;
}

} // namespace Vorlane::Server
