/*
 * Parses a text table into a map from clip name to gun and delay, and answers lookups with a
 * fallback for unlisted clips.
 */
#include "stage/player/MuzzleData.h"

#include "engine/core/Log.h"
#include "engine/core/Misses.h"
#include "engine/core/Parse.h"

namespace Vorlane {
namespace {

using namespace Flint;

constexpr float FramesPerSecond = 30;

MuzzleData::Gun GunNamed(std::string_view word) {
    using enum MuzzleData::Gun;
    const std::string name = Text::Lower(word);
    // Any other word, a misspelt one included, means the left gun.
    return name == "right" ? Right : name == "both" ? Both : name == "skill" ? Skill : Left;
}

} // namespace

MuzzleData::MuzzleData(std::string_view table) {
    std::string text(table);
    // Lets "fire: right, 6" split into three words; frame 6 then becomes a delay of 0.2 seconds.
    std::ranges::replace_if(text, [](char c) { return c == ',' || c == ':'; }, ' ');
    for (const std::string_view line : Text::Split(text, '\n')) {
        const std::vector<std::string_view> words = Text::Words(line);
        // Blank and short lines are skipped.
        if (words.size() < 3) continue;
        mMuzzleDir[std::string(words[0])] = {GunNamed(words[1]), Parsed<uint16_t>(words[2]) / FramesPerSecond};
    }
}

MuzzleData::Flash MuzzleData::Find(std::string_view clipName) const {
    if (const auto found = mMuzzleDir.find(clipName); found != mMuzzleDir.end()) return found->second;
    Log::Info("Muzzle data not found for {}", clipName);
    Misses::Note("muzzle timing", clipName);
    // Frame 2, about 0.07 seconds in.
    return {Gun::Left, 2 / FramesPerSecond};
}

} // namespace Vorlane
