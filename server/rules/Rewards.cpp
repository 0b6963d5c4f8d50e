/*
 * Works out what the player receives from daily rewards, achievements and events, and records what
 * has been taken. Daily gold is set aside by OfferDaily until ClaimDaily pays it, and
 * CompleteAchievements marks the steps that ClaimAchievement may pay later. Events pass through
 * TakeDueEvents, which marks them as received; GiveEventGifts then hands over the gifts, while
 * SkipEventGifts leaves it at the mark.
 */
#include "server/rules/Rewards.h"

#include "app/model/VorAchievement.h"
#include "app/model/VorGameDataExtention.h"
#include "engine/host/SecureRandom.h"
#include "foundation/KExtenstion.h"
#include "foundation/KRandom.h"

namespace Vorlane::Server::Rewards {

using namespace KestLib;
using Event = VorGameData::EventDataT;

namespace {

constexpr size_t MailIdBytes = 8;

// Shifts the time itself, so that the calendar functions applied to it yield the Korean date, hour
// and weekday.
KDateTime::UtcTime KoreanTime(const Request& request) {
    return request.Time() + KoreanTimeOffset;
}

/// A limit of 0 is no limit.
bool IsWithin(int value, int from, int to) {
    return value >= from && (to == 0 || value <= to);
}

/// An event that names weekdays comes once on each of them; any other comes once.
bool IsDue(const Request& request, const Event& event) {
    const KDateTime::UtcTime time = KoreanTime(request);
    const auto day = std::chrono::floor<std::chrono::days>(time);
    const std::chrono::hh_mm_ss clock(time - day);
    const int date = KDateTime::CalcDateNum(time);
    // Hours and minutes form one number to match the datasheet: 21:05 becomes 21 * 100 + 5 = 2105.
    // Both ends of a window count as inside.
    const auto timeOfDay = static_cast<int>(clock.hours().count() * 100 + clock.minutes().count());
    if (!IsWithin(date, event.dateFromKr, event.dateToKr) || !IsWithin(timeOfDay, event.timeFrom, event.timeTo))
        return false;
    if (request.Account().GetMaxClearedStageId() < event.conditionStage) return false;

    const int lastReceived = request.Account().ReceivedEvents2.Get(event.id);
    // The stored value is the date number of the last receipt, and 0 means never.
    if (event.repeatDays.empty()) return lastReceived == 0;
    // The shift binds tighter than the bitwise and, so this tests one bit of the weekday mask.
    // Sunday is encoded as 0, so Tuesday reads bit 2.
    const bool onItsDay =
        KDateTime::ParseKoreanDayOfWeek(event.repeatDays) >> std::chrono::weekday(day).c_encoding() & 1;
    return onItsDay && lastReceived < date;
}

RowList<Event> TakeDueEvents(Request& request) {
    RowList<Event> due;
    for (const Row<Event>& event : request.Data.EventData) {
        if (!IsDue(request, *event)) continue;
        // Marked before any gift is given, so a second call on the same day finds nothing due. The
        // date is the Korean one because IsDue compares it with that.
        request.Account().ReceivedEvents2[event->id] = KDateTime::CalcDateNum(KoreanTime(request));
        due.push_back(event);
    }
    return due;
}

MailItem GiveGift(Request& request, const Event& event) {
    Player& player = request.Player;
    // Gold is 0 for every other type of gift, so the Earn below and the mail can use it without a
    // further check.
    const int gold = event.itemType == EventItemType::Gold ? KExtenstion::ToIntSafe(event.data) : 0;
    player.Earn(gold);
    if (event.itemType == EventItemType::PC) player.GiveShape(event.data);
    if (event.itemType == EventItemType::Gun) player.GiveGun(event.data);
    // The stat item comes on top of the main gift, whatever its type.
    if (!event.statItem.empty()) player.GiveItem(event.statItem);

    MailItem mail = NewMail(request, MailType::Event, gold, event.id);
    mail.MessageId = event.pushMsg;
    return mail;
}

} // namespace

void Attend(Request& request) {
    VorAccount& account = request.Account();
    // Also returns if the stored date lies ahead of today, so a clock that is set back does not
    // count a day twice.
    if (account.LastLoginDateNum >= request.Today()) return;
    account.LastLoginDateNum = request.Today();
    // Must go up before OfferDaily, whose amount is derived from this count.
    ++account.AchieveMeasure.LoginDateCount;
    OfferDaily(request);
}

void OfferDaily(Request& request) {
    constexpr int Step = 10;
    const VorGameData::DailyRewardDataT& range = *request.Data.DailyRewardData;
    // The luck follows from the day and the login count alone, so offering again under the same
    // count gives the same amount.
    const int luck = KRandom::NoiseInt(request.Today() + request.Account().AchieveMeasure.LoginDateCount);
    // Replaces a reward that was not claimed instead of adding to it. Amounts rise from minGold in
    // steps of ten.
    request.Player.DailyRewardGold =
        range.minGold + Step * KRandom::ClampRange(luck, 0, (range.maxGold - range.minGold) / Step + 1);
}

S_DailyReward ClaimDaily(Request& request, const C_DailyReward& packet) {
    Player& player = request.Player;
    // Taking the reward out empties it, so a second claim sees 0 and is refused below.
    const int gold = std::exchange(player.DailyRewardGold, 0) * (packet.AdsShown ? 2 : 1);
    Require(gold > 0, E_DailyReward::NotAvailable);
    if (packet.AdsShown) player.CountAd();
    player.Earn(gold);
    return {.Gold = gold};
}

void CompleteAchievements(Request& request) {
    VorAccount& account = request.Account();
    for (const auto& row : request.Data.AchievementData) {
        AchievementStepInfo state = account.GetAchievementStepInfo(row->id);
        // Steps complete strictly in order: only the row right after the last completed step can
        // count. The state is read anew for each row, so one pass can complete several steps if
        // their rows follow each other.
        if (row->step != state.CompletedStep + 1 || !VorAchievement::GetProgress(account, *row).Completed) continue;
        state.CompletedStep = row->step;
        account.Achievements[row->id] = state.Pack();
    }
}

S_Achieve ClaimAchievement(Request& request, const C_Achieve& packet) {
    const auto stepRow = [&](int step) {
        return VorGameDataExtention::GetAchievementData(request.Data, packet.AchieveId, step);
    };
    AchievementStepInfo state = request.Account().GetAchievementStepInfo(packet.AchieveId);
    Require(stepRow(packet.Step), E_Achieve::InvalidAchieve);
    Require(packet.Step <= state.CompletedStep, E_Achieve::NotCompleted);
    Require(packet.Step > state.RewardReceivedStep, E_Achieve::AlreadyReceiveReward);

    int gold = 0;
    // Pays the steps in between as well: with step 1 paid and step 3 asked for, steps 2 and 3 are
    // paid. The datasheet must have a row for each of them.
    while (state.RewardReceivedStep < packet.Step) {
        const auto row = stepRow(++state.RewardReceivedStep);
        if (row->rewardType == AchievementReward::Gold) gold += KExtenstion::ToIntSafe(row->rewardValue);
        if (row->rewardType == AchievementReward::Asset) request.Account().AddBackgroundAsset(row->rewardValue);
    }
    request.Account().Achievements[packet.AchieveId] = state.Pack();
    request.Player.Earn(gold);
    return {.TotalGoldReward = gold};
}

S_Achieve SetAchieveFlag(Request& request, const C_AchieveFlag& packet) {
    // These are the only two flags that a request may set; any other is refused.
    Require(packet.Flag == AchievementCondition::SeeCredit || packet.Flag == AchievementCondition::FBLike);
    request.Account().AchieveMeasure.SetFlag(packet.Flag);
    return {};
}

std::vector<MailItem> GiveEventGifts(Request& request) {
    std::vector<MailItem> mails;
    for (const Row<Event>& event : TakeDueEvents(request))
        mails.push_back(GiveGift(request, *event));
    return mails;
}

void SkipEventGifts(Request& request) {
    TakeDueEvents(request);
}

// Only builds the mail. The caller has to return it or put it among the player's mails, and has to
// pay its gold separately.
MailItem NewMail(const Request& request, MailType type, int gold, const std::string& item) {
    return {.Id = Flint::SecureRandom::Hex(MailIdBytes),
            .SentTime = request.Now,
            .MailType = type,
            .Gold = gold,
            .Data = item};
}

} // namespace Vorlane::Server::Rewards
