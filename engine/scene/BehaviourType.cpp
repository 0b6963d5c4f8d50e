/*
 * Keeps the table of behaviour classes, found by template name or by dynamic type. Static
 * initialisers made by FLINT_REGISTER fill it through Enter, and the lookups read it afterwards.
 */
#include "engine/scene/BehaviourType.h"

#include <boost/core/demangle.hpp>

namespace Flint {
namespace {

struct Registry {
    std::unordered_map<std::string_view, BehaviourType> byName;
    // Points into byName, whose elements keep their addresses when it rehashes.
    std::unordered_map<std::type_index, const BehaviourType*> byId;
};

/// Made on first use, because types register while other files' statics are still being initialised.
Registry& Types() {
    static Registry registry;
    return registry;
}

} // namespace

const BehaviourType* BehaviourType::Named(std::string_view name) {
    const auto found = Types().byName.find(name);
    return found == Types().byName.end() ? nullptr : &found->second;
}

const BehaviourType* BehaviourType::TryOf(const Behaviour& behaviour) {
    // The most derived class counts, so a subclass without its own registration is not found as
    // its base.
    const auto found = Types().byId.find(typeid(behaviour));
    return found == Types().byId.end() ? nullptr : found->second;
}

const BehaviourType& BehaviourType::Of(const Behaviour& behaviour) {
    if (const BehaviourType* type = TryOf(behaviour)) return *type;
    throw std::logic_error(boost::core::demangle(typeid(behaviour).name()) + " lacks FLINT_REGISTER");
}

void BehaviourType::Enter(const BehaviourType& type) {
    const auto [entry, isNew] = Types().byName.emplace(type.name, type);
    // Thrown during static initialisation, this ends the program before main.
    if (!isNew) throw std::logic_error(fmt::format("two behaviours are named {}", type.name));
    Types().byId.emplace(type.id, &entry->second);
}

} // namespace Flint
