/*
 * Finds the lighting that holds for a set of layers among those enabled in the scene.
 */
#include "engine/render/SceneLighting.h"

#include "engine/render/RenderSystem.h"
#include "engine/scene/BehaviourType.h"

namespace Flint {

FLINT_REGISTER(SceneLighting);

// The result refers to the behaviour itself, so it must not be kept beyond that behaviour's life.
const Lighting& SceneLighting::For(LayerMask seen) {
    static const Lighting standard;
    const Lighting* latest = &standard;
    RenderSystem::Get().Lights.ForEach([&](const SceneLighting& lighting) {
        // Each match replaces the one before, so the last in the list wins; without a match the
        // standard lighting stays.
        if (seen.Has(lighting.Object().Layer())) latest = &lighting;
    });
    return *latest;
}

void SceneLighting::OnEnable() {
    RenderSystem::Get().Lights.Add(*this);
}

void SceneLighting::OnDisable() {
    RenderSystem::Get().Lights.Remove(*this);
}

} // namespace Flint
