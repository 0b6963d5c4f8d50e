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
    explicit Gauge(const Ref<SceneObject>& root);

    void SetHide() { Enter(State::Hide); }
    void SetCharging(float ratio);
    void SetConsume(float elapsed, float total);

private:
    enum class State { Invalid, Hide, Charging, Consume };

    void Enter(State state);
    void SetFill(float ratio) const;

    State mState = State::Invalid;
    Ref<SceneObject> mParent;
    Ref<Sprite> mCircle;
    Ref<Sprite> mOutCircle;
    Ref<SceneObject> mFlame;
    Ref<Label> mTime;
    Ref<VorTickScaler> mTimeTickScaler;
    Ref<SceneObject> mIcon;
    int mConsumeTimeInt = 0;
};

/// The cut-in: the hero's portrait and a title slide across the screen, and in a duel the rival's against them.
class Notice {
public:
    Notice(const Ref<SceneObject>& panel, bool bossMode);

    void SetPlayerCharacter(const VorPlayer& player) const;
    void Open() const;
    /// `t` runs from 0 to 1.
    void Animate(float t) const;
    void Close() const;

    static void SetTransparentRenderQueue(SceneObject& object, int queue);

private:
    static void LightEyes(SceneObject& eyes);

    Ref<Panel> mParent;
    bool mBossMode;
    Ref<SceneObject> mCharacter;
    Ref<SceneObject> mCharacterBoss;
    Ref<SceneObject> mImageText;
};

} // namespace VorBulletTimeUI
} // namespace Vorlane
