/*
 * Holds the parts of field reading that do not depend on a field's type: following reference
 * paths, naming members as templates do, and sorting known from unknown content. Unknown
 * attributes fail at once, while unknown child elements go back to the caller to judge.
 */
#include "engine/scene/Fields.h"

#include "engine/core/Text.h"
#include "engine/scene/Templates.h"

#include <algorithm>

namespace Flint::Fields {

Ref<SceneObject> LinkResolver::Resolve(std::string_view path) const {
    if (path.empty()) return nullptr;
    if (path[0] == '@') return Templates::TryLoad(path.substr(1));
    if (path[0] == '*') return templateRoot.Search(path.substr(1));
    // A template may point at its neighbours, which a plain child path cannot reach.
    Ref<SceneObject> object = owner;
    // "../Label" goes to the parent, then to its child Label. An empty step, as in "Arm//Hand",
    // yields null, and the walk stops there because the next step would dereference it.
    for (const std::string_view step : Text::Split(path, '/')) {
        if (step == "..")
            object = object->Parent();
        else if (step != ".")
            object = step.empty() ? nullptr : object->TryFind(step);
        if (!object) break;
    }
    return object;
}

std::string_view NameInTemplates(std::string_view member) {
    // "mText" loses its prefix; "mass" and a lone "m" stay whole.
    const bool prefixed = member.size() > 1 && member[0] == 'm' && member[1] >= 'A' && member[1] <= 'Z';
    return member.substr(prefixed ? 1 : 0);
}

std::vector<XmlElement> Leftovers(const XmlElement& element, const std::vector<std::string_view>& names) {
    const auto isField = [&](std::string_view name) { return std::ranges::find(names, name) != names.end(); };
    for (const XmlElement::Attribute& attribute : element.Attributes()) {
        if (!isField(attribute.name)) {
            element.FailAt(attribute.name, fmt::format("is unknown; there are {}", fmt::join(names, ", ")));
        }
    }
    std::vector<XmlElement> children = element.Children();
    std::erase_if(children, [&](const XmlElement& child) { return isField(child.Name()); });
    return children;
}

} // namespace Flint::Fields
