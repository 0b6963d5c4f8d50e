/*
 * Runs the ranking seasons, from their start to the prizes and the leader board. Turn loads the
 * current season into request.Season and opens a new one when its time is up, so it has to come
 * before Settle and ShowLeaderBoard. Settle notices that the player's last season is over, clears
 * the ranking records and pays the prize, which it keeps in the player for the board to show.
 */
#include "server/rules/Seasons.h"

#include "app/model/VorGameDataExtention.h"
#include "server/rules/Rewards.h"

#include <iomanip>
#include <sstream>

namespace Vorlane::Server::Seasons {

using namespace KestLib;

namespace {

constexpr int FirstPageSize = 20;
constexpr int MaxPageSize = 100;
constexpr int PodiumSize = 3;
/// The running one, and the five that the hall of fame shows.
constexpr int SeasonsShown = 6;

int CycleStart(const VorGameData::SeasonDurationT& cycle) {
    std::tm time{};
    std::istringstream text(cycle.pivotTimeKr);
    if (!(text >> std::get_time(&time, "%Y-%m-%d %H:%M"))) throw std::runtime_error("SeasonDuration has no pivot time");
    // The text is Korean time but timegm reads it as UTC, so the offset is taken off. Counting
    // from KDateTime::Pivot makes the result comparable with request.Now.
    return static_cast<int>(
        (KDateTime::UtcTime(std::chrono::seconds(timegm(&time))) - KoreanTimeOffset - KDateTime::Pivot).count());
}

int NextBoundary(const VorGameData::SeasonDurationT& cycle, int now) {
    const int length = std::max(cycle.seasonDurationMinute, 1) * 60;
    // The second modulo keeps the value from being negative before the pivot. With a length of 600
    // and 30 seconds to go, -30 becomes 570, and the boundary is now - 570 + 600, the pivot
    // itself. Exactly on a boundary the next one is a full length away.
    const int sinceBoundary = ((now - CycleStart(cycle)) % length + length) % length;
    return now - sinceBoundary + length;
}

Row<VorGameData::SeasonRewardT> RewardOf(const VorGameData& data, StageDifficulty difficulty, int rank) {
    return FindRow(data.SeasonRewardData, [&](const auto& row) {
        return row.difficulty == difficulty && row.rankFrom <= rank && rank <= row.rankTo;
    });
}

/// The gold of every board, and the item of the best rank.
SeasonPrize PrizeOf(Request& request, int seasonNum) {
    SeasonPrize prize{seasonNum};
    int bestRank = std::numeric_limits<int>::max();
    for (const StageDifficulty difficulty : Ranking::Difficulties) {
        const int rank = request.Store.RankOf({seasonNum, difficulty}, request.Account().Id);
        const auto reward = RewardOf(request.Data, difficulty, rank);
        if (!reward) continue;
        prize.Gold += reward->rewardGold;
        // The gold is already counted here; only the item depends on rank. Rank 5 on one board and
        // rank 2 on another yield the second one's item, and on equal ranks the earlier board's
        // item stays.
        if (reward->rewardItem.empty() || rank >= bestRank) continue;
        bestRank = rank;
        prize.Item = reward->rewardItem;
    }
    return prize;
}

bool IsOfLastSeason(const Request& request, const SeasonPrize& prize) {
    return prize.SeasonNum == request.Season.Num - 1;
}

std::vector<SeasonData> RecentSeasons(Store& store) {
    std::vector<SeasonData> seasons;
    for (const Season& season : store.LastSeasons(SeasonsShown)) {
        SeasonData& data = seasons.emplace_back(season.Num, season.FinishTime);
        for (const StageDifficulty difficulty : Ranking::Difficulties) {
            auto& podium = data.Rankers[difficulty];
            for (const BoardRow& row : store.BoardRows({season.Num, difficulty}, 1, PodiumSize))
                podium.push_back(*row.Entry.Item);
        }
    }
    return seasons;
}

} // namespace

void Turn(Request& request) {
    const std::vector<Season> last = request.Store.LastSeasons(1);
    request.Season = last.empty() ? Season{} : last.front();
    // A season is over at the very second of its finish time, which EndNow relies on.
    if (request.Now < request.Season.FinishTime) return;
    // The boundary is reckoned from now and not from the old finish, so a long quiet spell leads
    // to one new season, not to one for each missed period.
    request.Season = {request.Season.Num + 1, NextBoundary(*request.Data.SeasonDuration, request.Now)};
    request.Store.SaveSeason(request.Season);
}

void EndNow(Request& request) {
    // Saves the running season as finished now, because Turn reads it back from the store. This
    // ends it for everybody, while only the caller is settled here; others follow at their own
    // Settle.
    request.Store.SaveSeason({request.Season.Num, request.Now});
    Turn(request);
    Settle(request);
}

void Settle(Request& request) {
    Player& player = request.Player;
    // Moves the player to the current season before anything is paid, so a further call in this
    // season returns at the next line.
    const int played = std::exchange(player.Account.RankingSeasonNum, request.Season.Num);
    if (played == request.Season.Num) return;
    for (const StageDifficulty difficulty : Ranking::Difficulties)
        player.Account.ClearStageRecord({StageType::Ranking, difficulty});

    // The ranks come from the store's boards of the season played, so the records cleared above
    // are not needed for them.
    const SeasonPrize& prize = player.Prize = PrizeOf(request, played);
    player.Earn(prize.Gold);
    if (prize.Gold > 0) player.Mails.push_back(Rewards::NewMail(request, MailType::SeasonRewardGold, prize.Gold, {}));
    // The gold is paid however long ago that season was, but the item mail goes out only if it was
    // the one just before the current.
    if (!prize.Item.empty() && IsOfLastSeason(request, prize))
        player.Mails.push_back(Rewards::NewMail(request, MailType::SeasonRewardItem, 0, prize.Item));
}

S_LeaderBoard ShowLeaderBoard(Request& request, const C_LeaderBoard& packet) {
    const Player& player = request.Player;
    const Board board{request.Season.Num, packet.Difficulty};
    const bool paging = packet.AdditionalRank != 0;
    Require(Ranking::GetIndex(packet.Difficulty) >= 0, E_LeaderBoard::OutOfRange);
    // Both ends are included, so ranks 1 to 100 pass and 1 to 101 do not.
    Require(!paging || (1 <= packet.RankStart && packet.RankStart <= packet.RankStop &&
                        packet.RankStop - packet.RankStart < MaxPageSize),
            E_LeaderBoard::OutOfRange);

    const int myRank = request.Store.RankOf(board, player.Account.Id);
    // Built from the account and not from the board's rows, so the player's own entry is there
    // even if the page shown does not reach it.
    const RankItem mine{player.Account.UserInfo, player.Account.GetStageRecord(packet.Difficulty), board.SeasonNum};
    const auto data = std::make_shared<LeaderBoardData>(
        packet.Difficulty, myRank, LeaderBoardData::Entry{myRank, std::make_shared<RankItem>(mine)});

    // The first view puts the player near the middle: rank 50 shows 40 to 59. Near the top, rank 4
    // would start at -6 and is raised to 1.
    const int firstRank = paging ? packet.RankStart : std::max(myRank - FirstPageSize / 2, 1);
    const int count = paging ? packet.RankStop - packet.RankStart + 1 : FirstPageSize;
    for (const BoardRow& row : request.Store.BoardRows(board, firstRank, count))
        data->AddEntry(row.Alias == player.Alias ? player.Account.Id : row.Alias, row.Entry.Rank, row.Entry.Item);
    // Further pages carry rows alone; the hall of fame and the prize go out with the first view.
    if (paging) return {data, packet.AdditionalRank};

    const SeasonPrize prize = IsOfLastSeason(request, player.Prize) ? player.Prize : SeasonPrize{};
    return {.Data = data,
            .Seasons = RecentSeasons(request.Store),
            .SeasonRewardedGold = prize.Gold,
            .SeasonRewardedItem = prize.Item};
}

} // namespace Vorlane::Server::Seasons
