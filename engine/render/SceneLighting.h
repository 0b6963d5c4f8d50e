#pragma once

#include "engine/render/Lighting.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Layers.h"

namespace Flint {

/// Lights what the cameras that see its layer draw, for as long as it is enabled. Of several, the one enabled last
/// holds, so a background brings its own light and a backdrop shown over it may bring another.
class SceneLighting : public Behaviour, public Lighting {
public:
    static const Lighting& For(LayerMask seen);

protected:
    void OnEnable() override;
    void OnDisable() override;

    BOOST_DESCRIBE_CLASS(SceneLighting, (Behaviour, Lighting), (), (), ())
};

} // namespace Flint
