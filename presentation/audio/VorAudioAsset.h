#pragma once

#include "engine/core/Math.h"

#include <memory>
#include <optional>
#include <string>

namespace Flint {
class SceneObject;
class Voice;
struct PlayOptions;
struct SoundGroup;
} // namespace Flint

namespace Vorlane {

/// One sound effect, cheap to copy and to keep. Without a sound every operation does nothing; so do all plays while the
/// player has switched effects off. A template gives it as its path: ShotSound="GunShot/Sound_GunShot_Glock".
class VorAudioAsset {
public:
    /// One play that can be faded out.
    class Instance {
    public:
        explicit Instance(std::shared_ptr<Flint::Voice> voice) : mVoice(std::move(voice)) {}

        bool IsPlaying() const;
        void FadeOut(float duration) const;

    private:
        std::shared_ptr<Flint::Voice> mVoice;
    };

    std::shared_ptr<const Flint::SoundGroup> Sound;

    /// The resource "Sound/" + path. When there is none the asset is false, and a miss is noted.
    static VorAudioAsset Load(std::string_view resourcePath);
    static void Play(std::string_view resourcePath, float volume = 1) { Load(resourcePath).Play(volume); }

    explicit operator bool() const { return Sound != nullptr; }

    void Play(float volume = 1, std::optional<float> pitch = {}) const;
    /// `inst` is empty afterwards when nothing was played.
    void Play(std::optional<Instance>& inst, float volume = 1, std::optional<float> pitch = {}) const;
    void PlayAt(Flint::Vec3 position, float volume = 1) const;
    void PlayAt(const Flint::SceneObject& transform, float volume = 1) const;
    /// The voices of its bullet-time group play on.
    void Stop() const;

    /// Has the sound made ahead of its first play.
    void Preload() const;
    void EnsureSoundGroupLoaded() const;
    /// The group that a play uses now.
    std::string GetSoundName() const;

private:
    bool IsAudible() const;
    std::shared_ptr<Flint::Voice> Start(const Flint::PlayOptions& options) const;
};

void Parse(std::string_view text, VorAudioAsset& asset);

} // namespace Vorlane
