/*
 * Plays sounds from a small test bank into memory and measures what would be heard: peak, pitch,
 * side and number of voices. Hear moves the scene and the output forward together, and the tests
 * compare stretches of its samples before and after a change. The manager is one object shared by
 * the tests, so the fixture gives it a new output each time. The last tests need no playback: they
 * check the faults of broken banks and the rendered samples of the game's own banks.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioManager.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Misses.h"
#include "engine/scene/Scene.h"

#include <gmock/gmock.h>

#include <chrono>

namespace Flint {
namespace {

// Low and High are steady tones that loop, for measuring pitch and level. Short lasts 0.4 + 0.1 =
// 0.5 s and does not loop, so its voices end by themselves.
constexpr std::string_view TestBank = R"(<sounds bus="Effects" level="-12">
    <sound name="Low" loop="1"><sine pitch="400" hold="0.998" decay="0.001"/></sound>
    <sound name="High" loop="1"><sine pitch="9000" hold="0.998" decay="0.001"/></sound>
    <sound name="Short" variations="3" voices="2"><noise hold="0.4" decay="0.1"/></sound>
</sounds>)";

/// Plays into memory, frame by frame.
class Audio : public testing::Test {
protected:
    Audio() {
        auto output = AudioOutput::OpenMemory();
        // The manager takes ownership below, so the plain pointer is kept first. It must be
        // renewed whenever a test sets another output.
        mOutput = output.get();
        mManager.SetOutput(std::move(output));
        for (const auto& group : mBank.Groups()) {
            mManager.Register(group);
            // Asks for the samples of each variation before anything plays. Samples can be made on
            // another thread, and what is heard meanwhile would be silence.
            std::ranges::for_each(group->Variations, &AudioClip::Pcm);
        }
    }

    Samples Hear(float seconds) {
        Samples heard;
        while (heard.size() < FramesIn(seconds)) {
            // The scene steps first, so that fades and delays are up to date when the frame is
            // rendered. Whole frames are added, so the result may be a little longer than asked.
            mScene.Step();
            const Samples frame = mOutput->Render(FramesIn(Scene::FixedFrameTime));
            heard.insert(heard.end(), frame.begin(), frame.end());
        }
        return heard;
    }

    static float HertzOf(const Samples& samples) {
        // Counts how often the first channel rises through zero, once for each period. At 400 Hz
        // half a second has 200 rises, and 200 / 0.5 is 400 again. One rise more or less shifts
        // that result by 2 Hz.
        int rises = 0;
        for (size_t i = 1; i < samples.size(); ++i)
            rises += samples[i - 1].x < 0 && samples[i].x >= 0;
        return float(rises) * SampleRate / float(samples.size());
    }

    Scene mScene;
    AudioManager& mManager = AudioManager::Get();
    AudioOutput* mOutput;
    SoundBank mBank{XmlElement::FromText(std::string(TestBank), "test")};
};

TEST_F(Audio, AVoiceFadesAndStops) {
    const auto voice = mManager.Play("Low", {.Delay = 0.2f});
    EXPECT_EQ(Peak(Hear(0.15f)), 0);
    const float full = Peak(Hear(1.5f));
    EXPECT_GT(full, 0.2f);

    voice->FadeTo(0.5f, 1);
    Hear(0.5f);
    // Halfway from 1 to 0.5 the volume is 0.75. The fade goes on while it is measured, hence the
    // very short stretch and the wider tolerance.
    EXPECT_NEAR(Peak(Hear(0.02f)) / full, 0.75, 0.03);
    Hear(0.6f);
    EXPECT_NEAR(Peak(Hear(0.1f)) / full, 0.5, 0.01);

    voice->FadeOut(0.25f);
    Hear(0.3f);
    EXPECT_FALSE(voice->IsPlaying());
    EXPECT_EQ(Peak(Hear(0.1f)), 0);
}

TEST_F(Audio, BulletTimeIsLowAndMuffled) {
    const auto mixer = AudioMixer::Load("Main");
    mManager.SetMixer(mixer);
    mManager.Play("Low", {.Pitch = 1.5f});
    // 400 Hz at pitch 1.5 is 600 Hz.
    EXPECT_NEAR(HertzOf(Hear(0.5f)), 600, 4);
    EXPECT_FALSE(mixer->TransitionTo("Unknown", 0));

    mixer->TransitionTo("BulletTime_SlowDirecting", 0.5f);
    const float onTheWay = HertzOf(Hear(0.5f));
    const float slowed = HertzOf(Hear(0.5f));
    EXPECT_NEAR(slowed, 510, 4);
    // While the pitch glides from 600 to 510 Hz the mean is about 555, within the tolerance of 6.
    EXPECT_NEAR(onTheWay, 553, 6);

    mManager.StopAll("Low");
    mManager.Play("High");
    Hear(0.1f);
    const float muffled = Peak(Hear(0.1f));
    // The same voice plays on, so the two peaks differ by the mixer's snapshot alone.
    mixer->TransitionTo("_Default", 0);
    EXPECT_LT(muffled, Peak(Hear(0.1f)) / 4);
}

TEST_F(Audio, APositionedSoundComesFromItsSide) {
    mManager.Play("Low", {.Position = Vec3(5, 0, 5)});
    Vec2 energy;
    for (const Vec2& frame : Hear(0.2f))
        energy += frame * frame;
    // The second channel is the right one, and the sound is at positive x.
    EXPECT_GT(energy.y, 3 * energy.x);
}

TEST_F(Audio, AGroupVariesAndLimitsItsVoices) {
    const AudioClip* last = nullptr;
    for (int play = 0; play < 8; ++play) {
        const AudioClip* clip = &mManager.Play("Short")->Clip();
        // The exchange returns the clip of the play before, or null at first, so no two plays in a
        // row may use the same variation.
        EXPECT_NE(std::exchange(last, clip), clip);
    }
    Hear(0.1f);
    // Eight plays leave two voices, the limit of the group. After 0.6 s in all the last of them
    // has ended too.
    EXPECT_EQ(mManager.VoicesOf("Short").size(), 2u);
    Hear(0.5f);
    EXPECT_TRUE(mManager.VoicesOf("Short").empty());

    EXPECT_FALSE(mManager.Play("Unknown"));
    EXPECT_EQ(Misses::Take().size(), 1u);
}

TEST_F(Audio, AClipHandedToTheOutputIsHeldThereAloneAndPlaysAgain) {
    const auto first = mManager.Play("Low");
    EXPECT_GT(Peak(Hear(0.1f)), 0.2f);
    const AudioClip& clip = first->Clip();
    // Once the output holds the samples the clip has none of its own, yet it can be played again
    // from there.
    EXPECT_FALSE(clip.IsReady());

    first->Stop();
    EXPECT_EQ(Peak(Hear(0.05f)), 0);
    mManager.Play("Low");
    EXPECT_GT(Peak(Hear(0.1f)), 0.2f);
    EXPECT_FALSE(clip.IsReady());

    // A new output has none of the samples, so they are made again.
    auto output = AudioOutput::OpenMemory();
    mOutput = output.get();
    mManager.SetOutput(std::move(output));
    // They are made on another thread, which a busy machine may keep waiting for a while.
    mManager.Play("Low");
    float heard = 0;
    // Renders one frame a turn until one is not silent, and gives up after 20 s, so a sound that
    // never comes fails the test and does not hang it.
    for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
         heard == 0 && std::chrono::steady_clock::now() < until;)
        heard = Peak(Hear(Scene::FixedFrameTime));
    EXPECT_GT(heard, 0.2f);
}

TEST_F(Audio, WithoutAnOutputVoicesKeepTheirTime) {
    mManager.SetOutput(nullptr);
    const auto voice = mManager.Play("Short");
    // Time moves by the scene alone, since there is no output to render from. Short lasts 0.5 s:
    // it still plays at 0.45 and is over at 0.55.
    mScene.StepFor(0.45f);
    EXPECT_TRUE(voice->IsPlaying());
    mScene.StepFor(0.1f);
    EXPECT_FALSE(voice->IsPlaying());
}

TEST(SoundBank, FaultsNameTheirLine) {
    for (const char* fault :
         {R"(<sound name="A"><sine pich="1"/></sound>)", R"(<sound name="A"><use sound="A"/></sound>)",
          R"(<music name="A" bpm="90" bars="1"><pattern name="p">A4 H4 . .</pattern></music>)",
          R"(<instrument name="I"/><music name="A" bpm="90" bars="4"><track instrument="I">_*3</track></music>)"}) {
        const XmlElement root = XmlElement::FromText(fmt::format("<sounds>\n{}</sounds>", fault), "bank");
        EXPECT_THAT([&] { SoundBank{root}; }, testing::ThrowsMessage<ContentError>(testing::HasSubstr("bank:2")))
            << fault;
    }
}

class Sounds : public testing::TestWithParam<const char*> {};

TEST_P(Sounds, AreAtTheirLevelUnclippedAndWithoutClicks) {
    for (const auto& group : SoundBank::Find(GetParam())->Groups()) {
        SCOPED_TRACE(group->Name);
        const Recipe& recipe = group->Variations.front()->Source();
        const Samples samples = recipe.Render(0);
        // Checks the first variation of each group, rendered straight from its recipe without
        // manager or output.
        EXPECT_NEAR(Loudness(samples), recipe.Level(), 1.5);
        EXPECT_LT(Peak(samples), 0.95f);
        EXPECT_NEAR(float(samples.size()) / SampleRate, recipe.Duration(), 0.001);

        // What follows the last sample: the first one again in a loop, else silence. A larger jump
        // there would be heard as a click.
        const Vec2 next = recipe.Loops() ? samples.front() : Vec2();
        EXPECT_LT(glm::distance(samples.back(), next), 0.03f);
    }
}

// Each name is looked up with SoundBank::Find. A new bank is checked only once it is listed here.
INSTANTIATE_TEST_SUITE_P(Content, Sounds,
                         testing::Values("BGM", "Bullet", "GunShot", "PC", "ShootingGame", "UI", "_ETC"));

} // namespace
} // namespace Flint
