/*
 * Drives a real game server over loopback HTTP with clients that each carry a session, a cipher
 * key and the latest account. Packets are encoded and replies decoded with the key the client
 * holds at that moment, so Login has to run first: it falls back to the initial key, then takes
 * over the session and key from the reply. The fixture keeps the database in a temporary folder
 * that outlives a restart.
 */
#include "tests/server/ServerFixture.h"

#include "engine/core/Log.h"

#include <httplib.h>

#include <mutex>

namespace Vorlane {

using namespace KestLib;

HttpAnswer Client::Post(const std::string& path, const std::string& body, bool inChunks) const {
    {
        // Crowd tests post from many threads at once.
        static std::mutex posting;
        // Held only for the insertion, so the requests themselves still overlap.
        const std::scoped_lock lock(posting);
        Posted.insert(path);
    }
    httplib::Client http("127.0.0.1", Port);
    http.set_tcp_nodelay(true);
    http.set_read_timeout(std::chrono::seconds(60));
    const httplib::Headers headers = {{PacketConst::HeaderSessionId, SessionId}};
    const auto writeChunk = [&](size_t, httplib::DataSink& sink) {
        sink.write(body.data(), body.size());
        sink.done();
        return true;
    };
    const char* type = "application/x-www-form-urlencoded";
    const httplib::Result result =
        inChunks ? http.Post("/" + path, headers, writeChunk, type) : http.Post("/" + path, headers, body, type);
    // Leaves the status at 0, which Send turns into an exception.
    if (!result) return {};

    HttpAnswer answer{.Status = result->status, .Body = result->body};
    if (result->has_header(PacketConst::HeaderErrorNum))
        answer.Error = std::stoi(result->get_header_value(PacketConst::HeaderErrorNum));
    return answer;
}

S_Login Client::Login(C_Login packet) {
    packet.ClientVersion = PacketConst::ClientVersion;
    if (packet.AccountId.empty()) packet.AccountId = Account.Id;
    if (packet.DatasheetHash2.empty()) packet.DatasheetHash2 = DatasheetHash;
    SessionId.clear();
    // Send uses this key for the reply as well, so the new one may replace it only afterwards.
    Key = PacketConst::InitialCipherKey();

    S_Login reply = Send<S_Login>("Login", packet);
    SessionId = reply.SessionId;
    Key = FromBase64(reply.CipherKey);
    // A reply without a datasheet leaves the known hash in place for the next login.
    if (reply.Datasheet) DatasheetHash = reply.Datasheet->Hash2;
    return reply;
}

std::string Client::StoredAccount() {
    return KJson::ToJson(*Send<S_Customize>("Customize", C_Customize{"PC_Male"}).Account);
}

void Client::Dev(std::initializer_list<const char*> commands) {
    Send<S_Dev>("Dev", C_Dev{.Command = "AuthDev", .IntArg = DevCode});
    for (const char* command : commands)
        Send<S_Dev>("Dev", C_Dev{command});
    Send<S_Dev>("Dev", C_Dev{"RevokeDev"});
}

C_StageResult Client::ResultOf(const S_StageStart& start, int points, bool failed) {
    // 1000 points become 10 kills, all in one chain and all by normal shots.
    const int kills = points / 100;
    return {start.RunInfo->RunId,
            failed,
            {.Point = points, .TotalKill = kills, .ChainKill = kills, .Seconds = 20},
            {.NormalShot = kills}};
}

ServerTest::ServerTest() {
    // Set before the server starts and the player logs in, so that both begin at the fixed time.
    Flint::Clock::Set(KDateTime::StartOfDate(20260107) + std::chrono::hours(12));
    Restart();
    Me.Login();
}

ServerTest::~ServerTest() {
    EXPECT_THAT(Flint::Log::TakeErrors(), testing::IsEmpty());
}

void ServerTest::Restart(std::optional<int> devCode) {
    // emplace destroys the running server before it builds the next, so two never have the
    // database open together.
    Running.emplace(Server::ServerOptions{.Database = Folder.Path() / "server.db", .DevCode = devCode});
    Me.Port = Running->Port();
}

Client ServerTest::NewPlayer(const C_Login& packet) {
    Client client(Running->Port());
    client.DatasheetHash = Me.DatasheetHash;
    client.Login(packet);
    return client;
}

} // namespace Vorlane
