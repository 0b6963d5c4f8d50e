/*
 * Puts the game's login through a server whose replies each test can watch or spoil, and checks
 * what the player is left with. A tamper function set on the server rewrites the reply; LogInAgain
 * then runs one more login and reduces its end to an error number or nothing. The tests compare
 * saved files, account and tables before and after, so a failed login must leave no trace. Request
 * order, damaged local files, saving and the choice of language are checked on the same launched
 * game.
 */
#include "app/VorString.h"
#include "app/dev/VorDebug.h"
#include "app/net/VorServerLogin.h"
#include "app/platform/VorPlatform.h"
#include "app/storage/LocalBitFlags.h"
#include "app/storage/VorLocalDataSerializer.h"
#include "app/storage/VorUtil.h"
#include "foundation/KCipher.h"
#include "tests/journeys/FlakyServer.h"
#include "tests/journeys/Journey.h"

using namespace Flint;
using namespace KestLib;

namespace Vorlane {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::Not;
using Reply = FlakyServer::Reply;

// A reply that cannot be decoded throws here, at value(). The last two arguments must match those
// in Encoded.
S_Login ReadLogin(const Reply& reply) {
    return KCipher::DecodeObject<S_Login>(ToBytes(reply.body), PacketConst::InitialCipherKey(), true, 0).value();
}

// Takes text instead of a packet, so that a case can send JSON such as "null", which no S_Login
// would produce.
std::string Encoded(std::string_view json, KByteView key = PacketConst::InitialCipherKey()) {
    return std::string(AsText(KCipher::EncodeText(json, key, true, 0)));
}

/// Spoils the record inside a good reply.
std::function<void(Reply&)> Edited(std::function<void(S_Login&)> edit) {
    // Decodes, edits and encodes again under the same key, so the envelope stays good and only the
    // content is wrong.
    return [edit](Reply& reply) {
        S_Login login = ReadLogin(reply);
        edit(login);
        reply.body = Encoded(KJson::ToJson(login));
    };
}

std::function<void(Reply&)> WithSheet(std::string gameData) {
    return Edited([gameData](S_Login& login) {
        // The foreign id would show up in the saved account if a login took over the account
        // before it had checked the tables.
        login.Account->Id = "somebody else";
        login.Datasheet = std::make_shared<S_Datasheet>("newer", gameData, "Remark,Id,ENG");
    });
}

class Login : public Journey {
protected:
    /// Logs in once more and answers the error number, if any.
    std::optional<int> LogInAgain() {
        // The outer optional says whether a handler has run, the inner one holds the error:
        // emplace() with no argument therefore means success. The handlers share ownership, so it
        // lives as long as they do.
        const auto outcome = std::make_shared<std::optional<std::optional<int>>>();
        VorServerLogin::StartLogin([=](S_Login&) { outcome->emplace(); }, [=](int error) { *outcome = error; }, false);
        game->Until("the login", [&] { return outcome->has_value() || game->TopLayer() == "PopUp"; });
        game->Wait(0.5f);
        // When a popup stands and no handler has run yet, Back closes it and the error handler
        // gets another half second. If it still has not run, value() throws.
        if (!*outcome) game->Back();
        game->Wait(0.5f);
        return outcome->value();
    }

    // Joins the settings and the cached datasheet, so that one comparison covers both. A file that
    // does not exist throws.
    std::string SavedData() const {
        const Storage& data = Host::Current().Data;
        return data.Read(Settings::FileName).value() + data.Read(VorUtil::CachedDatasheetFileName).value();
    }

    FlakyServer server;
};

TEST_F(Login, TheFirstBringsTheDatasheetAndALaterStartOnlyTheSameAccount) {
    std::vector<S_Login> replies;
    // Only listens: the replies go on unchanged.
    server.SetTamper([&](const auto& request, Reply& reply) {
        if (request.path == "/Login") replies.push_back(ReadLogin(reply));
    });
    const TemporaryFolder folder;
    RunElsewhere(folder.Path(), "until MainUI", {"--server", server.Address()});
    // Without the profile, only the stored id can find the account.
    std::filesystem::remove(folder.Path() / "profile.txt");
    LaunchToLobby({{.DataDir = folder.Path(), .Server = server.Address()}});

    ASSERT_EQ(replies.size(), 2u);
    EXPECT_TRUE(replies[0].Datasheet);
    // The second reply has no tables, so the 24 stages below have to come from the copy that the
    // first run saved in the folder.
    EXPECT_FALSE(replies[1].Datasheet);
    EXPECT_EQ(Vor::Account->Id, replies[0].Account->Id);
    EXPECT_EQ(Vor::GameData->StageSetData.size(), 24u);

    for (const std::string& secret :
         {replies[1].SessionId, replies[1].CipherKey, Vor::Account->Id, Vor::Platform->UserInfo().Id}) {
        EXPECT_THAT(VorDebug::GetLogMsg(), Not(HasSubstr(secret)));
    }
}

TEST_F(Login, EachBadReplyEndsInItsNumberAndLeavesSavedDataAlone) {
    using namespace PacketError;
    // Each row holds a name for the failure message, the damage and the error expected. A refusal
    // with status 400 passes on the number in its header, here 3; "no" is not a number and falls
    // back to ServerError, and the lower-case name shows that the header is found in either
    // spelling.
    const std::tuple<const char*, std::function<void(Reply&)>, int> cases[] = {
        {"empty", [](Reply& reply) { reply.body.clear(); }, ResponseError},
        {"broken off", [](Reply& reply) { reply.cutShort = true; }, ServerError},
        {"half a body", [](Reply& reply) { reply.body.resize(reply.body.size() / 2); }, ResponseError},
        {"wrongly keyed", [](Reply& reply) { reply.body = Encoded("{}", AsBytes("another key")); }, ResponseError},
        {"null", [](Reply& reply) { reply.body = Encoded("null"); }, ResponseError},
        {"oversized", [](Reply& reply) { reply.body.resize(HttpRequest::DefaultReplyLimit + 1); }, ServerError},
        {"refused", [](Reply& reply) { reply = {.status = 400, .headers = {{"ZQ.Ern", "3"}}}; }, 3},
        {"refused in words", [](Reply& reply) { reply = {.status = 400, .headers = {{"zq.ern", "no"}}}; }, ServerError},
        {"without account", Edited([](S_Login& login) { login.Account.reset(); }), LoginError},
        {"without key", Edited([](S_Login& login) { login.CipherKey.clear(); }), LoginError},
        {"malformed tables", WithSheet("{\"GunData\": ["), LoginError},
        {"null tables", WithSheet("null"), LoginError},
        {"stalled", [](Reply& reply) { reply.stall = true; }, RequestTimeout},
    };
    LaunchToLobby({{.Server = server.Address()}});
    const std::string saved = SavedData(), accountId = Vor::Account->Id;
    const auto tables = Vor::GameData;

    for (const auto& [name, spoil, error] : cases) {
        server.SetTamper([&spoil](const auto&, Reply& reply) { spoil(reply); });
        // Only the stalled reply is meant to run out of time. The others get a minute, so that a
        // slow machine does not turn their errors into timeouts.
        Host::Current().TransferPatience = error == RequestTimeout ? 500ms : 60s;
        EXPECT_EQ(LogInAgain(), error) << name;
        EXPECT_EQ(SavedData(), saved) << name;
        EXPECT_EQ(Vor::LocalData->AccountId, accountId) << name;
        EXPECT_EQ(Vor::GameData, tables) << name;
    }

    // The last case left the patience at half a second. A good login afterwards shows that none of
    // the failures blocked the link.
    Host::Current().TransferPatience = 60s;
    server.SetTamper({});
    EXPECT_EQ(LogInAgain(), std::nullopt);
}

TEST_F(Login, FailsWithoutAnyDatasheetOrAServer) {
    LaunchToLobby();
    const std::string saved = SavedData();
    game->StopServer();
    EXPECT_EQ(LogInAgain(), PacketError::HostConnectError);
    EXPECT_EQ(SavedData(), saved);

    UseServer(server.Address());
    Vor::ServerComm = Vor::ServerComm->Object().Add<VorServerComm>();
    // With no cached copy and none in the reply, there are no tables to play with, and the login
    // has to fail.
    Vor::CachedDatasheet = nullptr;
    server.SetTamper(
        [](const auto&, Reply& reply) { Edited([](S_Login& login) { login.Datasheet = nullptr; })(reply); });
    EXPECT_EQ(LogInAgain(), PacketError::LoginError);
    EXPECT_THAT(VorDebug::GetLogMsg(), HasSubstr("LoginError : No datasheet!"));
}

TEST_F(Login, TheLinkSendsOneRequestAtATimeAndIsFreeForItsErrorHandler) {
    LaunchToLobby({{.Server = server.Address()}});
    // Only the Rush request hangs; the SyncFlags requests are answered as usual.
    server.SetTamper([](const auto& request, Reply& reply) { reply.stall = request.path == "/Rush"; });
    Host::Current().TransferPatience = 1s;

    const float start = Time::Now();
    std::vector<std::string> heard;
    const auto sync = [&](std::string name) {
        Vor::ServerComm->Send<S_SyncFlags>("SyncFlags", C_SyncFlags(), [&, name](auto&) { heard.push_back(name); });
    };
    Vor::ServerComm->Send<S_Rush>("Rush", C_Rush(), {}, [&](int error) {
        heard.push_back(std::to_string(error));
        // Raised before the next request goes out, so that the two remaining ones do not run under
        // the one-second limit.
        Host::Current().TransferPatience = 60s;
        sync("from the handler");
    });
    sync("waiting");
    game->Until("all three", [&] { return heard.size() == 3; });
    // The request sent from the error handler overtakes the one already waiting, so the link must
    // be free before the handler is called.
    EXPECT_THAT(heard, testing::ElementsAre("-996", "from the handler", "waiting"));
    EXPECT_GT(Time::Now() - start, VorServerComm::RequestTimeoutSec);
}

TEST_F(Login, DamagedLocalFilesStartAfreshAndTheProfileFindsTheAccount) {
    LaunchToLobby();
    const std::string accountId = Vor::Account->Id;
    Host& host = Host::Current();
    // The first text is no base64 at all; the second is, but holds no usable record.
    for (const char* damaged : {"not base64!", "AAAA"}) {
        host.Settings.Set(VorLocalDataSerializer::DataPrefKey, damaged);
        host.Data.Write(VorUtil::CachedDatasheetFileName, damaged);
        Vor::LocalData = VorLocalDataSerializer::Load();
        Vor::CachedDatasheet = VorUtil::LoadCachedDatasheet();
        // The damaged settings give an empty account id, so the login below can find the old
        // account only through the profile.
        EXPECT_EQ(Vor::LocalData->AccountId, "");
        EXPECT_FALSE(Vor::CachedDatasheet);

        EXPECT_EQ(LogInAgain(), std::nullopt);
        // Loaded again from the settings, to show that the login stored the id and did not just
        // set it in memory.
        EXPECT_EQ(VorLocalDataSerializer::Load()->AccountId, accountId);
        EXPECT_TRUE(VorUtil::LoadCachedDatasheet());
        EXPECT_TRUE(LocalBitFlagsExt::IsOn(LocalBitFlags::Valid));
    }
}

TEST_F(Login, SavedDataReachesTheDiskByTheEndOfTheFrame) {
    LaunchToLobby();
    // Builds new Settings from the stored data each time, past the copy that the host holds in
    // memory.
    const auto onDisk = [] { return Settings(Host::Current().Data).Get(VorLocalDataSerializer::DataPrefKey); };
    const std::string before = onDisk();
    Vor::LocalData->RecentGunKey = "changed";
    Vor::LocalData->Save();
    game->Step();
    EXPECT_NE(onDisk(), before);
    EXPECT_EQ(onDisk(), Host::Current().Settings.Get(VorLocalDataSerializer::DataPrefKey));
}

TEST_F(Login, ALanguageWithoutTranslationFallsBackToEnglishAndIsRemembered) {
    // Comes before the launch, which picks the language; the 1 replaces a value already set.
    setenv("LC_ALL", "zh_TW.UTF-8", 1);
    LaunchToLobby();
    // The wish is stored as CHI1 even though ENG is shown.
    EXPECT_EQ(Vor::LocalData->Language, "CHI1");
    EXPECT_EQ(Vor::String->CurrentLang(), "ENG");
    // Spaces around a key do not count. A language that the table lacks gives an empty text in the
    // next check.
    EXPECT_EQ(Vor::String->Get(" Common_Back "), "BACK");
    EXPECT_EQ(Vor::String->GetForLang("Common_Back", "FRA"), "");
    EXPECT_FALSE(Vor::String->SetStringTable(Vor::CachedDatasheet->StringTable));
}

} // namespace
} // namespace Vorlane
