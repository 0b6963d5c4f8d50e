/*
 * Puts the server under crowds, slow senders, parallel requests and HTTP that no game would write.
 * `Socket` sends exact bytes and collects what comes back, `ReplyEnd` finds where a reply stops,
 * and `RepliesIn` boils a whole connection down to short strings that a test can compare.
 * `Trickle` keeps slow connections busy in the background while the test measures something else.
 * `RawLoginTest` adds handwritten login requests for the tests of syntax and of byte boundaries.
 */
#include "tests/server/ServerFixture.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <optional>
#include <thread>

using namespace Vorlane;
using namespace KestLib;
using namespace std::chrono_literals;
using namespace std::string_literals;

namespace {

using SteadyClock = std::chrono::steady_clock;

/// Where the first reply in what a connection received ends, once it has come whole.
std::optional<size_t> ReplyEnd(std::string_view received) {
    const size_t headEnd = received.find("\r\n\r\n");
    if (headEnd == std::string_view::npos) return std::nullopt;
    const std::string head(received.substr(0, headEnd));
    const size_t length = head.find("\r\nContent-Length: ");
    // 4 skips the blank line and 18 the text "\r\nContent-Length: ". A head of 60 bytes with a
    // length of 5 ends at 69; with 66 bytes received, the reply is not whole yet. Without a length
    // the reply ends at its blank line, as "100 Continue" does.
    const size_t end = headEnd + 4 + (length == std::string::npos ? 0 : std::stoul(head.substr(length + 18)));
    return end <= received.size() ? std::optional(end) : std::nullopt;
}

/// Each reply in what a connection received, as its status and its error number: "200", "400 0".
std::vector<std::string> RepliesIn(std::string_view received) {
    std::vector<std::string> replies;
    while (!received.empty()) {
        const std::optional<size_t> end = ReplyEnd(received);
        // Anything that is not a whole reply goes in as its first 40 characters, so that a failed
        // comparison shows it. The loop has to stop there, since no end is known from which to go
        // on.
        if (!received.starts_with("HTTP/1.1 ") || !end) {
            replies.emplace_back(received.substr(0, 40));
            break;
        }
        const std::string head(received.substr(0, received.find("\r\n\r\n")));
        // The status follows the nine characters of "HTTP/1.1 ".
        std::string reply = head.substr(9, 3);
        // The match is 10 characters long, and the search for the line's end starts behind its
        // leading CRLF. In the last header line there is no further CRLF: the count is then larger
        // than what is left, and `substr` takes the rest.
        if (const size_t error = head.find("\r\nzq.ern: "); error != std::string::npos)
            reply += " " + head.substr(error + 10, head.find("\r\n", error + 2) - error - 10);
        replies.push_back(reply);
        received.remove_prefix(*end);
    }
    return replies;
}

/// A raw connection to the server, for clients that no game would be.
class Socket {
public:
    explicit Socket(int port) : mSocket(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
        if (connect(mSocket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            throw std::runtime_error("Cannot connect");
        // Limits each wait in `recv`, which then returns -1, so a silent server ends a read
        // instead of hanging the test.
        const timeval patience{.tv_sec = 5};
        setsockopt(mSocket, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
        const int yes = 1;
        // Without this the system may gather small writes into one segment, and `Trickle` would
        // not split the request where it means to.
        setsockopt(mSocket, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    }
    // The destructor closes the descriptor, so a copy would close it twice. This rules out moving
    // as well, which is why the tests keep sockets in `unique_ptr`s.
    Socket(const Socket&) = delete;
    ~Socket() { close(mSocket); }

    // A write to a connection that the server has closed would otherwise raise SIGPIPE and end the
    // test program.
    void Send(std::string_view text) const { send(mSocket, text.data(), text.size(), MSG_NOSIGNAL); }

    /// One byte at a time, each in a segment of its own.
    void Trickle(std::string_view text) const {
        for (size_t at = 0; at < text.size(); ++at) {
            Send(text.substr(at, 1));
            std::this_thread::sleep_for(1ms);
        }
    }

    /// Until one whole reply has come, or the patience runs out.
    std::string ReadReply() const {
        std::string text;
        char buffer[4096];
        // Tests for a whole reply before each read, as another `recv` would block until the
        // timeout. The text may run past the first reply if more had already arrived.
        for (ssize_t got; !ReplyEnd(text) && (got = recv(mSocket, buffer, sizeof buffer, 0)) > 0;)
            text.append(buffer, got);
        return text;
    }

    /// All that comes until the server hangs up, or the patience runs out.
    std::string ReadToEnd() const {
        std::string text;
        char buffer[4096];
        // 0 means that the server hung up, -1 that the timeout passed; both end the loop.
        for (ssize_t got; (got = recv(mSocket, buffer, sizeof buffer, 0)) > 0;)
            text.append(buffer, got);
        return text;
    }

private:
    int mSocket;
};

/// Sends one more byte on every socket each `interval`, from a thread of its own, for as long as it lives.
class Trickle {
public:
    // The thread keeps a reference to the vector, which must outlive this object and stay
    // unchanged meanwhile. The tests declare it after the vector, so it is destroyed first.
    Trickle(const std::vector<std::unique_ptr<Socket>>& sockets, std::chrono::milliseconds interval)
        : mThread([&sockets, interval, this] {
              while (!mOver) {
                  for (const auto& socket : sockets)
                      socket->Send("x");
                  std::this_thread::sleep_for(interval);
              }
          }) {}
    ~Trickle() {
        // The flag comes before the join, or the thread would never end. The wait is about one
        // interval at most.
        mOver = true;
        mThread.join();
    }

private:
    // Must stay above `mThread`: members are initialised in order, and the thread reads the flag
    // as soon as it starts.
    std::atomic<bool> mOver = false;
    std::thread mThread;
};

} // namespace

TEST_F(ServerTest, IdleAndTricklingConnectionsHoldNobodyUp) {
    std::vector<std::unique_ptr<Socket>> idle;
    std::vector<std::unique_ptr<Socket>> trickling;
    for (int i = 0; i < 100; ++i)
        idle.push_back(std::make_unique<Socket>(Me.Port));
    for (int i = 0; i < 20; ++i) {
        trickling.push_back(std::make_unique<Socket>(Me.Port)); // never ends its head
        trickling.back()->Send("POST /Login HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ");
        trickling.push_back(std::make_unique<Socket>(Me.Port)); // never ends its body
        trickling.back()->Send("POST /Login HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 1000000\r\n\r\n");
    }
    const Trickle trickle(trickling, 100ms);
    // Time for the slow senders to get going, so that the newcomer meets 140 open connections, 40
    // of them mid-request.
    std::this_thread::sleep_for(200ms);

    const SteadyClock::time_point start = SteadyClock::now();
    const Client newcomer = NewPlayer();
    EXPECT_LT(SteadyClock::now() - start, 1s);
    EXPECT_FALSE(newcomer.SessionId.empty());
}

TEST_F(ServerTest, ARequestThatComesTooSlowlyIsCutOffAtItsDeadline) {
    // The first server has to let go of the database before another can open the same file.
    Running.reset();
    Running.emplace(Server::ServerOptions{.Database = Folder.Path() / "server.db", .RequestDeadline = 500ms});
    std::vector<std::unique_ptr<Socket>> slow;
    slow.push_back(std::make_unique<Socket>(Running->Port()));
    slow.back()->Send("POST /SyncFlags HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 100\r\n\r\n");
    // At a byte every 50 ms the body would take 5 s, but no gap is longer than the 500 ms
    // deadline. Only a deadline for the whole request, not one that each byte renews, cuts it off
    // in time.
    const Trickle trickle(slow, 50ms);

    const SteadyClock::time_point start = SteadyClock::now();
    const std::string answer = slow.back()->ReadToEnd();
    EXPECT_LT(SteadyClock::now() - start, 2s);
    EXPECT_THAT(answer, testing::StartsWith("HTTP/1.1 408"));
    EXPECT_THAT(answer, testing::HasSubstr("zq.ern: 0"));
}

TEST_F(ServerTest, ABurstOfNewDevicesIsAllLetInWithTheDatasheet) {
    constexpr int Devices = 400;
    // Sized beforehand, so each thread writes an element of its own and needs no lock.
    std::vector<HttpAnswer> answers(Devices);
    std::vector<std::thread> devices;
    const SteadyClock::time_point start = SteadyClock::now();
    for (int i = 0; i < Devices; ++i)
        devices.emplace_back([&, i] {
            answers[i] = Client(Me.Port).PostPacket("Login", C_Login{.ClientVersion = PacketConst::ClientVersion});
        });
    for (std::thread& device : devices)
        device.join();
    EXPECT_LT(SteadyClock::now() - start, 10s); // the game's patience
    for (const HttpAnswer& answer : answers)
        EXPECT_EQ(answer.Status, 200);
    // A login reply is decoded with the initial key, as the client has no session before it.
    const auto reply = KCipher::DecodeObject<S_Login>(ToBytes(answers.back().Body), PacketConst::InitialCipherKey(),
                                                      PacketConst::Compress, PacketConst::CipherMethod);
    EXPECT_EQ(reply->Datasheet->Hash2, Me.DatasheetHash);
    EXPECT_EQ(KJson::FromJson<VorGameData>(reply->Datasheet->GameData)->StageSetData.size(), Data.StageSetData.size());
}

TEST_F(ServerTest, RequestsThatChangeNothingCommitNothing) {
    for (int stage = 1; stage <= 4; ++stage)
        Me.Play(stage);
    // Taken after the plays, so their commits do not count.
    const uint64_t commits = Running->Commits();
    for (int i = 0; i < 10; ++i) {
        Me.Send<S_LeaderBoard>("LeaderBoard", C_LeaderBoard{StageDifficulty::Normal});
        Me.Send<S_Rush>("Rush", C_Rush{});
        Me.ExpectRefusal("BuyGun", C_BuyGun{"NoSuchGun"}, E_Gun::InvalidGun);
    }
    EXPECT_EQ(Running->Commits(), commits);

    // One real change moves the counter by exactly one, which shows that the equality above was
    // not due to a counter that stands still.
    Me.Send<S_SyncFlags>("SyncFlags", C_SyncFlags{7});
    EXPECT_EQ(Running->Commits(), commits + 1);
}

TEST_F(ServerTest, ParallelPurchasesPayOnceAndEveryAnsweredChangeIsKept) {
    Me.Dev({"AddGold"});
    const int gold = Me.Account.TotalGold;
    const std::string gun = "Viper_Lv1";
    std::vector<HttpAnswer> answers(20);
    std::vector<std::thread> buyers;
    for (HttpAnswer& answer : answers)
        buyers.emplace_back([&] { answer = Me.PostPacket("BuyGun", C_BuyGun{gun}); });
    for (std::thread& buyer : buyers)
        buyer.join();

    EXPECT_EQ(std::ranges::count(answers, 200, &HttpAnswer::Status), 1);
    // An answer without an error number counts as -1 and so matches no expected error.
    EXPECT_EQ(std::ranges::count(answers, int(E_Gun::AlreadyHave), [](const auto& a) { return a.Error.value_or(-1); }),
              19);
    // Reads the account back from the server, so the gold compared is what was stored: the price
    // is gone once, not twenty times.
    Me.StoredAccount();
    EXPECT_EQ(Me.Account.TotalGold, gold - Data.GunData.at(gun)->price);
}

TEST_F(ServerTest, ASecondServerOnTheSameDatabaseIsRefusedAndSaysWhy) {
    try {
        Server::GameServer second({.Database = Folder.Path() / "server.db"});
        ADD_FAILURE() << "a second server started";
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr("Another server is already using the database"));
    }
    Me.Send<S_SyncFlags>("SyncFlags", C_SyncFlags{1}); // the first goes on
}

/// Login requests written out by hand, around the body that a game would send.
class RawLoginTest : public ServerTest {
protected:
    /// With `lines` among its header lines.
    std::string Login(std::string_view lines, std::string_view version = "HTTP/1.1") const {
        // `lines` is pasted in front of the length, so each line in it must bring its own CRLF.
        return fmt::format("POST /Login {}\r\n{}Content-Length: {}\r\n\r\n{}", version, lines, Body.size(), Body);
    }
    std::string ChunkedLogin() const {
        // The chunk's size is in hex: a body of 300 bytes is announced as "12c". The chunk of size
        // 0 ends the body, and a trailer line and a blank line follow it.
        return "POST /Login HTTP/1.1\r\n" + Last + "Transfer-Encoding: chunked\r\n\r\n" +
               fmt::format("{:x};part=1\r\n", Body.size()) + Body + "\r\n0\r\nX-Sum: 1\r\n\r\n";
    }

    // Names the datasheet that `Me` already has, so the replies need not carry the sheet.
    const std::string Body{AsText(KCipher::EncodeObject(C_Login{.ClientVersion = PacketConst::ClientVersion,
                                                                .AccountId = Me.Account.Id,
                                                                .DatasheetHash2 = Me.DatasheetHash},
                                                        PacketConst::InitialCipherKey(), PacketConst::Compress,
                                                        PacketConst::CipherMethod))};
    const std::string Host = "Host: 127.0.0.1\r\n";
    /// For the last request of a connection, so that the server hangs up after its reply.
    const std::string Last = Host + "Connection: close\r\n";
};

TEST_F(RawLoginTest, RequestsThatBendTheSyntaxAreRefusedAndNothingBehindThemRuns) {
    const std::string chunks = "POST /Login HTTP/1.1\r\n" + Host + "Transfer-Encoding: chunked\r\n\r\n";
    // Read up to a bare LF, this head says that its body is empty, and the login behind it is another request.
    const std::string smuggled = Host + "X: y\nContent-Length: 0\r\n";
    // A head of that many bytes before its blank line.
    const auto padded = [&](size_t size) {
        // Finds how long the head is with an empty value, then fills up the difference: if that is
        // 150 bytes, a size of 16384 takes 16234 letters. `size` must not be less than the
        // unpadded head.
        const size_t unpadded = Login(Last + "X-N: \r\n").find("\r\n\r\n");
        return Login(Last + "X-N: " + std::string(size - unpadded, 'a') + "\r\n");
    };
    // Each case lists all the replies that its connection may bring. Where a good login follows a
    // bad request, a second "200" would mean that the server went on reading after its refusal.
    // Literals with a NUL need the `s` suffix, as they would otherwise end at it.
    const struct {
        std::string Name;
        std::string Sent;
        std::vector<std::string> Replies;
    } cases[] = {
        {"a login", Login(Last), {"200"}},
        {"two logins in one write", Login(Host) + Login(Last), {"200", "200"}},
        {"HTTP/1.0, which needs no host", Login("", "HTTP/1.0"), {"200"}},
        {"chunks with an extension and a trailer", ChunkedLogin(), {"200"}},
        {"a login, then a NUL in a value", Login(Host) + Login(Host + "X-N: a\0b\r\n"s), {"200", "400 0"}},
        {"a NUL in a name", Login(Host + "X\0N: a\r\n"s), {"400 0"}},
        {"a CR in a value", Login(Host + "X-N: a\rb\r\n"), {"400 0"}},
        {"a bare LF in a line", Login(smuggled) + Login(Last), {"400 0"}},
        {"a blank before the colon", Login(Host + "X-N : a\r\n"), {"400 0"}},
        {"a folded line", Login(Host + "X-N: a\r\n b\r\n"), {"400 0"}},
        {"HTTP/1.1 without a host", Login(""), {"400 0"}},
        {"two hosts", Login(Host + Host), {"400 0"}},
        {"a head of 16 KiB", padded(16 << 10), {"200"}},
        {"a head over 16 KiB", padded((16 << 10) + 1), {"431 0"}},
        {"a length beside chunks", Login(Host + "Transfer-Encoding: chunked\r\n"), {"400 0"}},
        {"an unknown coding", Login(Host + "Transfer-Encoding: gzip\r\n") + Login(Last), {"501 0"}},
        {"an unknown coding under chunks",
         "POST /Login HTTP/1.1\r\n" + Host + "Transfer-Encoding: gzip, chunked\r\n\r\n0\r\n\r\n",
         {"501 0"}},
        {"an endless chunk line", chunks + "1;" + std::string(20 << 10, 'x'), {"400 0"}},
    };
    for (const auto& [name, sent, replies] : cases) {
        SCOPED_TRACE(name);
        // A connection for each case, since a refusal ends it.
        const Socket client(Me.Port);
        client.Send(sent);
        EXPECT_THAT(RepliesIn(client.ReadToEnd()), testing::ElementsAreArray(replies));
    }
    // After all of this the server still lets a player in.
    EXPECT_FALSE(NewPlayer().SessionId.empty());
}

TEST_F(RawLoginTest, ARequestIsReadTheSameWhereverItsBytesBreak) {
    const std::string second = Login(Host + "Expect: 100-continue\r\n");
    // Ten bytes on from the end of the request line: its CRLF and then "Host: 12", so the cut
    // falls inside the address.
    const size_t inHead = second.find("\r\n") + 10;
    const size_t headEnd = second.find("\r\n\r\n") + 4;
    const Socket client(Me.Port);
    // The server reads the second request's line while it answers the first, and the rest of its head later.
    client.Send(Login(Host) + second.substr(0, inHead));
    EXPECT_THAT(RepliesIn(client.ReadReply()), testing::ElementsAre("200"));
    client.Trickle(second.substr(inHead, headEnd - inHead));
    // The server asks for the body only once the blank line is there. This must be read before the
    // body is sent, or it would turn up among the replies below.
    EXPECT_EQ(client.ReadReply(), "HTTP/1.1 100 Continue\r\n\r\n");
    // The chunked login asks the server to close the connection, which lets `ReadToEnd` return
    // without waiting for its timeout.
    client.Trickle(second.substr(headEnd) + ChunkedLogin());
    EXPECT_THAT(RepliesIn(client.ReadToEnd()), testing::ElementsAre("200", "200"));
}
