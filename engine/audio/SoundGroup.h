#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Flint {

class AudioClip;

/// A sound as the game knows it: a name, and variations of which each play picks one.
struct SoundGroup {
    /// "Sound/BANK/NAME" is the sound NAME of content/sounds/BANK.xml; null when there is none.
    static std::shared_ptr<const SoundGroup> Load(std::string_view path);

    std::string Name;
    std::vector<std::shared_ptr<AudioClip>> Variations;
    /// The mixer's bus that it plays through.
    std::string Bus;
    /// Each play is higher or lower by up to this part of its pitch.
    float PitchSpread = 0;
    /// One play more than this takes the place of the oldest.
    int MaxVoices = 4;
    /// What stands in for it in slow motion, if anything.
    std::shared_ptr<const SoundGroup> BulletSound;
};

} // namespace Flint
