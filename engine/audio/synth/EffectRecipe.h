#pragma once

#include "engine/audio/synth/Effects.h"
#include "engine/audio/synth/Layer.h"
#include "engine/audio/synth/Recipe.h"

#include <functional>

namespace Flint {

/// A sound effect: layers and other sounds, summed, given a room and brought to a level.
class EffectRecipe final : public Recipe {
public:
    /// Finds the sound that a `<use>` names.
    using Lookup = std::function<std::shared_ptr<const Recipe>(const XmlElement& use)>;

    EffectRecipe(const XmlElement& element, const Lookup& lookup, float defaultLevel);

    float Duration() const override { return mDuration; }
    bool Loops() const override { return mLoops; }
    float Level() const override { return mLevel; }
    Samples Render(int variation) const override;

private:
    struct Borrowed {
        std::shared_ptr<const Recipe> Sound;
        float Start = 0;
        float Rate = 1;
        float Gain = 1;
    };

    std::vector<Layer> mLayers;
    std::vector<Borrowed> mBorrowed;
    Effects mEffects;
    float mDuration = 0;
    float mLevel;
    bool mLoops = false;
};

} // namespace Flint
