/*
 * Turns the XML of a bank into recipes, instruments and groups that can be played by name.
 * Elements are read from top to bottom, and a sound can use just the recipes that stand above it.
 * Each recipe that is not a part becomes a group with one clip per variation, and sometimes a
 * slowed companion. Banks are loaded when first asked for and then kept.
 */
#include "engine/audio/SoundBank.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/synth/EffectRecipe.h"

#include <fmt/format.h>

namespace Flint {
namespace {

constexpr float DefaultLevel = -18;

/// Another sound played slowly in a large room.
class SlowedRecipe final : public Recipe {
public:
    SlowedRecipe(std::shared_ptr<const Recipe> sound, float rate, Effects room)
        : mSound(std::move(sound)), mRate(rate), mRoom(room) {}

    // At a rate of 0.5 a sound of 2 seconds lasts 4, plus the tail of the room.
    float Duration() const override { return mSound->Duration() / mRate + mRoom.Tail(); }
    bool Loops() const override { return false; }
    float Level() const override { return mSound->Level(); }

    Samples Render(int variation) const override {
        Samples samples = Resampled(mSound->Render(variation), mRate);
        // Lengthens the samples with silence before the room is applied, so that its tail has
        // somewhere to ring out. Mastering follows last, to take in what the room has added.
        samples.resize(FramesIn(Duration()));
        mRoom.Apply(samples, false);
        Master(samples, Level());
        return samples;
    }

private:
    std::shared_ptr<const Recipe> mSound;
    float mRate;
    Effects mRoom;
};

/// A sound takes from its bank what it does not say itself.
template <class T>
T Inherited(const XmlElement& sound, const XmlElement& bank, std::string_view attribute, T fallback) {
    // The bank's answer serves as the fallback for the sound's: voices come from the sound, else
    // from the bank, else from the value passed in.
    return sound.Get(attribute, bank.Get(attribute, std::move(fallback)));
}

} // namespace

std::shared_ptr<const SoundGroup> SoundGroup::Load(std::string_view path) {
    const std::vector<std::string_view> steps = Text::Split(path, '/');
    if (steps.size() != 3 || !Text::EqualsIgnoringCase(steps[0], "Sound")) return nullptr;
    const SoundBank* bank = SoundBank::Find(steps[1]);
    return bank ? bank->Group(steps[2]) : nullptr;
}

const SoundBank* SoundBank::Find(std::string_view name) {
    // Lives until the program ends, and a map does not move its entries, so the pointers handed
    // out stay valid as more banks load. A bank without a file is not remembered and is looked for
    // again each time.
    static std::map<std::string, SoundBank> banks;
    const std::string path = Text::Lower(fmt::format("sounds/{}.xml", name));
    if (const auto found = banks.find(path); found != banks.end()) return &found->second;
    return Content::Exists(path) ? &banks.emplace(path, XmlElement::Load(path)).first->second : nullptr;
}

SoundBank::SoundBank(const XmlElement& root) {
    root.AllowOnly({"bus", "level", "variations", "spread", "voices", "slow", "reverb", "echo"});
    for (const XmlElement& element : root.Children()) {
        const std::string_view kind = element.Name();
        if (kind == "instrument") {
            const std::vector<XmlElement> layers = element.Children();
            mInstruments[element.Get("name")] = Instrument(layers.begin(), layers.end());
            continue;
        }
        if (kind != "sound" && kind != "music" && kind != "part")
            element.Fail("is no sound, music, part or instrument");
        element.AllowOnly({"name", "bus", "level", "variations", "spread", "voices", "slow", "loop", "drive", "reverb",
                           "echo", "bpm", "bars"});
        // The recipe is read before its name is entered, so a sound cannot use itself. Sounds,
        // music and parts share one set of names.
        if (!mRecipes.emplace(element.Get("name"), ReadRecipe(element, root)).second)
            element.FailAt("name", "is taken");
        // A part stays a mere recipe: other sounds can use it, but no path leads to it.
        if (kind != "part") CreateGroup(element, root);
    }
}

std::shared_ptr<const Recipe> SoundBank::ReadRecipe(const XmlElement& element, const XmlElement& root) const {
    if (element.Name() == "music") return std::make_shared<MusicRecipe>(element, mInstruments);
    const auto lookup = [this](const XmlElement& use) {
        const auto found = mRecipes.find(use.Get("sound"));
        if (found == mRecipes.end()) use.FailAt("sound", "is not defined above");
        return found->second;
    };
    return std::make_shared<EffectRecipe>(element, lookup, root.Get("level", DefaultLevel));
}

void SoundBank::CreateGroup(const XmlElement& element, const XmlElement& root) {
    SoundGroup group{.Name = element.Get("name"),
                     .Bus = Inherited<std::string>(element, root, "bus", ""),
                     .PitchSpread = Inherited(element, root, "spread", 0.f)};
    group.MaxVoices = Inherited(element, root, "voices", group.MaxVoices);
    const int variations = Inherited(element, root, "variations", 1);
    if (variations < 1 || group.MaxVoices < 1) element.Fail("needs a variation and a voice");

    const auto recipe = mRecipes.at(group.Name);
    // A rate of 0, which is also the default, means no slowed companion. Loops get none either,
    // because a slowed recipe has an end.
    if (const float rate = Inherited(element, root, "slow", 0.f); rate > 0 && !recipe->Loops()) {
        // Copied before the variations are filled in, so the companion shares bus, spread and
        // voices but gets a single clip of its own. Its room comes from the bank's root, not from
        // the sound.
        SoundGroup slowed = group;
        slowed.Name += "_Bullet";
        slowed.Variations = {
            std::make_shared<AudioClip>(std::make_shared<SlowedRecipe>(recipe, rate, Effects(root)), 0)};
        // The companion is a group in its own right, found by name with "_Bullet" at the end, as
        // well as through the sound it belongs to.
        group.BulletSound = mGroups.emplace_back(std::make_shared<SoundGroup>(std::move(slowed)));
    }
    for (int variation = 0; variation < variations; ++variation)
        group.Variations.push_back(std::make_shared<AudioClip>(recipe, variation));
    // The group is moved from here, so its companion and its clips must be in place by now.
    mGroups.push_back(std::make_shared<SoundGroup>(std::move(group)));
}

std::shared_ptr<const SoundGroup> SoundBank::Group(std::string_view name) const {
    for (const auto& group : mGroups) {
        if (Text::EqualsIgnoringCase(group->Name, name)) return group;
    }
    return nullptr;
}

} // namespace Flint
