/*
 * Renders a recipe to 16-bit stereo on another thread and keeps the result in a shared future,
 * whose validity tells whether synthesis has been started.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/SoundGroup.h"
#include "engine/audio/synth/Recipe.h"

namespace Flint {
namespace {

std::vector<int16_t> ToPcm(const Samples& samples) {
    std::vector<int16_t> pcm;
    pcm.reserve(samples.size() * 2);
    for (const Vec2& frame : samples) {
        // 1 becomes 32767 and -1 becomes -32767; the recipe has to stay within that range, as
        // nothing is clamped here.
        pcm.push_back(int16_t(frame.x * INT16_MAX));
        pcm.push_back(int16_t(frame.y * INT16_MAX));
    }
    return pcm;
}

} // namespace

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view path) {
    const auto group = SoundGroup::Load(path);
    return group ? group->Variations.front() : nullptr;
}

float AudioClip::Duration() const {
    return mRecipe->Duration();
}

bool AudioClip::Loops() const {
    return mRecipe->Loops();
}

void AudioClip::Prepare() {
    if (mPcm.valid()) return;
    // The task holds its own share of the recipe and does not touch the clip.
    mPcm = std::async(std::launch::async,
                      [recipe = mRecipe, variation = mVariation] { return ToPcm(recipe->Render(variation)); });
}

bool AudioClip::IsReady() const {
    return mPcm.valid() && mPcm.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

const std::vector<int16_t>& AudioClip::Pcm() {
    Prepare();
    return mPcm.get();
}

} // namespace Flint
