#pragma once

#include "engine/scene/Fields.h"

#include <typeindex>

/// In a behaviour's source file, inside its namespace: lets templates name the class and objects that carry it be
/// cloned. The class needs FLINT_BEHAVIOUR and a public default constructor.
#define FLINT_REGISTER(Class) static const bool Class##IsRegistered = ::Flint::BehaviourType::Register<Class>(#Class)

namespace Flint {

/// What templates and cloning need to know of one class of behaviour. The types enter themselves before main starts.
struct BehaviourType {
    std::string_view name;
    std::type_index id;
    std::unique_ptr<Behaviour> (*create)();
    std::unique_ptr<Behaviour> (*copy)(const Behaviour&);
    std::vector<std::string_view> (*fieldNames)();
    void (*read)(Behaviour&, const XmlElement&, const Fields::LinkResolver*);
    void (*repoint)(Behaviour&, const Fields::CloneMap&);
    bool (*setNumbers)(Behaviour&, std::string_view field, Vec4);

    /// Null when no class has that name.
    static const BehaviourType* Named(std::string_view name);
    /// Null when the behaviour's class is not registered.
    static const BehaviourType* TryOf(const Behaviour& behaviour);
    /// Throws when the behaviour's class is not registered.
    static const BehaviourType& Of(const Behaviour& behaviour);

    template <std::derived_from<Behaviour> T>
    static bool Register(std::string_view className) {
        static_assert(boost::describe::has_describe_members<T>::value, "the class lacks FLINT_BEHAVIOUR");
        Enter({
            .name = className,
            .id = typeid(T),
            .create = []() -> std::unique_ptr<Behaviour> { return std::make_unique<T>(); },
            .copy = [](const Behaviour& original) -> std::unique_ptr<Behaviour> {
                auto twin = std::make_unique<T>();
                Fields::Copy(static_cast<const T&>(original), *twin);
                return twin;
            },
            .fieldNames = &Fields::NamesOf<T>,
            .read =
                [](Behaviour& behaviour, const XmlElement& element, const Fields::LinkResolver* links) {
                    Fields::ReadPass(static_cast<T&>(behaviour), element, links);
                },
            .repoint = [](Behaviour& behaviour,
                          const Fields::CloneMap& copies) { Fields::Repoint(static_cast<T&>(behaviour), copies); },
            .setNumbers = [](Behaviour& behaviour, std::string_view field,
                             Vec4 value) { return Fields::SetNumbers(static_cast<T&>(behaviour), field, value); },
        });
        return true;
    }

private:
    static void Enter(const BehaviourType& type);
};

} // namespace Flint
