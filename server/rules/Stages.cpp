/*
 * Takes a run from admission to payout. Start builds a Run from the client's request, admits it by
 * the rules of its stage type, forms the hero's stats and stores it as the player's LastRun.
 * Revive, Finish and ClaimAdGold find it there by its id, so starting another run closes the one
 * before. The stored Result decides what may follow: without it the run can be revived or
 * finished, with it a repeated Finish gets the stored answer and the ad gold can be claimed.
 * Rewards, bonuses and the rush's date are fixed in the Run beforehand, so the payout doesn't rely
 * on the client for them.
 */
#include "server/rules/Stages.h"

#include "app/model/VorGameDataExtention.h"
#include "engine/host/SecureRandom.h"
#include "server/rules/Developer.h"
#include "server/rules/Plausibility.h"
#include "server/rules/Rewards.h"
#include "server/rules/Rush.h"
#include "server/rules/Seasons.h"

namespace Vorlane::Server::Stages {

using namespace KestLib;
using namespace VorGameDataExtention;

namespace {

constexpr size_t RunIdBytes = 12;

StageId StageOf(const Run& run) {
    return StageId::Unpack(run.Info.StartInfo.StageId);
}

int ShortToday(const Request& request) {
    return KDateTime::ShortDateNum(request.Today());
}

/// False for a rush run that midnight has overtaken: it still pays, but the new day's rush owes it nothing.
bool IsInTodaysRush(const Request& request, const Run& run) {
    // The date was copied from the player's rush at admission. A developer's run outside the day's
    // rush holds 0 instead, so it doesn't match a dated rush either.
    return run.RushDateNum == request.Player.Rush.DateNum;
}

// Just one run is kept per player, so the id of an older run is refused like an unknown one. The
// reference points into the player, and what callers change through it stays with the account.
Run& FindRun(Request& request, const std::string& runId) {
    std::optional<Run>& run = request.Player.LastRun;
    if (!run || run->Info.RunId != runId) throw Refusal{static_cast<int>(E_Stage::InvalidStage)};
    return *run;
}

void RequireOpenMode(const Request& request, int openingStage) {
    Require(request.Account().GetMaxClearedStageId() >= openingStage || Developer::IsDeveloper(request),
            E_Stage::Locked);
}

void AdmitToStory(const Request& request, Run& run) {
    const auto stage = GetStageData(request.Data, StageOf(run).Index());
    Require(stage, E_Stage::InvalidStage);
    // Cleared stages may be replayed and the next one is open: with stage 7 as the highest
    // cleared, 8 is admitted and 9 is locked.
    Require(stage->stageId <= request.Account().GetMaxClearedStageId() + 1, E_Stage::Locked);
    run.Info.StartInfo.BackgroundId = stage->asset;
}

// The one stage type that keeps the background the client asked for, which is why ownership is
// checked here. The other types overwrite it with the asset of their own row.
void AdmitToRanking(const Request& request, Run& run) {
    Require(Ranking::GetIndex(StageOf(run).GetDifficulty(request.Data)) >= 0, E_Stage::InvalidStage);
    RequireOpenMode(request, Seasons::OpeningStage);
    std::string& background = run.Info.StartInfo.BackgroundId;
    if (background.empty()) background = GetDefaultBackground(request.Data.BackgroundList);
    Require(request.Account().HaveBackgroundAsset(request.Data, background), E_Stage::Locked);
}

void AdmitToRush(const Request& request, Run& run) {
    const auto stage = GetRushStageData(request.Data, StageOf(run).Index());
    Require(stage && request.Data.RushGamePlayData.contains(StageOf(run).GetDifficulty(request.Data)),
            E_Stage::InvalidStage);
    RequireOpenMode(request, Rush::OpeningStage);
    run.Info.StartInfo.BackgroundId = stage->asset;

    const bool inTurn =
        Rush::IsNext(request.Player.Rush, run.Info.StartInfo.StageId) && !Rush::IsUsedUp(request, run.ShapeId);
    // A developer may try any stage, outside the day's rush.
    Require(inTurn || Developer::IsDeveloper(request), E_Stage::NotAvailable);
    // Date and reward are settled now. Finish compares the date to learn whether the day has
    // changed, and pays this reward even if the rush has moved on by then.
    run.RushDateNum = inTurn ? request.Player.Rush.DateNum : 0;
    run.Reward = inTurn ? Rush::NextReward(request) : stage->reward;
}

void AdmitToMission(const Request& request, Run& run) {
    const auto mission = GetDailyMissionData(request.Data, StageOf(run).Index());
    Require(mission, E_Stage::InvalidStage);
    RequireOpenMode(request, 1);
    Require(request.Account().IsDailyMissionAvailable(request.Data, ShortToday(request)) ||
                Developer::IsDeveloper(request),
            E_Stage::NotAvailable);
    run.Info.StartInfo.BackgroundId = mission->asset;
    run.Reward = mission->reward;
}

void Admit(const Request& request, Run& run) {
    const StageStartInfo& start = run.Info.StartInfo;
    const VorAccount& account = request.Account();
    // A number that doesn't survive unpacking and packing again is refused, so one stage can't be
    // named by two different numbers.
    Require(StageOf(run).Pack() == start.StageId, E_Stage::InvalidStage);
    Require(start.VideoAdsId.empty() || GetAds(request.Data.StageVideoAds, start.VideoAdsId), E_Stage::InvalidStage);
    Require(account.HaveShape(request.Data, start.ShapeId) && account.HaveGun(start.GunKey), E_Stage::Locked);

    switch (StageOf(run).Type()) {
    case StageType::Staging: return AdmitToStory(request, run);
    case StageType::Ranking: return AdmitToRanking(request, run);
    case StageType::Rush: return AdmitToRush(request, run);
    case StageType::Mission: return AdmitToMission(request, run);
    // Refusing unknown types here lets FinishByType treat whatever is left over as a mission.
    default: Require(false, E_Stage::InvalidStage);
    }
}

/// The stats of the run's hero. A mission is the same for everybody: its own stats stand in for the player's.
std::shared_ptr<PlayerStat> FormStat(const Request& request, Run& run) {
    const StageStartInfo& start = run.Info.StartInfo;
    const bool isMission = StageOf(run).Type() == StageType::Mission;
    PlayerStat stat = PlayerStat::FromAccount(request.Data, request.Account(), start.GunKey, run.ShapeId,
                                              GetAds(request.Data.StageVideoAds, start.VideoAdsId), isMission);
    // The row can be dereferenced without a check because AdmitToMission has already required it.
    if (isMission) stat.AddStatValues(*GetDailyMissionData(request.Data, StageOf(run).Index()));
    run.Info.GoldBonusStat = stat.goldBonus;
    // In a rush this runs again for each hero that takes over. The gold bonus becomes the new
    // hero's, but the point bonus stays the highest so far: 20 followed by 10 leaves 20.
    run.PointBonus = std::max(run.PointBonus, stat.pointBonus);
    return std::make_shared<PlayerStat>(stat);
}

/// A retry from the pause dialog keeps the abandoned run's bonus without a new ad.
bool WatchedAd(const StageStartInfo& start, const std::optional<Run>& previous) {
    // The client's retry flag isn't enough by itself. The previous run must still be without a
    // result and have had the same ad, otherwise the ad counts as a new one.
    const bool keptBonus =
        start.Retry && previous && !previous->Result && previous->Info.StartInfo.VideoAdsId == start.VideoAdsId;
    return !start.VideoAdsId.empty() && !keptBonus;
}

// A copy of the rush as it stands at the call, so it has to be taken after the changes the reply
// should show.
std::shared_ptr<RushInfo> RushOf(const Request& request) {
    return std::make_shared<RushInfo>(request.Player.Rush);
}

S_StageRevival CarryRushOn(Request& request, Run& run, const std::string& shapeId) {
    Require(StageOf(run).Type() == StageType::Rush, E_Stage::NotAvailable);
    Require(request.Account().HaveShape(request.Data, shapeId), E_Stage::Locked);
    // Heroes are compared by base shape: another shape of the same hero can't carry the rush on.
    const bool anotherHero = GetBaseShapeId(request.Data, shapeId) != GetBaseShapeId(request.Data, run.ShapeId);
    Require(anotherHero && !Rush::IsUsedUp(request, shapeId), E_Stage::NotAvailable);

    // Uses up the hero who fell and puts the new one in their place in one step. FormStat reads
    // run.ShapeId, so it must come after this. StartInfo.ShapeId still names the hero the run
    // began with.
    Rush::UseUp(request, std::exchange(run.ShapeId, shapeId));
    return {.NewShapeId = shapeId, .NewShapeStat = FormStat(request, run), .RushInfo = RushOf(request)};
}

void CountPlay(Player& player, const C_StageResult& result) {
    AchieveMeasure& measure = player.Account.AchieveMeasure;
    Player::Count(player.Account.PlayCount, 1);
    Player::Count(measure.UseSkillShot, result.PlayLog.SkillShot);
    Player::Count(measure.UseBulletTime, result.PlayLog.BulletTime);
    player.Account.BitFlags = result.BitFlags;
}

// Rounds twice, before and after the bonus. At a ratio of 0.5, 101 points make 50.5, rounded to
// 51; a bonus of 10 percent makes 56.1, paid as 56. A difficulty without a rate pays nothing. The
// limit is applied while the value is still a double, since converting one that doesn't fit an int
// is undefined.
StageGoldInfo GoldForPoints(const RowMap<StageDifficulty, VorGameData::PointExchangeData>& rates,
                            StageDifficulty difficulty, int points, int bonus) {
    const auto rate = rates.Get(difficulty);
    const double pure = std::round(points * double{rate ? rate->exchangeRatio : 0});
    return {static_cast<int>(std::min<double>(std::round(pure * (100 + bonus) / 100), Player::MaxCount)), bonus};
}

/// Only the figures are taken from the client.
StageRecord FiguresOf(StageRecord record) {
    record.ShapeId = record.GunId = {};
    record.PartsColor.clear();
    return record;
}

S_StageResult FinishStory(Request& request, const Run& run, const C_StageResult& result) {
    S_StageResult reply;
    if (result.StageFailed) return reply;
    const auto stage = GetStageData(request.Data, StageOf(run).Index());
    StageRecord record = FiguresOf(result.Record);
    record.Point = std::max(record.Point, 1); // the story screen locks a stage whose record has no points

    const StageRecord best = request.Account().GetStageRecord(StageOf(run));
    // Holds back a result of equal grade with fewer points. One with a different grade goes on to
    // SetStageRecord even if its points are lower.
    const bool justFewerPoints = record.GetGrade() == best.GetGrade() && record.Point < best.Point;
    if (!justFewerPoints) reply.FirstClear = request.Account().SetStageRecord(StageOf(run), record, reply.IsNewRecord);
    // Gold is counted from the points as sent, not from the record's, which may have been raised
    // to 1: a clear with 0 points earns no point gold.
    reply.GoldInfo = GoldForPoints(request.Data.StageMode_PointExchange, stage->difficulty, result.Record.Point,
                                   run.Info.GoldBonusStat);
    // Added after the bonus, so the bonus doesn't enlarge it. It is also kept as a separate
    // figure, which Finish needs to leave it out of the gold an ad can double.
    reply.GoldInfo.FirstClearGold = reply.FirstClear ? stage->firstClearGold : 0;
    reply.GoldInfo.TotalGold += reply.GoldInfo.FirstClearGold;
    return reply;
}

// StageFailed isn't looked at: a ranking run is scored however it ended. The board is that of the
// season running at the finish, not at the start.
S_StageResult FinishRanking(Request& request, const Run& run, const C_StageResult& result) {
    VorAccount& account = request.Account();
    const Board board{request.Season.Num, StageOf(run).GetDifficulty(request.Data)};
    StageRecord record = result.Record;
    // Hero, gun and colours come from the run and the account, replacing whatever the client put
    // in the record.
    record.ShapeId = run.ShapeId;
    record.GunId = account.GetInvenGunData(request.Data, run.Info.StartInfo.GunKey, /*defaultIfNotExist=*/true)->id;
    record.PartsColor = account.FilterPartsColor(run.ShapeId);

    S_StageResult reply;
    // The old rank has to be read before the board is written. The account decides whether the
    // record is new, and just then does the board receive it.
    reply.PrevRank = request.Store.RankOf(board, account.Id);
    if (record.Point > 0) account.SetStageRecord(StageOf(run), record, reply.IsNewRecord);
    if (reply.IsNewRecord) request.Store.SetBoardRecord(board, account.Id, record);
    reply.CurrRank = request.Store.RankOf(board, account.Id);
    reply.GoldInfo =
        GoldForPoints(request.Data.RankingMode_PointExchange, board.Difficulty, record.Point, run.Info.GoldBonusStat);
    return reply;
}

S_StageResult FinishRush(Request& request, const Run& run, const C_StageResult& result) {
    const bool counts = IsInTodaysRush(request, run);
    if (result.StageFailed) {
        // A run that fails before its time is up has ended in a death.
        const bool died = result.Record.Seconds < GetRushStageData(request.Data, StageOf(run).Index())->endTime;
        // With an endTime of 60, a failure at 45 seconds costs the hero and one at 60 doesn't.
        // After midnight nothing is used up, because the new day's rush has its own heroes.
        if (counts && died) Rush::UseUp(request, run.ShapeId);
        return {};
    }
    // Progress moves on if the stage is still the next of the same day's rush. The gold below is
    // paid either way.
    if (counts && Rush::IsNext(request.Player.Rush, run.Info.StartInfo.StageId)) ++request.Player.Rush.Progress;
    return {.GoldInfo = {.TotalGold = run.Reward}};
}

/// Only a success uses up the day's play, so a mission can be tried until it is done.
S_StageResult FinishMission(Request& request, const Run& run, const C_StageResult& result) {
    if (result.StageFailed) return {};
    // The day is that of the finish: a mission begun before midnight and done after it uses up the
    // new day's play. If no play is left, the run is paid but not counted.
    if (request.Account().IsDailyMissionAvailable(request.Data, ShortToday(request)))
        request.Account().AddDailyMissionCount(ShortToday(request));
    return {.GoldInfo = {.TotalGold = run.Reward}};
}

S_StageResult FinishByType(Request& request, const Run& run, const C_StageResult& result) {
    switch (StageOf(run).Type()) {
    case StageType::Staging: return FinishStory(request, run, result);
    case StageType::Ranking: return FinishRanking(request, run, result);
    case StageType::Rush: return FinishRush(request, run, result);
    default: return FinishMission(request, run, result);
    }
}

} // namespace

S_StageStart Start(Request& request, const C_StageStart& packet) {
    Run run{.Info = {.RunId = Flint::SecureRandom::Hex(RunIdBytes),
                     .StartTime = request.Now,
                     .StartInfo = packet.StartInfo}};
    StageStartInfo& start = run.Info.StartInfo;
    // Empty names stand for the default equipment. They must be filled in before the shape is
    // copied into the run and before Admit checks what the player owns.
    if (start.ShapeId.empty()) start.ShapeId = VorGameData::DefaultShapeId;
    if (start.GunKey.empty()) start.GunKey = VorGameData::DefaultGunKey;
    run.ShapeId = start.ShapeId;
    Admit(request, run);

    const auto stat = FormStat(request, run);
    // Has to look at the previous run before the next line replaces it. Admission comes earlier
    // still, so a refused start leaves the previous run in place.
    if (WatchedAd(start, request.Player.LastRun)) request.Player.CountAd();
    request.Player.LastRun = run;
    return {std::make_shared<StageRunInfo>(run.Info), stat, RushOf(request)};
}

S_StageRevival Revive(Request& request, const C_StageRevival& packet) {
    Run& run = FindRun(request, packet.RunId);
    Require(!run.Result, E_Stage::NotAvailable);
    // Naming a hero carries a rush on, which costs neither gold nor the run's one revival.
    if (const std::string shapeId = packet.RushShapeId.value_or(""); !shapeId.empty())
        return CarryRushOn(request, run, shapeId);

    const int price = GetRebirthGold(request.Data, StageOf(run));
    // The price is tested first, so a stage that offers no revival doesn't mark the run as
    // revived. The exchange returns the old flag: the first request passes and a second is
    // refused.
    Require(price > 0 && !std::exchange(run.Info.Revived, true), E_Stage::NotAvailable);
    // The rush has a flag of its own on top of the run's, so one revival is shared by all the
    // stages of a day's rush.
    if (IsInTodaysRush(request, run)) Require(!std::exchange(request.Player.Rush.Revived, true), E_Stage::NotAvailable);
    if (packet.ByAds)
        request.Player.CountAd();
    else
        Require(request.Player.Pay(price), E_Stage::NotAvailable);
    return {.RushInfo = RushOf(request)};
}

S_StageResult Finish(Request& request, const C_StageResult& packet) {
    Run& run = FindRun(request, packet.RunId);
    // A repeated request ends here, before anything is counted, recorded or paid again.
    if (run.Result) return *run.Result;
    Require(Plausibility::IsPossible(request, run, packet), E_Stage::ResultRefused);

    CountPlay(request.Player, packet);
    // The bullet-time mission counts its chain in tens.
    int& bestChain = request.Account().AchieveMeasure.MaxChainKill;
    if (StageOf(run).Type() != StageType::Mission) bestChain = std::max(bestChain, packet.Record.ChainKill);

    S_StageResult reply = FinishByType(request, run, packet);
    request.Player.Earn(reply.GoldInfo.TotalGold);
    if (!packet.StageFailed) reply.EventMails = Rewards::GiveEventGifts(request);
    reply.RushInfo = RushOf(request);

    run.Info.FinishTime = request.Now;
    // A first clear that paid 100 for points and 500 for clearing leaves 100 to double. A mission
    // sets nothing here.
    if (StageOf(run).Type() != StageType::Mission)
        run.Info.GoldForDouble = reply.GoldInfo.TotalGold - reply.GoldInfo.FirstClearGold;
    run.Result = reply;
    return reply;
}

S_StageVideoAds ClaimAdGold(Request& request, const C_StageVideoAds& packet) {
    Run& run = FindRun(request, packet.RunId);
    Require(run.Result, E_Stage::NotAvailable);
    // The flag is set on the first claim. Later claims get the same figure back, but no gold and
    // no counted ad.
    if (!std::exchange(run.AdPaid, true)) {
        request.Player.CountAd();
        request.Player.Earn(run.Info.GoldForDouble);
    }
    return {.Gold = run.Info.GoldForDouble};
}

} // namespace Vorlane::Server::Stages
