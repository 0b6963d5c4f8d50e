/*
 * Indexes the animator's clips under lower-case names, each one alone under its full name and its
 * numbered variants together under their base name.
 */
#include "stage/player/ClipGroups.h"

#include "engine/animation/Animator.h"
#include "engine/core/Text.h"

using namespace Flint;

namespace Vorlane {
namespace {

std::string_view BaseName(std::string_view name) {
    constexpr size_t SuffixLength = 3;
    if (name.size() <= SuffixLength) return name;
    const size_t suffix = name.size() - SuffixLength;
    // The ending must be an underscore and two digits: "run_01" becomes "run", but "run_1" stays
    // whole.
    const bool isVariant = name[suffix] == '_' && name.find_first_not_of("0123456789", suffix + 1) == name.npos;
    return isVariant ? name.substr(0, suffix) : name;
}

} // namespace

ClipGroups::ClipGroups(Animator& animator) {
    for (const Ref<ClipState>& state : animator.States()) {
        const std::string name = Text::Lower(state->Name());
        mGroups[BaseName(name)].push_back(state);
        // Assigned rather than appended, since a clip without a number was just added under this
        // same name and would be listed twice.
        mGroups[name] = {state};
    }
}

const ClipGroups::Group* ClipGroups::Find(std::string_view name) const {
    return mGroups.Find(Text::Lower(name));
}

std::vector<ClipGroups::Group> ClipGroups::SequencesStartingWith(std::string_view prefix) const {
    std::vector<Group> sequences;
    for (const auto& [name, group] : mGroups) {
        if (group.size() > 1 && name.starts_with(prefix)) sequences.push_back(group);
    }
    return sequences;
}

} // namespace Vorlane
