#pragma once

#include "engine/audio/synth/Effects.h"
#include "engine/audio/synth/Layer.h"
#include "engine/audio/synth/Recipe.h"

#include <map>

namespace Flint {

/// Layers whose pitches are multiples of the note played.
using Instrument = std::vector<Layer>;
using Instruments = std::map<std::string, Instrument, std::less<>>;

/// A piece of music: tracks that each play a chain of patterns on one instrument. It loops unless it says otherwise.
class MusicRecipe final : public Recipe {
public:
    MusicRecipe(const XmlElement& element, const Instruments& instruments);

    float Duration() const override { return mDuration; }
    bool Loops() const override { return mLoops; }
    float Level() const override { return mLevel; }
    Samples Render(int variation) const override;

private:
    /// Times are in sixteenth notes.
    struct Note {
        int Start = 0;
        int Length = 0;
        float Pitch = 0;
        float Gain = 1;
    };

    struct Pattern {
        std::vector<Note> Notes;
        int Length = 0;
    };

    struct Track {
        Instrument Layers;
        std::vector<Note> Notes;
        Vec2 Gain;
        /// The part of its length that a note is held for.
        float Gate = 0;
        /// How far the track makes way at every beat.
        float Duck = 0;
        Effects Room;
    };

    static Pattern ReadPattern(const XmlElement& element);
    Track ReadTrack(const XmlElement& element, const Instruments& instruments,
                    const std::map<std::string, Pattern, std::less<>>& patterns) const;
    Samples RenderTrack(const Track& track) const;

    std::vector<Track> mTracks;
    float mSixteenth;
    int mLength;
    float mDuration = 0;
    float mLevel;
    bool mLoops;
};

} // namespace Flint
