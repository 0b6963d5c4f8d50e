/*
 * Turns plain numbers into the look of the gauge and the cut-in; neither keeps a clock, so the
 * owner has to feed them time. Gauge switches its parts through Enter, which acts only on a change
 * of state, so its setters can be called each frame. Notice is opened once, moved by Animate and
 * then closed.
 */
#include "ui/play/VorBulletTimeUI.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Templates.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/Tween.h"
#include "foundation/KMath.h"
#include "foundation/KRandom.h"
#include "foundation/engine/KSceneExtenstion.h"
#include "presentation/VorAssets.h"
#include "stage/player/VorPlayer.h"
#include "ui/framework/VorTickScaler.h"
#include "ui/framework/VorUIBase.h"
#include "ui/framework/VorUIUtil.h"

using namespace Flint;
using namespace KestLib;

namespace Vorlane::VorBulletTimeUI {

Gauge::Gauge(const Ref<SceneObject>& root)
    : mParent(root),
      mCircle(root->Find<Sprite>("Background/Sprite")),
      mOutCircle(root->Find<Sprite>("Background")),
      mFlame(root->Find("Effect")),
      mTime(root->Find<Label>("Label")),
      mTimeTickScaler(root->Find<VorTickScaler>("Label")),
      mIcon(root->Find("Icon")) {
    // mState starts as Invalid, so this first call gets past the check in Enter and really hides
    // the template.
    SetHide();
}

void Gauge::Enter(State state) {
    if (std::exchange(mState, state) == state) return;
    mParent->SetActive(state != State::Hide);
    // The label, flame and icon belong to the burning phase alone; charging shows just the ring.
    VorUIUtil::SetActive(state == State::Consume, {mTime->Object(), mFlame, mIcon});
}

void Gauge::SetFill(float ratio) const {
    mCircle->Fill = mOutCircle->Fill = ratio;
}

void Gauge::SetCharging(float ratio) {
    Enter(State::Charging);
    SetFill(ratio);
}

void Gauge::SetConsume(float elapsed, float total) {
    constexpr float RingRadius = 33, FlickerDepth = 0.2f, FlickerSpeed = 25;
    constexpr int UrgentSeconds = 3;
    Enter(State::Consume);
    const float remain = total - elapsed;
    const float left = KMath::Ratio(remain, 0, total);
    SetFill(left);

    // The flame sits at the end of the remaining arc, measured clockwise from the top. With 1 of 4
    // seconds gone, left is 0.75, the angle is 270 degrees and the flame is at (-33, 0).
    const float angle = left * 2 * KMath::PI;
    // The scale swings between 0.8 and 1.2.
    const float flicker = 1 + FlickerDepth * KMath::Cos(FlickerSpeed * remain);
    mFlame->SetLocalPosition(Vec3(KMath::Sin(angle), KMath::Cos(angle), 0) * RingRadius);
    mFlame->SetLocalEuler({0, 0, KRandom::RandFloat(0, 360)});
    mFlame->SetLocalScale({flicker, flicker, 1});

    // Rounded up, so 2.1 seconds left reads 3 and the label reaches 0 only when the time is out.
    const int seconds = KMath::Ceiling(remain);
    mTime->Text = std::to_string(seconds);
    // The exchange comes first so that the stored second follows every change, and the label ticks
    // once per new second, from 3 down.
    if (std::exchange(mConsumeTimeInt, seconds) != seconds && seconds <= UrgentSeconds) mTimeTickScaler->Tick();
}

Notice::Notice(const Ref<SceneObject>& panel, bool bossMode)
    : mParent(panel->Get<Panel>()),
      mBossMode(bossMode),
      mCharacter(panel->Find("CutScene_Character")),
      mCharacterBoss(bossMode ? panel->Find("CutScene_Boss") : nullptr),
      mImageText(panel->Find("CutScene_Text")) {
    Close();
    SetPlayerCharacter(*Vor::Player);
    // The cut-in's pictures are large, and the notice is made while the stage loads.
    Widget::Prepare(*panel);
}

void Notice::SetPlayerCharacter(const VorPlayer& player) const {
    // A skin without a cut-in picture of its own falls back to that of the hero's base shape.
    if (!VorUIBase::SetSprite(mCharacter, "", "CutScene_" + player.ShapeId())) {
        VorUIBase::SetSprite(mCharacter, "", "CutScene_" + player.GetBaseShapeId());
    }
    // All eyes go dark first, so those of a former shape do not stay lit beside the new ones.
    VorUIUtil::SetActive(false, mCharacter->Children());
    if (const Ref<SceneObject> eyes = mCharacter->TryFind("Eye_" + player.ShapeId())) LightEyes(*eyes);
}

void Notice::LightEyes(SceneObject& eyes) {
    constexpr int GlowQueue = 3100;
    eyes.SetActive(true);
    for (const Ref<SceneObject>& eye : eyes.Children()) {
        // Without this, each further call would lay one more glow over the last.
        for (const Ref<SceneObject>& oldGlow : eye->Children())
            oldGlow->Destroy();
        SetTransparentRenderQueue(*Templates::Instantiate("Effect/FXEye_UI", eye), GlowQueue);
    }
}

void Notice::SetTransparentRenderQueue(SceneObject& object, int queue) {
    for (const Ref<Renderer>& renderer : object.GetAllInChildren<Renderer>(Among::All)) {
        renderer->OwnMaterial().Queue = queue;
    }
}

void Notice::Open() const {
    mParent->Object().SetActive(true);
    for (const Ref<Tween>& tween : mParent->Object().GetAllInChildren<Tween>(Among::All))
        tween->Restart();
    // Puts the pictures at their starting place with alpha 0, so that no frame shows where the
    // last run left them.
    Animate(0);
}

void Notice::Animate(float t) const {
    constexpr float Travel = 700, BossTitleTravel = 1200;
    constexpr float HeroRest = -250, TitleRest = 320, DuelistRest = 400;
    constexpr float FadeSteepness = 7;

    // The curve gives the distance from the rest positions. At a slide of 0.5 the hero stands at
    // 100 and the title at -30; in a duel the hero is at -50, the rival at 50 and the title at
    // 600.
    const float slide = Vor::Assets->BulletNoticeSlide.Evaluate(t);
    KExtenstion::SetLocalX(mCharacter, (mBossMode ? -DuelistRest : HeroRest) + Travel * slide);
    KExtenstion::SetLocalX(mImageText, mBossMode ? BossTitleTravel * slide : TitleRest - Travel * slide);
    if (mBossMode) KExtenstion::SetLocalX(mCharacterBoss, DuelistRest - Travel * slide);
    // Fades in over the first seventh of the run and out over the last: t = 0.1 gives 0.7, and
    // from about 0.143 the panel is opaque.
    mParent->Alpha = KMath::Saturate(std::min(t, 1 - t) * FadeSteepness);
}

void Notice::Close() const {
    mParent->Object().SetActive(false);
}

} // namespace Vorlane::VorBulletTimeUI
