#pragma once

#include "app/model/PacketConst.h"
#include "app/model/Packets.h"
#include "engine/host/TemporaryFolder.h"
#include "foundation/KCipher.h"
#include "foundation/KDateTime.h"
#include "server/Datasheet.h"
#include "server/GameServer.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <set>

namespace Vorlane {

inline const int NormalRanking = StageId::RankingPackId(StageDifficulty::Normal);
inline const int ShootingMission = StageId(StageType::Mission, 1).Pack();

/// What came back over HTTP. The status is 0 when nothing did.
struct HttpAnswer {
    int Status = 0;
    std::optional<int> Error;
    std::string Body;
};

/// A game as the server sees one: it speaks the protocol over real HTTP, and keeps the latest account it was sent.
class Client {
public:
    static constexpr int DevCode = 4321;

    explicit Client(int port) : Port(port) {}

    HttpAnswer Post(const std::string& path, const std::string& body, bool inChunks = false) const;

    template <class Packet>
    HttpAnswer PostPacket(const std::string& path, const Packet& packet) const {
        return Post(path, std::string(KestLib::AsText(KestLib::KCipher::EncodeObject(packet, Key, true, 0))));
    }

    /// Throws unless the server accepts.
    template <class Reply, class Packet>
    Reply Send(const std::string& path, const Packet& packet) {
        const HttpAnswer answer = PostPacket(path, packet);
        if (answer.Status != 200)
            throw std::runtime_error(
                fmt::format("{}: status {}, error {}", path, answer.Status, answer.Error.value_or(-1)));
        Reply reply = KestLib::KCipher::DecodeObject<Reply>(KestLib::ToBytes(answer.Body), Key, true, 0).value();
        if constexpr (requires { reply.Account; }) Account = reply.Account.value();
        return reply;
    }

    /// Expects that refusal, and the account to be as it was.
    template <class Packet, class Error>
    void ExpectRefusal(const std::string& path, const Packet& packet, Error error) {
        const std::string before = StoredAccount();
        const HttpAnswer answer = PostPacket(path, packet);
        SCOPED_TRACE(path + " " + KestLib::KJson::ToJson(packet).substr(0, 300));
        EXPECT_EQ(answer.Status, 400);
        EXPECT_EQ(answer.Error, static_cast<int>(error));
        EXPECT_EQ(StoredAccount(), before);
    }

    /// Logs in to the account that the client holds; the fields that are left empty are filled as a game would.
    S_Login Login(C_Login packet = {});
    /// Fetches the account without changing it.
    std::string StoredAccount();
    /// Runs developer commands, and leaves developer mode again so that every rule applies.
    void Dev(std::initializer_list<const char*> commands);

    S_StageStart Start(const StageStartInfo& info) { return Send<S_StageStart>("StageStart", C_StageStart{info}); }
    /// A result that is possible for those points.
    static C_StageResult ResultOf(const S_StageStart& start, int points, bool failed = false);
    S_StageResult Finish(const C_StageResult& result) { return Send<S_StageResult>("StageResult", result); }
    S_StageResult Play(int stageId, int points = 1000) { return Finish(ResultOf(Start({stageId}), points)); }

    int Port;
    /// Every packet name that this client has posted.
    mutable std::set<std::string> Posted;
    std::string SessionId;
    KestLib::KBytes Key = PacketConst::InitialCipherKey();
    std::string DatasheetHash;
    VorAccount Account;
};

/// A server with an empty database, at noon on a Wednesday, and one player who has logged in.
class ServerTest : public testing::Test {
protected:
    ServerTest();
    ~ServerTest() override;

    void Restart(std::optional<int> devCode = Client::DevCode);
    Client NewPlayer(const C_Login& packet = {});

    const VorGameData Data = Server::Datasheet::Load().Tables;
    Flint::TemporaryFolder Folder;
    std::optional<Server::GameServer> Running;
    Client Me{0};
};

} // namespace Vorlane
