#pragma once

#include "combat/bullet_time/BulletMood.h"
#include "combat/bullet_time/BulletTimeBack.h"
#include "combat/bullet_time/VorBulletTimeReplay.h"
#include "presentation/background/BulletStep.h"
#include "stage/controls/VorStageInput.h"
#include "ui/play/VorBulletTimeUI.h"

namespace Vorlane {

/// The player's slow motion, started by holding a finger on him. After a cut-in he has a few seconds among crawling
/// enemies, in which his shots count but are only recorded; then they are replayed as a film. The stage owns and ticks
/// it.
class VorBulletTime {
public:
    /// How long a finger must rest on the player to start it, and to see the gauge begin to fill.
    static constexpr float PressTime = 0.3f;
    static constexpr float ShowGaugeTime = 0.05f;
    static constexpr float EnterStepDuration = BulletMood::CutInSeconds;
    /// How long the field takes to get back to its own speed.
    static constexpr float BulletFadeDuration = 2;

    explicit VorBulletTime(VorStage& stage);

    void Update(float deltaTime);
    void SetPause(bool paused) { mPaused = paused; }
    /// Called each frame until it is over. A run that was won still gets its replay.
    void OnStageFinished(bool succeeded);
    /// Ends it at once.
    void Clear();

    void OnTouchHold(VorStageInput::TouchInfo& touch);
    void OnTouchRelease() { mGauge.SetHide(); }
    /// Nothing without a charge.
    void StartBulletTime();
    /// Ignored outside the recording step.
    void AddBulletAction(BulletAction::Record record);

    /// Makes sure of one charge.
    void RefillGauge();
    void OnChangePlayer(VorPlayer& player);
    bool Disabled() const { return mDisabled; }
    void SetDisabled(bool disabled);

    BulletStep Step() const { return mStep; }
    bool IsBulleting() const { return mStep == BulletStep::Bullet; }
    bool NotPlayable() const { return mStep == BulletStep::Enter || mStep == BulletStep::Replay; }
    const VorBulletTimeReplay& Replay() const { return mReplay; }

private:
    bool MayStart() const;
    int& Charges() const;
    void UpdateBatteries() const;

    void StartEnterStep();
    void UpdateEnterStep(float deltaTime);
    void StartBulletStep();
    void RecordField();
    void UpdateBulletStep(float deltaTime);
    void StartReplayStep();
    void UpdateReplayStep(float deltaTime);
    void FinishBulletTime();

    VorStage& mStage;
    BulletStep mStep = BulletStep::None;
    Row<VorGameData::BulletTimeDataT> mBulletData;
    bool mPaused = false;
    bool mDisabled = false;
    VorBulletTimeUI::Gauge mGauge;
    VorBulletTimeUI::Notice mNotice;
    Flint::Ref<Flint::SceneObject> mBatteryGroup;
    std::array<Flint::Ref<Flint::SceneObject>, 3> mUIBatteries;
    BulletMood mMood;
    VorBulletTimeReplay mReplay;
    Flint::Vec3 mStartPlayerPos;
    float mEnterStepTime = 0;
    float mBulletDuration = 0;
    float mBulletElapsed = 0;
    std::optional<BulletTimeBack> mTimeBack;
};

} // namespace Vorlane
