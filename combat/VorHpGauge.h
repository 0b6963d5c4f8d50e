#pragma once

#include "app/Vor.h"
#include "engine/scene/Behaviour.h"

#include <span>

namespace Flint {
class Label;
class Sprite;
} // namespace Flint

namespace Vorlane {

class VorTickScaler;

/// The pooled widget over an enemy. Usually it is a row of units, one a hit point, and the number of shots still
/// needed. A boss's is continuous: bars from the template, each with a trail that follows the loss, and the hit points
/// themselves.
class VorHpGauge : public Flint::Behaviour {
public:
    static constexpr int MaxWidgetWidth = 127;
    /// By how much neighbouring units overlap.
    static constexpr int Border = 9;

    bool ContinuousMode = false;
    /// Of a whole bar, each second.
    float GaugeFollowSpeed = 0.2f;
    float GaugeBgSleep = 0.5f;

    /// `atk` is the player's; `maximumRange` the number of shots that shows reddest and largest.
    void SetMaxHp(int max, int atk, int maximumRange);
    void SetHp(int current);
    /// Before its object goes back to the pool.
    void Release();

    /// The colour of the i-th of `max` things along a ramp.
    static Flint::Color PickColor(int i, int max, std::span<const Flint::Color> table);

private:
    struct Trail {
        Flint::Ref<Flint::Sprite> bar;
        float sleep = 0;
    };

    void OnCreate() override;
    void OnUpdate() override;

    void BuildUnits();
    void ReleaseUnitsFrom(size_t index);
    void ShowBars(int current);
    void ShowUnits(int current);

    int mMaxHp = 0;
    int mAtk = 0;
    int mMaximumRange = 0;
    bool mDiscreteUnits = false;
    Flint::Ref<Flint::Label> mLabel;
    Flint::Ref<VorTickScaler> mLabelScaler;
    Flint::Ref<Flint::SceneObject> mGaugeParent;
    std::vector<Flint::Ref<Flint::Sprite>> mGaugeUnits;
    std::vector<Trail> mGaugeBgUnits;

    FLINT_BEHAVIOUR(VorHpGauge, Flint::Behaviour, ContinuousMode, GaugeFollowSpeed, GaugeBgSleep)
};

} // namespace Vorlane
