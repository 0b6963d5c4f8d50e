#pragma once

#include "engine/audio/SoundGroup.h"
#include "engine/audio/synth/MusicRecipe.h"

namespace Flint {

/// One file of content/sounds, and the creator of the groups that it describes. Reading it synthesises nothing.
class SoundBank {
public:
    /// The bank of content/sounds/NAME.xml, read once; null when there is none.
    static const SoundBank* Find(std::string_view name);

    explicit SoundBank(const XmlElement& root);

    /// Null when the bank has no such group.
    std::shared_ptr<const SoundGroup> Group(std::string_view name) const;
    const std::vector<std::shared_ptr<const SoundGroup>>& Groups() const { return mGroups; }

private:
    void CreateGroup(const XmlElement& element, const XmlElement& root);
    std::shared_ptr<const Recipe> ReadRecipe(const XmlElement& element, const XmlElement& root) const;

    Instruments mInstruments;
    std::vector<std::shared_ptr<const SoundGroup>> mGroups;
    /// Groups, and the parts that are only there to be used by others.
    std::map<std::string, std::shared_ptr<const Recipe>, std::less<>> mRecipes;
};

} // namespace Flint
