#pragma once

#include "app/Vor.h"
#include "engine/scene/Behaviour.h"

#include <array>

namespace Vorlane {

/// Turns fingers into the stage's actions, on the stage's object. A finger that comes down on an NPC or on the ground
/// shoots; one on the player holds him, and each frame dodge, bullet time and the skill shot are asked, in that order,
/// whether the hold has become their gesture. A timed action may take the touches for itself.
class VorStageInput : public Flint::Behaviour {
public:
    static constexpr int MaxFingerId = 4;
    static constexpr int MaxConcurrentTouch = 2;
    /// What a pick answers for the player, and for empty ground.
    static constexpr int PlayerIndex = 100;
    static constexpr int NoIndex = -1;

    /// One finger. Positions are screen pixels.
    struct TouchInfo {
        int FingerId = 0;
        Flint::Vec2 CurrPos;
        bool Down = false;
        Flint::Vec2 DownPos;
        float DownTime = 0;
        /// It came down on the player. The gesture that takes it clears this.
        bool HoldPlayer = false;

        Flint::Vec2 Drag() const { return CurrPos - DownPos; }
    };

    using TouchHandler = std::function<void(Flint::Vec2 screenPos)>;
    using HoldHandler = std::function<void(TouchInfo&)>;

    explicit VorStageInput(VorStage& stage);

    /// Lifts every finger.
    void ClearStates();
    /// Empty handlers give the touches back to the stage.
    void SetTouchHandler(TouchHandler onTouch, HoldHandler onHold);
    /// The slot whose NPC is under the point, or PlayerIndex, or NoIndex.
    int GetTouchSpawnIndex(Flint::Vec2 screenPos) const;
    int CountDownTouch() const { return int(std::ranges::count(mTouchInfo, true, &TouchInfo::Down)); }

private:
    void OnUpdate() override;
    void OnTouchDown(TouchInfo& touch);
    void OnTouchHold(TouchInfo& touch);
    void OnTouchUp(TouchInfo& touch);
    void ReleaseGestures();

    VorStage& mStage;
    std::array<TouchInfo, MaxFingerId> mTouchInfo;
    bool mNeedStateClearing = false;
    TouchHandler mOnTouchHandler;
    HoldHandler mHoldHandler;
};

} // namespace Vorlane
