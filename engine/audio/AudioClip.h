#pragma once

#include <future>
#include <memory>
#include <string_view>
#include <vector>

namespace Flint {

class Recipe;

/// One playable sound. It is synthesised on another thread when first needed, so asking for it never stalls a frame,
/// and its samples are let go once the sound output holds a copy of its own.
class AudioClip {
public:
    /// The first variation of the sound "Sound/BANK/NAME"; null when there is none.
    static std::shared_ptr<AudioClip> Load(std::string_view path);

    AudioClip(std::shared_ptr<const Recipe> recipe, int variation)
        : mRecipe(std::move(recipe)), mVariation(variation) {}

    const Recipe& Source() const { return *mRecipe; }
    float Duration() const;
    bool Loops() const;

    /// Starts the synthesis, unless it has started.
    void Prepare();
    bool IsReady() const;
    /// Left and right in turn. Waits for the synthesis.
    const std::vector<int16_t>& Pcm();
    /// Lets the samples go; a later `Prepare` or `Pcm` synthesises them again.
    void Release() { mPcm = {}; }

private:
    std::shared_ptr<const Recipe> mRecipe;
    int mVariation;
    std::shared_future<std::vector<int16_t>> mPcm;
};

} // namespace Flint
