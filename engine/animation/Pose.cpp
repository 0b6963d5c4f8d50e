/*
 * Fills a pose from the attributes of an XML element, and mirrors a pose left for right. Reading
 * changes the pose in place, so what the element does not name keeps its earlier value. Both arms
 * share one helper and both legs another, told apart by the suffix R or L.
 */
#include "engine/animation/Pose.h"

#include "engine/core/Xml.h"

namespace Flint {
namespace {

/// Just short of a straight arm, which would look locked.
constexpr float AimReach = 0.555f;

std::vector<float> ReadNumbers(const XmlElement& element, const std::string& attribute, size_t least, size_t most) {
    const auto numbers = element.Get<std::vector<float>>(attribute);
    if (numbers.size() < least || numbers.size() > most) element.FailAt(attribute, "has the wrong count of numbers");
    return numbers;
}

// The order of the steps decides who wins: later anchors replace earlier ones, an aim replaces
// them all, and the elbow, point and up attributes come last so that they can refine an aim.
void ReadArm(const XmlElement& element, const std::string& side, Pose::Arm& arm) {
    constexpr std::pair<const char*, Pose::Anchor> Anchors[] = {{"hand", Pose::Anchor::Shoulder},
                                                                {"place", Pose::Anchor::Figure},
                                                                {"touch", Pose::Anchor::Head},
                                                                {"grip", Pose::Anchor::RightHand}};
    for (const auto& [name, anchor] : Anchors) {
        if (element.Read(name + side, arm.hand)) arm.anchor = anchor;
    }
    if (element.Has("aim" + side)) {
        const std::vector<float> aim = ReadNumbers(element, "aim" + side, 3, 4);
        arm.anchor = Pose::Anchor::Shoulder;
        arm.point = Normalized({aim[0], aim[1], aim[2]}, Axis::Forward);
        // An aim of "0 0 2" gives the point (0, 0, 1) and a hand 0.555 ahead of the shoulder; a
        // fourth number of 0.3 puts the hand 0.3 ahead instead.
        arm.hand = arm.point * (aim.size() > 3 ? aim[3] : AimReach);
        arm.elbow = {side == "R" ? 0.4f : -0.4f, -1, -0.5f};
        arm.up = Axis::Up;
    }
    element.Read("elbow" + side, arm.elbow);
    element.Read("point" + side, arm.point);
    element.Read("up" + side, arm.up);
}

void ReadLeg(const XmlElement& element, const std::string& side, Pose::Leg& leg) {
    constexpr size_t Fields = 5;
    if (!element.Has("foot" + side)) return;
    std::vector<float> n = ReadNumbers(element, "foot" + side, 2, Fields);
    // Numbers left out become 0 rather than keep their earlier values: "0.2 0.1 30" sets yaw 30
    // and puts pitch and lift back to 0.
    n.resize(Fields);
    leg = {{n[0], n[1]}, n[2], n[3], n[4]};
}

} // namespace

void Pose::Read(const XmlElement& element) {
    element.AllowOnly({"name",   "pose",   "mirror", "time",   "ease",   "hips",   "pelvis", "chest", "head",  "tumble",
                       "wind",   "handR",  "handL",  "placeR", "placeL", "touchR", "touchL", "gripL", "aimR",  "aimL",
                       "elbowR", "elbowL", "pointR", "pointL", "upR",    "upL",    "footR",  "footL", "shift", "lean"});
    element.Read("hips", hips);
    element.Read("pelvis", pelvis);
    element.Read("chest", chest);
    element.Read("head", head);
    element.Read("tumble", tumble);
    element.Read("wind", wind);
    // Added after hips and chest are read, so they move the new values or the kept ones alike:
    // hips at height 0.98 with a shift of "0 -0.1 0" end at 0.88.
    hips += element.Get("shift", Vec3());
    chest += element.Get("lean", Vec3());
    for (const Side side : {Right, Left}) {
        const std::string suffix = side == Right ? "R" : "L";
        ReadArm(element, suffix, arms[side]);
        ReadLeg(element, suffix, legs[side]);
    }
}

Pose Pose::Mirrored() const {
    Pose pose = *this;
    std::swap(pose.arms[Right], pose.arms[Left]);
    std::swap(pose.legs[Right], pose.legs[Left]);
    pose.hips.x *= -1;
    pose.wind.x *= -1;
    // Mirroring across the plane x = 0 keeps a turn about x and reverses turns about y and z,
    // whereas positions and directions flip in x alone.
    for (Vec3* angles : {&pose.pelvis, &pose.chest, &pose.head, &pose.tumble})
        *angles *= Vec3(1, -1, -1);
    for (Arm& arm : pose.arms) {
        for (Vec3* vector : {&arm.hand, &arm.elbow, &arm.point, &arm.up})
            vector->x *= -1;
    }
    for (Leg& leg : pose.legs) {
        leg.foot.x *= -1;
        leg.yaw *= -1;
    }
    return pose;
}

} // namespace Flint
