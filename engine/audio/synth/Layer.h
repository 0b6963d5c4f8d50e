#pragma once

#include "engine/audio/synth/Samples.h"
#include "engine/core/Xml.h"

namespace Flint {

BOOST_DEFINE_ENUM_CLASS(Wave, Sine, Triangle, Square, Saw, Noise)

/// A frequency, written in hertz or as a note such as "A4" or "Eb2".
struct Hertz {
    float Value = 0;
};
void Parse(std::string_view text, Hertz& hertz);

/// Frequencies that a layer passes through at even steps of time, written between blanks.
struct Sweep {
    std::vector<float> Stops;

    /// `progress` from 0 to 1. Moves evenly in pitch, not in hertz.
    float At(float progress) const;
};
void Parse(std::string_view text, Sweep& sweep);

/// One oscillator with its envelope and filters: what every sound and instrument is stacked from.
/// docs/sound.md explains each attribute.
class Layer {
public:
    /// What a player brings to a layer.
    struct Touch {
        /// Multiplies the pitch: in an instrument, the note in hertz.
        float Pitch = 1;
        /// Seconds added to the hold.
        float Held = 0;
        uint32_t Seed = 1;
    };

    explicit Layer(const XmlElement& element);

    /// From the start of the sound to the end of the last repeat.
    float EndTime(float held = 0) const;
    void PlayInto(Samples& target, const Touch& touch, bool wrap) const;

private:
    class Oscillator;

    float Envelope(float time, float hold) const;
    Samples Strike(const Touch& touch) const;

    Wave mWave = Wave::Sine;
    Sweep mPitch{{1}};
    Sweep mLowPass;
    Sweep mHighPass;
    Sweep mBandPass;
    float mResonance = 0.7f;
    /// Seconds that the pitch and the filters take over their sweeps; 0 is the whole length.
    float mGlide = 0;
    float mFilterGlide = 0;

    float mStart = 0;
    float mAttack = 0.001f;
    float mHold = 0;
    float mDecay = 0.2f;
    bool mSustains = true;
    float mGain = 1;
    float mPan = 0;
    float mDrive = 0;

    /// Ratio and depth of a modulator that fades with the envelope.
    Vec2 mFm;
    /// Rate and depth.
    Vec2 mVibrato;
    Vec2 mTremolo;
    /// Semitones by which two more oscillators lie above and below, one on each side.
    float mDetune = 0;

    /// Semitones of each strike, the seconds between strikes, and the gain of each against the one before.
    std::vector<float> mStrikes{0};
    float mEvery = 0;
    float mFalloff = 1;
};

} // namespace Flint
