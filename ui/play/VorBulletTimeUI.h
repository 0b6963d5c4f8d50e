#pragma once

#include "app/Vor.h"
#include "engine/scene/SceneObject.h"

namespace Flint {
class Label;
class Panel;
class Sprite;
} // namespace Flint

namespace Vorlane {

class VorTickScaler;

/// The two things that slow motion shows on the HUD. Each drives an object of the HUD's template for as long as its
/// owner keeps it.
namespace VorBulletTimeUI {

/// A ring that fills while a finger rests on the player, and burns down like a fuse while bullet time runs.
class Gauge {
public:
    explicit Gauge(const Flint::Ref<Flint::SceneObject>& root);

    void SetHide() { Enter(State::Hide); }
    void SetCharging(float ratio);
    void SetConsume(float elapsed, float total);

private:
    enum class State { Invalid, Hide, Charging, Consume };

    void Enter(State state);
    void SetFill(float ratio) const;

    State mState = State::Invalid;
    Flint::Ref<Flint::SceneObject> mParent;
    Flint::Ref<Flint::Sprite> mCircle;
    Flint::Ref<Flint::Sprite> mOutCircle;
    Flint::Ref<Flint::SceneObject> mFlame;
    Flint::Ref<Flint::Label> mTime;
    Flint::Ref<VorTickScaler> mTimeTickScaler;
    Flint::Ref<Flint::SceneObject> mIcon;
    int mConsumeTimeInt = 0;
};

/// The cut-in: the hero's portrait and a title slide across the screen, and in a duel the rival's against them.
class Notice {
public:
    Notice(const Flint::Ref<Flint::SceneObject>& panel, bool bossMode);

    void SetPlayerCharacter(const VorPlayer& player) const;
    void Open() const;
    /// `t` runs from 0 to 1.
    void Animate(float t) const;
    void Close() const;

    static void SetTransparentRenderQueue(Flint::SceneObject& object, int queue);

private:
    static void LightEyes(Flint::SceneObject& eyes);

    Flint::Ref<Flint::Panel> mParent;
    bool mBossMode;
    Flint::Ref<Flint::SceneObject> mCharacter;
    Flint::Ref<Flint::SceneObject> mCharacterBoss;
    Flint::Ref<Flint::SceneObject> mImageText;
};

} // namespace VorBulletTimeUI
} // namespace Vorlane
