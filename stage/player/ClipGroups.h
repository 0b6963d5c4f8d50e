#pragma once

#include "app/Vor.h"
#include "foundation/KOrderedMap.h"

namespace Flint {
class Animator;
class ClipState;
} // namespace Flint

namespace Vorlane {

/// A character's clips by name, without regard to case. Clips named "base_01", "base_02" and so on are also found
/// together under "base", in the animator's order.
class ClipGroups {
public:
    using Group = std::vector<Flint::Ref<Flint::ClipState>>;

    explicit ClipGroups(Flint::Animator& animator);

    /// Null when the name is neither a clip nor a group.
    const Group* Find(std::string_view name) const;
    /// The groups of at least two clips whose name begins with `prefix`, which is in lower case.
    std::vector<Group> SequencesStartingWith(std::string_view prefix) const;

private:
    KestLib::KOrderedMap<std::string, Group> mGroups;
};

} // namespace Vorlane
