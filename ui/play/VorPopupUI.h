#pragma once

#include "app/model/VorGameData.h"
#include "presentation/audio/VorAudioAsset.h"
#include "ui/framework/VorUIBase.h"

namespace Flint {
class Label;
}

namespace Vorlane {

class HeroRoster;
class VorPlayerSkins;

/// Each is also the name of its child in the template.
BOOST_DEFINE_ENUM_CLASS(PopupType, Message, Clear_Condition, YesNo, Reward, Reward_Ranking, Ranking_Reward_List,
                        PauseDialog, AdsVideo, Attendance, Revival, Continue, Attendance_Daily, ChallengeMode_AllClear)

enum class RevivalResult { Nope, ByAds, ByGold };
enum class RewardType { Gold, BgAsset, Shop, SeasonGold, SeasonItem, Event, EventGold };

/// The one modal dialog. Each popup is a layer of its own and shows the part of the template that belongs to its kind.
/// Whoever opens it may call the kind's setter and set its fields in that same frame. It answers once, however often
/// it is tapped while it fades.
class VorPopupUI : public VorUIBase {
public:
    using PopupRef = Flint::Ref<VorPopupUI>;

    static constexpr int PopupPanelDepth = 200;

    PopupType Type = PopupType::Message;
    std::string Message;
    /// Runs once as the popup closes. For a question it is the answer "no".
    Flint::Action OnClose;
    Flint::Action OnYes;
    /// The backdrop too.
    bool IgnoreBackButton = false;
    /// The actions run after the popup has ceased to be a layer, instead of before.
    bool CallbackAfterClose = false;
    /// Empty keeps the template's captions.
    std::string YesName;
    std::string NoName;

    static PopupRef Show(PopupType type, std::string message = {}, Flint::Action onClose = {});
    static PopupRef MsgBox(std::string message, Flint::Action onClose = {});
    static PopupRef YesNo(std::string message, Flint::Action onYes, Flint::Action onNo = {},
                          bool callbackAfterClose = false, std::string yesName = {}, std::string noName = {});
    static PopupRef VideoAds(const VorGameData::StageVideoAdsT& row, Flint::Action onAccept, Flint::Action onRefuse);
    /// For a popup that has just been added.
    static int GetPopupDepth();
    /// "ST", "ND", "RD" or "TH".
    static std::string RankPostfix(int rank);

    VorPopupUI();
    ~VorPopupUI() override;

    void SetRevival(int cost, int totalGold, std::function<void(RevivalResult)> onAnswer);
    /// `onAnswer` gets the shape to go on with, or the empty text for giving up.
    void SetContinue(std::vector<std::string> usedShapeIds, const VorPlayerSkins& roster, std::string defaultShapeId,
                     std::function<void(const std::string& shapeId)> onAnswer);
    /// `value` is an amount of gold, or the id of a background, a product, a crown or an event.
    void SetReward(RewardType type, const std::string& value);
    void SetRankingRewardInfo(StageDifficulty difficulty);
    void SetVideoAdsInfo(const VorGameData::StageVideoAdsT& row);
    void SetDailyRewardGold(int gold, Flint::Action callback);

    bool FullScreenUI() const override { return false; }
    void Close(bool immediate = false) override;
    void OnBackButton() override;

protected:
    void OnStart() override;

private:
    ObjectRef Part(PopupType type) const;
    bool IsOpen();

    void OnYesButton();
    void OnNoButton();
    void OnRevivalButton(RevivalResult result);

    void BindPauseDialog(const ObjectRef& base);
    void OnHomeButton();
    void OnRetryButton();
    void OnResumeButton();
    void LeaveStage();
    void ResumeStage();

    void OnContinueButton(bool confirmed);

    ObjectRef DailySlide() const;
    void OnRewardBoxButton(int gold);
    void OnGetDailyRewardButton();
    void OnDailyRewardAdsButton();
    void OnDailyAdShown(bool completed);
    void ClaimDailyReward(bool adsShown);
    void OnDailyRewardSuccess(bool adsShown);
    void OnDailyRewardError(int error);
    Flint::Routine ShowDailyRewardGold(int gold);
    Flint::Routine ShowAdsShownEffect(int gold);
    Flint::Routine Reveal(Flint::Ref<Flint::Label> label, int gold, std::string prefix);
    Flint::Routine PlayGoldCalc(Flint::Ref<Flint::Label> label, int from, int to, float duration, std::string prefix);

    bool mDisableClose = false;
    bool mRetrying = false;
    RevivalResult mRevivalResult = RevivalResult::Nope;

    /// What is still to be claimed.
    int mDailyRewardGold = 0;
    VorAudioAsset mScoreSound;

    std::unique_ptr<HeroRoster> mRoster;
    bool mContinueConfirmed = false;
};

} // namespace Vorlane
