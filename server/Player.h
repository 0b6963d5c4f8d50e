#pragma once

#include "app/model/Packets.h"

namespace Vorlane::Server {

/// A player's latest run. Starting another abandons it.
struct Run {
    StageRunInfo Info;
    /// The hero in the field, who changes when another carries a rush on.
    std::string ShapeId;
    /// The highest point bonus of the heroes that fought in it.
    int PointBonus = 0;
    /// The day of the rush that the run belongs to; 0 for every other run.
    int RushDateNum = 0;
    /// What clearing a rush stage or a mission pays.
    int Reward = 0;
    /// The answer to its result, without the account, kept in case the result is sent again.
    std::optional<S_StageResult> Result;
    bool AdPaid = false;
};
BOOST_DESCRIBE_STRUCT(Run, (), (Info, ShapeId, PointBonus, RushDateNum, Reward, Result, AdPaid))

/// What a season's end brought a player. The crown is worn until the next season ends.
struct SeasonPrize {
    int SeasonNum = 0;
    int Gold = 0;
    std::string Item;
};
BOOST_DESCRIBE_STRUCT(SeasonPrize, (), (SeasonNum, Gold, Item))

/// An account and all that the server alone knows of it. A request loads it, changes it and stores it whole.
struct Player {
    static constexpr int MaxCount = 999'999'999;

    VorAccount Account;
    /// Stands for the account wherever other players see it, since the id itself would let them log in.
    std::string Alias;
    /// A digest of the developer code that the account sent, so that a new code ends every old grant.
    std::string DevProof;
    std::optional<Run> LastRun;
    RushInfo Rush;
    /// Today's reward, until it is claimed.
    int DailyRewardGold = 0;
    /// Waiting for the next login.
    std::vector<MailItem> Mails;
    SeasonPrize Prize;

    /// Adds to a counter, which stops at MaxCount.
    static void Count(int& counter, int64_t amount) {
        counter = static_cast<int>(std::min<int64_t>(counter + amount, MaxCount));
    }

    void Earn(int gold);
    /// False, with nothing taken, when the gold is short.
    [[nodiscard]] bool Pay(int gold);
    void CountAd() { Count(Account.AchieveMeasure.AdsCount, 1); }

    // Giving what is already owned changes nothing.
    void GiveShape(const std::string& shapeId);
    void GiveGun(const std::string& gunKey);
    void GiveItem(const std::string& itemId);
};
BOOST_DESCRIBE_STRUCT(Player, (), (Account, Alias, DevProof, LastRun, Rush, DailyRewardGold, Mails, Prize))

} // namespace Vorlane::Server
