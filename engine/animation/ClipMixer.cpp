/*
 * Blends clips by summing weighted values in channels, one for each property of an object, and
 * then writing the averages to the scene. Add may be called for several clips before one Apply,
 * which writes and clears the sums. Channels are made when a clip is first sampled and are kept
 * from then on; they are referred to by index, since the vector moves its elements as it grows.
 * Key poses go through the same channels as tracks, so the two blend with each other.
 */
#include "engine/animation/ClipMixer.h"

#include "engine/animation/Animatable.h"
#include "engine/core/Misses.h"
#include "engine/scene/BehaviourType.h"

namespace Flint {
namespace {

/// The rotation that looks at a "look" track's point from where the same object's position track is.
Quat LookAlong(const Clip& clip, const Track& look, float time, Vec3 standing) {
    for (const Track& track : clip.tracks) {
        if (track.target == look.target && track.property == "position") standing = track.ValueAt(time);
    }
    return LookRotation(Vec3(look.ValueAt(time)) - standing);
}

} // namespace

void ClipMixer::Channel::Add(Vec4 value, float share) {
    sum += value * share;
    weight += share;
}

void ClipMixer::Channel::Add(Quat rotation, float share) {
    // A rotation and its negative are the same; summing unlike signs would go the long way round.
    const Vec4 value{rotation.x, rotation.y, rotation.z, rotation.w};
    Add(glm::dot(sum, value) < 0 ? -value : value, share);
}

void ClipMixer::Channel::Write(float strength) {
    // Dividing by the weight gives the average: 3 at weight 2 and 0 at weight 1 make 2. Both sums
    // are cleared before anything is written, so that an Apply called from within SetActive does
    // not write this channel again.
    const Vec4 value = std::exchange(sum, {}) / weight;
    // A total weight of 0.25 at full strength moves a quarter of the way from the present value; a
    // total above 1 counts as 1.
    const float amount = std::min(std::exchange(weight, 0.f), 1.f) * strength;
    if (!object) return;
    switch (kind) {
    case Kind::Position: object->SetLocalPosition(glm::mix(object->LocalPosition(), Vec3(value), amount)); break;
    case Kind::Scale: object->SetLocalScale(glm::mix(object->LocalScale(), Vec3(value), amount)); break;
    case Kind::Rotation: {
        // A weighted mean of different unit quaternions is shorter than 1.
        const Quat rotation = glm::normalize(Quat(value.w, value.x, value.y, value.z));
        object->SetLocalRotation(amount < 1 ? Slerp(object->LocalRotation(), rotation, amount) : rotation);
        break;
    }
    // On and off has no part way, so the amount is ignored: on at weight 0.6 against off at 0.4
    // averages 0.6, which is on.
    case Kind::Active: object->SetActive(value.x >= 0.5f); break;
    case Kind::Property: WriteProperty(value); break;
    }
}

void ClipMixer::Channel::WriteProperty(Vec4 value) {
    const std::vector<Ref<Behaviour>> behaviours = object->GetAll();
    // Each Animatable is offered the value before any described property is tried. The first
    // behaviour to accept it ends the search, so one at most is written.
    for (const Ref<Behaviour>& behaviour : behaviours) {
        auto* animatable = dynamic_cast<Animatable*>(behaviour.Get());
        if (animatable && animatable->SetAnimated(property, value)) return;
    }
    for (const Ref<Behaviour>& behaviour : behaviours) {
        const BehaviourType* type = BehaviourType::TryOf(*behaviour);
        if (type && type->setNumbers(*behaviour, property, value)) return;
    }
    Misses::Note("animated property", object->Path() + ":" + property);
}

void ClipMixer::Add(const Clip& clip, float time, float weight) {
    if (!clip.poses.empty()) AddPose(clip, time, weight);
    const std::vector<size_t>& channels = ChannelsOf(clip);
    for (size_t i = 0; i < channels.size(); ++i) {
        const Track& track = clip.tracks[i];
        // This reference holds through the loop body, because nothing there adds channels.
        Channel& channel = mChannels[channels[i]];
        if (!channel.object) continue;
        if (channel.kind != Kind::Rotation)
            channel.Add(track.ValueAt(time), weight);
        else if (track.property == "look")
            channel.Add(LookAlong(clip, track, time, channel.object->LocalPosition()), weight);
        else
            channel.Add(Euler(track.ValueAt(time)), weight);
    }
}

void ClipMixer::Apply(float strength) {
    // By index: switching an object on runs game code, which may sample this very animator.
    for (size_t i = 0; i < mChannels.size(); ++i) {
        // Channels that got nothing since the last write leave their objects alone, and Write is
        // spared a division by 0.
        if (mChannels[i].weight > 0) mChannels[i].Write(strength);
    }
}

void ClipMixer::AddPose(const Clip& clip, float time, float weight) {
    // Bones are looked up only for a clip with key poses, so one with tracks alone needs no
    // humanoid.
    if (!mSkeleton) mSkeleton = FindSkeleton();
    const auto [from, to, amount] = KeySpan::Find(clip.poses, time);
    // The solver blends the two poses themselves; the weights then blend its results with other
    // clips.
    const Humanoid::Solution solution = mSkeleton->measures.Solve(clip.poses[from].pose, clip.poses[to].pose, amount);
    mChannels[mSkeleton->hips].Add(Vec4(solution.hips, 0), weight);
    for (int bone = 0; bone < Humanoid::BoneCount; ++bone)
        mChannels[mSkeleton->rotations[bone]].Add(solution.rotations[bone], weight);
}

const std::vector<size_t>& ClipMixer::ChannelsOf(const Clip& clip) {
    std::vector<size_t>& channels = mTrackChannels[&clip];
    // Fills the list on the first call and does nothing later. Its order is that of the clip's
    // tracks, which Add relies on. The key is the clip's address, so the clip must stay where it
    // is while the mixer is in use.
    for (size_t i = channels.size(); i < clip.tracks.size(); ++i)
        channels.push_back(ChannelFor(Target(clip.tracks[i].target), clip.tracks[i].property));
    return channels;
}

size_t ClipMixer::ChannelFor(const Ref<SceneObject>& object, std::string_view property) {
    // "look" and "rotation" share a channel, so that clips using either blend on the same object.
    const Kind kind = property == "position"                         ? Kind::Position
                      : property == "rotation" || property == "look" ? Kind::Rotation
                      : property == "scale"                          ? Kind::Scale
                      : property == "active"                         ? Kind::Active
                                                                     : Kind::Property;
    auto channel = std::ranges::find_if(mChannels, [&](const Channel& other) {
        return other.object == object && other.kind == kind && (kind != Kind::Property || other.property == property);
    });
    if (channel == mChannels.end()) channel = mChannels.insert(channel, {object, kind, std::string(property)});
    return size_t(channel - mChannels.begin());
}

Ref<SceneObject> ClipMixer::Target(std::string_view path) const {
    const Ref<SceneObject> found = path.starts_with('*') ? mRoot.Search(path.substr(1)) : nullptr;
    // The fallback gets the whole path, with its star.
    return found ? found : mRoot.Find(path);
}

ClipMixer::Skeleton ClipMixer::FindSkeleton() {
    std::array<Vec3, Humanoid::BoneCount> offsets;
    std::array<size_t, Humanoid::BoneCount> rotations{};
    for (int i = 0; i < Humanoid::BoneCount; ++i) {
        const Ref<SceneObject> bone = mRoot.Search(Humanoid::BoneNames[i]);
        if (!bone) throw std::runtime_error(fmt::format("key poses need the bone {}", Humanoid::BoneNames[i]));
        // The bone's local position at this moment is kept as its measure; moving the bone later
        // does not change the solver's proportions.
        offsets[i] = bone->LocalPosition();
        rotations[i] = ChannelFor(bone, "rotation");
    }
    // A copy of the reference, since ChannelFor may grow mChannels and move its elements.
    const Ref<SceneObject> pelvis = mChannels[rotations[Humanoid::Pelvis]].object;
    return {Humanoid(offsets), ChannelFor(pelvis, "position"), rotations};
}

} // namespace Flint
