#include "server/GameService.h"

#include "app/model/PacketConst.h"
#include "foundation/KCipher.h"
#include "foundation/KErrors.h"
#include "foundation/KOptional.h"
#include "server/rules/Accounts.h"
#include "server/rules/Developer.h"
#include "server/rules/Purchases.h"
#include "server/rules/Rewards.h"
#include "server/rules/Rush.h"
#include "server/rules/Seasons.h"
#include "server/rules/Stages.h"

namespace Vorlane::Server {

using namespace KestLib;

namespace {

template <class Packet>
Packet Decode(std::string_view body, KByteView key) {
    try {
        std::optional<Packet> packet = KJson::FromJson<Packet>(KCipher::DecodeText(
            ToBytes(body), key, PacketConst::Compress, PacketConst::CipherMethod, GameService::MaxBodySize));
        if (!packet) throw Refusal{};
        return std::move(*packet);
    } catch (const KFormatError&) {
        throw Refusal{};
    }
}

/// What follows every rule that did not refuse. No rule need think of achievements or of sending the account.
template <class Reply>
std::string Conclude(Request& request, Reply reply, KByteView key) {
    Rewards::CompleteAchievements(request);
    request.Store.SavePlayer(request.Player);
    if constexpr (requires { reply.Account; }) reply.Account = request.Account();
    return std::string(AsText(KCipher::EncodeObject(reply, key, PacketConst::Compress, PacketConst::CipherMethod)));
}

using Handler = std::function<std::string(Request&, std::string_view body, KByteView key)>;

template <class Reply, class Packet>
Handler By(Reply (*rule)(Request&, const Packet&)) {
    return [rule](Request& request, std::string_view body, KByteView key) {
        return Conclude(request, rule(request, Decode<Packet>(body, key)), key);
    };
}

const std::map<std::string_view, Handler> Handlers = {
    {"Rename", By(Accounts::Rename)},
    {"Bind", By(Accounts::Bind)},
    {"DeviceLink", By(Accounts::DeviceLink)},
    {"SyncFlags", By(Accounts::SyncFlags)},
    {"BuyGun", By(Purchases::BuyGun)},
    {"BuyAdvance", By(Purchases::BuyAdvance)},
    {"Customize", By(Purchases::Customize)},
    {"PurchaseGold", By(Purchases::BuyProduct)},
    {"Purchase", By(Purchases::ClaimAdGold)},
    {"StageStart", By(Stages::Start)},
    {"StageRevival", By(Stages::Revive)},
    {"StageResult", By(Stages::Finish)},
    {"StageVideo", By(Stages::ClaimAdGold)},
    {"Rush", By(Rush::Show)},
    {"LeaderBoard", By(Seasons::ShowLeaderBoard)},
    {"DailyReward", By(Rewards::ClaimDaily)},
    {"Achieve", By(Rewards::ClaimAchievement)},
    {"AchieveFlag", By(Rewards::SetAchieveFlag)},
    {"Dev", By(Developer::RunCommand)},
    {"PutLog", By(Developer::PutLog)},
};

/// Time passes for a player only when they are heard from.
void CatchUp(Request& request) {
    Seasons::Settle(request);
    Rush::TurnDay(request);
}

} // namespace

GameService::GameService(const std::filesystem::path& database, std::optional<int> devCode)
    : mDevCode(devCode), mStore(database) {}

std::string GameService::Answer(std::string_view packet, std::string_view sessionId, std::string_view body, int now) {
    const std::scoped_lock lock(mMutex);
    Database::Transaction transaction = mStore.Begin();
    Request request{mStore, mDatasheet.Tables, mDevCode, now};
    Seasons::Turn(request);
    try {
        std::string reply =
            packet == "Login" ? AnswerLogin(request, body) : AnswerInSession(request, packet, sessionId, body);
        transaction.Commit();
        return reply;
    } catch (const Refusal& refusal) {
        if (refusal.KeepChanges) transaction.Commit();
        throw;
    }
}

std::string GameService::AnswerLogin(Request& request, std::string_view body) {
    const KByteView key = PacketConst::InitialCipherKey();
    const auto packet = Decode<C_Login>(body, key);
    Accounts::Identify(request, packet);
    CatchUp(request);
    S_Login reply = Accounts::Login(request, packet);
    if (packet.DatasheetHash2 != mDatasheet.Bundle->Hash2) reply.Datasheet = mDatasheet.Bundle;
    return Conclude(request, std::move(reply), key);
}

std::string GameService::AnswerInSession(Request& request, std::string_view packet, std::string_view sessionId,
                                         std::string_view body) {
    const std::optional<Session> session = mStore.FindSession(sessionId);
    if (!session) throw Refusal{static_cast<int>(PacketError::SessionExpired)};
    const auto handler = Handlers.find(packet);
    Require(handler != Handlers.end());

    request.Player = Unwrap(mStore.FindPlayer(session->AccountId));
    CatchUp(request);
    return handler->second(request, body, FromBase64(session->CipherKey));
}

} // namespace Vorlane::Server
