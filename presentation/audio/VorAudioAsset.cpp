/*
 * Turns a resource path into a sound group and plays it through the audio manager. The Play and
 * PlayAt forms all end in Start, which checks that the sound may be heard, registers its groups
 * and then plays by name. The name is chosen at that moment, so the bullet-time switch affects new
 * plays and not voices already running.
 */
#include "presentation/audio/VorAudioAsset.h"

#include "app/storage/LocalBitFlags.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Misses.h"
#include "engine/core/Parse.h"
#include "engine/scene/SceneObject.h"
#include "presentation/audio/VorSound.h"

namespace Vorlane {

using namespace Flint;

namespace {

std::shared_ptr<const SoundGroup> FindGroup(std::string_view resourcePath) {
    return SoundGroup::Load(fmt::format("Sound/{}", resourcePath));
}

} // namespace

bool VorAudioAsset::Instance::IsPlaying() const {
    return mVoice->IsPlaying();
}

void VorAudioAsset::Instance::FadeOut(float duration) const {
    mVoice->FadeOut(duration);
}

VorAudioAsset VorAudioAsset::Load(std::string_view resourcePath) {
    VorAudioAsset asset{FindGroup(resourcePath)};
    if (!asset) Misses::Note("sound", resourcePath);
    return asset;
}

void Parse(std::string_view text, VorAudioAsset& asset) {
    // Empty text clears the asset. A path that finds nothing throws here, whereas Load only notes
    // the miss.
    asset.Sound = text.empty() ? nullptr : FindGroup(text);
    if (!asset && !text.empty()) throw ParseError(text, "the path of a sound");
}

void VorAudioAsset::Play(float volume, std::optional<float> pitch) const {
    Start({.Volume = volume, .Pitch = pitch});
}

void VorAudioAsset::Play(std::optional<Instance>& inst, float volume, std::optional<float> pitch) const {
    // Emptied first, so that a muted play cannot leave the handle of an earlier one behind.
    inst.reset();
    if (std::shared_ptr<Voice> voice = Start({.Volume = volume, .Pitch = pitch})) inst.emplace(std::move(voice));
}

void VorAudioAsset::PlayAt(Vec3 position, float volume) const {
    Start({.Volume = volume, .Position = position});
}

void VorAudioAsset::PlayAt(const SceneObject& transform, float volume) const {
    PlayAt(transform.Position(), volume);
}

void VorAudioAsset::Stop() const {
    if (Sound) AudioManager::Get().StopAll(Sound->Name);
}

void VorAudioAsset::Preload() const {
    // With effects switched off nothing is registered. That costs only time later, because Start
    // registers what it needs.
    if (IsAudible()) EnsureSoundGroupLoaded();
}

void VorAudioAsset::EnsureSoundGroupLoaded() const {
    AudioManager& manager = AudioManager::Get();
    // Follows the chain of bullet-time groups to its end, so that the name from GetSoundName is
    // registered whichever way the switch stands. A chain must not lead back into itself.
    for (auto group = Sound; group; group = group->BulletSound) {
        if (!manager.IsRegistered(group->Name)) manager.Register(group);
    }
}

std::string VorAudioAsset::GetSoundName() const {
    if (!Sound) return {};
    // Goes one link only: a group A whose BulletSound is B gives B while the switch is on, and A
    // otherwise or when it has no such group.
    return VorSound::UseBulletSound && Sound->BulletSound ? Sound->BulletSound->Name : Sound->Name;
}

bool VorAudioAsset::IsAudible() const {
    return Sound && LocalBitFlagsExt::IsOff(LocalBitFlags::NoSound);
}

std::shared_ptr<Voice> VorAudioAsset::Start(const PlayOptions& options) const {
    if (!IsAudible()) return nullptr;
    EnsureSoundGroupLoaded();
    return AudioManager::Get().Play(GetSoundName(), options);
}

} // namespace Vorlane
