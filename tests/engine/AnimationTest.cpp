/*
 * Plays small clips on a figure and checks where it stands, which events it hears and which clips
 * are still playing. The fixture adds the clips and a template as content, instantiates the
 * template and collects the names of events. Tests then move time with whole steps of the scene
 * and read the result. In the clip 'slide' x runs from 0 to 10 within a second, so x is ten times
 * the clip's time, and 'far' holds x at 20.
 */
#include "engine/animation/Animator.h"
#include "engine/core/Content.h"
#include "engine/core/Misses.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"

#include <gmock/gmock.h>

namespace Flint {
namespace {

constexpr float Tolerance = 1e-3f;

class Animation : public testing::Test {
protected:
    Animation() {
        Content::Add("clips/Test.xml", R"(<clips>
            <clip name='slide'>
              <track property='position'>0: 0 0 0; 1: 10 0 0</track>
              <event time='0' name='begin'/><event time='.5' name='middle'/><event time='1' name='end'/>
            </clip>
            <clip name='loop' like='slide' wrap='loop'/>
            <clip name='far' length='1' wrap='clamp'><track property='position'>0: 20 0 0</track></clip>
            <clip name='mixed'>
              <track property='FieldOfView'>0: 20; 1: 40</track>
              <track of='Child' property='active'>0: true; .5: false</track>
              <track of='Child' property='rotation'>0: 0 0 0; 1: 0 360 0</track>
            </clip>
            <clip name='squat'>
              <key time='0' hips='0 .95 0' footR='.3 .2' aimR='0 0 1'/><key time='1' hips='.1 .5 0' chest='30 40 0'/>
            </clip>
          </clips>)");
        // Both files must be added before Instantiate, because the template names the clips.
        Content::Add("templates/Test.xml", "<object><Model Source='Kit/Skeleton'/><Animator Clips='Test'/><Camera/>"
                                           "<object name='Child'/></object>");
        mObject = Templates::Instantiate("Test");
        mAnimator = mObject->Get<Animator>();
        mAnimator->OnEvent.Add([this](const ClipEvent& event) { mHeard.push_back(event.name); });
    }
    // Takes the added files away again, so that they do not leak into later tests.
    ~Animation() override { Content::RemoveAdded(); }

    // Steps on from wherever the last call stopped, so the seconds of several calls add up.
    float XAfter(float seconds) {
        mScene.Step(seconds);
        return mObject->LocalPosition().x;
    }

    // Declared first, so the scene exists before the object is made and outlives the references
    // below.
    Scene mScene;
    Ref<SceneObject> mObject;
    Ref<Animator> mAnimator;
    std::vector<std::string> mHeard;
};

TEST_F(Animation, AClipEndsOnItsLastFrameAndIsRewound) {
    const Ref<ClipState> slide = mAnimator->Play("slide");
    slide->Speed = 2;
    // At double speed 0.1 s reaches time 0.2, so x is 2. Another 0.7 s would reach 1.6, past the
    // end, and x stops at 10. The state rewinds to 0, but the object keeps its last pose.
    EXPECT_NEAR(XAfter(0.1f), 2, Tolerance);
    EXPECT_NEAR(XAfter(0.7f), 10, Tolerance);
    EXPECT_FALSE(mAnimator->IsPlaying());
    EXPECT_EQ(slide->Time, 0);
    EXPECT_NEAR(XAfter(1), 10, Tolerance);
    EXPECT_THAT(mHeard, testing::ElementsAre("begin", "middle", "end"));
}

TEST_F(Animation, ANegativeSpeedPlaysBackToTheStart) {
    const Ref<ClipState> slide = mAnimator->State("slide");
    slide->Speed = -1;
    // Set before Play, which must keep this time. From 1 the steps lead to 0.75, 0.25 and then
    // past 0, where the clip stops; its events are heard in reverse.
    slide->SetNormalizedTime(1);
    mAnimator->Play("slide");
    EXPECT_NEAR(XAfter(0.25f), 7.5f, Tolerance);
    EXPECT_NEAR(XAfter(0.5f), 2.5f, Tolerance);
    EXPECT_NEAR(XAfter(0.5f), 0, Tolerance);
    EXPECT_FALSE(mAnimator->IsPlaying());
    EXPECT_THAT(mHeard, testing::ElementsAre("end", "middle", "begin"));
}

TEST_F(Animation, ALoopWrapsBothWaysAndRepeatsItsEvents) {
    const Ref<ClipState> loop = mAnimator->Play("loop");
    XAfter(0.8f);
    // 1.6 s wrap to 0.6, having passed 'middle' at 0.5 and 1.5. Then 0.9 s at speed -2 go back by
    // 1.8 to -0.2, which wraps to 0.8.
    EXPECT_NEAR(XAfter(0.8f), 6, Tolerance);
    EXPECT_EQ(std::ranges::count(mHeard, "middle"), 2);
    loop->Speed = -2;
    EXPECT_NEAR(XAfter(0.9f), 8, Tolerance);
}

TEST_F(Animation, AQueuedClipWaitsItsTurnUnlessAnotherIsPlayed) {
    mAnimator->Play("slide");
    mAnimator->PlayQueued("far");
    EXPECT_NEAR(XAfter(1), 10, Tolerance);
    EXPECT_NEAR(XAfter(0.1f), 20, Tolerance);

    // Play must drop the queued loop. A loop does not end by itself, so it would still be playing
    // after 2 s.
    mAnimator->PlayQueued("loop");
    mAnimator->Play("slide");
    XAfter(2);
    EXPECT_FALSE(mAnimator->IsPlaying());
}

TEST_F(Animation, ACrossFadeBlendsAndThenStopsTheOldClip) {
    // Halfway through the fade 'slide' would be at 1.4, past its end, and must still count with
    // its last frame: (10 + 20) / 2 = 15.
    mAnimator->Play("slide")->Time = 0.9f;
    mAnimator->CrossFade("far", 1);
    EXPECT_NEAR(XAfter(0.5f), 15, Tolerance);
    EXPECT_NEAR(XAfter(0.6f), 20, Tolerance);
    EXPECT_FALSE(mAnimator->IsPlaying("slide"));
}

TEST_F(Animation, ADisabledAnimatorStandsStillButCanBeSampled) {
    const Ref<ClipState> slide = mAnimator->Play("slide");
    mAnimator->SetEnabled(false);
    EXPECT_EQ(XAfter(0.5f), 0);
    slide->SetNormalizedTime(0.3f);
    mAnimator->Sample();
    EXPECT_NEAR(mObject->LocalPosition().x, 3, Tolerance);
}

TEST_F(Animation, TracksReachChildrenAndFields) {
    mAnimator->Play("mixed");
    mScene.Step(0.25f);
    EXPECT_NEAR(mObject->Get<Camera>()->FieldOfView, 25, Tolerance);
    // A quarter of the way from 0 to 360 degrees is 90, which turns forward to x. The angles
    // themselves must be blended, since as orientations the two keys are equal and the child would
    // not turn.
    EXPECT_NEAR(mObject->Find("Child")->Forward().x, 1, Tolerance);
    EXPECT_TRUE(mObject->Find("Child")->ActiveSelf());
    // The time is now 0.55, past the key at 0.5 that switches the child off. Such a track holds
    // its value up to the next key.
    mScene.Step(0.3f);
    EXPECT_FALSE(mObject->Find("Child")->ActiveSelf());
}

TEST_F(Animation, AnUnknownClipIsAMissAndChangesNothing) {
    mAnimator->Play("loop");
    EXPECT_FALSE(mAnimator->Play("dance"));
    EXPECT_TRUE(mAnimator->IsPlaying("loop"));
    EXPECT_THAT(Misses::Take(), testing::ElementsAre(testing::HasSubstr("dance")));
}

TEST_F(Animation, BetweenKeyPosesFeetStayPlantedAndGunsOnTarget) {
    mAnimator->Play("squat");
    for (int step = 0; step < 5; ++step) {
        // Five steps reach 0.95, short of the end. The second key names no foot, so the foot must
        // stay where the first one put it while the pelvis sinks from 0.95 towards 0.5.
        mScene.Step(0.19f);
        EXPECT_LT(glm::distance(mObject->Search("Foot_R")->Position(), Vec3(0.3f, 0.1f, 0.2f)), Tolerance);
        EXPECT_NEAR(mObject->Search("Gun_R")->Right().z, 1, Tolerance);
    }
    EXPECT_LT(mObject->Search("Pelvis")->Position().y, 0.55f);
}

} // namespace
} // namespace Flint
