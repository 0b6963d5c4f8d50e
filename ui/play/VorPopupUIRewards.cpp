// The popups that show what the player gets or may get.

#include "app/StatHelper.h"
#include "app/Vor.h"
#include "app/VorString.h"
#include "app/model/Packets.h"
#include "app/model/VorAccountEvents.h"
#include "app/net/VorServerComm.h"
#include "app/platform/VorAdvertisement.h"
#include "engine/widgets/Label.h"
#include "foundation/KMath.h"
#include "foundation/engine/KSceneExtenstion.h"
#include "presentation/VorAssets.h"
#include "ui/framework/VorRadioUI.h"
#include "ui/framework/VorTickScaler.h"
#include "ui/framework/VorUIUtil.h"
#include "ui/play/VorPopupUI.h"

using namespace Flint;
using namespace KestLib;

namespace Vorlane {
namespace {

// The template's rows are named Reward_List_01 to Reward_List_05; raising this needs more of them
// there.
constexpr int RankingRewardRows = 5;

constexpr float BoxOpeningSec = 0.7f;
constexpr float CountUpSec = 1;
constexpr float BeforePulseSec = 0.5f;
constexpr float SlideSec = 0.5f;
constexpr float BeforeBonusSec = 1;
constexpr float SlideStartX = 200;

/// How one reward is put into words and a picture. No sprite means gold.
struct RewardLook {
    std::string Key;
    std::string Reward;
    std::string Sprite;
};

// Key picks the texts and Sprite the picture. A shop value "x" gives the key "Shop_x", hence the
// texts Popup_Reward_Shop_x and Popup_Reward_Shop_x_Desc, and the sprite Icon_Shop_x.
RewardLook LookOf(RewardType type, const std::string& value) {
    const auto gold = [&](std::string key) {
        // Sprite is left empty here, which is how SetReward knows to show the gold icon.
        return RewardLook{std::move(key), KExtenstion::ToCommaString(KExtenstion::ToIntSafe(value))};
    };
    switch (type) {
    case RewardType::Gold: return gold("Gold");
    case RewardType::SeasonGold: return gold("Ranking_Gold");
    case RewardType::EventGold: return gold("Event_Gold");
    case RewardType::BgAsset:
        return {"BgAsset", Vor::String->BackgroundName(value), VorUIUtil::BackgroundSprite(value)};
    case RewardType::Shop: return {"Shop_" + value, Vor::String->ShopItem(value, "Title"), "Icon_Shop_" + value};
    case RewardType::SeasonItem: {
        const std::string crown = VorUIUtil::MapSeasonRewardToCrown(value);
        return {"Ranking_Crown", Vor::String->Get("Ranking_Season_Reward_" + crown + "_Text"), "Icon_" + crown};
    }
    case RewardType::Event: return {"Event_" + value, "Unknown", "Popup_Reward_Event_" + value};
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler can warn
    // when a new kind is not handled.
    throw std::invalid_argument("Unknown kind of reward");
}

std::string Ordinal(int rank) {
    return fmt::format("{0}{1}", rank, VorPopupUI::RankPostfix(rank));
}

} // namespace

void VorPopupUI::SetReward(RewardType type, const std::string& value) {
    const ObjectRef base = Part(PopupType::Reward);
    const RewardLook look = LookOf(type, value);
    const ObjectRef icon =
        VorRadioUI(base, {"Icon/Gold_Icon", "Icon/NotGold_Icon"}).Change(look.Sprite.empty() ? 0 : 1);
    // When the named sprite can't be set, the shop icon stands in for it.
    if (!look.Sprite.empty() && !SetSprite(icon, "", look.Sprite)) SetSprite(icon, "", "Icon_Shop");

    const KStringParam param("reward", look.Reward);
    SetLabel(base, "Reward_Label", Vor::String->Get("Popup_Reward_" + look.Key, param));
    SetLabel(base, "Description_Label", Vor::String->Get("Popup_Reward_" + look.Key + "_Desc", param));
}

std::string VorPopupUI::RankPostfix(int rank) {
    return Text::Upper(KStringGrammar::GetOrdinalPostfix(rank));
}

void VorPopupUI::SetRankingRewardInfo(StageDifficulty difficulty) {
    // A copy, so that filtering by difficulty leaves the list in the game data whole.
    RowList<VorGameData::SeasonRewardT> rows = Vor::GameData->SeasonRewardData;
    std::erase_if(rows, [difficulty](const auto& row) { return row->difficulty != difficulty; });
    for (int index = 0; index < RankingRewardRows; ++index) {
        const ObjectRef item = Part(PopupType::Ranking_Reward_List)->Find(fmt::format("Reward_List_0{}", index + 1));
        // With three matching rows, items 1 to 3 are shown and 4 and 5 hidden. Rows beyond the
        // fifth are not shown.
        item->SetActive(index < std::ssize(rows));
        if (!item->ActiveSelf()) continue;
        const VorGameData::SeasonRewardT& row = *rows[index];
        // A single rank is written once, as in "1ST"; ranks 4 to 10 become "4TH ~ 10TH".
        SetLabel(item, "Rank", Ordinal(row.rankFrom) + (row.rankFrom == row.rankTo ? "" : " ~ " + Ordinal(row.rankTo)));
        SetLabel(item, "Gold/Label", KExtenstion::ToCommaString(row.rewardGold));
    }
}

void VorPopupUI::SetVideoAdsInfo(const VorGameData::StageVideoAdsT& row) {
    const ObjectRef base = Part(PopupType::AdsVideo);
    SetSprite(base, "Icon", row.icon);
    SetSprite(base, "Ad_Video_Button/Icon", row.icon);
    SetLabel(base, "Description_Label", Vor::String->VideoAds(row.id));
    // Only the first stat is shown, so the row must yield at least one.
    SetLabel(base, "Ad_Video_Button/Reward_Label", fmt::format("({0})", StatHelper::GetStatList(row).front()));
}

VorPopupUI::ObjectRef VorPopupUI::DailySlide() const {
    return Part(PopupType::Attendance_Daily)->Find("Get_Reward/Slide");
}

// Opening the box only reveals the amount. The claim is made by the get button or after an ad, and
// mDailyRewardGold holds what those two may still claim.
void VorPopupUI::SetDailyRewardGold(int gold, Action callback) {
    mDailyRewardGold = gold;
    mScoreSound = VorAudioAsset::Load("UI/Sound_UI_Score_Calculate");
    mScoreSound.Preload();
    ButtonAction(Part(PopupType::Attendance_Daily), "Reward_Box/Icon",
                 Bind(this, &VorPopupUI::OnRewardBoxButton, gold));
    ButtonAction(DailySlide(), "Get_Button/Button", Bind(this, &VorPopupUI::OnGetDailyRewardButton));
    ButtonAction(DailySlide(), "Ad_Video_Button/Button", Bind(this, &VorPopupUI::OnDailyRewardAdsButton));
    ButtonAction(DailySlide(), "Close_Button/Button", Bind(this, &VorPopupUI::OnBackButton));

    CallbackAfterClose = true;
    OnClose = [sound = mScoreSound, callback = std::move(callback)] {
        // Closing in the middle of the count would otherwise leave the looping sound running.
        sound.Stop();
        if (callback) callback();
    };
}

void VorPopupUI::OnRewardBoxButton(int gold) {
    Vor::Assets->UISound1.Play();
    StartRoutine(ShowDailyRewardGold(gold));
}

void VorPopupUI::OnGetDailyRewardButton() {
    // Nothing is left to claim, or a claim made through an ad is still waiting for its reply.
    if (mDailyRewardGold == 0 || mDisableClose) return;
    Vor::Assets->UISound1.Play();
    // Cleared before sending, so a second tap on this button or on the ad button sends no further
    // claim.
    mDailyRewardGold = 0;
    ClaimDailyReward(/*adsShown=*/false);
}

void VorPopupUI::OnDailyRewardAdsButton() {
    if (mDailyRewardGold == 0 || mDisableClose) return;
    Vor::Assets->UISound1.Play();
    // The amount is kept for now: if the ad is not completed, the player can still take the plain
    // reward.
    VorAdvertisement::StartAds(AdvertiseZone::stage_daily, Bind(this, &VorPopupUI::OnDailyAdShown));
}

void VorPopupUI::OnDailyAdShown(bool completed) {
    if (!completed) {
        MsgBox(Vor::String->Get("System_AdsNotAvailable"));
        return;
    }
    // Until the reply comes, Close does nothing and both claim buttons ignore taps. Each reply
    // handler therefore has to clear this flag.
    mDisableClose = true;
    ClaimDailyReward(/*adsShown=*/true);
}

void VorPopupUI::ClaimDailyReward(bool adsShown) {
    // The gold is the player's even when the popup is gone by the time of the reply.
    const auto onReply = [then = Bind(this, &VorPopupUI::OnDailyRewardSuccess, adsShown)](const S_DailyReward& reply) {
        // The account is updated before the popup reacts, so whatever runs as the popup closes
        // already sees the new state.
        VorAccountExt::UpdateWithEvent(*Vor::Account, reply.Account);
        then();
    };
    Vor::ServerComm->Send<S_DailyReward>("DailyReward", C_DailyReward{adsShown}, onReply,
                                         Bind(this, &VorPopupUI::OnDailyRewardError));
}

void VorPopupUI::OnDailyRewardSuccess(bool adsShown) {
    mDisableClose = false;
    // Emptied here for the ad claim, whose amount is needed for the bonus effect. After a plain
    // claim it is already 0 and the popup simply closes.
    const int gold = std::exchange(mDailyRewardGold, 0);
    if (adsShown) {
        StartRoutine(ShowAdsShownEffect(gold));
    } else {
        Close();
    }
}

void VorPopupUI::OnDailyRewardError(int /*error*/) {
    // Has to be cleared before Close, which would otherwise return at once and leave the popup
    // stuck open.
    mDisableClose = false;
    Vor::Assets->BuzzSound.Play();
    Close();
}

Routine VorPopupUI::ShowDailyRewardGold(int gold) {
    // Index 1 is Get_Reward: the box disappears and the slide with the amount and its buttons
    // takes its place.
    VorRadioUI(Part(PopupType::Attendance_Daily), {"Reward_Box", "Get_Reward"}).Change(1);
    co_await Seconds(BoxOpeningSec);
    co_await Reveal(DailySlide()->Find<Label>("Gold/Gold_Label"), gold, "");
}

// Shows the same amount a second time as a bonus, and puts the close button in place of the get
// button.
Routine VorPopupUI::ShowAdsShownEffect(int gold) {
    const ObjectRef slide = DailySlide();
    const Ref<Label> bonus = slide->Find<Label>("Gold/AdsGold_Label");
    VorRadioUI(slide, {"Get_Button", "Close_Button"}).Change(1);
    bonus->Object().SetActive(true);
    // Not awaited, so it runs alongside the wait below. The slide takes 0.5 s and the wait 1 s, so
    // the count begins about half a second after the slide has settled. The position follows a
    // curve from x = 200 to 0, while the ad offer fades evenly.
    KExtenstion::FloatLerp(this, 0, 1, SlideSec, [slide, offer = slide->Find<Widget>("Ad_Video_Button")](float f) {
        KExtenstion::SetLocalX(slide, KMath::Lerp(SlideStartX, 0, Vor::Assets->StageViewScroll.Evaluate(f)));
        offer->Alpha = 1 - f;
    });
    co_await Seconds(BeforeBonusSec);
    co_await Reveal(bonus, gold, "+ ");
}

Routine VorPopupUI::Reveal(Ref<Label> label, int gold, std::string prefix) {
    co_await PlayGoldCalc(label, 0, gold, CountUpSec, std::move(prefix));
    co_await Seconds(BeforePulseSec);
    // A label without a scaler skips the pulse but still gets the sound.
    if (const Ref<VorTickScaler> scaler = label->Object().Get<VorTickScaler>()) scaler->Tick();
    Vor::Assets->StageStart.Play();
}

// Counts up once per frame and returns when the final amount is shown. From 0 to 500 over 1 s, the
// label reads 125 after 0.25 s. When there is nothing to count up, the result is written at once,
// without sound.
Routine VorPopupUI::PlayGoldCalc(Ref<Label> label, int from, int to, float duration, std::string prefix) {
    // The sound loops: begun while the popup fades away, nobody would be left to stop it.
    if (from < to && IsOpen()) {
        mScoreSound.Play();
        for (float elapsed = 0; elapsed < duration; co_await NextFrame()) {
            elapsed += Time::Delta();
            // Saturate keeps a long last frame from pushing the number past the target.
            const float shown = KMath::Lerp(float(from), float(to), KMath::Saturate(elapsed / duration));
            label->Text = prefix + KExtenstion::ToCommaString(KMath::Round(shown));
        }
        mScoreSound.Stop();
    }
    // Written from the integer itself, because a float can't hold every large amount exactly.
    label->Text = prefix + KExtenstion::ToCommaString(to);
}

} // namespace Vorlane
