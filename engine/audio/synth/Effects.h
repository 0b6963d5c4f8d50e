#pragma once

#include "engine/audio/synth/Samples.h"
#include "engine/core/Xml.h"

namespace Flint {

/// What is done to a sound or a track once its layers are summed, in this order: drive, echo, reverb.
class Effects {
public:
    Effects() = default;
    /// Reads the attributes "drive", "echo" and "reverb".
    explicit Effects(const XmlElement& element);

    /// Seconds that the effects ring on after the sound.
    float Tail() const;
    /// In a loop the tails come round to the start, so that its seam cannot be heard.
    void Apply(Samples& samples, bool loop) const;

private:
    float mDrive = 0;
    /// Seconds between repeats, the gain of each against the one before, and the gain of the first.
    Vec3 mEcho;
    /// Gain, and seconds to die away.
    Vec2 mReverb;
};

/// Brings a sound to a loudness in decibels, and rounds off the peaks that would then clip.
void Master(Samples& samples, float loudness);

} // namespace Flint
