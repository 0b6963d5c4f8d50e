/*
 * Reads a sound effect from XML and renders it on demand. The constructor collects layers and
 * borrowed sounds and works out the length from the one that ends last. Render mixes both lists
 * into a buffer of that length, then applies the effects, the fade and the level, in that order.
 */
#include "engine/audio/synth/EffectRecipe.h"

namespace Flint {
namespace {

void FadeEnd(Samples& samples) {
    const size_t frames = std::min(FramesIn(0.005f), samples.size());
    for (size_t i = 0; i < frames; ++i)
        samples[samples.size() - 1 - i] *= float(i) / float(frames);
}

} // namespace

EffectRecipe::EffectRecipe(const XmlElement& element, const Lookup& lookup, float defaultLevel)
    : mEffects(element), mLevel(element.Get("level", defaultLevel)) {
    float end = 0;
    for (const XmlElement& child : element.Children()) {
        if (child.Name() != "use") {
            end = std::max(end, mLayers.emplace_back(child).EndTime());
            continue;
        }
        child.AllowOnly({"sound", "at", "rate", "gain"});
        const Borrowed& part =
            mBorrowed.emplace_back(lookup(child), child.Get("at", 0.f), child.Get("rate", 1.f), child.Get("gain", 1.f));
        if (part.Rate <= 0 || part.Start < 0) child.Fail("cannot play backwards or before the start");
        // A borrowed sound of 2 s that starts at 0.5 s with a rate of 2 ends at 1.5 s.
        end = std::max(end, part.Start + part.Sound->Duration() / part.Rate);
    }
    mDuration = end + mEffects.Tail();
    // A "loop" attribute gives the length itself and replaces the one worked out above.
    mLoops = element.Read("loop", mDuration);
    if (end <= 0 || mDuration <= 0) element.Fail("is silent");
}

Samples EffectRecipe::Render(int variation) const {
    constexpr uint32_t SeedsPerLayer = 64;
    Samples samples(FramesIn(mDuration));
    // A layer adds the index of each strike to its seed, so layers lie 64 apart. With two layers,
    // variation 0 uses 65 and 129, variation 1 uses 193 and 257.
    auto seed = uint32_t(1 + variation * mLayers.size() * SeedsPerLayer);
    for (const Layer& layer : mLayers)
        layer.PlayInto(samples, {.Seed = seed += SeedsPerLayer}, mLoops);
    for (const Borrowed& part : mBorrowed)
        MixInto(samples, Resampled(part.Sound->Render(variation), part.Rate), FramesIn(part.Start), Vec2(part.Gain),
                mLoops);

    mEffects.Apply(samples, mLoops);
    // In a loop this fade would be heard as a gap at the seam.
    if (!mLoops) FadeEnd(samples);
    Master(samples, mLevel);
    return samples;
}

} // namespace Flint
