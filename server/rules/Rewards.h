#pragma once

#include "server/Request.h"

/// What a player is given: the daily reward, achievements and event gifts.
namespace Vorlane::Server::Rewards {

/// Counts the first login of a day, and sets that day's reward aside.
void Attend(Request& request);
void OfferDaily(Request& request);
/// After an ad the reward is paid twice.
S_DailyReward ClaimDaily(Request& request, const C_DailyReward& packet);

/// Marks the steps that the account has reached. A step stays complete, also when a season takes its record away.
void CompleteAchievements(Request& request);
/// Pays every step up to the one asked for that has not been paid.
S_Achieve ClaimAchievement(Request& request, const C_Achieve& packet);
S_Achieve SetAchieveFlag(Request& request, const C_AchieveFlag& packet);

/// Hands over the gifts of the events that are due, and returns the mails that tell of them.
std::vector<MailItem> GiveEventGifts(Request& request);
/// Counts the events that are due as received, without their gifts.
void SkipEventGifts(Request& request);

MailItem NewMail(const Request& request, MailType type, int gold, const std::string& item);

} // namespace Vorlane::Server::Rewards
