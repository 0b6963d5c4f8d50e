#pragma once

#include "app/model/Packets.h"
#include "presentation/audio/VorAudioAsset.h"
#include "ui/framework/VorRadioUI.h"
#include "ui/framework/VorUIBase.h"

namespace Flint {
class Label;
}

namespace Vorlane {

class VorModelTouchpad;
class VorPlayer;
class VorStage;

/// The screen that ends every run: the hero on the left, and on the right one of seven panels, which a timed sequence
/// fills before the buttons wake. The stage's finish opens it; the stage lives on behind it until the player goes home
/// or starts another.
class VorStageResultUI : public VorUIBase {
public:
    /// The button at the bottom right.
    enum class Button { None, Next, Retry };

    using VorUIBase::Init;
    /// Right after the layer has been added. `reply` is null when the server never answered.
    void Init(VorStage& stage, bool success, const StageRecord& record, const std::shared_ptr<S_StageResult>& reply);

    void OnNextButton();
    void OnBackButton() override;
    void OnAccountUpdated(const VorAccount* prevAccount) override;

protected:
    void OnEnable() override;
    /// The counting sound loops, and must not outlive the routine that would have stopped it.
    void OnDisable() override { mScoreSound.Stop(); }

private:
    /// In the order of `mPanelRadio`.
    enum class ResultPanel { StageClear, StageFailed, Ranking, MissionClear, MissionFailed, RushClear, RushFailed };

    struct RecordRows {
        bool ChainKill = true;
        bool Point = true;
        bool Npc = true;
        bool SkillShot = false;
    };

    Button ChooseButton() const;
    void InitButtons(Button button);
    void SetButtonEnable(bool enable);
    void LoadCharModel();
    void StartSequence();
    bool IsOpen();

    void OnHomeButton();
    void OnUpgradeButton();
    void OnRetryButton();
    void OnClearConditionButton();
    void ReturnToRush();
    void OfferAndStart(const StageStartInfo& startInfo);
    void StartRun(StageStartInfo startInfo, const std::string& videoAdsId);
    void FadeMusic() const;

    void ShowVideoAdsButton();
    void OnVideoAdsButton();
    void OnVideoAdShown(bool completed);
    void OnStageVideoSuccess(S_StageVideoAds& reply);

    // The sequences, in VorStageResultUISequences.cpp

    Flint::Routine ShowStageSuccess();
    Flint::Routine ShowStageFailed();
    Flint::Routine ShowRankingClear();
    Flint::Routine ShowMissionClear();
    Flint::Routine ShowMissionFailed();
    Flint::Routine ShowRushSuccess();
    Flint::Routine ShowRushFailed();
    Flint::Routine ShowVideoGoldReward(int gold);

    Flint::Routine ShowRecordAndReward(ObjectRef panel, RecordRows rows, bool adButton);
    Flint::Routine ShowRecord(ObjectRef panel, float preDelay, RecordRows rows);
    Flint::Routine ShowReward(ObjectRef panel, bool adButton);
    Flint::Routine ShowGrade(ObjectRef panel);
    Flint::Routine ShowRank(ObjectRef myRank);
    Flint::Routine ShowDefeat(ObjectRef panel);
    Flint::Routine PlayScoreCalc(Flint::Ref<Flint::Label> label, int from, int to, float duration,
                                 std::string prefix = {});
    Flint::Routine Count(int from, int to, float duration, std::function<void(int)> show);

    ObjectRef ShowPanel(ResultPanel panel) { return mPanelRadio.Change(int(panel)); }
    void SetStoryTitle(const ObjectRef& panel) const;
    void SetRushTitle(const ObjectRef& panel) const;
    void Celebrate();
    void ShowUpgradeHint();
    void EndWithFanfare();
    void SoundPlay(const VorAudioAsset& sound) const;
    /// A hurried wait lasts a frame, also one that was under way when the player tapped.
    Flint::Routine Wait(float seconds);

    Flint::Ref<VorStage> mStage;
    bool mSuccess = false;
    StageRecord mStageRecord;
    S_StageResult mStageResultPacket;
    VorRadioUI mPanelRadio;
    VorAudioAsset mTingSound;
    VorAudioAsset mScoreSound;
    /// The player tapped to hurry the sequence.
    bool mSkipResult = false;
    Flint::Ref<VorPlayer> mPlayerModel;
    Flint::Ref<VorModelTouchpad> mTouchpad;
    bool mModelIsDown = false;
    /// The music.
    std::optional<VorAudioAsset::Instance> mSoundInst;
    bool mNoPacket = false;
    /// Never cleared: the screen starts one run at most.
    bool mRetrying = false;
};

} // namespace Vorlane
