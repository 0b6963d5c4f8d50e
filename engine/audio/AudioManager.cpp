/*
 * Keeps all voices of the scene in one list, and for each group a second list of those started by
 * its name. A play by name chooses pitch and variation, then passes through the play by clip,
 * which holds the overall limit. Ended voices are dropped at the next play, not while they are
 * advanced.
 */
#include "engine/audio/AudioManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Misses.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"

namespace Flint {
namespace {

/// Long enough that cutting a voice short does not click.
constexpr float StealSeconds = 0.04f;

bool HasEnded(const std::shared_ptr<Voice>& voice) {
    return !voice->IsPlaying();
}

} // namespace

AudioManager& AudioManager::Get() {
    return Scene::System<AudioManager>();
}

void AudioManager::SetOutput(std::unique_ptr<AudioOutput> output) {
    // A channel must not outlive its output, so the voices stop while the old output still exists.
    for (const auto& voice : mVoices)
        voice->Stop();
    mOutput = std::move(output);
}

void AudioManager::Register(std::shared_ptr<const SoundGroup> group) {
    if (mOutput) std::ranges::for_each(group->Variations, &AudioClip::Prepare);
    // Registering a name again replaces the group but keeps its voices and its last variation.
    Registered& entry = mGroups[group->Name];
    entry.Group = std::move(group);
}

std::shared_ptr<Voice> AudioManager::Play(std::string_view group, PlayOptions options) {
    const auto found = mGroups.find(group);
    if (found == mGroups.end()) {
        Misses::Note("sound group", group);
        return nullptr;
    }
    Registered& entry = found->second;
    const SoundGroup& sound = *entry.Group;
    // A spread of 0.1 gives a pitch between 0.9 and 1.1; a pitch set by the caller is not varied.
    if (!options.Pitch) options.Pitch = 1 + sound.PitchSpread * std::uniform_real_distribution<float>(-1, 1)(mRandom);
    entry.LastVariation = options.Variation ? *options.Variation : PickVariation(entry);

    std::shared_ptr<Voice> voice = Play(sound.Variations.at(entry.LastVariation), sound.Bus, options);
    if (!voice) return nullptr;
    std::erase_if(entry.Voices, HasEnded);
    entry.Voices.push_back(voice);
    // Counting from the newest finds the one voice that has just gone over the limit. With a limit
    // of 2 and voices A, B, C it is A; when D follows, it is B, even if A is still fading in the
    // list.
    if (std::ssize(entry.Voices) > sound.MaxVoices) entry.Voices.rbegin()[sound.MaxVoices]->FadeOut(StealSeconds);
    return voice;
}

std::shared_ptr<Voice> AudioManager::Play(std::shared_ptr<AudioClip> clip, std::string bus,
                                          const PlayOptions& options) {
    std::erase_if(mVoices, HasEnded);
    if (mVoices.size() >= MaxVoices) return nullptr;
    return mVoices.emplace_back(std::make_shared<Voice>(std::move(clip), std::move(bus), options));
}

int AudioManager::PickVariation(const Registered& entry) {
    const int count = int(entry.Group->Variations.size());
    // A step of 1 to count - 1 cannot land on the last variation again: of three, after 2, the
    // steps 1 and 2 lead to 0 and 1. A single variation is handled apart because its range of
    // steps would be empty.
    return count == 1 ? 0 : (entry.LastVariation + std::uniform_int_distribution(1, count - 1)(mRandom)) % count;
}

void AudioManager::StopAll(std::string_view group) {
    for (const auto& voice : VoicesOf(group))
        voice->Stop();
}

std::vector<std::shared_ptr<Voice>> AudioManager::VoicesOf(std::string_view group) const {
    const auto found = mGroups.find(group);
    if (found == mGroups.end()) return {};
    std::vector<std::shared_ptr<Voice>> voices = found->second.Voices;
    std::erase_if(voices, HasEnded);
    return voices;
}

int AudioManager::PlayingCount() const {
    return int(std::ranges::count_if(mVoices, &Voice::IsPlaying));
}

void AudioManager::OnSettle() {
    // The mixer moves first, so that the voices below get this frame's settings.
    if (mMixer) mMixer->Advance(Time::Delta());
    if (const Ref<Camera> ear = Camera::Main(); ear && mOutput) {
        mOutput->SetListener(ear->Object().Position(), ear->Object().Rotation());
    }
    for (const auto& voice : mVoices)
        voice->Advance(Time::Delta(), mOutput.get(), mMixer.get());
}

} // namespace Flint
