/*
 * Turns elapsed time into a factor, eases it and hands it to Apply, which writes the property.
 * OnEnable samples 0 at once, so the start value holds through the delay. Sample leaves the clock
 * alone.
 */
#include "engine/widgets/Tween.h"

#include "engine/scene/BehaviourType.h"
#include "engine/widgets/Widget.h"

namespace Flint {
namespace {

float Eased(Easing ease, float t) {
    constexpr float Overshoot = 1.7f;
    const float left = 1 - t;
    switch (ease) {
    case Easing::Linear: return t;
    case Easing::In: return t * t;
    case Easing::Out: return 1 - left * left * left;
    case Easing::InOut: return glm::smoothstep(0.f, 1.f, t);
    // At t = 0.5 this gives 1.0875, already past the end.
    case Easing::Back: return 1 - left * left * ((Overshoot + 1) * left - Overshoot);
    }
    return t;
}

} // namespace

FLINT_REGISTER(TweenPosition);
FLINT_REGISTER(TweenScale);
FLINT_REGISTER(TweenRotation);
FLINT_REGISTER(TweenAlpha);
FLINT_REGISTER(TweenTint);

void Tween::Sample(float factor) {
    factor = std::clamp(factor, 0.f, 1.f);
    Apply(Shape.Empty() ? Eased(Ease, factor) : Shape.Evaluate(factor));
}

void Tween::Restart() {
    SetEnabled(true);
    // Rewinds a tween that was enabled already.
    OnEnable();
}

void Tween::OnEnable() {
    mTime = 0;
    Sample(0);
}

void Tween::OnUpdate() {
    // Tests the time before this frame's step, so that the frame which passes the end still
    // samples it.
    if (Repeat == TweenRepeat::Once && mTime > Delay + Duration) return;
    mTime += Time::Delta();
    if (mTime < Delay) return;

    const float turns = Duration > 0 ? (mTime - Delay) / Duration : 1;
    switch (Repeat) {
    case TweenRepeat::Once: return Sample(turns);
    case TweenRepeat::Loop: return Sample(glm::fract(turns));
    // 1.25 turns give 0.75, on the way back.
    case TweenRepeat::PingPong: return Sample(1 - std::abs(std::fmod(turns, 2.f) - 1));
    }
}

void TweenAlpha::Apply(float amount) {
    // Back overshoots, hence the clamp.
    Object().Get<Widget>()->Alpha = std::clamp(std::lerp(From, To, amount), 0.f, 1.f);
}

void TweenTint::Apply(float amount) {
    Object().Get<Widget>()->Tint = Mix(From, To, amount);
}

} // namespace Flint
