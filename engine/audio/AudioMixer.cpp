/*
 * Reads snapshots of bus settings from XML and blends between two of them as time advances. A
 * transition freezes the present settings in one snapshot and takes the named one as its target;
 * the value of a bus is worked out from the elapsed time whenever it is asked for.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/core/Xml.h"

#include <fmt/format.h>

namespace Flint {

std::shared_ptr<AudioMixer> AudioMixer::Load(std::string_view path) {
    const std::string file = fmt::format("mixers/{}.xml", path);
    return Content::Exists(file) ? std::make_shared<AudioMixer>(XmlElement::Load(file)) : nullptr;
}

AudioMixer::AudioMixer(const XmlElement& root) {
    for (const XmlElement& element : root.Children("snapshot")) {
        Snapshot& snapshot = mSnapshots[element.Get("name")];
        for (const XmlElement& bus : element.Children("bus")) {
            bus.AllowOnly({"name", "volume", "pitch", "treble"});
            const BusSettings settings{bus.Get("volume", 1.f), bus.Get("pitch", 1.f), bus.Get("treble", 1.f)};
            // The blend divides by these and raises their ratio to a power, so zero must not get
            // in. Volume is blended linearly and may be 0.
            if (settings.Pitch <= 0 || settings.Treble <= 0) bus.Fail("pitch and treble must be above 0");
            snapshot[bus.Get("name")] = settings;
        }
        if (mSnapshots.size() == 1) mTo = snapshot;
    }
}

bool AudioMixer::TransitionTo(std::string_view snapshot, float seconds) {
    const auto found = mSnapshots.find(snapshot);
    if (found == mSnapshots.end()) return false;

    Snapshot now = mTo;
    // Brings in buses that just the old start names, which would otherwise jump to the default.
    // The loop below replaces every value, and must finish before mFrom and mTo change, since Bus
    // reads both.
    now.insert(mFrom.begin(), mFrom.end());
    for (auto& [name, settings] : now)
        settings = Bus(name);
    mFrom = std::move(now);
    mTo = found->second;
    mElapsed = 0;
    mDuration = seconds;
    return true;
}

void AudioMixer::Advance(float seconds) {
    mElapsed += seconds;
}

BusSettings AudioMixer::Bus(std::string_view name) const {
    const auto in = [name](const Snapshot& snapshot) {
        const auto found = snapshot.find(name);
        return found == snapshot.end() ? BusSettings() : found->second;
    };
    // Also catches a duration of 0 before the division.
    if (mElapsed >= mDuration) return in(mTo);

    const float t = mElapsed / mDuration;
    // Equal times give equal ratios: halfway from 1 to 4 is 2, not 2.5.
    const auto evenToTheEar = [t](float from, float to) { return from * std::pow(to / from, t); };
    const BusSettings from = in(mFrom);
    const BusSettings to = in(mTo);
    return {std::lerp(from.Volume, to.Volume, t), evenToTheEar(from.Pitch, to.Pitch),
            evenToTheEar(from.Treble, to.Treble)};
}

} // namespace Flint
