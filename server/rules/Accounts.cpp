/*
 * Creates accounts, logs them in and ties them to platform ids, names and other devices. A login
 * takes two steps: Identify finds or makes the player and puts it in the request, then Login opens
 * a session and builds the reply from that player. The rules change the request's player in memory
 * for the service to store, while sessions, bindings, link codes and guesses go to the store at
 * once. A refusal is thrown and undoes both, except that a wrong link code stays counted.
 */
#include "server/rules/Accounts.h"

#include "app/model/PlatformId.h"
#include "app/model/UserNameValidator.h"
#include "engine/core/Text.h"
#include "engine/host/SecureRandom.h"
#include "foundation/KCipher.h"
#include "foundation/KExtenstion.h"
#include "foundation/KOptional.h"
#include "server/rules/Developer.h"
#include "server/rules/Rewards.h"
#include "server/rules/Seasons.h"

namespace Vorlane::Server::Accounts {

using namespace KestLib;
namespace SecureRandom = Flint::SecureRandom;

namespace {

constexpr size_t SecretBytes = 16;
constexpr size_t AliasBytes = 8;
constexpr size_t MaxPlatformIdLength = 128;
constexpr std::string_view DefaultName = "Gunner";

/// Nothing here looks like anything else, and 32 divides a byte's range evenly.
constexpr std::string_view CodeCharacters = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
constexpr size_t LinkCodeLength = 8;
constexpr size_t NameSuffixLength = 4;
constexpr int LinkCodeLifeSec = 10 * 60;

// Guesses over the whole server are limited too, so spreading them over many accounts gains
// nothing past 200 in ten minutes.
constexpr int GuessWindowSec = 10 * 60;
constexpr int GuessesPerAccount = 5;
constexpr int GuessesPerServer = 200;

std::string RandomCode(size_t length) {
    std::string code = SecureRandom::Bytes(length);
    // A char may be negative, so it is made unsigned before it becomes an index: byte 138 gives
    // 138 % 32 = 10, an L.
    for (char& character : code)
        character = CodeCharacters[static_cast<uint8_t>(character) % CodeCharacters.size()];
    return code;
}

bool IsValidPlatformId(std::string_view id) {
    return id.size() <= MaxPlatformIdLength && !PlatformId::Split(id).second.empty();
}

bool IsValidName(const std::string& name) {
    const auto isControl = [](char32_t character) {
        return character < U' ' || (character >= 0x7F && character <= 0x9F);
    };
    // A name that the validator would alter is refused, not corrected.
    return !name.empty() && !KExtenstion::IsWhitespace(name) && UserNameValidator::Validate(name) == name &&
           std::ranges::none_of(Flint::Utf8::Decode(name), isControl);
}

// Generated names go through the same checks, until one such as "Gunner K7QX" is free.
std::string FreeName(Store& store, std::string name) {
    while (!IsValidName(name) || store.IsNameTaken(name, {}))
        name = std::string(DefaultName) + " " + RandomCode(NameSuffixLength);
    return name;
}

Player NewPlayer(const Request& request, const std::string& id, const std::string& name) {
    Player player;
    player.Alias = SecureRandom::Hex(AliasBytes);
    player.Account.Id = id;
    player.Account.UserInfo.Name = name;
    player.Account.CreateDateNum = request.Today();
    player.Account.RankingSeasonNum = request.Season.Num;
    player.GiveShape(std::string(VorGameData::DefaultShapeId));
    return player;
}

// The id comes from the client, so anything but a ranking stage of a ranked difficulty falls back
// to the first board.
StageDifficulty LastRankingDifficulty(const Request& request, int packedStageId) {
    const StageId stageId = StageId::Unpack(packedStageId);
    const StageDifficulty difficulty = stageId.GetDifficulty(request.Data);
    return stageId.Type() == StageType::Ranking && Ranking::GetIndex(difficulty) >= 0 ? difficulty : Ranking::First;
}

S_DeviceLink HandOutLinkCode(Request& request) {
    Require(!request.Account().GetServerBitFlags(ServerBitFlags::DeviceLinked), E_DeviceLink::AlreadyLinked);
    const std::string code = RandomCode(LinkCodeLength);
    request.Store.SetLinkCode(request.Account().Id, code, request.Now + LinkCodeLifeSec);
    return {.Code = code};
}

S_DeviceLink EnterLinkCode(Request& request, const C_DeviceLink& packet) {
    Store& store = request.Store;
    Require(MayGuess(request), E_DeviceLink::InvalidCode);
    const std::optional<std::string> accountId = store.FindLinkedAccount(packet.Code, request.Now);
    if (!accountId) {
        store.AddWrongGuess(request.Account().Id, request.Now);
        throw Refusal{static_cast<int>(E_DeviceLink::InvalidCode), /*KeepChanges=*/true};
    }
    // Must come before the load below: for its own code the account would be held twice, and the
    // request's copy, stored last, could overwrite the linked one. The code stays usable.
    if (*accountId == request.Account().Id) return {.AccountId = *accountId};

    // The linked account is not the request's player, which is all that the service stores, so it
    // is loaded and saved here.
    Player linked = Unwrap(store.FindPlayer(*accountId));
    linked.Account.SetServerBitFlags(ServerBitFlags::DeviceLinked, true);
    store.SavePlayer(linked);
    store.RemoveLinkCode(*accountId);
    // Or the device's next login would follow its platform id back to the account that it is leaving.
    if (IsValidPlatformId(packet.PlatformId)) store.Bind(packet.PlatformId, *accountId);
    return {.AccountId = *accountId};
}

} // namespace

void Identify(Request& request, const C_Login& packet) {
    Require(packet.ClientVersion >= request.Data.MiscData->minClientVersion, E_Login::NotSupportedVersion);
    Store& store = request.Store;
    const std::string platformId = packet.PlatformId.value_or("");
    // A bound platform id wins over the account id that the client sent; a new player is made only
    // when the chosen id finds none.
    const std::optional<std::string> boundAccount = store.FindBoundAccount(platformId);

    if (std::optional<Player> known = store.FindPlayer(boundAccount.value_or(packet.AccountId)))
        request.Player = std::move(*known);
    else
        request.Player =
            NewPlayer(request, SecureRandom::Hex(SecretBytes), FreeName(store, packet.PlatformName.value_or("")));

    // An account that has a binding already gets no second one by logging in with another platform
    // id.
    if (IsValidPlatformId(platformId) && !store.IsBound(request.Account().Id))
        store.Bind(platformId, request.Account().Id);
}

S_Login Login(Request& request, const C_Login& packet) {
    Player& player = request.Player;
    const Session session{SecureRandom::Hex(SecretBytes), player.Account.Id, ToBase64(KCipher::GenerateNewKey())};
    request.Store.AddSession(session);

    Rewards::Attend(request);
    // Emptied here, so waiting mail is handed out once: the player stored afterwards no longer has
    // it.
    std::vector<MailItem> mails = std::exchange(player.Mails, {});
    std::ranges::move(Rewards::GiveEventGifts(request), std::back_inserter(mails));

    // Braced members are evaluated in order, so Grant has run before the flags and the reward are
    // copied from the player.
    return {
        .SessionId = session.Id,
        .CipherKey = session.CipherKey,
        .ServerNow = request.Now,
        .IdBinded = request.Store.IsBound(player.Account.Id),
        .Token = Developer::Grant(request),
        .ServerSavedFlags = player.Account.BitFlags,
        .RankingData2 = std::make_shared<S_LeaderBoard>(
            Seasons::ShowLeaderBoard(request, {LastRankingDifficulty(request, packet.LastRankingStageId)})),
        .DailyRewardGold = player.DailyRewardGold,
        .Mails = std::move(mails),
        .RushInfo = std::make_shared<RushInfo>(player.Rush),
    };
}

// Only the id, the name and DevProof survive; even the alias is new. The fresh player is built
// first because it reads the old one. Sessions, bindings and the records of earlier seasons stay.
void Reset(Request& request) {
    Player fresh = NewPlayer(request, request.Account().Id, request.Account().UserInfo.Name);
    fresh.DevProof = request.Player.DevProof;
    request.Player = std::move(fresh);
    request.Store.RemoveBoardRecords(request.Season.Num, request.Account().Id);
}

S_Rename Rename(Request& request, const C_Rename& packet) {
    VorAccount& account = request.Account();
    const std::string name(Flint::Text::Trim(packet.NewName));
    Require(IsValidName(name), E_Rename::InvalidName);
    // Comes before the AlreadyChanged check, so a rename that is sent twice succeeds twice.
    if (name == account.UserInfo.Name) return {name};
    Require(!account.HaveNameChanged(), E_Rename::AlreadyChanged);
    Require(!request.Store.IsNameTaken(name, account.Id), E_Rename::ExistingName);

    account.UserInfo.Name = name;
    account.SetNameChanged();
    return {name};
}

S_Bind Bind(Request& request, const C_Bind& packet) {
    const std::string& accountId = request.Account().Id;
    Require(IsValidPlatformId(packet.PlatformId), E_Bind::InvalidId);
    // Binding the same pair again succeeds without a change; an id that belongs to another account
    // is answered with LoginRequired.
    if (const std::optional<std::string> boundAccount = request.Store.FindBoundAccount(packet.PlatformId)) {
        Require(*boundAccount == accountId, E_Bind::LoginRequired);
        return {};
    }
    Require(!request.Store.IsBound(accountId), E_Bind::AlreadyBound);
    request.Store.Bind(packet.PlatformId, accountId);
    return {};
}

S_DeviceLink DeviceLink(Request& request, const C_DeviceLink& packet) {
    return packet.Code.empty() ? HandOutLinkCode(request) : EnterLinkCode(request, packet);
}

S_SyncFlags SyncFlags(Request& request, const C_SyncFlags& packet) {
    request.Account().BitFlags = packet.BitFlags;
    return {};
}

// Asked before a guess is checked: after five wrong ones within ten minutes a sixth is refused
// even if right, until the oldest is more than ten minutes old.
bool MayGuess(Request& request) {
    const Store::Guesses guesses = request.Store.CountWrongGuesses(request.Account().Id, request.Now - GuessWindowSec);
    return guesses.OfAccount < GuessesPerAccount && guesses.OfAll < GuessesPerServer;
}

} // namespace Vorlane::Server::Accounts
