#include "engine/scene/Fields.h"

#include "engine/scene/Templates.h"

#include <algorithm>

namespace Flint::Fields {

Ref<SceneObject> LinkResolver::Resolve(std::string_view path) const {
    if (path.empty()) return nullptr;
    if (path[0] == '@') return Templates::TryLoad(path.substr(1));
    if (path[0] == '*') return templateRoot.Search(path.substr(1));
    return owner.TryFind(path);
}

std::string_view NameInTemplates(std::string_view member) {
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
