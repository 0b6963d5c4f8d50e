/*
 * Colours summed samples and brings them to a loudness. Apply bends the whole buffer with the
 * drive, then runs a mono mix of it through the echo and after that the reverb, so the reverb also
 * hears the repeats. Both units are built on delay lines that keep their state from frame to frame
 * and start empty on each call. Master measures the finished sound, so it belongs after Apply.
 */
#include "engine/audio/synth/Effects.h"

namespace Flint {
namespace {

constexpr float Inaudible = 0.001f;

// A ring in which Out reads the very value that In is about to overwrite, so a value returns after
// exactly Frames() calls of In. Within a frame, Out has to come first.
class Delay {
public:
    explicit Delay(size_t frames) : mLine(std::max<size_t>(frames, 1)) {}

    size_t Frames() const { return mLine.size(); }
    float Out() const { return mLine[mAt]; }
    void In(float value) {
        // What has died away is dropped: the very smallest numbers are slow to reckon with.
        mLine[mAt] = std::abs(value) < 1e-9f ? 0 : value;
        if (++mAt == mLine.size()) mAt = 0;
    }

private:
    std::vector<float> mLine;
    size_t mAt = 0;
};

/// Repeats that bounce from side to side and grow duller.
class Echo {
public:
    Echo(float seconds, float feedback) : mLeft(FramesIn(seconds)), mRight(FramesIn(seconds)), mFeedback(feedback) {}

    Vec2 Run(float in) {
        constexpr float Brightness = 0.45f;
        const Vec2 out(mLeft.Out(), mRight.Out());
        // New sound enters on the left only; the right repeats what the left gives out, one delay
        // later, and feeds it back here.
        mDull += (in + out.y * mFeedback - mDull) * Brightness;
        mLeft.In(mDull);
        mRight.In(out.x * mFeedback);
        return out;
    }

private:
    Delay mLeft;
    Delay mRight;
    float mFeedback;
    float mDull = 0;
};

/// A room: all-pass stages that blur the sound, then four delays that feed each other.
class Reverb {
public:
    explicit Reverb(float seconds) {
        // The gain of one pass, chosen so that all passes within the given seconds come to 0.001.
        // A wall of 0.05 s in a room of 1 s is passed 20 times and keeps about 0.71 each time.
        for (size_t i = 0; i < Walls; ++i)
            mLoss[i] = std::pow(Inaudible, float(mWalls[i].Frames()) / SampleRate / seconds);
    }

    Vec2 Run(float in) {
        constexpr float Blur = 0.65f;
        constexpr float Brightness = 0.55f;
        constexpr float RumbleFollow = 2 * Pi * 160 / SampleRate;
        mRumble += (in - mRumble) * RumbleFollow;
        in -= mRumble;
        for (Delay& stage : mBlurs) {
            const float fed = in + stage.Out() * Blur;
            in = stage.Out() - fed * Blur;
            stage.In(fed);
        }

        float sum = 0;
        // All walls are read before one is written, because each takes in the sum of all four.
        for (size_t i = 0; i < Walls; ++i)
            sum += mHeard[i] += (mWalls[i].Out() * mLoss[i] - mHeard[i]) * Brightness;
        // Taking off half the sum neither adds nor removes energy with four walls, so the fading
        // is left to mLoss and the dulling. Another number of walls would need 2 / Walls as the
        // factor.
        for (size_t i = 0; i < Walls; ++i)
            mWalls[i].In(in + mHeard[(i + 1) % Walls] - sum / 2);
        return Vec2(mHeard[0] - mHeard[2], mHeard[1] - mHeard[3]) / 2.f;
    }

private:
    static constexpr size_t Walls = 4;

    Delay mBlurs[4] = {Delay(149), Delay(223), Delay(419), Delay(613)};
    Delay mWalls[Walls] = {Delay(1321), Delay(1709), Delay(2129), Delay(2633)};
    float mLoss[Walls] = {};
    float mHeard[Walls] = {};
    float mRumble = 0;
};

template <class Unit>
void AddWet(Samples& samples, Unit unit, float gain, size_t leadIn) {
    const auto mono = [](Vec2 frame) { return (frame.x + frame.y) / 2; };
    // Fills the unit with the end of the loop, as if it had already played once. A lead-in of 3 on
    // 100 frames feeds 97, 98 and 99; one longer than the loop goes round it again. This has to
    // come before the samples are changed below, and they must not be empty.
    for (size_t i = leadIn; i > 0; --i)
        unit.Run(mono(samples[samples.size() - 1 - (i - 1) % samples.size()]));
    for (Vec2& frame : samples)
        frame += unit.Run(mono(frame)) * gain;
}

float RoundedOff(float value) {
    constexpr float Knee = 0.6f;
    constexpr float Ceiling = 0.9f;
    const float over = std::abs(value) - Knee;
    // Up to the knee nothing changes, and beyond it the curve sets off at the same slope, so there
    // is no corner. A value of 1.2 becomes about 0.89, and none passes the ceiling.
    return over <= 0 ? value : std::copysign(Knee + (Ceiling - Knee) * std::tanh(over / (Ceiling - Knee)), value);
}

} // namespace

Effects::Effects(const XmlElement& element) {
    element.Read("drive", mDrive);
    if (element.Read("echo", mEcho) && (mEcho.x <= 0 || mEcho.y <= 0 || mEcho.y >= 1)) {
        element.FailAt("echo", "needs a delay, and a feedback between 0 and 1");
    }
    if (element.Read("reverb", mReverb) && mReverb.y <= 0) element.FailAt("reverb", "needs a length");
}

float Effects::Tail() const {
    // Counts the repeats until one falls to 0.001: with a first gain of 0.5 and a feedback of 0.5
    // that is about 10.
    const float repeats = mEcho.z > 0 ? 1 + std::log(Inaudible / mEcho.z) / std::log(mEcho.y) : 0;
    return std::max({mReverb.y, repeats * mEcho.x, 0.f});
}

void Effects::Apply(Samples& samples, bool loop) const {
    if (samples.empty()) return;
    if (mDrive > 0) {
        for (Vec2& frame : samples)
            frame = glm::tanh(frame * mDrive);
    }
    const size_t leadIn = loop ? FramesIn(Tail()) : 0;
    if (mEcho.z > 0) AddWet(samples, Echo(mEcho.x, mEcho.y), mEcho.z, leadIn);
    if (mReverb.x > 0) AddWet(samples, Reverb(mReverb.y), mReverb.x, leadIn);
}

void Master(Samples& samples, float loudness) {
    const float gain = std::pow(10.f, (loudness - Loudness(samples)) / 20);
    for (Vec2& frame : samples)
        frame = {RoundedOff(frame.x * gain), RoundedOff(frame.y * gain)};
}

} // namespace Flint
