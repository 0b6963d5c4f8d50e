#pragma once

#include "engine/animation/Ease.h"
#include "engine/animation/Pose.h"

#include <memory>
#include <string>
#include <vector>

namespace Flint {

/// What a clip does at its end: stop and leave its last frame showing, start over, or go on playing its last frame.
BOOST_DEFINE_ENUM_CLASS(WrapMode, Once, Loop, Clamp)

/// The keyed values of one property of one object.
struct Track {
    struct Key {
        float time = 0;
        Ease ease = Ease::Linear;
        Vec4 value;
    };

    /// From the animator's object; empty for that object itself.
    std::string target;
    std::string property;
    std::vector<Key> keys;

    Vec4 ValueAt(float time) const;
};

struct PoseKey {
    float time = 0;
    Ease ease = Ease::Smooth;
    Pose pose;
};

struct ClipEvent {
    float time = 0;
    std::string name;
    int value = 0;
};

/// One named motion: key poses for a humanoid, tracks for anything, and events. It knows no scene objects, so any
/// number of animators play it at once.
struct Clip {
    std::string name;
    float length = 0;
    WrapMode wrap = WrapMode::Once;
    /// For how many seconds Play eases into it from whatever pose is showing.
    float blendIn = 0;
    std::vector<PoseKey> poses;
    std::vector<Track> tracks;
    std::vector<ClipEvent> events;
};

/// The clips of one file in `content/clips/`, in its order. Cached. docs/animation.md describes the file.
struct ClipSet {
    std::vector<Clip> clips;

    static std::shared_ptr<const ClipSet> Load(std::string_view path);
};

} // namespace Flint
