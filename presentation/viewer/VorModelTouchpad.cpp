/*
 * Turns touches into motion of the shown model and, when linked, of the partner pad's model. The
 * setters choose the target and what a tap does to it. OnDrag turns it and notes the speed,
 * OnDragEnd decides whether that speed lives on, and OnUpdate feeds it back through OnDrag until
 * it dies down. OnUpdate also runs the automatic turn and the wait before a hero idles again.
 */
#include "presentation/viewer/VorModelTouchpad.h"

#include "app/Vor.h"
#include "engine/host/Screen.h"
#include "foundation/KRandom.h"
#include "presentation/figure/VorGunMesh.h"
#include "stage/player/VorPlayer.h"
#include "stage/player/VorPlayerAnim.h"
#include "ui/framework/VorTickScaler.h"

using namespace Flint;
using namespace KestLib;

namespace Vorlane {
namespace {

constexpr float ShotSpread = 60;
/// A finger that rested this long before it lifted did not flick.
constexpr float FlickSec = 0.1f;
constexpr float SpinDecay = 0.9f;
constexpr float RestingSpeed = 1;

} // namespace

void VorModelTouchpad::SetPlayer(const Ref<VorPlayer>& player) {
    SetEtcAsset(player->Object());
    // Must follow SetEtcAsset, which clears both the hero and the gun.
    mPlayer = player;
}

void VorModelTouchpad::SetGun(const Ref<VorGunMesh>& gun) {
    SetEtcAsset(gun->Object());
    mGun = gun;
}

void VorModelTouchpad::SetEtcAsset(const Ref<SceneObject>& asset) {
    mPlayer = nullptr;
    mGun = nullptr;
    mTm = asset;
}

void VorModelTouchpad::Link(VorModelTouchpad& other) {
    mLinkedTouchPad = other;
    other.mLinkedTouchPad = this;
}

void VorModelTouchpad::OnClick() {
    if (ClickToShot) Tap();
    // Calls the partner's Tap and not its OnClick, which would call back here without end.
    if (mLinkedTouchPad && mLinkedTouchPad->ClickToShot) mLinkedTouchPad->Tap();
}

void VorModelTouchpad::Tap() {
    if (mPlayer) {
        VorPlayerAnim& anim = mPlayer->Anim();
        // With an IdleFrontAngle of 0 and no spread this is 180 degrees, a shot along (0, 0, -1).
        const float angle = glm::radians(180 - anim.IdleFrontAngle + KRandom::RandFloat(-ShotSpread, ShotSpread));
        anim.Shoot({std::sin(angle), 0, std::cos(angle)}, /*posIsRelative=*/true);
        if (ReturnToIdle) mIdleTime = ReturnToIdleTime;
    } else if (mGun) {
        mGun->EnqueMuzzleEffect(0, /*hidePreviousMuzzle=*/false);
    } else if (const Ref<VorTickScaler> scaler = mTm ? mTm->Get<VorTickScaler>() : nullptr) {
        scaler->Tick();
    }
}

void VorModelTouchpad::Turn(float degrees) {
    // The turn is multiplied from the left, so it goes about the parent's upright axis even if the
    // model is tilted.
    mTm->SetLocalRotation(AngleAxis(degrees, Axis::Up) * mTm->LocalRotation());
}

void VorModelTouchpad::OnDrag(Vec2 delta) {
    if (!DragToRotate || !mTm) return;
    // A drag across the whole screen is one full turn.
    Turn(delta.x * -360 / float(Screen::Width()));
    // A frame without time keeps the last speed, as there is nothing to divide by.
    if (Time::Delta() > 0) mDragSpeed = delta.x / Time::Delta();
    mDragTime = Time::Now();
    AutoRotate = 0;

    if (!mLinkedTouchPad || !mLinkedTouchPad->DragToRotate || !mLinkedTouchPad->mTm) return;
    // Copies the rotation instead of adding the same turn, so that both models face alike even if
    // they did not before.
    mLinkedTouchPad->mTm->SetLocalRotation(mTm->LocalRotation());
    mLinkedTouchPad->AutoRotate = 0;
}

void VorModelTouchpad::OnDragEnd() {
    mDragging = false;
    if (Time::Now() - mDragTime > FlickSec) mDragSpeed = 0;
}

void VorModelTouchpad::OnUpdate() {
    if (!mDragging && std::abs(mDragSpeed) > RestingSpeed) {
        // OnDrag sets the speed to the same value again, so the decay has to come after it.
        OnDrag({mDragSpeed * Time::Delta(), 0});
        mDragSpeed *= SpinDecay;
    }
    if (AutoRotate != 0 && mTm) Turn(-AutoRotate * Time::Delta());
    if (mPlayer && mIdleTime > 0) {
        // Each further shot sets the wait back to its full three seconds.
        mIdleTime -= Time::Delta();
        if (mIdleTime <= 0) mPlayer->Anim().ReturnToIdle();
    }
}

} // namespace Vorlane
