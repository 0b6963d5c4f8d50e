/*
 * Makes a label as a child object at start and then rewrites its text from a running average of
 * the frame time. OnStart has to run first, since OnUpdate writes to the label it makes.
 */
#include "foundation/engine/KFPSDisplay.h"

#include "engine/scene/BehaviourType.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Panel.h"
#include "foundation/KMath.h"

namespace KestLib::Engine {

using namespace Flint;

FLINT_REGISTER(KFPSDisplay);

void KFPSDisplay::OnStart() {
    constexpr float Margin = 2;
    Object().GetOrAdd<Panel>();
    mLabel = SceneObject::Create("FPS", Object())->Add<Label>();
    mLabel->FontSize = static_cast<float>(FontSize);
    mLabel->Tint = Color;
    mLabel->Pivot = Anchor;
    mLabel->Offset = (ShareOf(Anchor) - 0.5f) * (Canvas::Size() - 2 * Margin);
}

void KFPSDisplay::OnUpdate() {
    constexpr float Smoothing = 0.1f;
    // Moves a tenth of the way to the newest frame time. The average starts at 0, so steady frames
    // of 0.02 seconds first give 0.002 and show 500, then settle towards 50.
    mDeltaTime += (Time::Delta() - mDeltaTime) * Smoothing;
    // Until some time has passed the average is 0 and has no reciprocal.
    if (mDeltaTime > 0) mLabel->Text = std::to_string(KMath::Round(1 / mDeltaTime));
}

} // namespace KestLib::Engine
