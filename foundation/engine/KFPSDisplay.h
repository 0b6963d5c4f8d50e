#pragma once

#include "engine/widgets/Label.h"

namespace KestLib::Engine {

/// Writes the smoothed frame rate at an edge or corner of the screen. It belongs on an object at the middle of the
/// widget canvas, which scales the text with the screen.
class KFPSDisplay : public Flint::Behaviour {
public:
    int FontSize = 25;
    Flint::Color Color;
    Flint::Pivot Anchor = Flint::Pivot::TopLeft;

private:
    void OnStart() override;
    void OnUpdate() override;

    Flint::Ref<Flint::Label> mLabel;
    float mDeltaTime = 0;

    FLINT_BEHAVIOUR(KFPSDisplay, Flint::Behaviour, FontSize, Color, Anchor)
};

} // namespace KestLib::Engine
