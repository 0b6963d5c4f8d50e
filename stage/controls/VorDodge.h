#pragma once

#include "presentation/audio/VorAudioAsset.h"
#include "stage/controls/VorStageInput.h"

namespace Vorlane {

/// Moves the player between the three lanes of a boss fight. The stage ticks it; the move follows the enemies' time
/// rate, so it slows and stops with them. While bullet time records, he blinks across instead.
class VorDodge {
public:
    /// As a share of the screen's width.
    static constexpr float DodgeDragDist = 0.1f;
    /// How far a drag may lean from the vertical.
    static constexpr float DodgeAngle = 30;
    static constexpr float DodgeDuration = 0.25f;
    static constexpr float TeleportDuration = 0.05f;
    static constexpr int LaneCount = 3;

    explicit VorDodge(VorStage& stage);

    void Update(float deltaTime);
    void OnChangePlayer(VorPlayer& player);

    void OnTouchHold(VorStageInput::TouchInfo& touch);
    void OnTouchRelease() {}
    /// Refused during a dodge, and beyond the outer lanes.
    bool StartDodge(bool upward);
    /// One dodge may wait for the running one to end.
    bool QueueingDodge(bool upward);
    void MakeDodgeFinish();

    bool Enabled() const { return mEnabled; }
    void SetEnabled(bool enabled) { mEnabled = enabled; }
    bool IsDodging() const { return mEnabled && mDodgeRemainTime > 0; }
    /// The lane that bosses aim at: the destination as soon as a dodge has begun.
    int OccupiedSpawnIndex() const { return mDodgeRemainTime > 0 ? mDestIndex : mCurrentIndex; }
    Flint::Vec3 Destination() const;
    const VorAudioAsset& DodgeSoundNormal() const { return mDodgeSoundNormal; }
    const VorAudioAsset& DodgeSoundSpecial() const { return mDodgeSoundSpecial; }

private:
    void MovePlayer(float t);
    void Arrive();

    VorStage& mStage;
    Flint::Ref<VorPlayer> mPlayer;
    float mDragThredholdSq;
    bool mEnabled = false;
    float mDodgeDuration = 0;
    float mDodgeRemainTime = 0;
    int mCurrentIndex = 1;
    int mDestIndex = 1;
    bool mTeleport = false;
    bool mQueuedDodge = false;
    bool mQueuedUpward = false;
    VorAudioAsset mDodgeSoundNormal = VorAudioAsset::Load("PC/Sound_PC_Common_Shirk_Normal");
    VorAudioAsset mDodgeSoundSpecial = VorAudioAsset::Load("PC/Sound_PC_Common_Shirk_Special");
};

} // namespace Vorlane
