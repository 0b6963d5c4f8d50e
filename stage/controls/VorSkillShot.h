#pragma once

#include "presentation/audio/VorAudioAsset.h"
#include "stage/controls/VorStageInput.h"

namespace Vorlane {

/// The charged shot at one whole side of the field. Kills fill a gauge of charges, shown as shells on the HUD; a long
/// enough drag away from the player spends one. The stage owns it.
class VorSkillShot {
public:
    /// As a share of the screen's width.
    static constexpr float SkillDragDist = 0.1f;

    explicit VorSkillShot(VorStage& stage);

    void OnChangePlayer(VorPlayer& player);
    void UpdateUI();
    void Clear() {}

    /// One kill's worth.
    void AddGauge();
    void RefillGauge();
    int AvailableShot() const { return int(mCurrentGauge); }

    void OnTouchHold(VorStageInput::TouchInfo& touch);
    void OnTouchRelease() {}
    /// Refused without a charge, and away from a boss.
    bool StartSkillShot(bool shootLeft);

    bool Disabled() const { return mDisabled; }
    void SetDisabled(bool disabled);
    /// Also fills the gauge.
    void SetInfinityAmmo(bool infinite);

private:
    static constexpr int ShellSlots = 14;

    void InitUI();

    VorStage& mStage;
    float mDragThredholdSq;
    Flint::Ref<Flint::SceneObject> mGroup;
    std::vector<Flint::Ref<Flint::SceneObject>> mShellIcons;
    float mCurrentGauge = 0;
    float mGaugePerKill = 0;
    int mMaxCount = 0;
    std::optional<float> mLastUpdateGauge;
    VorAudioAsset mSkillChargeSound = VorAudioAsset::Load("UI/Sound_UI_ETC_SkillCharge");
    bool mDisabled = false;
    bool mInifinyAmmo = false;
};

} // namespace Vorlane
