#pragma once

#include "engine/animation/Clip.h"
#include "engine/animation/Humanoid.h"
#include "engine/scene/SceneObject.h"

#include <map>

namespace Flint {

/// Blends samples of clips and writes the result into the objects below one animator, which owns it. It finds what a
/// clip moves the first time that clip is sampled.
class ClipMixer {
public:
    explicit ClipMixer(SceneObject& root) : mRoot(root) {}

    void Add(const Clip& clip, float time, float weight);
    /// Writes what was added and starts afresh. Where `strength`, or the sum of weights, is below 1, a position,
    /// rotation or scale moves only that part of the way from where it is.
    void Apply(float strength);

private:
    enum class Kind { Position, Rotation, Scale, Active, Property };

    /// One property of one object, and the weighted sum of this frame's values for it.
    struct Channel {
        Ref<SceneObject> object;
        Kind kind;
        std::string property;
        Vec4 sum;
        float weight = 0;

        void Add(Vec4 value, float share);
        void Add(Quat rotation, float share);
        void Write(float strength);
        void WriteProperty(Vec4 value);
    };

    struct Skeleton {
        Humanoid measures;
        size_t hips;
        std::array<size_t, Humanoid::BoneCount> rotations;
    };

    void AddPose(const Clip& clip, float time, float weight);
    const std::vector<size_t>& ChannelsOf(const Clip& clip);
    size_t ChannelFor(const Ref<SceneObject>& object, std::string_view property);
    Ref<SceneObject> Target(std::string_view path) const;
    Skeleton FindSkeleton();

    SceneObject& mRoot;
    std::vector<Channel> mChannels;
    /// For each clip, the channel of each of its tracks.
    std::map<const Clip*, std::vector<size_t>> mTrackChannels;
    std::optional<Skeleton> mSkeleton;
};

} // namespace Flint
