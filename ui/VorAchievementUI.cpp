/*
 * Fills pages of achievement items from the game data and the account, and claims rewards from the
 * server. OnStart groups the rows by achievement id, clones the first page as often as needed and
 * remembers the item of each id in mAchieveItems. RefreshAchieveItems redraws those items, at the
 * start and after account updates. A claim goes through OnGetRewardButton to the server, and its
 * reply updates the account before the popup shows the reward.
 */
#include "ui/VorAchievementUI.h"

#include "app/VorString.h"
#include "app/model/VorAccountEvents.h"
#include "app/model/VorAchievement.h"
#include "app/net/VorNetworkHandler.h"
#include "app/platform/VorGooglePlay.h"
#include "app/storage/VorLocalData.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "foundation/KExtenstion.h"
#include "foundation/KMath.h"
#include "foundation/engine/KSceneExtenstion.h"
#include "presentation/VorAssets.h"
#include "ui/framework/BlockingRequest.h"
#include "ui/framework/VorRadioUI.h"
#include "ui/play/VorPopupUI.h"

#include <charconv>

using namespace Flint;
using namespace KestLib;

namespace Vorlane {
namespace {

constexpr int LevelIcons = 5;
constexpr Color Done = Color::FromHex(0x767676);
constexpr Color Claimable = Color::FromHex(0x00FF00);
constexpr Color UnderWay = Color::FromHex(0xFF4F00);

int WholeNumberOrZero(std::string_view text) {
    int number = 0;
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    // The whole text must be a number: "12" gives 12 and "12a" gives 0. Empty or overflowing text
    // gives 0 too, because from_chars then leaves the number untouched.
    return std::from_chars(begin, end, number).ptr == end ? number : 0;
}

} // namespace

void VorAchievementUI::Init() {
    VorUIUtil::AdjustAnchorsToSafeArea(Object());
}

void VorAchievementUI::OnStart() {
    ButtonAction("Anchor_Left/Navigation/Back", Bind(this, &VorAchievementUI::OnBackButton));
    ButtonAction("Anchor_Left/Platform", VorGooglePlay::ShowAchievementUI);
    mAhievementList = Object().Find("AchievementList");
    mIdToSteps = VorGameDataExtention::GroupByIds(Vor::GameData->AchievementData);
    SetupAchievementItems();
    RefreshAchieveItems();
    // Made after the pages have been cloned, because it is given their count.
    mPages.emplace(*this, mAhievementList, mAhievementList->ChildCount());
    mPages->SetScrollView(Vor::LocalData->RecentAchievementPage);
}

void VorAchievementUI::SetupAchievementItems() {
    // Rounds up: 13 achievements need (13 + 5) / 6 = 3 pages. With none there is still one page,
    // the one that the layout brings.
    const int pageCount = std::max((int(mIdToSteps.size()) + ItemPerView - 1) / ItemPerView, 1);
    const ObjectRef firstPage = mAhievementList->Find("AchiementPage");
    // Read before the first refresh, which may grey this very label; open achievements get this
    // colour back later.
    mTitleColor = firstPage->Find<Label>("Achievement_Unit0/Info/Title_Label")->Tint;
    for (int page = 1; page < pageCount; ++page) {
        // The copies are taken while the first page is still as laid out, before units are
        // switched off below.
        const ObjectRef copy = firstPage->Clone(mAhievementList);
        copy->SetName(fmt::format("AchiementPage{}", page));
        KExtenstion::SetLocalX(copy, PageSlider::ViewWidth * float(page));
    }

    auto next = mIdToSteps.begin();
    for (const ObjectRef& page : mAhievementList->Children()) {
        for (int unit = 0; unit < ItemPerView; ++unit) {
            const ObjectRef item = page->Find(fmt::format("Achievement_Unit{}", unit));
            // Units left over on the last page are switched off and get no entry in mAchieveItems.
            item->SetActive(next != mIdToSteps.end());
            if (next != mIdToSteps.end()) mAchieveItems[(next++)->first] = item;
        }
    }
}

void VorAchievementUI::RefreshAchieveItems() {
    for (const auto& [id, item] : mAchieveItems)
        SetAchievementItem(id, item, Vor::Account->GetAchievementStepInfo(id));
}

VorAchievementUI::StepRow VorAchievementUI::IsRewardable(const Steps& steps, AchievementStepInfo state) {
    // Step counts serve as indexes here: with 1 step rewarded and 3 completed, rows 1 and 2 are
    // looked at. Steps without a reward are skipped, and the size guards against an account that
    // is ahead of the data.
    for (int i = state.RewardReceivedStep; i < std::min(state.CompletedStep, int(steps.size())); ++i)
        if (steps[i]->rewardType != AchievementReward::None) return steps[i];
    return nullptr;
}

void VorAchievementUI::SetAchievementItem(int id, const ObjectRef& item, AchievementStepInfo state) {
    const Steps& steps = mIdToSteps.at(id);
    const StepRow open = Vor::Account->GetAchievementActiveStep(id, steps);
    const StepRow claim = IsRewardable(steps, state);
    // With no active step left, the last one is shown, so every id needs at least one row.
    const VorGameData::AchievementDataT& shown = open ? *open : *steps.back();

    SetLabel(item, "Info/Title_Label", Vor::String->AchievementName(id, shown.step), open ? mTitleColor : Done);
    SetLabel(item, "Info/Description",
             Vor::String->AchievementDesc(id, shown.step, KStringParam("value", shown.value)));
    // An icon for the step itself is tried first, then the one shared by the whole achievement.
    if (!SetSprite(item, "Icon", fmt::format("Achievement_Icon_{}_{}", id, shown.step)))
        SetSprite(item, "Icon", fmt::format("Achievement_Icon_{}", id));
    for (int level = 1; level <= LevelIcons; ++level)
        item->Find(fmt::format("Achievement_Level/Icon_{}", level))->SetActive(level <= state.RewardReceivedStep);

    const VorAchievement::Progress progress = VorAchievement::GetProgress(*Vor::Account, shown);
    item->Find("AllCombo")->SetActive(!open && !claim);
    // Both gauges can be on at once, when a finished step waits to be claimed while a later one is
    // under way.
    item->Find("Gauge/Clear")->SetActive(!open || claim);
    item->Find("Gauge/Normal")->SetActive(open != nullptr);
    // 3 of 12 fills a quarter. The lower limit of 1 keeps a requirement of 0 from dividing by
    // zero.
    item->Find<Sprite>("Gauge/Normal")->Fill =
        KMath::Saturate(float(progress.Current) / float(std::max(progress.Required, 1)));
    const Color unclaimed = open ? UnderWay : Done;
    SetLabel(item, "Info/Count", fmt::format("({0}/{1})", progress.Current, progress.Required),
             claim ? Claimable : unclaimed);

    // The reward shown is the one to be claimed, which may belong to an earlier step than the
    // title.
    SetReward(item, claim ? *claim : shown);
    item->Find("Button")->SetActive(claim != nullptr);
    // Each refresh binds the row anew, so the button claims what the item currently shows. The row
    // may be null, which OnGetRewardButton ignores.
    ButtonAction(item, "Button/Background", std::bind_front(OnGetRewardButton, claim));
}

void VorAchievementUI::SetReward(const ObjectRef& item, const VorGameData::AchievementDataT& row) {
    const ObjectRef reward = item->Find("Reward");
    reward->SetActive(row.rewardType != AchievementReward::None);
    VorRadioUI kinds(reward, {"Gold", "Stage"});
    if (row.rewardType == AchievementReward::Gold) {
        SetLabel(kinds.Change(0), "Label", KExtenstion::ToCommaString(WholeNumberOrZero(row.rewardValue)));
    } else if (row.rewardType == AchievementReward::Asset) {
        const ObjectRef stage = kinds.Change(1);
        SetLabel(stage, "Label", Vor::String->BackgroundName(row.rewardValue));
        SetSprite(stage, "Icon", VorUIUtil::BackgroundSprite(row.rewardValue));
    }
}

void VorAchievementUI::OnGetRewardButton(const StepRow& row) {
    if (!row) return;
    Vor::Assets->UISound1.Play();
    // The handlers are static and hold only the row, so the reply does not need this screen to be
    // open any more.
    SendBlocking<S_Achieve>("Achieve", C_Achieve{row->id, row->step}, std::bind_front(OnGetRewardSuccess, row),
                            OnGetRewardError);
}

void VorAchievementUI::OnGetRewardSuccess(const StepRow& row, S_Achieve& reply) {
    // Without an account in the reply nothing was granted here, so there is neither sound nor
    // popup.
    if (!reply.Account) return;
    Vor::Assets->StageStart.Play();
    VorAccountExt::UpdateWithEvent(*Vor::Account, reply.Account);
    ShowRewardPopup(*row);
}

void VorAchievementUI::OnGetRewardError(int error) {
    Vor::Assets->BuzzSound.Play();
    VorNetworkHandler::HandleError(error);
}

void VorAchievementUI::ShowRewardPopup(const VorGameData::AchievementDataT& row) {
    // Only two kinds can arrive, since IsRewardable passes over steps without a reward.
    const RewardType type = row.rewardType == AchievementReward::Asset ? RewardType::BgAsset : RewardType::Gold;
    VorPopupUI::Show(PopupType::Reward)->SetReward(type, row.rewardValue);
}

} // namespace Vorlane
