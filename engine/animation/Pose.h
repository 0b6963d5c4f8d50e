#pragma once

#include "engine/core/Math.h"

#include <array>

namespace Flint {

class XmlElement;

/// A humanoid's pose as an animator thinks of it: where the hips, hands and feet are and which way things point. It
/// holds no bone lengths, so one pose fits every build; Humanoid turns it into bone rotations. Everything is in the
/// figure's own space (+z ahead, +x to its right), and rotations are Euler angles so that a key can spin past 360.
struct Pose {
    enum Side { Right, Left };

    /// What a hand's position is measured from.
    enum class Anchor { Shoulder, Figure, Head, RightHand };

    struct Arm {
        Anchor anchor = Anchor::Shoulder;
        Vec3 hand;
        /// The way the elbow sticks out.
        Vec3 elbow;
        /// The way the fingers, or a barrel, point; zero carries on from the forearm.
        Vec3 point;
        /// The way the top of the fist faces.
        Vec3 up{0, 1, 0.3f};
    };

    struct Leg {
        /// On the ground, x and z.
        Vec2 foot;
        float yaw = 0;
        /// Positive stands on the toes.
        float pitch = 0;
        float lift = 0;
    };

    Vec3 hips{0, 0.98f, 0};
    Vec3 pelvis;
    /// Against the pelvis.
    Vec3 chest;
    /// Against the figure, not the chest, so that the eyes stay on the target.
    Vec3 head;
    /// Turns the finished pose as a whole about its hips: spins and somersaults.
    Vec3 tumble;
    /// Blows coat tails.
    Vec3 wind;
    std::array<Arm, 2> arms{Arm{.hand{0.08f, -0.54f, 0.04f}, .elbow{0.4f, -1, -0.5f}},
                            Arm{.hand{-0.08f, -0.54f, 0.04f}, .elbow{-0.4f, -1, -0.5f}}};
    std::array<Leg, 2> legs{Leg{{0.14f, 0}}, Leg{{-0.14f, 0}}};

    /// Changes what the element's attributes name and keeps the rest.
    void Read(const XmlElement& element);
    /// Left for right.
    Pose Mirrored() const;
};

} // namespace Flint
