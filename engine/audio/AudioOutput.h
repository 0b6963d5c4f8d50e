#pragma once

#include "engine/audio/AudioMixer.h"
#include "engine/audio/synth/Samples.h"

#include <map>
#include <memory>
#include <optional>

namespace Flint {

class AudioClip;

/// Where voices are heard: the sound device, or memory. One at a time; the audio manager owns it.
class AudioOutput {
public:
    /// One clip being played. It falls silent when destroyed, which must be before its output is.
    class Channel {
    public:
        Channel(AudioOutput& output, const std::shared_ptr<AudioClip>& clip, std::optional<Vec3> position);
        ~Channel();
        Channel(const Channel&) = delete;
        Channel& operator=(const Channel&) = delete;

        /// The first call also starts the clip.
        void Set(const BusSettings& settings);
        bool HasEnded() const;

    private:
        unsigned mSource = 0;
        unsigned mFilter;
        bool mStarted = false;
    };

    /// Null, after one line in the log, when the machine has no sound device.
    static std::unique_ptr<AudioOutput> OpenDevice();
    /// Mixes only what `Render` asks for.
    static std::unique_ptr<AudioOutput> OpenMemory();

    ~AudioOutput();

    /// Whether the clip's samples are here already, so that it can be played without them.
    bool Holds(const std::shared_ptr<AudioClip>& clip) const { return mBuffers.contains(clip); }

    void SetListener(Vec3 position, Quat rotation);
    Samples Render(size_t frames);

private:
    static std::unique_ptr<AudioOutput> Open(void* device, const int* attributes);

    AudioOutput(void* device, void* context);
    unsigned BufferOf(const std::shared_ptr<AudioClip>& clip);

    /// The library's own types differ from version to version, so they stay out of this header.
    void* mDevice;
    void* mContext;
    unsigned mFilter = 0;
    std::map<std::shared_ptr<AudioClip>, unsigned> mBuffers;
};

} // namespace Flint
