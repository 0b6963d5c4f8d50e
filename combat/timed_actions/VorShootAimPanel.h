#pragma once

#include "ui/play/VorHudUI.h"

namespace Flint {
class Animator;
class ClipState;
} // namespace Flint

namespace Vorlane {

/// The rings that the player must touch during a timed action, which owns and ticks it. A ring follows a point in the
/// scene or stands at a point of the screen, and closes in or opens out until the moment at which it is due.
class VorShootAimPanel {
public:
    /// How near a touch must be, as a share of the screen's width.
    static constexpr float CheckRadius = 0.06f;
    /// How many seconds early or late a touch may be.
    static constexpr float TouchAllowTiming = 0.3f;

    struct AimTarget {
        /// What it stands for, if anything.
        Flint::Ref<Flint::Behaviour> TargetData;
        Flint::Ref<Flint::SceneObject> UITm;
        Flint::Ref<Flint::Panel> Panel;
        Flint::Ref<Flint::Animator> Anim;
        Flint::Ref<Flint::ClipState> AnimState;
        std::optional<VorHudUI::AttachedUI> AttachedUI;
        Flint::Vec2 ViewportPos;
        float AnimSpeed = 0;
        /// Until it is due; below 0 afterwards.
        float RemainTime = 0;
        /// Until it shows and starts.
        float Delay = 0;
        float Visibility = 1;
        bool SlideMode = false;

        void SetSpeed(float speed) const;
        Flint::Vec2 Position() const { return AttachedUI ? AttachedUI->LastViewportPos() : ViewportPos; }
        bool IsOnTime() const { return std::abs(RemainTime) < TouchAllowTiming; }
    };

    using Target = std::shared_ptr<AimTarget>;

    explicit VorShootAimPanel(VorStage& stage) : mStage(stage) {}

    /// A ring over a point of `target`, as the main or the sub camera sees it.
    Target AddAimTarget(const Flint::Ref<Flint::Behaviour>& targetData, float timeToAttack,
                        const Flint::Ref<Flint::SceneObject>& target, Flint::Vec3 offset, bool targetInMainCamera,
                        bool outward, float delay = 0);
    Target AddAimTarget(const Flint::Ref<Flint::Behaviour>& targetData, float timeToAttack, Flint::Vec2 viewportPos,
                        bool outward, float delay = 0, bool slideMode = false);

    void Tick(float deltaTime);
    void SetPaused(bool paused);

    /// The nearest ring within reach, visible or not; else null.
    Target CheckTargetHit(Flint::Vec2 viewportPos, float checkDist = CheckRadius) const;
    /// The ring shows its result on the way out.
    void Remove(Target ring, bool succeeded);
    /// Fails the rings whose time is below `timing`, and answers how many there were.
    int RemoveTimePassed(float timing = -TouchAllowTiming);
    void Clear();

    const std::vector<Target>& AimList() const { return mAimList; }
    int AimCount() const { return int(mAimList.size()); }

private:
    Target SpawnAimTarget(const Flint::Ref<Flint::Behaviour>& targetData, float timeToAttack, bool outward, float delay,
                          bool slideMode);

    VorStage& mStage;
    std::vector<Target> mAimList;
};

} // namespace Vorlane
