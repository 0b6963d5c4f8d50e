/*
 * Reads materials from XML and keeps their properties as a list of ids with typed values. `Load`
 * hands paths inside a model to `ModelSource` and asks `Resources` for the others, with `Read` as
 * the loader. The getters go through `Find` and `ValueOr`, so a property that is absent gives a
 * fallback and no error.
 */
#include "engine/render/Material.h"

#include "engine/core/Xml.h"
#include "engine/model/ModelSource.h"
#include "engine/render/Texture.h"
#include "engine/scene/Resources.h"

#include <fmt/format.h>

namespace Flint {
namespace {

template <class T>
T ValueOr(const Material::Value* value, T fallback) {
    // `get_if` gives null for a null pointer as well as for another type, so an absent property
    // and one of the wrong type both end in the fallback: `GetFloat` on a stored vector gives 0.
    const T* typed = std::get_if<T>(value);
    return typed ? *typed : fallback;
}

void ReadProperty(const XmlElement& element, Material& material) {
    element.AllowOnly({"name", "value"});
    const PropertyId id = element.Get("name");
    const std::string_view kind = element.Name();
    if (kind == "float")
        material.SetFloat(id, element.Get<float>("value"));
    else if (kind == "vector")
        material.SetVector(id, element.Get<Vec4>("value"));
    else if (kind == "color")
        material.SetColor(id, element.Get<Color>("value"));
    else if (kind == "texture")
        material.SetTexture(id, element.Get<std::shared_ptr<Texture>>("value"));
    else
        element.Fail("a material holds <float>, <vector>, <color> and <texture>");
}

std::shared_ptr<Material> Read(const XmlElement& root) {
    root.AllowOnly({"base", "shader", "queue", "blend", "depth", "cull", "once", "overlay", "keywords"});
    // The base is copied, so that what follows changes this material and not the shared one.
    // `shader` is read only when there is no base.
    auto material = root.Has("base") ? root.Get<std::shared_ptr<Material>>("base")->Copy()
                                     : std::make_shared<Material>(root.Get<std::shared_ptr<Shader>>("shader"));
    root.Read("queue", material->Queue);
    root.Read("blend", material->Blend);
    root.Read("depth", material->Depth);
    root.Read("cull", material->Cull);
    root.Read("once", material->Once);
    root.Read("overlay", material->Overlay);
    // Keywords can only be switched on from a file, not off.
    for (const std::string_view keyword : Text::Words(root.Find("keywords").value_or("")))
        material->SetKeyword(keyword, true);
    for (const XmlElement& property : root.Children())
        ReadProperty(property, *material);
    return material;
}

} // namespace

Material::Material(std::shared_ptr<Shader> shader) : mShader(std::move(shader)) {}

std::shared_ptr<Material> Material::Load(std::string_view path) {
    if (ModelSource::IsInside(path)) return ModelSource::LoadMaterial(path);
    return Resources<Material>::Get(path,
                                    [&] { return Read(XmlElement::Load(fmt::format("materials/{}.xml", path))); });
}

// The pointer leads into the list itself, so use it before the properties next change.
const Material::Value* Material::Find(PropertyId id) const {
    const auto found = std::ranges::find(mProperties, id, &std::pair<PropertyId, Value>::first);
    return found == mProperties.end() ? nullptr : &found->second;
}

// Keeps one entry for each id: a later value takes the place of the earlier one, even if its type
// differs.
void Material::Set(PropertyId id, Value value) {
    mVersion = {};
    const auto found = std::ranges::find(mProperties, id, &std::pair<PropertyId, Value>::first);
    if (found == mProperties.end())
        mProperties.emplace_back(id, std::move(value));
    else
        found->second = std::move(value);
}

float Material::GetFloat(PropertyId id) const {
    return ValueOr(Find(id), 0.f);
}

Vec4 Material::GetVector(PropertyId id) const {
    return ValueOr(Find(id), Vec4());
}

Color Material::GetColor(PropertyId id) const {
    // Colours are looked up as `Vec4`, the type that `GetVector` reads too. An absent one is
    // opaque white, which leaves what it multiplies unchanged.
    const Vec4 value = ValueOr(Find(id), Vec4(1));
    return {value.r, value.g, value.b, value.a};
}

std::shared_ptr<Texture> Material::GetTexture(PropertyId id) const {
    return ValueOr(Find(id), std::shared_ptr<Texture>());
}

void Material::SetKeyword(std::string_view keyword, bool enabled) {
    mVersion = {};
    if (enabled)
        mKeywords.emplace(keyword);
    else
        mKeywords.erase(std::string(keyword));
}

} // namespace Flint
