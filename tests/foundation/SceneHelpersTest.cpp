/*
 * Runs the scene helpers against a real Scene that is stepped by hand at 60 frames a second.
 * Delayed calls, tweens and sounds hang on an owner in that scene, and the tests count frames to
 * fix exactly when callbacks arrive. The remaining tests cover lookup by path, the life cycle of
 * pooled objects and the desktop answers of the Android bridge. Several read a log of errors or
 * misses and empty it as they do, so the order of those checks matters.
 */
#include "engine/audio/AudioSource.h"
#include "engine/core/Misses.h"
#include "engine/host/Clipboard.h"
#include "engine/host/Host.h"
#include "engine/host/TemporaryFolder.h"
#include "engine/scene/Scene.h"
#include "foundation/engine/KAndroidKestLib.h"
#include "foundation/engine/KGameObjectPool.h"
#include "foundation/engine/KSceneExtenstion.h"

#include <gmock/gmock.h>

namespace KestLib {
namespace {

using namespace Flint;
using namespace KestLib::Engine;
using testing::ElementsAre;

struct Owner : Behaviour {};

struct ParentWatcher : Behaviour {
    std::string parentWhenDisabled;
    // Stores the name at the moment of switching off, since the parent may have changed by the
    // time a test can look.
    void OnDisable() override { parentWhenDisabled = Object().Parent() ? Object().Parent()->Name() : "none"; }
};

class Scheduling : public testing::Test {
protected:
    // Declared before owner because members are initialised in this order, and the owner's object
    // needs a scene.
    Scene scene;
    Ref<Owner> owner = SceneObject::Create("owner")->Add<Owner>();
};

TEST_F(Scheduling, ADelayedCallComesAtOnceNextFrameOrAfterItsTime) {
    // A delay of zero calls back before DelayedCall returns. Any positive delay waits for at least
    // one frame, and 0.5 s is 30 frames.
    for (const auto& [delay, frames] : {std::pair{0.f, 0}, {0.001f, 1}, {0.5f, 30}}) {
        const int64_t start = scene.Frame();
        // Stays at -1 if the callback never comes.
        int64_t calledAfter = -1;
        KExtenstion::DelayedCall(owner, delay, [&] { calledAfter = scene.Frame() - start; });
        scene.StepFor(1);
        EXPECT_EQ(calledAfter, frames) << delay;
    }
}

TEST_F(Scheduling, ATweenStartsAFrameInFollowsItsRateAndEndsExactly) {
    float value = 0, rate = 1;
    int finishes = 0;
    KExtenstion::FloatLerp(owner, 0, 10, 1, [&](float v) { value = v; }, [&] { ++finishes; }, [&] { return rate; });
    // The tween takes its first step of 1/60 s during the call itself, before the scene moves on.
    EXPECT_NEAR(value, 10 / 60.f, 1e-4);
    // A negative rate runs the tween backwards. After 0.1 s it would be below its start, where it
    // is held at 0 without finishing.
    rate = -1;
    scene.StepFor(0.1f);
    EXPECT_EQ(value, 0);
    // At double rate 0.6 s counts as 1.2 s, more than the whole duration, yet the value ends at
    // exactly 10.
    rate = 2;
    scene.StepFor(0.6f);
    EXPECT_EQ(value, 10);
    EXPECT_EQ(finishes, 1);

    KExtenstion::FloatLerp(owner, 0, 10, 1, [](float) {}, [&] { ++finishes; });
    // An inactive owner stops its tween, so the finish callback never runs.
    owner->Object().SetActive(false);
    scene.StepFor(2);
    EXPECT_EQ(finishes, 1);
}

TEST_F(Scheduling, PhasesHandOverWithinOneFrame) {
    std::string calls;
    const auto note = [&](int phase, float t) { calls += fmt::format("{}:{}@{:.1f} ", scene.Frame(), phase, t); };
    KExtenstion::FloatLerp(owner, {2 / 60.f, 0, 2 / 60.f}, note, [&] { calls += "end"; });
    scene.StepFor(1);
    // Each entry is frame:phase@progress. In frame 1 the first phase ends, the empty one reports
    // its end once, and the third already takes its first step, so no frame is lost between
    // phases.
    EXPECT_EQ(calls, "0:0@0.5 1:0@1.0 1:1@1.0 1:2@0.5 2:2@1.0 end");
}

TEST_F(Scheduling, APlayedClipTakesItsSourceAwayOnceItHasEnded) {
    const auto clip = AudioClip::Load("Sound/UI/Sound_UI_ETC_HeartBreak");
    ASSERT_TRUE(clip);
    KExtenstion::PlayAudio(owner->Object(), clip);
    scene.StepFor(clip->Duration());
    // The source is still there when exactly the clip's length has passed; it goes shortly
    // afterwards, so the end of the sound is not cut off.
    EXPECT_TRUE(owner->Object().Get<AudioSource>());
    scene.StepFor(0.2f);
    EXPECT_FALSE(owner->Object().Get<AudioSource>());
}

TEST(SceneLookup, APathNamesChildrenAndNothingElse) {
    Scene scene;
    const auto root = SceneObject::Create("Root");
    const auto child = SceneObject::Create("A", root), grandchild = SceneObject::Create("B", child);
    // An inactive child must still be found and passed through.
    child->SetActive(false);
    EXPECT_EQ(KExtenstion::FindChild(root, ""), root);
    EXPECT_EQ(KExtenstion::FindChild(root, "A/B"), grandchild);
    // A component may stand in for its object as the starting point.
    EXPECT_EQ(KExtenstion::FindChild(grandchild->Add<Owner>(), ""), grandchild);
    // Empty parts and dots are taken as names, not as navigation, and B fails because it is a
    // grandchild of the root.
    for (const char* path : {"A//B", "A/", "/A", ".", "..", "./A", "A/../A", "A/B/C", "B"})
        EXPECT_FALSE(KExtenstion::FindChild(root, path)) << path;
    // Each of the nine failed paths leaves one entry; the successful lookups leave none.
    EXPECT_EQ(Misses::Take().size(), 9u);
}

TEST(ObjectPool, ReusesTheLastReleasedAndForgetsWhatWasDestroyed) {
    Scene scene;
    const auto spark = SceneObject::Create("Spark"), shell = SceneObject::Create("Shell");
    const auto smoke = SceneObject::Create("Smoke");
    KGameObjectPool pool;
    pool.SetPrefab(1, shell, 0);
    // The second registration takes the new template before it fails.
    EXPECT_THROW(pool.SetPrefab(1, spark, 0), std::invalid_argument);
    EXPECT_THROW(pool.SetPrefab(2, shell, 1), std::out_of_range);
    EXPECT_EQ(pool.GetPrefab(1), spark);
    EXPECT_FALSE(pool.GetPrefab(2));

    const auto first = pool.Acquire(1), second = pool.AcquireFromPrefab(smoke);
    // One running number, starting at 100, serves all templates of the pool.
    EXPECT_EQ(first->Name() + second->Name(), "Spark_100Smoke_101");
    // A template that was never registered gets a type of its own, starting at 100000.
    EXPECT_EQ(pool.GetPrefabType(smoke), 100000);

    const auto watcher = first->Add<ParentWatcher>();
    pool.Release(first);
    EXPECT_EQ(first->Path(), "GameObjectPool/Spark_100");
    // The object moves under the pool first and is disabled second, so its OnDisable already sees
    // the new parent.
    EXPECT_EQ(watcher->parentWhenDisabled, "GameObjectPool") << "put away before it is switched off";
    // A second release is logged rather than thrown, and it must not put the object on the free
    // list twice.
    pool.Release(first);
    EXPECT_THAT(Log::TakeErrors(), ElementsAre("ObjectPool : Not active (Spark_100)"));
    EXPECT_EQ(pool.Acquire(1, second), first);
    EXPECT_TRUE(first->ActiveInHierarchy());

    // Since the last Acquire, first hangs below second and is destroyed along with it. The pool
    // must drop both when they are released, so the final Acquire builds Spark_102 instead of
    // reusing either.
    second->Destroy();
    scene.Step();
    pool.Release(second);
    pool.Release(first);
    pool.CheckAllRelesed();
    EXPECT_EQ(pool.Acquire(1)->Name(), "Spark_102");
}

TEST(AndroidBridge, TheDesktopAnswersFromItsLocaleAndClipboard) {
    // Without a Host there is no desktop to answer, and the call throws.
    EXPECT_THAT(KAndroidKestLib::GetLanguage, testing::ThrowsMessage<std::runtime_error>("This is not a Android"));

    // Set before the Host is created; the language is the part before the underscore and the
    // country the part after it.
    setenv("LC_ALL", "ko_KR.UTF-8", 1);
    const TemporaryFolder folder;
    const Host host(folder.Path());
    EXPECT_EQ(KAndroidKestLib::GetLanguage(), "ko");
    EXPECT_EQ(KAndroidKestLib::GetCountryCode(), "KR");
    KAndroidKestLib::CopyToClipboard("4711");
    EXPECT_EQ(Clipboard::Get(), "4711");
}

} // namespace
} // namespace KestLib
