#include "engine/audio/AudioOutput.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>
#include <fcntl.h>
#include <unistd.h>

namespace Flint {
namespace {

/// Up to this many metres a sound keeps its full volume: the whole stage, seen from its camera.
constexpr float FullVolumeDistance = 18;
/// Leaves room for several voices at once.
constexpr float MasterVolume = 0.85f;

/// The library's space is right-handed.
Vec3 Mirrored(Vec3 v) {
    return {v.x, v.y, -v.z};
}

/// The system's drivers complain at length, straight to standard error, about each device that they fail to find.
ALCdevice* OpenDefaultQuietly() {
    const int kept = dup(STDERR_FILENO);
    const int nowhere = open("/dev/null", O_WRONLY);
    const bool canHush = kept >= 0 && nowhere >= 0;
    if (canHush) dup2(nowhere, STDERR_FILENO);
    ALCdevice* device = alcOpenDevice(nullptr);
    if (canHush) dup2(kept, STDERR_FILENO);
    close(kept);
    close(nowhere);
    return device;
}

} // namespace

AudioOutput::Channel::Channel(AudioOutput& output, const std::shared_ptr<AudioClip>& clip, std::optional<Vec3> position)
    : mFilter(output.mFilter) {
    alGenSources(1, &mSource);
    alSourcei(mSource, AL_BUFFER, ALint(output.BufferOf(clip)));
    alSourcei(mSource, AL_LOOPING, clip->Loops());
    if (!position) {
        alSourcei(mSource, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
        return;
    }
    const Vec3 place = Mirrored(*position);
    alSourcei(mSource, AL_SOURCE_SPATIALIZE_SOFT, AL_TRUE);
    alSource3f(mSource, AL_POSITION, place.x, place.y, place.z);
    alSourcef(mSource, AL_REFERENCE_DISTANCE, FullVolumeDistance);
    alSourcef(mSource, AL_MAX_DISTANCE, 2 * FullVolumeDistance);
}

AudioOutput::Channel::~Channel() {
    alDeleteSources(1, &mSource);
}

void AudioOutput::Channel::Set(const BusSettings& settings) {
    alSourcef(mSource, AL_GAIN, settings.Volume);
    alSourcef(mSource, AL_PITCH, settings.Pitch);
    alFilterf(mFilter, AL_LOWPASS_GAINHF, std::min(settings.Treble, 1.f));
    alSourcei(mSource, AL_DIRECT_FILTER, ALint(mFilter));
    if (!std::exchange(mStarted, true)) alSourcePlay(mSource);
}

bool AudioOutput::Channel::HasEnded() const {
    ALint state = AL_STOPPED;
    alGetSourcei(mSource, AL_SOURCE_STATE, &state);
    return state == AL_STOPPED;
}

std::unique_ptr<AudioOutput> AudioOutput::OpenDevice() {
    // No voice is sent to an effect, and each send would give every one of the library's voices buffers of its own.
    const ALCint options[] = {ALC_MAX_AUXILIARY_SENDS, 0, 0};
    return Open(OpenDefaultQuietly(), options);
}

std::unique_ptr<AudioOutput> AudioOutput::OpenMemory() {
    const ALCint format[] = {
        ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_FREQUENCY, SampleRate, 0};
    return Open(alcLoopbackOpenDeviceSOFT(nullptr), format);
}

std::unique_ptr<AudioOutput> AudioOutput::Open(void* device, const int* attributes) {
    ALCcontext* context = device ? alcCreateContext(static_cast<ALCdevice*>(device), attributes) : nullptr;
    if (context) return std::unique_ptr<AudioOutput>(new AudioOutput(device, context));

    if (device) alcCloseDevice(static_cast<ALCdevice*>(device));
    Log::Info("No sound device: the game runs silently");
    return nullptr;
}

AudioOutput::AudioOutput(void* device, void* context) : mDevice(device), mContext(context) {
    alcMakeContextCurrent(static_cast<ALCcontext*>(mContext));
    alListenerf(AL_GAIN, MasterVolume);
    alGenFilters(1, &mFilter);
    alFilteri(mFilter, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
}

AudioOutput::~AudioOutput() {
    for (const auto& [clip, buffer] : mBuffers)
        alDeleteBuffers(1, &buffer);
    alDeleteFilters(1, &mFilter);
    // An output that replaces this one has made its own context current already.
    if (alcGetCurrentContext() == mContext) alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(mContext));
    alcCloseDevice(static_cast<ALCdevice*>(mDevice));
}

void AudioOutput::SetListener(Vec3 position, Quat rotation) {
    const Vec3 place = Mirrored(position);
    const Vec3 axes[] = {Mirrored(rotation * Axis::Forward), Mirrored(rotation * Axis::Up)};
    alListener3f(AL_POSITION, place.x, place.y, place.z);
    alListenerfv(AL_ORIENTATION, &axes[0].x);
}

Samples AudioOutput::Render(size_t frames) {
    Samples samples(frames);
    alcRenderSamplesSOFT(static_cast<ALCdevice*>(mDevice), samples.data(), ALCsizei(frames));
    return samples;
}

unsigned AudioOutput::BufferOf(const std::shared_ptr<AudioClip>& clip) {
    const auto [entry, isNew] = mBuffers.try_emplace(clip, 0);
    if (isNew) {
        const std::vector<int16_t>& pcm = clip->Pcm();
        alGenBuffers(1, &entry->second);
        alBufferData(entry->second, AL_FORMAT_STEREO16, pcm.data(), ALsizei(pcm.size() * sizeof(int16_t)), SampleRate);
        // The library has copied them; a piece of music would otherwise be held twice for as long as the game runs.
        clip->Release();
    }
    return entry->second;
}

} // namespace Flint
