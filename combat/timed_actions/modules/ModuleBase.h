#pragma once

#include "combat/timed_actions/VorTimeActionBase.h"

namespace Vorlane {

class CameraLerper;
class VorBulletTimeCamera;
class VorEnemy;

/// One step of a timed action, which keeps it while it runs. It has a clock of its own, which it can hurry or stop
/// together with the picture. In the split screen the player is on the left and his enemy on the right.
class VorTimeActionBase::ModuleBase : public Flint::RefTarget {
public:
    using ResultHandler = std::function<void(bool succeeded)>;

    ModuleBase(VorTimeActionBase& parent, ResultHandler onFinished);
    virtual ~ModuleBase() = default;

    void StartBase();
    void UpdateBase(float deltaTime);
    void OnTouchDownBase(Flint::Vec2 screenPos);
    void OnTouchHoldBase(VorStageInput::TouchInfo& touch);
    /// Gives back what it has borrowed. It comes again when the action ends before the next module.
    virtual void Clear() {}
    virtual bool IsNotShootable() const { return false; }
    virtual bool IsTimePaused() const { return false; }

    /// Undoes what any module may have done to the player, the cameras' pace and the rings.
    static void ResetStates(VorTimeActionBase& action);
    static void ResetBody(VorPlayer& fighter);

protected:
    /// When a slow pose fires, on the module's clock. The picture waits there for the outcome.
    static constexpr float ShotTime = 2;
    /// How fast the picture runs on to ShotTime once the outcome is known.
    static constexpr float FastForward = 8;
    /// For a camera move that is to last until the next one.
    static constexpr float EndlessMove = 100;
    static constexpr float SlowMuzzleRate = 0.1f;
    static constexpr float SlowTrailSpeed = 0.3f;
    static constexpr float SplitLine = 0.5f;

    virtual void Start() = 0;
    virtual void Update(float deltaTime) = 0;
    virtual void OnTouchDown(Flint::Vec2 screenPos) = 0;
    virtual void OnTouchHold(VorStageInput::TouchInfo&) {}

    void Finish(bool succeeded);

    static VorBulletTimeCamera& MainRig();
    static VorBulletTimeCamera& SubRig();
    /// The pace of a fighter and of the camera that is on him.
    static void SetCameraSpeed(VorPlayer& player, CameraLerper& lerper, float rate);
    static void ShakeCamera(bool subCamera);
    /// The player's half closes in on his slow shot, and the other half looks the enemy in the face.
    void FilmShotAt(VorEnemy& enemy) const;
    void FaceEachOther(VorEnemy& enemy) const;
    VorShootAimPanel::Target AimAtHead(VorEnemy& enemy, float timeToAttack, bool outward) const;
    /// The slow pose's shot lands on the enemy's head.
    void ShootHead(VorEnemy& enemy, int atk) const;
    void FlashGuns() const;
    /// He freezes, as if struck.
    void PlayerHit() const;

    Flint::Vec2 ToViewport(Flint::Vec2 screenPos) const;

    VorTimeActionBase& mParent;
    VorStage& mStage;
    Flint::Ref<VorPlayer> mPlayer;
    VorShootAimPanel& mAimPanel;
    float mElapsed = 0;
    float mTimeRate = 1;

private:
    ResultHandler mOnFinished;
    bool mFinished = false;
};

} // namespace Vorlane
