/*
 * Shows mails as a chain of reward popups: each popup is handed a callback that goes on with the
 * remaining list, and an empty list ends the chain by running the finish callback.
 */
#include "app/MailHelper.h"

#include "presentation/VorAssets.h"
#include "ui/play/VorPopupUI.h"

using namespace Flint;

namespace Vorlane::MailHelper {
namespace {

/// Nothing for a mail of an unknown kind.
std::optional<std::pair<RewardType, std::string>> RewardOf(const MailItem& mail) {
    switch (mail.MailType) {
    case MailType::SeasonRewardGold: return {{RewardType::SeasonGold, std::to_string(mail.Gold)}};
    case MailType::SeasonRewardItem: return {{RewardType::SeasonItem, mail.Data}};
    case MailType::Event:
        // An event mail with gold above 0 shows the gold and leaves its data out.
        if (mail.Gold > 0) return {{RewardType::EventGold, std::to_string(mail.Gold)}};
        return {{RewardType::Event, mail.Data}};
    default: return std::nullopt;
    }
}

} // namespace

void ShowMails(std::vector<MailItem> mails, Action onFinish) {
    if (mails.empty()) {
        if (onFinish) onFinish();
        return;
    }
    const auto reward = RewardOf(mails.front());
    mails.erase(mails.begin());
    // Captures copies, because the popup can run this after the function's own variables are gone.
    const Action showRest = [mails, onFinish] { ShowMails(mails, onFinish); };
    // The mail has left the list already, so passing over it still brings the chain nearer its
    // end.
    if (!reward) return showRest();

    VorPopupUI::Show(PopupType::Reward, {}, showRest)->SetReward(reward->first, reward->second);
    Vor::Assets->StageStart.Play();
}

} // namespace Vorlane::MailHelper
