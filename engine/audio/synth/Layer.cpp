/*
 * Turns one XML element into a synthesised layer and mixes it into a buffer. PlayInto renders each
 * strike on its own and adds it at its time and gain. Strike runs one oscillator, or three when
 * detuned, in short blocks: Tune sets pitch and filters once for each block, then Next gives the
 * frames, which the envelope shapes. Oscillators and filters hold references into the layer, so
 * they live no longer than the strike.
 */
#include "engine/audio/synth/Layer.h"

#include <random>

namespace Flint {
namespace {

constexpr float Nyquist = SampleRate / 2.f;
/// Sweeps, envelopes and wobbles move once in this many frames.
constexpr size_t ControlFrames = 16;

float Semitones(float count) {
    return std::exp2(count / 12);
}

/// A state-variable filter, which stays stable while its cut-off is swept.
class Filter {
public:
    enum class Pass { Low, High, Band };

    Filter(Pass pass, const Sweep& sweep, float resonance) : mPass(pass), mSweep(sweep), mDamping(1 / resonance) {}

    void Tune(float progress) {
        // Without stops the warp stays 0, and Run passes the sound through unchanged.
        if (mSweep.Stops.empty()) return;
        // The tangent grows without limit towards Nyquist, so the cut-off is held just below it.
        mWarp = std::tan(Pi * std::min(mSweep.At(progress), Nyquist * 0.95f) / SampleRate);
        mScale = 1 / (1 + mWarp * (mWarp + mDamping));
    }

    float Run(float in) {
        if (mWarp == 0) return in;
        // Band and low are solved together from the two stored states, not one from the other's
        // last output, which keeps the filter stable. The high pass is what these two leave of the
        // input.
        const float band = mScale * (mBand + mWarp * (in - mLow));
        const float low = mLow + mWarp * band;
        mBand = 2 * band - mBand;
        mLow = 2 * low - mLow;
        return mPass == Pass::Low ? low : mPass == Pass::Band ? band * mDamping : in - mDamping * band - low;
    }

private:
    Pass mPass;
    const Sweep& mSweep;
    float mDamping;
    float mWarp = 0;
    float mScale = 0;
    float mBand = 0;
    float mLow = 0;
};

/// Rounds off a jump in a wave, whose overtones would otherwise fold back as harsh noise.
float Rounding(float phase, float step) {
    // The correction climbs from 0 to 1 in the step before the jump and from -1 to 0 in the step
    // after it. Taken from a saw, it brings both 1 and -1 to 0, so the two sides meet.
    if (phase < step) return -(phase / step - 1) * (phase / step - 1);
    if (phase > 1 - step) return ((phase - 1) / step + 1) * ((phase - 1) / step + 1);
    return 0;
}

} // namespace

void Parse(std::string_view text, Hertz& hertz) {
    constexpr std::string_view Scale = "C D EF G A B";
    constexpr float ConcertA = 440;
    constexpr int SemitonesToConcertA = 57;
    // A blank occurs in Scale as well, so it must be ruled out before the search. Text that starts
    // with no note letter, or is a single character, is read as a number.
    const size_t letter = text.size() < 2 || text.front() == ' ' ? Scale.npos : Scale.find(text.front());
    if (letter == Scale.npos) {
        Parse(text, hertz.Value);
        if (hertz.Value <= 0) throw ParseError(text, "a frequency or a note");
        return;
    }
    const int accidental = text[1] == '#' ? 1 : text[1] == 'b' ? -1 : 0;
    const int octave = Parsed<int>(text.substr(accidental == 0 ? 1 : 2));
    // The place in Scale is the number of semitones above C. "A4" gives 48 + 9 - 57 = 0 and so 440
    // Hz; "Eb2" gives 24 + 4 - 1 - 57 = -30, about 77.8 Hz.
    hertz.Value = ConcertA * Semitones(float(octave * 12 + int(letter) + accidental - SemitonesToConcertA));
}

void Parse(std::string_view text, Sweep& sweep) {
    // A sweep may hold a default, as a layer's pitch does, which the text replaces.
    sweep.Stops.clear();
    for (const std::string_view word : Text::Words(text))
        sweep.Stops.push_back(Parsed<Hertz>(word).Value);
    if (sweep.Stops.empty()) throw ParseError(text, "one frequency or more");
}

// Needs at least one stop, and a progress that is not negative.
float Sweep::At(float progress) const {
    if (progress >= 1 || Stops.size() == 1) return Stops.back();
    const float along = progress * float(Stops.size() - 1);
    const auto from = size_t(along);
    // With the stops 100, 400 and 100, a progress of 0.25 lies halfway to the second: 100 * 4^0.5
    // = 200. Parsed stops are above 0, so the division holds.
    return Stops[from] * std::pow(Stops[from + 1] / Stops[from], along - float(from));
}

/// One of a layer's voices, with its own phase and filters.
class Layer::Oscillator {
public:
    Oscillator(const Layer& layer, float pitch, float phase, uint32_t seed)
        : mLayer(layer),
          mPitch(pitch),
          mPhase(phase),
          mRandom(seed),
          mFilters{{Filter::Pass::Low, layer.mLowPass, layer.mResonance},
                   {Filter::Pass::High, layer.mHighPass, layer.mResonance},
                   {Filter::Pass::Band, layer.mBandPass, layer.mResonance}} {}

    void Tune(float time, float length) {
        const Layer& l = mLayer;
        const float wobble = Semitones(l.mVibrato.y * std::sin(2 * Pi * l.mVibrato.x * time));
        // Without a glide the sweep takes the whole strike. After a shorter glide the progress
        // passes 1, and the pitch rests on the last stop.
        const float hertz = l.mPitch.At(time / (l.mGlide > 0 ? l.mGlide : length)) * mPitch * wobble;
        // Cycles per frame. Next and Shape depend on it, so Tune has to run before them.
        mStep = std::min(hertz, Nyquist * 0.95f) / SampleRate;
        for (Filter& filter : mFilters)
            filter.Tune(time / (l.mFilterGlide > 0 ? l.mFilterGlide : length));
    }

    float Next(float envelope) {
        float phase = mPhase;
        if (mLayer.mFm.y > 0) {
            // The depth is in radians and the phase in cycles, hence the division. Only the local
            // phase is bent; mPhase moves on evenly, so the pitch does not drift.
            phase = glm::fract(phase + mLayer.mFm.y * envelope * std::sin(2 * Pi * mFmPhase) / (2 * Pi));
            mFmPhase = glm::fract(mFmPhase + mStep * mLayer.mFm.x);
        }
        mPhase = glm::fract(mPhase + mStep);

        float value = Shape(phase);
        for (Filter& filter : mFilters)
            value = filter.Run(value);
        return value;
    }

private:
    float Shape(float phase) {
        switch (mLayer.mWave) {
        case Wave::Sine: return std::sin(2 * Pi * phase);
        // The shift by a quarter makes it start at 0 and rise, as the sine does: phase 0.25 gives
        // 1 and 0.75 gives -1.
        case Wave::Triangle: return 1 - 4 * std::abs(glm::fract(phase + 0.25f) - 0.5f);
        case Wave::Square:
            // Two jumps need rounding: up at phase 0 and down at 0.5.
            return (phase < 0.5f ? 1.f : -1.f) + Rounding(phase, mStep) - Rounding(glm::fract(phase + 0.5f), mStep);
        case Wave::Saw: return 2 * phase - 1 - Rounding(phase, mStep);
        case Wave::Noise: return float(mRandom()) / float(std::minstd_rand::max()) * 2 - 1;
        }
        return 0;
    }

    const Layer& mLayer;
    float mPitch;
    float mPhase;
    float mFmPhase = 0;
    float mStep = 0;
    std::minstd_rand mRandom;
    Filter mFilters[3];
};

Layer::Layer(const XmlElement& element) {
    element.AllowOnly({"pitch",   "glide",   "lowpass", "highpass", "bandpass", "q",      "sweep", "at",
                       "attack",  "hold",    "decay",   "sustain",  "gain",     "pan",    "drive", "fm",
                       "vibrato", "tremolo", "detune",  "steps",    "every",    "falloff"});
    try {
        Parse(element.Name(), mWave);
    } catch (const ParseError& error) {
        element.Fail(error.what());
    }
    element.Read("pitch", mPitch);
    element.Read("glide", mGlide);
    element.Read("lowpass", mLowPass);
    element.Read("highpass", mHighPass);
    element.Read("bandpass", mBandPass);
    element.Read("q", mResonance);
    element.Read("sweep", mFilterGlide);
    element.Read("at", mStart);
    element.Read("attack", mAttack);
    element.Read("hold", mHold);
    element.Read("decay", mDecay);
    element.Read("sustain", mSustains);
    element.Read("gain", mGain);
    element.Read("pan", mPan);
    element.Read("drive", mDrive);
    element.Read("fm", mFm);
    element.Read("vibrato", mVibrato);
    element.Read("tremolo", mTremolo);
    element.Read("detune", mDetune);
    element.Read("steps", mStrikes);
    element.Read("every", mEvery);
    element.Read("falloff", mFalloff);
    // Envelope divides by attack and decay, and the filters divide by q.
    if (std::min({mAttack, mDecay, mResonance}) <= 0) element.Fail("attack, decay and q must be above 0");
    // Without a strike, the size less one in EndTime would wrap round to a huge number.
    if (std::min({mStart, mHold, mEvery}) < 0 || mStrikes.empty()) element.Fail("lies before the sound's start");
}

float Layer::EndTime(float held) const {
    // Three strikes 0.2 s apart from 0.1 s on, with an attack of 0.01 s, no hold and a decay of
    // 0.2 s, end at 0.1 + 0.4 + 0.01 + 0.2 = 0.71 s.
    return mStart + float(mStrikes.size() - 1) * mEvery + mAttack + mHold + (mSustains ? held : 0) + mDecay;
}

void Layer::PlayInto(Samples& target, const Touch& touch, bool wrap) const {
    Vec2 gain = PanGains(mPan) * mGain;
    for (size_t i = 0; i < mStrikes.size(); ++i, gain *= mFalloff) {
        // The index moves the seed on, so that repeated strikes of noise are not copies of each
        // other.
        const Samples strike = Strike({touch.Pitch * Semitones(mStrikes[i]), touch.Held, touch.Seed + uint32_t(i)});
        MixInto(target, strike, FramesIn(mStart + float(i) * mEvery), gain, wrap);
    }
}

float Layer::Envelope(float time, float hold) const {
    constexpr float Steepness = 4.5f;
    if (time < mAttack) return time / mAttack;
    const float gone = std::clamp((time - mAttack - hold) / mDecay, 0.f, 1.f);
    // The exponential alone would still stand at about 0.011 when the decay ends and break off
    // with a click; the second factor takes it to exactly 0. While the sound is held, gone is 0
    // and the result is 1.
    return std::exp(-Steepness * gone) * (1 - gone * gone);
}

Samples Layer::Strike(const Touch& touch) const {
    // Neighbouring seeds are thrown far apart by this product, which is free to wrap round in 32
    // bits.
    constexpr uint32_t SeedSpread = 2654435761;
    const float hold = mHold + (mSustains ? touch.Held : 0);
    const float length = mAttack + hold + mDecay;

    struct Voice {
        Oscillator Source;
        Vec2 Gain;
    };
    std::vector<Voice> voices{{{*this, touch.Pitch, 0, touch.Seed * SeedSpread}, Vec2(mDetune > 0 ? 0.5f : 1)}};
    if (mDetune > 0) {
        // The side voices start at other phases than the middle one, so the three do not begin as
        // one louder wave.
        voices.push_back({{*this, touch.Pitch * Semitones(-mDetune), 0.31f, ~touch.Seed * SeedSpread}, {0.65f, 0.15f}});
        voices.push_back({{*this, touch.Pitch * Semitones(mDetune), 0.58f, touch.Seed * ~SeedSpread}, {0.15f, 0.65f}});
    }

    const auto level = [&](size_t frame) {
        const float time = float(frame) / SampleRate;
        // Starts at full level and dips from there: a depth of 0.4 moves between 1 and 0.6.
        return Envelope(time, hold) * (1 - mTremolo.y * (0.5f - 0.5f * std::cos(2 * Pi * mTremolo.x * time)));
    };
    Samples out(FramesIn(length));
    for (size_t block = 0; block < out.size(); block += ControlFrames) {
        // The envelope is worked out only at the ends of a block and drawn as a straight line
        // between them. The last block may be cut short, which is why the inner loop also checks
        // the buffer's size.
        const float from = level(block);
        const float slope = (level(block + ControlFrames) - from) / ControlFrames;
        for (auto& [source, gain] : voices) {
            source.Tune(float(block) / SampleRate, length);
            for (size_t i = 0; i < ControlFrames && block + i < out.size(); ++i) {
                const float envelope = from + slope * float(i);
                float value = source.Next(envelope) * envelope;
                // Driven after the envelope, so a strike distorts most where it is loudest.
                if (mDrive > 0) value = std::tanh(value * mDrive);
                out[block + i] += gain * value;
            }
        }
    }
    return out;
}

} // namespace Flint
