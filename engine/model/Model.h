#pragma once

#include "engine/model/ModelSource.h"
#include "engine/scene/Behaviour.h"

namespace Flint {

/// Puts a model into a template: while the template is read, the model's bones and renderers become children of this
/// object, so the rest of the template can refer to them and add to them. An override with another source keeps the
/// objects of the same names, with all that refers to them; this is how figures share one template.
class Model : public Behaviour {
public:
    std::shared_ptr<const ModelSource> Source;

    void OnTemplateRead(const XmlElement& element) override;

private:
    Ref<SceneObject> Child(const std::string& name, const Ref<SceneObject>& parent) const;
    void AddRenderer(const ModelSource::Layer& layer, const std::vector<Ref<SceneObject>>& bones);

    bool mBuiltBefore = false;

    FLINT_BEHAVIOUR(Model, Behaviour, Source, mBuiltBefore)
};

} // namespace Flint
