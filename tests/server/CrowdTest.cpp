#include "tests/server/ServerFixture.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

using namespace Vorlane;
using namespace KestLib;
using namespace std::chrono_literals;

namespace {

using SteadyClock = std::chrono::steady_clock;

/// A raw connection to the server, for clients that no game would be.
class Socket {
public:
    explicit Socket(int port) : mSocket(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
        if (connect(mSocket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            throw std::runtime_error("Cannot connect");
        const timeval patience{.tv_sec = 5};
        setsockopt(mSocket, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    }
    Socket(const Socket&) = delete;
    ~Socket() { close(mSocket); }

    void Send(std::string_view text) const { send(mSocket, text.data(), text.size(), MSG_NOSIGNAL); }

    /// All that comes until the server hangs up, or the patience runs out.
    std::string ReadToEnd() const {
        std::string text;
        char buffer[4096];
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
    Trickle(const std::vector<std::unique_ptr<Socket>>& sockets, std::chrono::milliseconds interval)
        : mThread([&sockets, interval, this] {
              while (!mOver) {
                  for (const auto& socket : sockets)
                      socket->Send("x");
                  std::this_thread::sleep_for(interval);
              }
          }) {}
    ~Trickle() {
        mOver = true;
        mThread.join();
    }

private:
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
        trickling.back()->Send("POST /Login HTTP/1.1\r\nX-Slow: ");
        trickling.push_back(std::make_unique<Socket>(Me.Port)); // never ends its body
        trickling.back()->Send("POST /Login HTTP/1.1\r\nContent-Length: 1000000\r\n\r\n");
    }
    const Trickle trickle(trickling, 100ms);
    std::this_thread::sleep_for(200ms);

    const SteadyClock::time_point start = SteadyClock::now();
    const Client newcomer = NewPlayer();
    EXPECT_LT(SteadyClock::now() - start, 1s);
    EXPECT_FALSE(newcomer.SessionId.empty());
}

TEST_F(ServerTest, ARequestThatComesTooSlowlyIsCutOffAtItsDeadline) {
    Running.reset();
    Running.emplace(Server::ServerOptions{.Database = Folder.Path() / "server.db", .RequestDeadline = 500ms});
    std::vector<std::unique_ptr<Socket>> slow;
    slow.push_back(std::make_unique<Socket>(Running->Port()));
    slow.back()->Send("POST /SyncFlags HTTP/1.1\r\nContent-Length: 100\r\n\r\n");
    const Trickle trickle(slow, 50ms);

    const SteadyClock::time_point start = SteadyClock::now();
    const std::string answer = slow.back()->ReadToEnd();
    EXPECT_LT(SteadyClock::now() - start, 2s);
    EXPECT_THAT(answer, testing::StartsWith("HTTP/1.1 408"));
    EXPECT_THAT(answer, testing::HasSubstr("zq.ern: 0"));
}

TEST_F(ServerTest, ABurstOfNewDevicesIsAllLetInWithTheDatasheet) {
    constexpr int Devices = 400;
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
    const auto reply = KCipher::DecodeObject<S_Login>(ToBytes(answers.back().Body), PacketConst::InitialCipherKey(),
                                                      PacketConst::Compress, PacketConst::CipherMethod);
    EXPECT_EQ(reply->Datasheet->Hash2, Me.DatasheetHash);
    EXPECT_EQ(KJson::FromJson<VorGameData>(reply->Datasheet->GameData)->StageSetData.size(), Data.StageSetData.size());
}

TEST_F(ServerTest, RequestsThatChangeNothingCommitNothing) {
    for (int stage = 1; stage <= 4; ++stage)
        Me.Play(stage);
    const uint64_t commits = Running->Commits();
    for (int i = 0; i < 10; ++i) {
        Me.Send<S_LeaderBoard>("LeaderBoard", C_LeaderBoard{StageDifficulty::Normal});
        Me.Send<S_Rush>("Rush", C_Rush{});
        Me.ExpectRefusal("BuyGun", C_BuyGun{"NoSuchGun"}, E_Gun::InvalidGun);
    }
    EXPECT_EQ(Running->Commits(), commits);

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
    EXPECT_EQ(std::ranges::count(answers, int(E_Gun::AlreadyHave), [](const auto& a) { return a.Error.value_or(-1); }),
              19);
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
