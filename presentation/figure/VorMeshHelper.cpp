/*
 * Keeps a pair of material sets for each renderer under a root and puts one of them on the
 * renderers. Use makes the switch, and mUseTransparent tells SetAlpha and MakePair which set is
 * showing. Colour and texture go to both sets, so a switch does not undo them. UpdateRendererList
 * has to run again when the model's active renderers change.
 */
#include "presentation/figure/VorMeshHelper.h"

#include "app/Vor.h"
#include "engine/particles/ParticleSystem.h"
#include "presentation/VorAssets.h"
#include "presentation/figure/VorTrailEffect.h"

using namespace Flint;

namespace Vorlane {
namespace {

const PropertyId RimColor{"RimColor"};

bool IsEffect(const SceneObject& object) {
    return object.Get<VorMuffler>() || object.Get<VorTrailEffect>() || object.Get<ParticleSystem>();
}

std::shared_ptr<Material> ToTransparent(const Material& original) {
    const std::shared_ptr<Material> copy = Vor::Assets->TransparentMeshMat->Copy();
    for (const PropertyId colour : {Property::Tint, RimColor}) {
        // A colour that the original lacks stays as the template has it.
        if (original.HasProperty(colour)) copy->SetColor(colour, original.GetColor(colour));
    }
    copy->SetTexture(Property::MainTexture, original.GetTexture(Property::MainTexture));
    return copy;
}

} // namespace

VorMeshHelper::VorMeshHelper(Ref<SceneObject> root) : mRoot(std::move(root)) {
    UpdateRendererList();
}

void VorMeshHelper::UpdateRendererList() {
    const std::vector<MaterialPair> known = std::exchange(mMaterialPairs, {});
    for (const Ref<Renderer>& renderer : mRoot->GetAllInChildren<Renderer>()) {
        if (IsEffect(renderer->Object())) continue;
        // A known renderer keeps its pair. Made anew while the model is see-through, the pair
        // would take the copies for the originals.
        const auto pair = std::ranges::find(known, renderer, &MaterialPair::Renderer);
        mMaterialPairs.push_back(pair != known.end() ? *pair : MakePair(*renderer));
    }
}

VorMeshHelper::MaterialPair VorMeshHelper::MakePair(Renderer& renderer) const {
    MaterialPair pair{renderer, renderer.OwnMaterials()};
    // A glow is see-through already and would turn into a solid card, so it is in both sets.
    for (const auto& original : pair.Original)
        pair.Transparent.push_back(original->Blend == BlendMode::Opaque ? ToTransparent(*original) : original);
    // A renderer that joins during a fade has to match the rest at once, as Use does nothing when
    // the mode stays the same.
    if (mUseTransparent) renderer.Materials = pair.Transparent;
    return pair;
}

void VorMeshHelper::Use(bool transparent) {
    if (mUseTransparent == transparent) return;
    // Comes before the flag changes, because SetAlpha writes to the set in use. Afterwards it
    // would miss the copies, which would keep their last alpha.
    if (!transparent) SetAlpha(1); // for what is in both sets
    mUseTransparent = transparent;
    for (const MaterialPair& pair : mMaterialPairs) {
        if (pair.Renderer) pair.Renderer->Materials = transparent ? pair.Transparent : pair.Original;
    }
}

// A material that is in both sets is listed twice, which does not matter to callers that just set
// a value.
VorMeshHelper::Materials VorMeshHelper::BothSets() const {
    Materials all;
    for (const MaterialPair& pair : mMaterialPairs) {
        all.insert(all.end(), pair.Original.begin(), pair.Original.end());
        all.insert(all.end(), pair.Transparent.begin(), pair.Transparent.end());
    }
    return all;
}

void VorMeshHelper::SetAlpha(float alpha) {
    for (const MaterialPair& pair : mMaterialPairs) {
        for (const auto& material : mUseTransparent ? pair.Transparent : pair.Original)
            SetAlpha(*material, alpha);
    }
}

void VorMeshHelper::SetColor(Color color) {
    for (const auto& material : BothSets())
        material->SetColor(Property::Tint, color);
}

void VorMeshHelper::SetTexture(const std::shared_ptr<Texture>& texture) {
    for (const auto& material : BothSets())
        material->SetTexture(Property::MainTexture, texture);
}

// What is in both sets is moved too, and keeps the new queue after a return to the originals.
void VorMeshHelper::SetTransparentRenderQueue(int queue) {
    for (const MaterialPair& pair : mMaterialPairs) {
        for (const auto& material : pair.Transparent)
            material->Queue = queue;
    }
}

void VorMeshHelper::Clear() {
    // Emptying the list as well means that later fades, tints and switches find nothing to change.
    for (const MaterialPair& pair : std::exchange(mMaterialPairs, {})) {
        if (pair.Renderer) pair.Renderer->Materials.clear();
    }
}

} // namespace Vorlane
