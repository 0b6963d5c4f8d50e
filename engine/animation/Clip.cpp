/*
 * Turns a file of clips into a ClipSet and works out the value of a track at any time. Reading
 * takes two passes: the first walks the file and its includes in order, gathering poses, motions
 * and clip elements by name, and the second builds the clips from them. Bad input is reported
 * through the element that holds it. What leaves here keeps two rules that sampling relies on: a
 * track has at least one key, and keys of tracks and poses are in order of time.
 */
#include "engine/animation/Clip.h"

#include "engine/core/Xml.h"
#include "engine/scene/Resources.h"

#include <fmt/format.h>

#include <map>

namespace Flint {
namespace {

constexpr int DeepestInclude = 16;

std::string FileOf(std::string_view path) {
    return fmt::format("clips/{}.xml", path);
}

/// A colour, true or false, or up to four numbers; one number stands for all four.
Vec4 ParseValue(std::string_view text) {
    if (text.starts_with('#')) return Parsed<Color>(text).ToVec4();
    if (text == "true" || text == "false") return Vec4(text == "true");
    auto numbers = Parsed<std::vector<float>>(text);
    if (numbers.empty() || numbers.size() > 4) throw ParseError(text, "one to four numbers");
    // Missing numbers become 0 unless there is just one: "1 2" gives (1, 2, 0, 0), but "2" gives
    // (2, 2, 2, 2).
    numbers.resize(4, numbers.size() == 1 ? numbers.front() : 0);
    return {numbers[0], numbers[1], numbers[2], numbers[3]};
}

Track::Key ParseKey(std::string_view text, Ease ease) {
    const std::vector<std::string_view> halves = Text::Split(text, ':');
    const std::vector<std::string_view> when = Text::Words(halves.front());
    if (halves.size() != 2 || when.empty() || when.size() > 2)
        throw ParseError(text, "a key, as \"time [ease]: value\"");
    // A key's own ease beats the track's. It shapes the way to this key from the one before.
    return {Parsed<float>(when[0]), when.size() > 1 ? Parsed<Ease>(when[1]) : ease, ParseValue(Text::Trim(halves[1]))};
}

Track ReadTrack(const XmlElement& element) {
    element.AllowOnly({"of", "property", "ease"});
    Track track{element.Get<std::string>("of", ""), element.Get("property")};
    // A linear "active" track going from true at 0 to false at 1 would switch off soon after 0.5,
    // when its value drops below one half; holding delays that until the key itself.
    const Ease ease = element.Get("ease", track.property == "active" ? Ease::Hold : Ease::Linear);
    try {
        for (const std::string_view key : Text::Split(element.Body(), ';')) {
            // Blank pieces are skipped, so the last key may end in a semicolon.
            if (!Text::Trim(key).empty()) track.keys.push_back(ParseKey(key, ease));
        }
    } catch (const ParseError& error) {
        element.Fail(error.what());
    }
    if (track.keys.empty() || !std::ranges::is_sorted(track.keys, {}, &Track::Key::time))
        element.Fail("a track needs keys, in order of time");
    return track;
}

float LastKeyTime(const Clip& clip) {
    // The last key is the latest, because AddKey refuses to go back in time and ReadTrack refuses
    // unsorted tracks. Events do not lengthen a clip.
    float time = clip.poses.empty() ? 0 : clip.poses.back().time;
    for (const Track& track : clip.tracks)
        time = std::max(time, track.keys.back().time);
    return time;
}

/// Reads one file of clips with all that it includes. A later pose or clip replaces an earlier one of its name, and
/// clips are made only when all poses are known, so that an includer can restyle shared clips through their poses.
class ClipSetReader {
public:
    ClipSet Read(std::string_view path) {
        Collect(XmlElement::Load(FileOf(path)), 0);
        // Clips join mSet one by one, so that "like" finds only those before it.
        for (const auto& [element, blendIn] : mClipElements)
            mSet.clips.push_back(ReadClip(element, blendIn));
        // A member is not moved by a plain return. This empties mSet, so a reader serves for one
        // Read.
        return std::move(mSet);
    }

private:
    struct ClipElement {
        XmlElement element;
        float blendIn;
    };

    void Collect(const XmlElement& root, int depth) {
        root.AllowOnly({"blend"});
        for (const XmlElement& element : root.Children()) {
            if (element.Name() == "include") {
                const std::string file = FileOf(element.Get("file"));
                // A circle of includes is noticed only by its depth; without the limit it would
                // recurse without end.
                if (!Content::Exists(file) || depth > DeepestInclude)
                    element.FailAt("file", "is missing or includes itself");
                Collect(XmlElement::Load(file), depth + 1);
            } else if (element.Name() == "pose") {
                // A pose built on another copies it as it stands here. Replacing the base further
                // down changes the keys that name it, but not this pose.
                const Pose pose = ReadPose(element, {});
                mPoses[element.Get("name")] = pose;
            } else if (element.Name() == "motion") {
                // Motions stay as XML, because each key builds on the pose before it, which
                // depends on the clip that plays the motion.
                mMotions.insert_or_assign(element.Get("name"), element);
            } else if (element.Name() == "clip") {
                // The default blend is that of the file holding the clip, not of the file
                // including it.
                CollectClip({element, root.Get("blend", 0.f)});
            } else {
                element.Fail("a file of clips holds <include>, <pose>, <motion> and <clip>");
            }
        }
    }

    void CollectClip(ClipElement clip) {
        const auto same = std::ranges::find(mClipElements, clip.element.Get("name"),
                                            [](const ClipElement& other) { return other.element.Get("name"); });
        if (same == mClipElements.end())
            mClipElements.push_back(std::move(clip));
        else
            *same = std::move(clip);
    }

    Pose ReadPose(const XmlElement& element, Pose pose) const {
        if (element.Has("pose")) {
            const auto named = mPoses.find(element.Get("pose"));
            if (named == mPoses.end()) element.FailAt("pose", "names no pose");
            pose = named->second;
        }
        // Mirroring comes before the element's own values are read, so those apply as written, on
        // top of the mirrored base.
        if (element.Get("mirror", false)) pose = pose.Mirrored();
        pose.Read(element);
        return pose;
    }

    Clip ReadClip(const XmlElement& element, float blendIn) const {
        element.AllowOnly({"name", "like", "mirror", "length", "wrap", "blend"});
        // This is a copy, with the earlier clip's blend, keys, tracks and events. The file's
        // default blend applies only without "like".
        Clip clip = element.Has("like") ? EarlierClip(element) : Clip{.blendIn = blendIn};
        clip.name = element.Get("name");
        element.Read("wrap", clip.wrap);
        element.Read("blend", clip.blendIn);
        for (const XmlElement& child : element.Children())
            ReadContent(child, clip);
        if (element.Get("mirror", false)) {
            for (PoseKey& key : clip.poses)
                key.pose = key.pose.Mirrored();
        }

        // Without a "length", an inherited one can grow but not shrink: a clip like one of 1
        // second stays at 1 if its keys end at 0.6, and becomes 1.5 if they end there.
        clip.length = element.Get("length", std::max(clip.length, LastKeyTime(clip)));
        if (clip.length <= 0) element.Fail("a clip needs a length, or a key after its start");
        // Closes the loop. With keys at 0 and 0.6 and a length of 1, the first pose is added again
        // at 1, so that the figure travels back to it from 0.6; otherwise the last pose would hold
        // until 1 and then jump.
        if (clip.wrap == WrapMode::Loop && !clip.poses.empty() && clip.poses.back().time < clip.length)
            clip.poses.push_back({clip.length, clip.poses.front().ease, clip.poses.front().pose});
        return clip;
    }

    const Clip& EarlierClip(const XmlElement& element) const {
        const auto clip = std::ranges::find(mSet.clips, element.Get("like"), &Clip::name);
        if (clip == mSet.clips.end()) element.FailAt("like", "names no earlier clip");
        return *clip;
    }

    void ReadContent(const XmlElement& element, Clip& clip) const {
        if (element.Name() == "key") {
            AddKey(element, 0, clip);
        } else if (element.Name() == "play") {
            element.AllowOnly({"motion", "time"});
            const auto motion = mMotions.find(element.Get("motion"));
            if (motion == mMotions.end()) element.FailAt("motion", "names no motion");
            // Shifts the motion's keys: one at 0.2, played at 0.5, lands at 0.7.
            for (const XmlElement& key : motion->second.Children("key"))
                AddKey(key, element.Get("time", 0.f), clip);
        } else if (element.Name() == "track") {
            clip.tracks.push_back(ReadTrack(element));
        } else if (element.Name() == "event") {
            element.AllowOnly({"time", "name", "value"});
            clip.events.push_back({element.Get<float>("time"), element.Get("name"), element.Get("value", 0)});
            // A stable sort keeps events of the same time in the order of the file.
            std::ranges::stable_sort(clip.events, {}, &ClipEvent::time);
        } else {
            element.Fail("a clip holds <key>, <play>, <track> and <event>");
        }
    }

    void AddKey(const XmlElement& element, float delay, Clip& clip) const {
        // A key starts from the previous key's pose and states only what changes. With no key yet
        // the previous time is 0, so a negative time is refused. Equal times are allowed and make
        // a cut.
        const PoseKey previous = clip.poses.empty() ? PoseKey() : clip.poses.back();
        const float time = element.Get<float>("time") + delay;
        if (time < previous.time) element.FailAt("time", "is before the previous key's");
        clip.poses.push_back({time, element.Get("ease", Ease::Smooth), ReadPose(element, previous.pose)});
    }

    std::map<std::string, Pose> mPoses;
    std::map<std::string, XmlElement> mMotions;
    std::vector<ClipElement> mClipElements;
    ClipSet mSet;
};

} // namespace

Vec4 Track::ValueAt(float time) const {
    const auto [from, to, t] = KeySpan::Find(keys, time);
    // Outside the keys both ends are the same and t is 0, which gives that key's value.
    if (from == to || keys[to].ease != Ease::Spline) return glm::mix(keys[from].value, keys[to].value, t);

    // The slope at a key runs between its neighbours, or to the single one at either end, scaled
    // to the length of this span. The divisor is not 0, as it covers this span, whose ends differ
    // in time.
    const auto tangent = [&](size_t i) {
        const Key &before = keys[i > 0 ? i - 1 : i], &after = keys[std::min(i + 1, keys.size() - 1)];
        return (after.value - before.value) * ((keys[to].time - keys[from].time) / (after.time - before.time));
    };
    // A cubic Hermite curve. For keys of 0, 10 and 20 at 0, 1 and 2 seconds, both slopes of the
    // first span are 10; at t = 0.25 the smooth part gives 1.5625 and the slopes add 0.9375,
    // making 2.5, so an even climb stays straight.
    return glm::mix(keys[from].value, keys[to].value, Eased(Ease::Smooth, t)) +
           (tangent(from) * (1 - t) - tangent(to) * t) * (t * (1 - t));
}

std::shared_ptr<const ClipSet> ClipSet::Load(std::string_view path) {
    return Resources<const ClipSet>::Get(path, [&] { return std::make_shared<ClipSet>(ClipSetReader().Read(path)); });
}

} // namespace Flint
