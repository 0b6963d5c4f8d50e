/*
 * Steps small scenes and checks the rules that behaviours, routines, events, transforms, ray casts
 * and templates keep. For lifetimes a recording behaviour writes its calls into one string, so an
 * expected order is compared as text; taking the string empties it, and the next check sees just
 * what came since. Templates are put into Content as XML and loaded back by name, with a second
 * behaviour whose fields cover a number, references, a list and nested structs.
 */
#include "engine/scene/Scene.h"
#include "engine/core/Misses.h"
#include "engine/scene/BehaviourType.h"
#include "engine/scene/Collider.h"
#include "engine/scene/Templates.h"

#include <gmock/gmock.h>

namespace Flint {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// Writes each call it gets into a shared diary and then does what the test asked for.
class Probe : public Behaviour {
public:
    Probe(std::string& diary, Action onUpdate = {}) : mDiary(diary), mOnUpdate(std::move(onUpdate)) {}

    Routine Tick(int count, float seconds) {
        for (int i = 0; i < count; ++i) {
            Note("tick");
            co_await Seconds(seconds);
        }
    }

    // The first tick puts the action off to a later step, so that it runs from inside a resumed
    // routine and not within StartRoutine. The second gives the scene a chance to end the routine
    // before it notes that it is done.
    Routine Do(Action action) {
        co_await Tick(1, 0);
        action();
        co_await Tick(1, 0);
        Note("done");
    }

private:
    void Note(std::string_view call) { mDiary += fmt::format("{}.{} ", Object().Name(), call); }

    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnUpdate() override {
        if (mOnUpdate) mOnUpdate();
    }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }

    std::string& mDiary;
    Action mOnUpdate;
};

struct Mark {
    float at = 0;
    Ref<SceneObject> pin;
};
BOOST_DESCRIBE_STRUCT(Mark, (), (at, pin))

class Linked : public Behaviour {
public:
    int Count = 0;
    Ref<SceneObject> Target;
    Ref<SceneObject> Other;
    std::vector<Ref<BoxCollider>> Boxes;
    std::vector<Mark> mMark;

    // The names listed are those a template can set; mMark is filled from nested Mark elements.
    FLINT_BEHAVIOUR(Linked, Behaviour, Count, Target, Other, Boxes, mMark)
};
FLINT_REGISTER(Linked);

void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_LT(glm::distance(actual, expected), 1e-3f) << actual.x << " " << actual.y << " " << actual.z;
}

class Lifetimes : public testing::Test {
protected:
    Ref<Probe> Make(std::string name, const Ref<SceneObject>& parent = nullptr, Action onUpdate = {}) {
        return SceneObject::Create(std::move(name), parent)->Add<Probe>(diary, std::move(onUpdate));
    }
    std::string TakeDiary() { return std::exchange(diary, {}); }

    // Declared before the scene and so destroyed after it: notes made while the scene comes down
    // still have a string to go to.
    std::string diary;
    Scene scene;
};

TEST_F(Lifetimes, CallsComeInOrderAndDestructionWaitsForTheEndOfTheFrame) {
    const auto parent = SceneObject::Create("p");
    parent->SetActive(false);
    parent->Add<Probe>(diary);
    const Ref<Probe> child = Make("c", parent);
    EXPECT_EQ(TakeDiary(), "");

    parent->SetActive(true);
    scene.Step();
    // Nothing was created while the parent was inactive. Here creation goes from child to parent,
    // but enabling and starting from parent to child.
    EXPECT_EQ(TakeDiary(), "c.create p.create p.enable c.enable p.start c.start ");

    parent->Destroy();
    EXPECT_TRUE(child);
    scene.Step();
    EXPECT_EQ(TakeDiary(), "p.disable c.disable p.destroy c.destroy ");
    EXPECT_FALSE(child);
    EXPECT_THROW(child->Enabled(), DeadRefError);
}

TEST_F(Lifetimes, AnExceptionEndsOnlyItsOwnCall) {
    int updates = 0;
    Make("bad", nullptr, [] { throw std::runtime_error("jammed"); });
    const auto good = Make("good", nullptr, [&] { ++updates; });
    good->StartRoutine(good->Do([] { throw std::runtime_error("misfire"); }));
    scene.Step();
    EXPECT_EQ(updates, 1);
    EXPECT_THAT(Log::TakeErrors(), ElementsAre(HasSubstr("on bad: jammed"), HasSubstr("misfire")));
}

TEST_F(Lifetimes, ACallbackThatOutlivesItsTargetDoesNothing) {
    const Ref<Probe> probe = Make("p");
    const Action late = Bind(probe.Get(), &Probe::SetEnabled, false);
    probe->Object().Destroy(0.5f);
    scene.StepFor(0.45f);
    EXPECT_TRUE(probe);
    scene.StepFor(0.1f);
    EXPECT_FALSE(probe);
    late();
}

TEST_F(Lifetimes, AHandlerMayDestroyItsEventOrRemoveALaterHandler) {
    auto event = std::make_unique<Event<>>();
    Event<>::Id second = 0;
    // Captured by reference, as the number is not known until the next line. The handler removed
    // here is never reached in the same call.
    event->Add([&] { event->Remove(second); });
    second = event->Add([&] { diary += "second "; });
    // Deletes the event in the middle of its own call; the last handler must still run.
    event->Add([&] { event.reset(); });
    event->Add([&] { diary += "last "; });
    (*event)();
    EXPECT_EQ(diary, "last ");
}

TEST_F(Lifetimes, ARoutineStepsAtOnceAndThenWhenItIsDue) {
    const Ref<Probe> probe = Make("p");
    scene.Step();
    TakeDiary();
    const RoutineHandle ticking = probe->StartRoutine(probe->Tick(2, 1));
    // Takes what it needs as parameters, which live in the coroutine's own frame. Captures would
    // live in the lambda, a temporary that is gone before the routine resumes.
    probe->StartRoutine([](RoutineHandle awaited, std::string* out) -> Routine {
        co_await awaited;
        *out += "after ";
    }(ticking, &diary));
    EXPECT_EQ(TakeDiary(), "p.tick ");

    probe->SetEnabled(false);
    // One frame short of the second, so the tick falls due in the step after. The routine goes on
    // although its probe is disabled.
    scene.StepFor(59 / 60.f);
    EXPECT_EQ(TakeDiary(), "p.disable ");
    scene.Step();
    EXPECT_EQ(TakeDiary(), "p.tick ");
    scene.StepFor(1);
    EXPECT_EQ(TakeDiary(), "after ");
}

TEST_F(Lifetimes, ARoutineEndsSilentlyWithItsOwnerAlsoFromInside) {
    const std::function<void(Probe&)> endings[] = {
        [](Probe& probe) { probe.Object().Destroy(); },
        [](Probe& probe) { probe.Destroy(); },
        [](Probe& probe) { probe.StopAllRoutines(); },
        [](Probe& probe) {
            // Switching off ends the routine for good; being active again before the next frame
            // does not bring it back.
            probe.Object().SetActive(false);
            probe.Object().SetActive(true);
        },
    };
    for (const auto& ending : endings) {
        const Ref<Probe> probe = Make("p");
        const RoutineHandle handle = probe->StartRoutine(probe->Do([&] { ending(*probe); }));
        scene.StepFor(1);
        EXPECT_FALSE(handle.Running());
        EXPECT_THAT(TakeDiary(), testing::Not(HasSubstr("done")));
    }
}

TEST(Transforms, FollowTheLeftHandedConventions) {
    ExpectNear(Euler(0, 90, 0) * Axis::Forward, Axis::Right);
    // Fixes the order z, x, y: Right turns to Up, then to Forward, then back to Right.
    ExpectNear(Euler(90, 90, 90) * Axis::Right, Axis::Right);
    // Angles come back as 0 to 360, so 350 does not turn into -10. At a pitch of 90, yaw and roll
    // turn about one axis, and the answer puts it all into yaw.
    for (const Vec3& angles : {Vec3(20, 300, 45), Vec3(350, 10, 0), Vec3(90, 30, 0)}) {
        ExpectNear(EulerAngles(Euler(angles)), angles);
    }
    // Up and straight back are the awkward cases: the first runs along the usual up direction, and
    // the second leaves the axis of a half turn open.
    for (const Vec3& forward : {Vec3(1, 2, 3), Axis::Up, -Axis::Forward}) {
        ExpectNear(LookRotation(forward) * Axis::Forward, Normalized(forward));
        ExpectNear(FromToRotation(Axis::Forward, forward) * Axis::Forward, Normalized(forward));
    }
}

TEST(Transforms, ChildrenFollowTheirParentsAndCanKeepTheirWorldPose) {
    Scene scene;
    const auto parent = SceneObject::Create("parent");
    const auto child = SceneObject::Create("child", parent);
    child->SetLocalPosition({0, 0, 1});
    ExpectNear(child->Position(), {0, 0, 1});
    parent->SetLocalEuler({0, 90, 0});
    parent->SetLocalScale(Vec3(2));
    ExpectNear(child->Position(), {2, 0, 0});
    EXPECT_THROW(parent->SetParent(child), std::logic_error);

    child->SetParentKeepingWorldPose(nullptr);
    ExpectNear(child->LocalPosition(), {2, 0, 0});
    ExpectNear(child->LocalScale(), Vec3(2));
    ExpectNear(child->Forward(), Axis::Right);
}

TEST(Colliders, RaysHitRunningShapesNearestFirst) {
    Scene scene;
    Content::Add("templates/Range.xml", R"(<object>
        <object name="far" at="0 0 9" scale="4"><SphereCollider/></object>
        <object name="near" at="0 0 3" rot="0 90 0" layer="UI"><BoxCollider Size="2 1 1"/></object>
        <object name="off" active="false"><BoxCollider/></object>
        <object name="flat" scale="0"><BoxCollider/></object>
      </object>)");
    Templates::Instantiate("range");
    // The default ray runs forward from the origin. The turned box has its length of 2 along z, so
    // it is met at 3 - 1 = 2; the sphere, 2 in radius after scaling, at 9 - 2 = 7. The inactive
    // and the flat box are passed over.
    const auto hits = Collider::RaycastAll({});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_NEAR(hits[0].distance, 2, 1e-4);
    EXPECT_NEAR(hits[1].distance, 7, 1e-4);
    EXPECT_EQ(Collider::Raycast({}, Parsed<LayerMask>("All -UI"))->collider, hits[1].collider);
    EXPECT_FALSE(Collider::Raycast({{}, -Axis::Forward}));
}

TEST(Templates, IncludeOverrideAndPointReferencesIntoTheClone) {
    Scene scene;
    Content::Add("templates/T/Spark.xml", "<object/>");
    Content::Add("templates/T/Base.xml", R"(<object>
        <Linked Count="1" Target="Arm/Hand" Other="@T/Spark" Boxes="Arm, *Hand"><Mark at="2" pin="Arm"/></Linked>
        <object name="Arm" at="1 2 3"><BoxCollider/><object name="Hand"><BoxCollider/></object></object>
      </object>)");
    Content::Add("templates/T/Pair.xml", R"(<object layer="UI">
        <use template="T/Base" name="Left"/>
        <use template="T/Base" name="Right"><Linked Count="7" Target="../Left"/><edit path="Arm" at="5 6"/></use>
      </object>)");
    const auto pair = Templates::Instantiate("t/pair");
    const auto left = pair->Find<Linked>("Left"), right = pair->Find<Linked>("Right");

    EXPECT_EQ(left->Count, 1);
    EXPECT_EQ(right->Count, 7);
    // The Linked inside the use element changes the included one; no second is added.
    EXPECT_EQ(right->Object().GetAll().size(), 1u);
    EXPECT_EQ(left->Target, pair->Find("Left/Arm/Hand"));
    EXPECT_EQ(right->Target, pair->Find("Left"));
    // The @ points at the template itself, so this reference is not turned towards the clone.
    EXPECT_EQ(right->Other, Templates::Load("T/Spark"));
    EXPECT_EQ(right->Boxes.at(1), pair->Find<BoxCollider>("Right/Arm/Hand"));
    EXPECT_EQ(right->mMark.at(0).pin, pair->Find("Right/Arm"));
    EXPECT_EQ(pair->Find("Right/Arm/Hand")->Layer(), Layers::Named("UI"));
    // Two numbers replace x and y and leave z at 3.
    ExpectNear(pair->Find("Right/Arm")->LocalPosition(), {5, 6, 3});

    EXPECT_FALSE(pair->Find("Middle"));
    EXPECT_THAT(Misses::Take(), ElementsAre(HasSubstr("Middle")));
}

TEST(Templates, AFaultNamesFileLineAndWhatIsWrong) {
    const std::pair<const char*, const char*> cases[] = {
        {"<Nothing/>", "there is no behaviour Nothing"},
        {R"(<Linked Cont="1"/>)", "Cont: is unknown"},
        {R"(<Linked Count="many"/>)", R"("many" is not a whole number)"},
        {R"(<Linked Target="Nowhere"/>)", R"("Nowhere" is not the path)"},
        {"<Linked><Stray/></Linked>", "<Stray> has no meaning"},
        {R"(<use template="Bad"/>)", "includes itself"},
        {R"(<edit path="Leg"/>)", "there is no Leg"},
        {R"(<object at="1 x"/>)", R"("x" is not a number)"},
        {"<object name=oops/>", "Error parsing"},
    };
    Scene scene;
    for (const auto& [line, fault] : cases) {
        Content::Add("templates/Bad.xml", fmt::format("<object>\n{}\n</object>", line));
        EXPECT_THAT([] { Templates::Load("Bad"); },
                    testing::ThrowsMessage<ContentError>(AllOf(HasSubstr("templates/Bad.xml:2: "), HasSubstr(fault))));
    }
}

} // namespace
} // namespace Flint
