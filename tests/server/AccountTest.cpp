/*
 * Checks accounts over the server's HTTP packets: logins, sessions, refused bodies, names,
 * platform ids, device links and developer commands. Most tests talk through the fixture's client
 * `Me` and call `NewPlayer` where a second account has to meet the first. Steps within a test
 * build on what earlier ones stored, so their order matters. The last two tests run the
 * `vorlane-server` program as a child process, since they need something that can be killed or
 * lose its input.
 */
#include "BuildSettings.h"
#include "engine/core/Files.h"
#include "engine/host/ChildProcess.h"
#include "tests/server/ServerFixture.h"

#include <atomic>
#include <random>
#include <thread>

using namespace Vorlane;
using namespace KestLib;
using namespace std::chrono_literals;
using testing::ElementsAre;

namespace {

/// `vorlane-server` as the game starts it.
struct ServerProcess {
    // Port 0 lets the system pick a free port, which the program reports in its first line of
    // output. Waiting for that line also means that clients can connect as soon as the constructor
    // returns.
    explicit ServerProcess(const std::filesystem::path& database)
        : Process({Flint::Files::ProgramFolder() / "vorlane-server", "--db", database, "--port", "0",
                   "--exit-with-stdin", "--dev-code", std::to_string(Client::DevCode)}) {
        const std::string line = Process.ReadLine(60s).value();
        EXPECT_THAT(line, testing::StartsWith("listening on 127.0.0.1:"));
        Port = std::stoi(line.substr(line.rfind(':') + 1));
    }

    Flint::ChildProcess Process;
    int Port = 0;
};

} // namespace

TEST_F(ServerTest, ALoginFindsItsAccountAndSendsTheDatasheetOnlyWhenItDiffers) {
    const std::string id = Me.Account.Id;
    EXPECT_THAT(Me.Account.ShapeInventory, ElementsAre("PC_Male"));
    EXPECT_FALSE(Me.Login().Datasheet);
    const S_Login stale = Me.Login({.DatasheetHash2 = "old"});
    EXPECT_EQ(KJson::FromJson<VorGameData>(stale.Datasheet->GameData)->StageSetData.size(), 24u);
    // An exact match, so the clock has to read the same for the reply as it does here.
    EXPECT_EQ(stale.ServerNow, KDateTime::LocalNow());
    EXPECT_EQ(Me.Account.Id, id);

    // A client cannot choose its account id: the server answers with 32 hex digits of its own. The
    // quotes in the id would change the meaning of an SQL statement that it was pasted into.
    const Client stranger = NewPlayer({.AccountId = "chosen' OR '1'='1"});
    EXPECT_THAT(stranger.Account.Id, testing::MatchesRegex("[0-9a-f]{32}"));
    EXPECT_NE(stranger.Account.Id, id);
    EXPECT_EQ(Client(Me.Port).PostPacket("Login", C_Login{.ClientVersion = 514}).Error,
              int(E_Login::NotSupportedVersion));
}

TEST_F(ServerTest, ASessionSurvivesARestartAndAnUnknownOneHasExpired) {
    // Bits 63 and 0 are both set, so the value is above the signed 64-bit maximum and needs more
    // than the 53 bits of precision that a double has. A detour through either would show.
    constexpr uint64_t Flags = 0x8FFF'FFFF'0000'0001;
    Restart();
    Me.Send<S_SyncFlags>("SyncFlags", C_SyncFlags{Flags});
    Me.Send<S_PutLog>("PutLog", C_PutLog{"crash", "text"});
    EXPECT_EQ(Me.Login().Account->BitFlags, Flags);

    for (const char* sessionId : {"", "unknown"}) {
        Me.SessionId = sessionId;
        EXPECT_EQ(Me.PostPacket("SyncFlags", C_SyncFlags{}).Error, PacketError::SessionExpired);
    }
}

TEST_F(ServerTest, RubbishAndOversizedBodiesAreRefused) {
    const auto encode = [&](const std::string& text, bool compress = true) {
        return std::string(AsText(KCipher::EncodeText(text, Me.Key, compress, 0)));
    };
    // 14 bytes of valid JSON and 1 MiB of blanks, so only its size is wrong. Compressed it is
    // small on the wire and passes the limit when unpacked; uncompressed it is too long as sent.
    const std::string padded = R"({"BitFlags":5})" + std::string(1 << 20, ' ');
    std::string noise(500, 0);
    // The fixed seed gives the same noise in each run.
    std::ranges::generate(noise, std::mt19937(1));
    const std::string before = Me.StoredAccount();

    const std::string bodies[] = {"",
                                  noise,
                                  encode("null"),
                                  encode("[]"),
                                  encode(R"({"BitFlags":"5"})"),
                                  encode(std::string(5000, '[')),
                                  encode(padded).substr(0, 100),
                                  encode(padded),
                                  encode(padded, false)};
    for (const std::string& body : bodies) {
        const HttpAnswer answer = Me.Post("SyncFlags", body);
        EXPECT_EQ(answer.Status / 100, 4) << body.size();
        // The error is optional, so an answer without an error number fails here too.
        EXPECT_EQ(answer.Error, 0) << body.size();
    }
    // The server hangs up on endless chunks, which may reach the client before its answer does.
    EXPECT_THAT(Me.Post("SyncFlags", encode(padded, false), /*inChunks=*/true).Status, testing::AnyOf(400, 0));
    for (const char* path : {"NoSuchPacket", "a/b"})
        EXPECT_EQ(Me.Post(path, encode("{}")).Error, 0) << path;
    EXPECT_EQ(Me.StoredAccount(), before);

    // The same text cut to exactly 1 MiB is accepted, which pins the limit from below.
    EXPECT_EQ(Me.Post("SyncFlags", encode(padded.substr(0, 1 << 20), false)).Status, 200);
}

TEST_F(ServerTest, ANameMustBeCleanAndFreeAndChangesOnce) {
    NewPlayer({.PlatformName = "Taken"});
    EXPECT_NE(NewPlayer({.PlatformName = "Taken"}).Account.UserInfo.Name, "Taken");
    // U+3000 is a blank that is not ASCII, and the last name has 21 characters, one too many.
    for (const char* name : {"", "\u3000", "[ff0000]Red", "a\x01z", "two  spaces", "123456789012345678901"})
        Me.ExpectRefusal("Rename", C_Rename{name}, E_Rename::InvalidName);
    // Differs from "Taken" in case alone, so names are compared without regard to case.
    Me.ExpectRefusal("Rename", C_Rename{"tAKEN"}, E_Rename::ExistingName);

    // Twenty Hangul syllables take 60 bytes in UTF-8: the limit counts characters, not bytes. The
    // refusals above have not used up the one change.
    const std::string twenty = "가나다라마바사아자차카타파하가나다라마바";
    EXPECT_EQ(Me.Send<S_Rename>("Rename", C_Rename{twenty}).NewName, twenty);
    Me.ExpectRefusal("Rename", C_Rename{"Again"}, E_Rename::AlreadyChanged);
    EXPECT_EQ(Me.Account.UserInfo.Name, twenty);
}

TEST_F(ServerTest, ABoundPlatformIdLeadsToItsAccount) {
    for (const char* id : {"", "GG_", "XX_1"})
        Me.ExpectRefusal("Bind", C_Bind{id}, E_Bind::InvalidId);
    Me.Send<S_Bind>("Bind", C_Bind{"GG_mine"});
    // Binding the same id again succeeds; only a different one is refused.
    Me.Send<S_Bind>("Bind", C_Bind{"GG_mine"});
    Me.ExpectRefusal("Bind", C_Bind{"GG_second"}, E_Bind::AlreadyBound);

    Client other = NewPlayer();
    // The id belongs to another account, so the server asks for a login with it, which then leads
    // to that account.
    other.ExpectRefusal("Bind", C_Bind{"GG_mine"}, E_Bind::LoginRequired);
    EXPECT_EQ(other.Login({.PlatformId = "GG_mine"}).Account->Id, Me.Account.Id);
}

TEST_F(ServerTest, ALinkCodeMovesAnAccountToAnotherDeviceOnce) {
    const C_DeviceLink enter{DeviceType::Android,
                             Me.Send<S_DeviceLink>("DeviceLink", C_DeviceLink{DeviceType::Android}).Code, "GG_tablet"};
    Client tablet = NewPlayer({.PlatformId = "GG_tablet"});
    const std::string linkedId = tablet.Send<S_DeviceLink>("DeviceLink", enter).AccountId;
    EXPECT_EQ(tablet.Login({.PlatformId = "GG_tablet", .AccountId = linkedId}).Account->Id, Me.Account.Id);

    NewPlayer().ExpectRefusal("DeviceLink", enter, E_DeviceLink::InvalidCode);
    // A packet without a code asks for a new one, which an account that has been linked no longer
    // gets.
    Me.ExpectRefusal("DeviceLink", C_DeviceLink{}, E_DeviceLink::AlreadyLinked);
}

TEST_F(ServerTest, LinkCodesExpireAndGuessesRunOut) {
    const auto newCode = [&] { return C_DeviceLink{.Code = Me.Send<S_DeviceLink>("DeviceLink", C_DeviceLink{}).Code}; };
    Client guesser = NewPlayer();
    const C_DeviceLink code = newCode();
    for (int guess = 0; guess < 5; ++guess)
        guesser.ExpectRefusal("DeviceLink", C_DeviceLink{.Code = "WRONG"}, E_DeviceLink::InvalidCode);
    // The right code, still fresh: it is refused because of the five wrong guesses before it.
    guesser.ExpectRefusal("DeviceLink", code, E_DeviceLink::InvalidCode);

    Flint::Clock::Advance(11min);
    guesser.ExpectRefusal("DeviceLink", code, E_DeviceLink::InvalidCode);
    // A new code works for the same guesser, so the wait has lifted the block, and the refusal
    // just above was due to the old code's age.
    EXPECT_EQ(guesser.Send<S_DeviceLink>("DeviceLink", newCode()).AccountId, Me.Account.Id);
}

TEST_F(ServerTest, DeveloperModeNeedsTheServersCurrentCode) {
    const auto authorise = [&](int code) {
        return Me.Send<S_Dev>("Dev", C_Dev{.Command = "AuthDev", .IntArg = code}).Result;
    };
    EXPECT_EQ(authorise(1), 0);
    Me.ExpectRefusal("Dev", C_Dev{"AddGold"}, 0);
    EXPECT_EQ(authorise(Client::DevCode), BuildSettings::DevGrant);
    EXPECT_EQ(Me.Login().Token, BuildSettings::DevGrant);
    Me.ExpectRefusal("Dev", C_Dev{"NoSuchCommand"}, 0);
    // The grant belongs to the account that gave the code, not to the whole server.
    NewPlayer().ExpectRefusal("Dev", C_Dev{"AddGold"}, 0);

    Restart(Client::DevCode + 1);
    EXPECT_EQ(Me.Login().Token, 0);
    Restart(std::nullopt);
    Me.ExpectRefusal("Dev", C_Dev{"AddGold"}, 0);
    // A server without a code must not take 0 for a match.
    EXPECT_EQ(authorise(0), 0);
}

TEST_F(ServerTest, DeveloperCommandsGiveEverythingAndTakeItBack) {
    const std::string id = Me.Account.Id;
    Me.Dev({"AddGold", "StageAllClear", "GetAllBg", "GetAllChar", "GetAllWeapon"});
    EXPECT_EQ(Me.Account.GetMaxClearedStageId(), 24);
    EXPECT_EQ(Me.Account.ShapeInventory.size(), Data.PlayerData.size());
    EXPECT_TRUE(Me.Account.HaveGun("Nova") && Me.Account.HaveBackgroundAsset(Data, "BG_Rooftop"));
    EXPECT_TRUE(Me.Login().Mails.empty());

    Me.Play(StageId::RankingPackId(StageDifficulty::Normal));
    Me.Dev({"ResetAccount"});
    EXPECT_EQ(Me.Login().RankingData2->Data->Globals.size(), 0u);
    EXPECT_EQ(Me.Account.Id, id);
    EXPECT_EQ(Me.Account.TotalGold, 0);
    EXPECT_TRUE(Me.Account.Records.empty());
    EXPECT_THAT(Me.Account.ShapeInventory, ElementsAre("PC_Male"));
}

TEST_F(ServerTest, TwoServersCannotShareAPort) {
    // The database is a different file, so the port is all that the two servers contend for.
    EXPECT_THROW(Server::GameServer({.Database = Folder.Path() / "second.db", .Port = Me.Port}), std::runtime_error);
}

TEST(ServerProgram, KeepsEveryAnsweredChangeOfEveryPlayerWhenItIsKilled) {
    constexpr int Players = 8;
    const Flint::TemporaryFolder folder;
    ServerProcess doomed(folder.Path() / "server.db");
    std::vector<Client> clients(Players, Client(doomed.Port));
    for (Client& client : clients)
        client.Login();

    // Each player's flags count the changes that the server has answered; their commits share the disk's syncs.
    std::vector<std::atomic<uint64_t>> answered(Players);
    // Counts the threads that have stopped. One that stops early ends the wait below, and the
    // check for 30 answers then fails instead of the test hanging.
    std::atomic<int> over = 0;
    std::vector<std::thread> traffic;
    for (int i = 0; i < Players; ++i)
        traffic.emplace_back([&, i] {
            // The count goes up only after a 200, so the server holds either `answered` or the one
            // change still under way. Once the server is killed, the posts fail and each thread
            // ends.
            while (clients[i].PostPacket("SyncFlags", C_SyncFlags{answered[i] + 1}).Status == 200)
                ++answered[i];
            ++over;
        });
    while (std::ranges::any_of(answered, [](const auto& count) { return count < 30; }) && over == 0)
        std::this_thread::sleep_for(1ms);
    doomed.Process.Kill();
    for (std::thread& thread : traffic)
        thread.join();

    const ServerProcess restarted(folder.Path() / "server.db");
    for (int i = 0; i < Players; ++i) {
        ASSERT_GE(answered[i], 30u);
        // The restarted server has picked a port of its own, while the sessions are those from
        // before the kill.
        clients[i].Port = restarted.Port;
        clients[i].StoredAccount();
        // With 41 changes answered, 41 and 42 are both right, as the last commit may have lost its
        // reply. 40 would be a lost change.
        EXPECT_THAT(clients[i].Account.BitFlags, testing::AnyOf(answered[i].load(), answered[i] + 1));
    }
}

TEST(ServerProgram, EndsWhenItsInputCloses) {
    const Flint::TemporaryFolder folder;
    // The shell puts the program in `$0` and the database in `$1`. Reading /dev/null meets the end
    // of input at once, and the server's own output is dropped, so the first line to arrive is its
    // exit status.
    Flint::ChildProcess shell({"sh", "-c",
                               R"("$0" --db "$1" --port 0 --exit-with-stdin </dev/null >/dev/null; echo $?)",
                               Flint::Files::ProgramFolder() / "vorlane-server", folder.Path() / "server.db"});
    EXPECT_EQ(shell.ReadLine(60s), "0");
}
