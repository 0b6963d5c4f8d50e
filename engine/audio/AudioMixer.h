#pragma once

#include <map>
#include <memory>
#include <string>

namespace Flint {

class XmlElement;

/// What the mixer does to all voices of one bus. Each is a factor.
struct BusSettings {
    float Volume = 1;
    float Pitch = 1;
    /// On the high frequencies alone: the lower, the more muffled.
    float Treble = 1;
};

/// Named snapshots of the settings of all buses, and the way from one to another. It starts in its first snapshot.
class AudioMixer {
public:
    /// The mixer of content/mixers/PATH.xml; null when there is none.
    static std::shared_ptr<AudioMixer> Load(std::string_view path);

    explicit AudioMixer(const XmlElement& root);

    /// Starts from where the buses are now. False, and nothing changes, when there is no such snapshot.
    bool TransitionTo(std::string_view snapshot, float seconds);
    void Advance(float seconds);

    /// A bus that no snapshot names is left as it is.
    BusSettings Bus(std::string_view name) const;

private:
    using Snapshot = std::map<std::string, BusSettings, std::less<>>;

    std::map<std::string, Snapshot, std::less<>> mSnapshots;
    Snapshot mFrom;
    Snapshot mTo;
    float mElapsed = 0;
    float mDuration = 0;
};

} // namespace Flint
