#pragma once

#include "engine/audio/SoundGroup.h"
#include "engine/audio/Voice.h"
#include "engine/scene/SceneSystem.h"

#include <random>

namespace Flint {

/// Plays the scene's sounds: groups by name, and plain clips. It starts without an output, which is how tests and the
/// driver run: voices then keep their time and nothing is synthesised.
class AudioManager : public SceneSystem {
public:
    /// More than this many at once and a play is refused.
    static constexpr size_t MaxVoices = 64;

    static AudioManager& Get();

    /// Null is silence. Stops every voice.
    void SetOutput(std::unique_ptr<AudioOutput> output);
    void SetMixer(std::shared_ptr<AudioMixer> mixer) { mMixer = std::move(mixer); }

    bool IsRegistered(std::string_view group) const { return mGroups.contains(group); }
    /// Makes the group playable by name, and begins to synthesise it.
    void Register(std::shared_ptr<const SoundGroup> group);

    /// Null when no voice is free, or, with a miss, when the group is not registered.
    std::shared_ptr<Voice> Play(std::string_view group, PlayOptions options = {});
    std::shared_ptr<Voice> Play(std::shared_ptr<AudioClip> clip, std::string bus, const PlayOptions& options);
    void StopAll(std::string_view group);
    /// The group's voices that still play, oldest first.
    std::vector<std::shared_ptr<Voice>> VoicesOf(std::string_view group) const;
    int PlayingCount() const;

    ~AudioManager() override { SetOutput(nullptr); }

private:
    struct Registered {
        std::shared_ptr<const SoundGroup> Group;
        std::vector<std::shared_ptr<Voice>> Voices;
        int LastVariation = -1;
    };

    void OnSettle() override;
    int PickVariation(const Registered& entry);

    std::unique_ptr<AudioOutput> mOutput;
    std::shared_ptr<AudioMixer> mMixer;
    std::map<std::string, Registered, std::less<>> mGroups;
    std::vector<std::shared_ptr<Voice>> mVoices;
    /// Its own, so that sound never changes the course of the game.
    std::minstd_rand mRandom;
};

} // namespace Flint
