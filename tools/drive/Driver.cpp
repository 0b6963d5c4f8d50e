/*
 * Hosts the game in this process and moves it on only when asked. The constructor sets clock,
 * seeds, screen and server before it loads the first scene, since the game starts from them. Input
 * is posted first and takes effect in the following Step, through which all waiting goes as well;
 * Until is the common wait, with a deadline in scene time. Lookups resolve a path against the
 * layers or the scene's root, and what cannot be done is thrown as DriveError.
 */
#include "tools/drive/Driver.h"

#include "app/VorContext.h"
#include "app/dev/VorDevCommand.h"
#include "app/model/VorAccountEvents.h"
#include "app/net/VorServerComm.h"
#include "engine/host/Screen.h"
#include "engine/render/Display.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/WidgetCamera.h"
#include "engine/widgets/touch/TouchArea.h"
#include "engine/widgets/touch/TouchRouter.h"
#include "foundation/KRandom.h"
#include "ui/framework/VorUIManager.h"

#include <csignal>

using namespace Flint;

namespace Vorlane {

using namespace std::chrono_literals;

Driver::Driver(DriverOptions options)
    : mOptions(std::move(options)),
      mHost(mOptions.DataDir.empty() ? mScratch.Path() : mOptions.DataDir),
      mJitter(mOptions.Seed) {
    // Writing to a connection that the other end has closed then returns an error instead of
    // ending the process, which matters as the server can be stopped in mid-run. The setting holds
    // for the whole process.
    std::signal(SIGPIPE, SIG_IGN);
    Clock::Set(mOptions.StartTime);
    Clock::SetSeed(mOptions.Seed);
    // The game's shared generator takes the seed at its first draw, which in this process may have been an earlier
    // driver's; unseeded, it takes this one's.
    KestLib::KRandom::Seed(0, 0);
    Screen::Set(mOptions.Size.x, mOptions.Size.y, mOptions.CutOut);
    mHost.TransferPatience = 60s;
    mHost.Browser = [this](const std::string& url) { mOpenedUrls.push_back(url); };
    // Filled in before StartServer, which passes the code to the server; Dev later authorises
    // itself with the same one.
    if (!mOptions.DevCode) mOptions.DevCode = DefaultDevCode;
    mOptions.Server.empty() ? StartServer() : UseServer(mOptions.Server);

    mScene.emplace();
    VorContext::LoadFirstScene();
}

Driver::~Driver() {
    // The scene goes first, while the statics cleared below are still set for whatever its objects
    // do as they are destroyed.
    mScene.reset();
    // A run that ends in slow motion leaves its picture as the screen, at this driver's size.
    Display::ContinueOn(nullptr);
    // What a run has put in the statics besides its services, which the next start sets anew.
    Vor::GameData = nullptr;
    Vor::OfflineServer = nullptr;
    VorAccountEvents::ClearEvents();
    // Switches that developer commands have turned on live in statics too. Commands without such a
    // switch have a null Property.
    for (const VorDevCommand::Command& command : VorDevCommand::ListDevCommands()) {
        if (command.Property) *command.Property = false;
    }
}

void Driver::StartServer() {
    // The first start passes port 0, and the port that the server reports is kept, so a restart
    // asks for the same one. The database lies in the data folder and so outlasts a stopped
    // server.
    mServer = std::make_unique<Server::GameServer>(Server::ServerOptions{
        .Database = mHost.Data.PathOf("server.db"), .Port = mServerPort, .DevCode = mOptions.DevCode});
    mServerPort = mServer->Port();
    UseServer(mServer->Address());
}

int Driver::NextSteps() {
    if (!mOptions.JitteredClock) return 1;
    // Drawn once per frame and kept until Step clears it, so a caller may ask ahead and Step will
    // run the same number.
    if (!mNextSteps) {
        const double frame = std::uniform_real_distribution(FastestFrame, SlowestFrame)(mJitter);
        mNextSteps = mStepClock.Gain(std::chrono::duration<double>(frame));
        // The debt may be negative. A frame of 0.05 s that makes two steps of 0.02 s adds 0.01 s;
        // one of 0.05 s that makes three takes 0.01 s off.
        mWallOwed += frame - *mNextSteps * double(Scene::FixedFrameTime);
    }
    return *mNextSteps;
}

int Driver::Step(bool draw) {
    const int steps = NextSteps();
    mNextSteps.reset();
    for (int step = 1; step <= steps; ++step) {
        const auto start = std::chrono::steady_clock::now();
        // Only the last step of a frame draws. A frame without steps draws nothing and does not
        // call AfterStep.
        mHost.Step(GameScene(), Scene::FixedFrameTime, draw && step == steps);
        if (AfterStep) AfterStep(std::chrono::steady_clock::now() - start);
    }
    // The steps move the wall clock as they go; what the frame took beyond them moves it now, and what they took
    // beyond the frame is made up by the frames after.
    if (mWallOwed > 0) Clock::Advance(std::chrono::duration<double>(std::exchange(mWallOwed, 0)));
    return steps;
}

void Driver::Wait(float seconds) {
    // Counts steps, not frames, so a jittered frame may overshoot: with two steps left, a frame of
    // five still runs all five. Quitting ends the wait early and without an error.
    for (long steps = std::lround(seconds / Scene::FixedFrameTime); steps > 0 && !HasQuit();)
        steps -= Step();
}

void Driver::Until(std::string_view what, const std::function<bool()>& condition, float seconds) {
    // The condition is tested before the first step and ahead of the deadline, so what already
    // holds costs no frame, and what comes true in the last frame still counts. Once the game has
    // quit, the wait fails at once.
    for (const double deadline = GameScene().Elapsed() + seconds; !condition(); Step()) {
        if (GameScene().Elapsed() < deadline && !HasQuit()) continue;
        throw DriveError(fmt::format("waited in vain for {}, with {} on top", what, TopLayer()));
    }
}

void Driver::Until(std::string_view path, float seconds) {
    Until(path, [&] { return Active(path); }, seconds);
}

void Driver::Settle() {
    // A waiting screen that does not exist counts as inactive, so this returns at once when
    // nothing is pending.
    Until("the server", [this] { return !Active("/Widgetry/TopMostLayer/Waiting"); });
}

Vec2 Driver::CenterOf(SceneObject& widget) const {
    // The touch area may belong to a child and lie off the widget's own position, so its centre is
    // preferred.
    const auto area = widget.GetInChildren<TouchArea>();
    return area ? area->ScreenRect().Center() : WidgetCamera::Current()->ToScreen(widget.Position());
}

void Driver::Tap(SceneObject& widget) {
    // What has only just opened is still fading in, and what has just closed is still fading out.
    constexpr float FadeSeconds = 0.5f;
    const Ref<SceneObject> target = widget;
    // Worked out anew at each call, because the widget may move while it opens.
    const auto taker = [&] { return TouchRouter::Get().AreaAt(CenterOf(*target)); };
    const auto isReachable = [&] {
        const Ref<TouchArea> area = taker();
        return target->ActiveInHierarchy() && area &&
               (area->Object().IsWithin(*target) || target->IsWithin(area->Object()));
    };
    // Lets input that is already posted take effect before the widget is judged.
    Step();
    // Time is counted in scene steps, so frames without any do not use up the fade.
    for (float waited = 0; !isReachable(); waited += Step() * Scene::FixedFrameTime) {
        if (waited < FadeSeconds) continue;
        if (!target->ActiveInHierarchy()) throw DriveError(target->Path() + " is not showing");
        throw DriveError(
            fmt::format("a touch on {} goes to {}", target->Path(), taker() ? taker()->Object().Path() : "nothing"));
    }
    TapAt(CenterOf(*target));
}

void Driver::TapAt(Vec2 point) {
    for (const TouchPhase phase : {TouchPhase::Began, TouchPhase::Ended}) {
        // Press and release go into separate frames.
        Touch(phase, 0, point);
        Step();
    }
}

void Driver::Drag(Vec2 from, Vec2 to, float seconds) {
    Touch(TouchPhase::Began, 0, from);
    Step();
    // Each move is posted for where the finger is once the frame's steps have run.
    const long steps = std::max(std::lround(seconds / Scene::FixedFrameTime), 1L);
    for (long stepped = 0; stepped < steps;) {
        // NextSteps tells how many steps the coming Step will run. With 4 of 10 steps done and 3
        // to come, the finger is posted at 0.7 of the way; the cap keeps it from passing the end.
        stepped = std::min<long>(stepped + NextSteps(), steps);
        Touch(TouchPhase::Moved, 0, glm::mix(from, to, float(stepped) / steps));
        Step();
    }
    Touch(TouchPhase::Ended, 0, to);
    Step();
}

void Driver::Back() {
    Input::PostKeystroke(Key::Back);
    Step();
}

void Driver::Type(std::string text) {
    Input::PostKeystroke(std::move(text));
    Step();
}

Ref<SceneObject> Driver::Find(std::string_view path) const {
    if (path.starts_with('/')) return GameScene().Root().TryFind(path.substr(1));
    const std::string_view name = path.substr(0, path.find('/'));
    const auto& layers = Vor::UIManager->Layers();
    // Searched from the back, where the top-most layer is, so the upper of two layers with the
    // same name is found.
    const auto layer = std::find_if(layers.rbegin(), layers.rend(),
                                    [&](const auto& screen) { return screen->Object().Name() == name; });
    return layer == layers.rend() ? nullptr
                                  : (*layer)->Object().TryFind(path.substr(std::min(path.size(), name.size() + 1)));
}

Ref<SceneObject> Driver::Get(std::string_view path) const {
    Ref<SceneObject> object = Find(path);
    if (!object) throw DriveError(fmt::format("there is no {}, with {} on top", path, TopLayer()));
    return object;
}

bool Driver::Active(std::string_view path) const {
    const Ref<SceneObject> object = Find(path);
    return object && object->ActiveInHierarchy();
}

std::string Driver::TextOf(std::string_view path) const {
    const Ref<Label> label = Get(path)->Get<Label>();
    if (!label) throw DriveError(fmt::format("{} is no label", path));
    return label->Text;
}

std::string Driver::TopLayer() const {
    const auto& layers = Vor::UIManager->Layers();
    // Layers that are not running are passed over, so this may differ from the last one in the
    // list.
    const auto top = std::find_if(layers.rbegin(), layers.rend(), [](const auto& screen) { return screen->Running(); });
    return top == layers.rend() ? "" : (*top)->Object().Name();
}

void Driver::Dev(const std::string& command) {
    // Authorisation goes first, every time, and a refusal there throws before the command itself
    // is sent.
    for (const C_Dev& request :
         {C_Dev{.Command = "AuthDev", .IntArg = mOptions.DevCode.value_or(DefaultDevCode)}, C_Dev{command}}) {
        // Shared with the callbacks, because a reply may still arrive after the wait has thrown
        // and this frame is gone. Empty means no answer yet, false a refusal.
        const auto accepted = std::make_shared<std::optional<bool>>();
        const auto onReply = [accepted](S_Dev& reply) {
            if (reply.Account) VorAccountExt::UpdateWithEvent(*Vor::Account, reply.Account);
            *accepted = true;
        };
        Vor::ServerComm->Send<S_Dev>("Dev", request, onReply, [accepted](int) { *accepted = false; });
        Until("the server", [&] { return accepted->has_value(); });
        if (!accepted->value_or(false)) throw DriveError("the server refused " + request.Command);
    }
}

void Driver::Shot(const std::filesystem::path& file) {
    // Steps do not draw unless asked to, so the picture is drawn here before its pixels are read.
    Display::DrawFrame();
    Display::ReadPixels().SavePng(file);
}

} // namespace Vorlane
