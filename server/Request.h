#pragma once

#include "foundation/KDateTime.h"
#include "server/Refusal.h"
#include "server/Store.h"

namespace Vorlane::Server {

/// What a rule works with while it answers one packet. The service stores the player afterwards, unless the rule
/// refused.
struct Request {
    Server::Store& Store;
    const VorGameData& Data;
    /// Without one there is no developer mode.
    std::optional<int> DevCode;
    /// Game time.
    int Now = 0;
    /// The running season.
    Server::Season Season;
    Server::Player Player;
    /// The player as loaded, so that a request that changes nothing writes nothing.
    std::string StoredJson;

    VorAccount& Account() { return Player.Account; }
    const VorAccount& Account() const { return Player.Account; }

    KestLib::KDateTime::UtcTime Time() const { return KestLib::KDateTime::Pivot + std::chrono::seconds(Now); }
    /// The UTC date, as yyyymmdd.
    int Today() const { return KestLib::KDateTime::CalcDateNum(Time()); }
};

/// The datasheet gives the times of seasons and events in Korean time.
inline constexpr std::chrono::hours KoreanTimeOffset{9};

} // namespace Vorlane::Server
