#pragma once

#include "engine/core/Xml.h"
#include "engine/scene/Behaviour.h"

#include <unordered_map>

/// Reads, copies and re-points the listed fields of behaviours and of the records inside them. A field is
///  - a value that Parse knows, written as an attribute;
///  - a Ref or a list of Refs, written as an attribute holding paths (see LinkResolver);
///  - a described record or a list of them, written as child elements named after the field;
///  - or anything else that can be copied, which only clones take over.
namespace Flint::Fields {

/// Finds what a reference in a template names: "Arm/Hand", "../Label" or "." from the behaviour's own object,
/// "*Muzzle" by name anywhere in the template, "@Effect/Spark" another template. Empty names nothing.
struct LinkResolver {
    SceneObject& owner;
    SceneObject& templateRoot;

    Ref<SceneObject> Resolve(std::string_view path) const;
};

using CloneMap = std::unordered_map<const RefTarget*, RefTarget*>;

template <class T>
constexpr bool IsRef = boost::mp11::mp_similar<T, Ref<SceneObject>>::value;
template <class T>
constexpr bool IsList = boost::mp11::mp_similar<T, std::vector<int>>::value;
template <class T>
constexpr bool IsRecord = boost::describe::has_describe_members<T>::value && !Readable<T>;

template <class T>
using MembersOf =
    boost::describe::describe_members<T, boost::describe::mod_any_access | boost::describe::mod_inherited>;

/// The type itself, or the item type of a list.
template <class T>
using ItemOf = boost::mp11::mp_eval_if_c<!IsList<T>, T, boost::mp11::mp_first, T>;

template <class T>
constexpr bool HoldsLinks() {
    if constexpr (IsRecord<ItemOf<T>>) {
        using Record = ItemOf<T>;
        bool any = false;
        boost::mp11::mp_for_each<MembersOf<Record>>([&](auto member) {
            any = any || HoldsLinks<std::remove_cvref_t<decltype(std::declval<Record>().*member.pointer)>>();
        });
        return any;
    } else {
        return IsRef<ItemOf<T>>;
    }
}

/// "mText" is "Text" in a template.
std::string_view NameInTemplates(std::string_view member);
/// Fails on an attribute that is not among `names`; answers the child elements that are not.
std::vector<XmlElement> Leftovers(const XmlElement& element, const std::vector<std::string_view>& names);

template <class T>
std::vector<std::string_view> NamesOf() {
    std::vector<std::string_view> names;
    boost::mp11::mp_for_each<MembersOf<T>>([&](auto member) { names.push_back(NameInTemplates(member.name)); });
    return names;
}

template <class T>
void ReadLink(Ref<T>& link, std::string_view path, const LinkResolver& links) {
    const Ref<SceneObject> object = links.Resolve(path);
    if constexpr (std::same_as<T, SceneObject>) {
        link = object;
    } else {
        link = object ? object->Get<T>() : nullptr;
    }
    if (!link && !path.empty()) throw ParseError(path, "the path of an object of the right kind");
}

template <class T>
void ReadLink(std::vector<Ref<T>>& list, std::string_view paths, const LinkResolver& links) {
    list.clear();
    if (paths.empty()) return;
    for (const std::string_view path : Text::Split(paths, ','))
        ReadLink(list.emplace_back(), Text::Trim(path), links);
}

template <class Record>
void ReadRecord(Record& record, const XmlElement& element, const LinkResolver* links = nullptr);

template <class T>
void ReadField(T& field, std::string_view name, const XmlElement& element, const LinkResolver* links) {
    if constexpr (IsRecord<ItemOf<T>>) {
        if (element.Has(name)) element.FailAt(name, "must be written as a child element");
        const std::vector<XmlElement> children = element.Children(name);
        if constexpr (IsList<T>) {
            if (!children.empty()) field.clear();
            for (const XmlElement& child : children)
                ReadRecord(field.emplace_back(), child, links);
        } else {
            for (const XmlElement& child : children)
                ReadRecord(field, child, links);
        }
    } else if constexpr (IsRef<ItemOf<T>>) {
        try {
            if (const auto text = element.Find(name)) ReadLink(field, *text, *links);
        } catch (const ParseError& error) {
            element.FailAt(name, error.what());
        }
    } else if constexpr (Readable<T>) {
        element.Read(name, field);
    } else if (element.Has(name)) {
        element.FailAt(name, "cannot be set in a template");
    }
}

/// Reads a whole described record from an element. Without `links` it must hold no references.
template <class Record>
void ReadRecord(Record& record, const XmlElement& element, const LinkResolver* links) {
    for (const XmlElement& child : Leftovers(element, NamesOf<Record>()))
        child.Fail("this element is unknown");
    boost::mp11::mp_for_each<MembersOf<Record>>(
        [&](auto member) { ReadField(record.*member.pointer, NameInTemplates(member.name), element, links); });
}

/// Reads the fields that hold references when given `links`, and all the others when not.
template <class T>
void ReadPass(T& behaviour, const XmlElement& element, const LinkResolver* links) {
    boost::mp11::mp_for_each<MembersOf<T>>([&](auto member) {
        auto& field = behaviour.*member.pointer;
        if (HoldsLinks<std::remove_cvref_t<decltype(field)>>() != (links != nullptr)) return;
        ReadField(field, NameInTemplates(member.name), element, links);
    });
}

template <class T>
void Copy(const T& from, T& to) {
    boost::mp11::mp_for_each<MembersOf<T>>([&](auto member) { to.*member.pointer = from.*member.pointer; });
}

/// Sets a field that is a number, a vector or a colour, for animation. False when there is none of that name.
template <class T>
bool SetNumbers(T& behaviour, std::string_view name, Vec4 value) {
    bool found = false;
    boost::mp11::mp_for_each<MembersOf<T>>([&](auto member) {
        auto& field = behaviour.*member.pointer;
        using Field = std::remove_cvref_t<decltype(field)>;
        if constexpr (boost::mp11::mp_contains<boost::mp11::mp_list<float, Vec2, Vec3, Vec4, Color>, Field>::value) {
            if (NameInTemplates(member.name) != name) return;
            found = true;
            if constexpr (std::same_as<Field, float>)
                field = value.x;
            else if constexpr (std::same_as<Field, Color>)
                field = {value.r, value.g, value.b, value.a};
            else
                field = Field(value);
        }
    });
    return found;
}

template <class T>
void Repoint(T& field, const CloneMap& copies) {
    if constexpr (IsRef<T>) {
        const auto copy = copies.find(field.Get());
        if (copy != copies.end()) field = static_cast<decltype(field.Get())>(copy->second);
    } else if constexpr (IsList<T> && HoldsLinks<T>()) {
        for (auto& item : field)
            Repoint(item, copies);
    } else if constexpr (IsRecord<T>) {
        boost::mp11::mp_for_each<MembersOf<T>>([&](auto member) { Repoint(field.*member.pointer, copies); });
    }
}

} // namespace Flint::Fields
