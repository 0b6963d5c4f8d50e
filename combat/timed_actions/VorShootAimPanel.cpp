/*
 * Keeps a list of touch rings, whose widgets come from the object pool, and advances their clocks,
 * clips and fading on every tick. Both ways of adding a ring build it in SpawnAimTarget and then
 * tie it to a scene object or to a fixed viewport point. A ring leaves the list through Remove,
 * which plays a result clip first, or through Clear, which hands the widget straight back to the
 * pool.
 */
#include "combat/timed_actions/VorShootAimPanel.h"

#include "engine/animation/Animator.h"
#include "stage/VorObjectPool.h"
#include "stage/VorStage.h"
#include "stage/camera/CameraFovUtil.h"
#include "stage/camera/VorStageCamera.h"

using namespace Flint;

namespace Vorlane {

using Target = VorShootAimPanel::Target;

void VorShootAimPanel::AimTarget::SetSpeed(float speed) const {
    AnimState->Speed = speed;
}

Target VorShootAimPanel::SpawnAimTarget(const Ref<Behaviour>& targetData, float timeToAttack, bool outward, float delay,
                                        bool slideMode) {
    const Ref<SceneObject> widget = Vor::ObjectPool->Acquire(VorObjectPool::Type::UI_ShootTimer);
    AimTarget& ring = *mAimList.emplace_back(std::make_shared<AimTarget>());
    ring.TargetData = targetData;
    ring.UITm = widget;
    ring.Panel = widget->Get<Panel>();
    ring.Panel->Alpha = delay > 0 ? 0 : 1;
    // The rate at which the clip runs through once in the given time: a timeToAttack of 2 makes it
    // 0.5. The time must be above 0.
    ring.AnimSpeed = 1 / timeToAttack;
    ring.RemainTime = timeToAttack;
    ring.Delay = delay;
    ring.SlideMode = slideMode;

    ring.Anim = widget->Get<Animator>();
    ring.AnimState = ring.Anim->Play(slideMode ? "ShootTimer_Slide" : outward ? "ShootTimer_Out" : "ShootTimer_In");
    ring.AnimState->Time = 0;
    // A lesson may have left it looping.
    ring.AnimState->Wrap = WrapMode::Clamp;
    // The clip stands still until Tick finds the delay over.
    ring.SetSpeed(0);
    return mAimList.back();
}

Target VorShootAimPanel::AddAimTarget(const Ref<Behaviour>& targetData, float timeToAttack,
                                      const Ref<SceneObject>& target, Vec3 offset, bool targetInMainCamera,
                                      bool outward, float delay) {
    Target ring = SpawnAimTarget(targetData, timeToAttack, outward, delay, /*slideMode=*/false);
    const Ref<Camera> camera = targetInMainCamera ? Vor::Camera->MainCamera() : Vor::Camera->SubCamera();
    ring->AttachedUI = mStage.Hud().AddAttachedUI(*ring->UITm, *target, offset, camera, /*dynamicCamera=*/true);
    return ring;
}

Target VorShootAimPanel::AddAimTarget(const Ref<Behaviour>& targetData, float timeToAttack, Vec2 viewportPos,
                                      bool outward, float delay, bool slideMode) {
    Target ring = SpawnAimTarget(targetData, timeToAttack, outward, delay, slideMode);
    ring->ViewportPos = viewportPos;
    mStage.Hud().SetUIViewportPos(*ring->UITm, viewportPos);
    return ring;
}

void VorShootAimPanel::Tick(float deltaTime) {
    for (const Target& ring : mAimList) {
        std::optional<VorHudUI::AttachedUI>& attached = ring->AttachedUI;
        if (attached) attached->UpdatePos();
        // Time by which a step overshoots the delay is not charged to the clock: with 0.02 left
        // and a step of 0.05 the ring shows in this tick, but RemainTime starts to fall in the
        // next.
        if (ring->Delay > 0) {
            ring->Delay -= deltaTime;
        } else {
            ring->RemainTime -= deltaTime;
            // Starts a standing clip only, so that a different speed set from outside survives the
            // tick.
            if (ring->AnimState->Speed == 0) ring->SetSpeed(ring->AnimSpeed);
        }
        const bool hidden = ring->Delay > 0 || (attached && attached->OutsideViewport);
        ring->Panel->Alpha = hidden ? 0 : ring->Visibility * ring->Visibility;
    }
}

void VorShootAimPanel::SetPaused(bool paused) {
    // One that is still waiting must not get a head start on its clock.
    for (const Target& ring : mAimList)
        ring->SetSpeed(paused || ring->Delay > 0 ? 0 : ring->AnimSpeed);
}

Target VorShootAimPanel::CheckTargetHit(Vec2 viewportPos, float checkDist) const {
    const Vec2 toScreenWidths{1, 1 / CameraFovUtil::AspectRatio};
    Target nearest;
    for (const Target& ring : mAimList) {
        // Both axes are measured in screen widths: at an aspect ratio of 2, a gap of 0.1 in height
        // counts as 0.05.
        const float distance = glm::length((ring->Position() - viewportPos) * toScreenWidths);
        if (distance >= checkDist) continue;
        // The reach shrinks to each ring found, so the nearest wins, and of two equally near the
        // one added first.
        checkDist = distance;
        nearest = ring;
    }
    return nearest;
}

// The ring is taken by value because a caller may pass an element of the very list it is erased
// from.
void VorShootAimPanel::Remove(Target ring, bool succeeded) {
    constexpr float ResultSeconds = 1;
    if (std::erase(mAimList, ring) == 0) return;
    ring->Anim->Play(!succeeded        ? "ShootTimer_Failed"
                     : ring->SlideMode ? "ShootTimer_Slide_Success"
                                       : "ShootTimer_Touch");
    mStage.RunEffect(ring->UITm, ResultSeconds);
}

int VorShootAimPanel::RemoveTimePassed(float timing) {
    const int before = AimCount();
    // Loops over a copy, since Remove erases from the list.
    for (const Target& ring : std::vector(mAimList)) {
        if (ring->RemainTime < timing) Remove(ring, /*succeeded=*/false);
    }
    return before - AimCount();
}

void VorShootAimPanel::Clear() {
    for (const Target& ring : std::exchange(mAimList, {}))
        Vor::ObjectPool->Release(ring->UITm);
}

} // namespace Vorlane
