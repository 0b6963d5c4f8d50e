/*
 * Answers a packet: decodes it, runs the rule that its name picks, saves the player and encodes
 * the reply. `Answer` tries most packets on a reader's snapshot first and runs them again from the
 * start on the writer if they turn out to change something. Both ways go through `Run`, which
 * returns an `Outcome`, a function that encodes the reply once the database work is over. Threads
 * share the idle readers, under a mutex, and the habits that tell which packets tend to write.
 */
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

constexpr int MinReaders = 4;

template <class Packet>
Packet Decode(std::string_view body, KByteView key) {
    try {
        std::optional<Packet> packet = KJson::FromJson<Packet>(KCipher::DecodeText(
            ToBytes(body), key, PacketConst::Compress, PacketConst::CipherMethod, GameService::MaxBodySize));
        // A body that cannot be read is the client's doing, so it ends as a refusal and not as a
        // server error.
        if (!packet) throw Refusal{};
        return std::move(*packet);
    } catch (const KFormatError&) {
        throw Refusal{};
    }
}

/// What follows every rule that did not refuse. No rule need think of achievements or of sending the account. The
/// reply is encoded only once its changes are committed, outside the writer.
void Finish(Request& request) {
    // Comes before the save, so that what an achievement changes in the player is stored with the
    // rest.
    Rewards::CompleteAchievements(request);
    request.Store.SavePlayer(request.Player, request.StoredJson);
}

// The account is read after `Finish`, so the reply shows the player as saved. The outcome runs
// when the caller's key is gone, hence the copy of its bytes.
template <class Reply>
GroupCommit::Outcome Conclude(Request& request, Reply reply, KByteView key) {
    Finish(request);
    if constexpr (requires { reply.Account; }) reply.Account = request.Account();
    return [reply = std::move(reply), key = KBytes(key.begin(), key.end())] {
        return std::string(AsText(KCipher::EncodeObject(reply, key, PacketConst::Compress, PacketConst::CipherMethod)));
    };
}

/// A login's reply with the datasheet spliced in, already compressed, between the fields around it.
std::string EncodeWithDatasheet(S_Login reply, const KCompressor::Piece& datasheet, KByteView key) {
    // The two fields must be neighbours in this order, and both null, for the gap to be found. The
    // account is taken out first and written back into `before`; the compressed datasheet follows
    // it, then whatever came after the gap.
    constexpr std::string_view Gap = R"("Account":null,"Datasheet":null)";
    const std::optional<VorAccount> account = std::exchange(reply.Account, std::nullopt);
    reply.Datasheet = nullptr;
    const std::string json = KJson::ToJson(reply);
    // The fields before the gap are the session's id and key, hex and base64, so it is the first match.
    const size_t gap = json.find(Gap);
    if (gap == std::string::npos) throw std::logic_error("A login's reply has lost its datasheet field");
    const std::string before =
        fmt::format("{}\"Account\":{},\"Datasheet\":", json.substr(0, gap), account ? KJson::ToJson(*account) : "null");
    KBytes bytes = KCompressor::CompressAround(before, datasheet, std::string_view(json).substr(gap + Gap.size()));
    // These bytes do not pass through `EncodeObject`, so they are shuffled, where the method asks
    // for it, and encrypted here.
    if (PacketConst::CipherMethod == KCipher::ShuffleMethod) KCipher::Shuffle(bytes);
    return std::string(AsText(KCipher::Encrypt(bytes, key)));
}

using Handler = std::function<GroupCommit::Outcome(Request&, std::string_view body, KByteView key)>;

// The rule's signature gives the types of packet and reply. A rule or a decoding that throws never
// reaches `Conclude`, so nothing is saved.
template <class Reply, class Packet>
Handler By(Reply (*rule)(Request&, const Packet&)) {
    return [rule](Request& request, std::string_view body, KByteView key) {
        return Conclude(request, rule(request, Decode<Packet>(body, key)), key);
    };
}

// Login is absent because `Run` sends it to `AnswerLogin`. A name added here gets its habit from
// the constructor.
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

// The datasheet is turned to JSON and compressed once, here, for all logins. `mDatasheet` must be
// initialized before the compressed copy that is made from it.
GameService::GameService(const std::filesystem::path& database, std::optional<int> devCode)
    : mFile(database),
      mCompressedDatasheet(KCompressor::CompressPiece(KJson::ToJson(*mDatasheet.Bundle))),
      mDevCode(devCode),
      mWriter(database, mCommits),
      mReaderSlots(std::max(MinReaders, 2 * static_cast<int>(std::thread::hardware_concurrency()))) {
    // All keys are entered now, so that `Answer` looks them up from many threads without changing
    // the map.
    for (const auto& [name, handler] : Handlers)
        mHabits[name];
}

GameService::~GameService() = default;

std::string GameService::Answer(std::string_view packet, std::string_view sessionId, std::string_view body, int now) {
    // A login always opens a session, and so always writes. A name that no packet has is refused by a reader.
    const auto habit = mHabits.find(packet);
    const bool known = habit != mHabits.end();
    if (packet != "Login" && (!known || habit->second.WorthReading())) {
        std::optional<std::string> reply = AnswerReading(packet, sessionId, body, now);
        // No reply means that the reader met a write, so the next packet of this name goes
        // straight to the writer. A refusal leaves by exception and does not alter the habit.
        if (known) habit->second.Wrote = !reply;
        if (reply) return std::move(*reply);
    }
    // `Run` returns the outcome, and the last pair of parentheses calls it, which encodes the
    // reply on this thread.
    return mWriter.Run([&](Store& store) { return Run(store, packet, sessionId, body, now); })();
}

// While `Wrote` is set, one packet in `RetryReadingEvery` still tries a reader, so a name that
// wrote once can return to reading. Packets are counted only while it is set, as the first test
// cuts the second short.
bool GameService::Habit::WorthReading() {
    return !Wrote || ++Skipped % RetryReadingEvery == 0;
}

std::optional<std::string> GameService::AnswerReading(std::string_view packet, std::string_view sessionId,
                                                      std::string_view body, int now) {
    // The lambda bounds the lease: on leaving it the snapshot ends first, then the reader goes
    // back to the pool, and the reply is encoded without holding either.
    const std::optional<Outcome> outcome = [&]() -> std::optional<Outcome> {
        const ReaderLease reader(*this);
        try {
            const Database::Transaction snapshot = reader.Store->Begin();
            return Run(*reader.Store, packet, sessionId, body, now);
        } catch (const Database::WriteNeeded&) {
            return std::nullopt;
        }
    }();
    if (!outcome) return std::nullopt;
    return (*outcome)();
}

GameService::Outcome GameService::Run(Store& store, std::string_view packet, std::string_view sessionId,
                                      std::string_view body, int now) {
    // The request dies when `Run` returns, so an outcome must own what it uses and not refer to
    // it.
    Request request{store, mDatasheet.Tables, mDevCode, now};
    Seasons::Turn(request);
    return packet == "Login" ? AnswerLogin(request, body) : AnswerInSession(request, packet, sessionId, body);
}

GameService::Outcome GameService::AnswerLogin(Request& request, std::string_view body) {
    // There is no session key yet, so a login is read and answered with the initial one.
    const KByteView key = PacketConst::InitialCipherKey();
    const auto packet = Decode<C_Login>(body, key);
    Accounts::Identify(request, packet);
    CatchUp(request);
    S_Login reply = Accounts::Login(request, packet);
    // A client whose hash matches has this datasheet already and gets an ordinary reply without
    // the bundle.
    if (packet.DatasheetHash2 == mDatasheet.Bundle->Hash2) return Conclude(request, std::move(reply), key);

    Finish(request);
    reply.Account = request.Account();
    // The compressed datasheet is pointed to, not copied; it belongs to the service, which must
    // outlive the outcome.
    return [reply = std::move(reply), datasheet = &mCompressedDatasheet] {
        return EncodeWithDatasheet(reply, *datasheet, PacketConst::InitialCipherKey());
    };
}

GameService::Outcome GameService::AnswerInSession(Request& request, std::string_view packet, std::string_view sessionId,
                                                  std::string_view body) {
    const std::optional<Session> session = request.Store.FindSession(sessionId);
    // Checked before the packet's name, so an unknown name without a session is told that the
    // session expired.
    if (!session) throw Refusal{static_cast<int>(PacketError::SessionExpired)};
    const auto handler = Handlers.find(packet);
    Require(handler != Handlers.end());

    request.StoredJson = Unwrap(request.Store.FindPlayerJson(session->AccountId));
    request.Player = request.Store.ParsePlayer(session->AccountId, request.StoredJson);
    // Must follow the loading of the player and precede the rule, which then sees the season and
    // the day already turned.
    CatchUp(request);
    return handler->second(request, body, FromBase64(session->CipherKey));
}

GameService::ReaderLease::ReaderLease(GameService& service) : Service(service), Store(service.TakeReader()) {}

GameService::ReaderLease::~ReaderLease() {
    Service.ReturnReader(std::move(Store));
}

// Waits while all slots are taken. A reader is opened only by a slot's holder who finds none idle,
// so there are never more connections than slots.
std::unique_ptr<Store> GameService::TakeReader() {
    mReaderSlots.acquire();
    {
        const std::scoped_lock lock(mReadersMutex);
        if (!mIdleReaders.empty()) {
            std::unique_ptr<Store> reader = std::move(mIdleReaders.back());
            mIdleReaders.pop_back();
            return reader;
        }
    }
    try {
        return std::make_unique<Store>(mFile, Database::Access::Reader);
    } catch (...) {
        // Without this a failed opening would cost a slot for good.
        mReaderSlots.release();
        throw;
    }
}

void GameService::ReturnReader(std::unique_ptr<Store> reader) {
    {
        const std::scoped_lock lock(mReadersMutex);
        mIdleReaders.push_back(std::move(reader));
    }
    // Released after the reader is back in the list, so that whoever was waiting finds it there
    // and need not open another.
    mReaderSlots.release();
}

} // namespace Vorlane::Server
