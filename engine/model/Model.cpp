/*
 * Turns a source's bones and layers into objects with renderers, while a template element that
 * names a source is read. The bones come first because the renderers refer to them by index.
 */
#include "engine/model/Model.h"

#include "engine/render/SkinnedRenderer.h"
#include "engine/scene/BehaviourType.h"

namespace Flint {

FLINT_REGISTER(Model);

void Model::OnTemplateRead(const XmlElement& element) {
    if (!Source || !element.Has("Source")) return;
    std::vector<Ref<SceneObject>> bones;
    for (const ModelSource::Bone& bone : Source->bones) {
        // Relies on each parent standing before its children in the source's list.
        const Ref<SceneObject> object =
            Child(bone.name, bone.parent == ModelSource::NoBone ? Object() : bones[bone.parent]);
        object->SetLocalPosition(bone.position);
        object->SetLocalRotation(bone.rotation);
        object->SetLocalScale(bone.scale);
        bones.push_back(object);
    }
    for (const ModelSource::Layer& layer : Source->layers)
        AddRenderer(layer, bones);
    mBuiltBefore = true;
}

// Looks for an object to keep only after a first build; until then each call makes a new one, even
// beside a child of the same name.
Ref<SceneObject> Model::Child(const std::string& name, const Ref<SceneObject>& parent) const {
    const Ref<SceneObject> kept = mBuiltBefore ? parent->TryFind(name) : nullptr;
    return kept ? kept : SceneObject::Create(name, parent);
}

void Model::AddRenderer(const ModelSource::Layer& layer, const std::vector<Ref<SceneObject>>& bones) {
    const Ref<SceneObject> object = layer.name == "." ? Object() : Child(layer.name, Object());
    if (!layer.active) object->SetActive(false);
    Ref<MeshRenderer> renderer;
    if (layer.bones.empty()) {
        renderer = object->GetOrAdd<MeshRenderer>();
    } else {
        const Ref<SkinnedRenderer> skinned = object->GetOrAdd<SkinnedRenderer>();
        // A kept renderer may still hold the bones of the former source. The new ones must follow
        // the order of the layer's bones, which the mesh's weights count by.
        skinned->Bones.clear();
        for (const int bone : layer.bones)
            skinned->Bones.push_back(bone == ModelSource::NoBone ? Object() : bones[bone]);
        renderer = skinned;
    }
    renderer->SharedMesh = layer.mesh;
    renderer->Materials = {layer.material};
}

} // namespace Flint
