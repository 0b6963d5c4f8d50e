#pragma once

#include "engine/core/Curve.h"
#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"

#include <boost/describe/enum.hpp>

namespace Flint {

BOOST_DEFINE_ENUM_CLASS(TweenRepeat, Once, Loop, PingPong)
/// Back runs past its end and returns.
BOOST_DEFINE_ENUM_CLASS(Easing, Linear, In, Out, InOut, Back)

/// Moves one property of its object from one value to another. It plays from its start each time it begins to run;
/// disabled, it can be driven from outside with `Sample`.
class Tween : public Behaviour {
public:
    float Duration = 0.3f;
    float Delay = 0;
    TweenRepeat Repeat = TweenRepeat::Once;
    Easing Ease = Easing::Out;
    /// Takes the place of `Ease` when it has keys.
    Curve Shape;
    /// Asks whoever drives it from outside to leave it alone.
    bool Held = false;

    /// Sets the property as it is at that part of the duration.
    void Sample(float factor);
    /// Enables it and plays from the start.
    void Restart();

protected:
    virtual void Apply(float amount) = 0;

    void OnEnable() override;
    void OnUpdate() override;

private:
    float mTime = 0;

    FLINT_BEHAVIOUR(Tween, Behaviour, Duration, Delay, Repeat, Ease, Shape)
};

class TweenPosition : public Tween {
public:
    Vec3 From;
    Vec3 To;

protected:
    void Apply(float amount) override { Object().SetLocalPosition(glm::mix(From, To, amount)); }

    FLINT_BEHAVIOUR(TweenPosition, Tween, From, To)
};

class TweenScale : public Tween {
public:
    Vec3 From{1};
    Vec3 To{1};

protected:
    void Apply(float amount) override { Object().SetLocalScale(glm::mix(From, To, amount)); }

    FLINT_BEHAVIOUR(TweenScale, Tween, From, To)
};

/// Degrees anticlockwise.
class TweenRotation : public Tween {
public:
    float From = 0;
    float To = 0;

protected:
    void Apply(float amount) override { Object().SetLocalEuler({0, 0, std::lerp(From, To, amount)}); }

    FLINT_BEHAVIOUR(TweenRotation, Tween, From, To)
};

/// The alpha of the object's first widget, and so of all below it.
class TweenAlpha : public Tween {
public:
    float From = 0;
    float To = 1;

protected:
    void Apply(float amount) override;

    FLINT_BEHAVIOUR(TweenAlpha, Tween, From, To)
};

/// The tint of the object's first widget.
class TweenTint : public Tween {
public:
    Color From;
    Color To;

protected:
    void Apply(float amount) override;

    FLINT_BEHAVIOUR(TweenTint, Tween, From, To)
};

} // namespace Flint
