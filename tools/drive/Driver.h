#pragma once

#include "app/LaunchOptions.h"
#include "app/Vor.h"
#include "engine/host/Host.h"
#include "engine/host/Input.h"
#include "engine/host/StepClock.h"
#include "engine/host/TemporaryFolder.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "foundation/KOptional.h"
#include "server/GameServer.h"

#include <random>

namespace Vorlane {

/// Something that was asked of the game and did not happen.
class DriveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct DriverOptions : LaunchOptions {
    uint32_t Seed = 1;
    /// Pixels that are unsafe at each side.
    int CutOut = 0;
    /// Without it, the game goes on after the player has asked to leave.
    bool MayQuit = true;
    /// Each frame the wall clock moves by a random time between `FastestFrame` and `SlowestFrame` rather than by one
    /// step, and the frame runs as many steps as the game in a window would make of it.
    bool JitteredClock = false;
    /// Where the wall clock starts.
    std::chrono::sys_seconds StartTime = std::chrono::sys_days(std::chrono::year(2027) / 3 / 3) + std::chrono::hours(3);
};

/// Runs the whole game without a window, frame by frame under the test clock, with a server in this process unless it
/// is given one. The same seed and the same touches give the same game. The game keeps statics and starts once in a
/// process, so a process has one driver at a time, and a driver that ends takes with it what its run left there: the
/// next one starts the game as a new process would.
///
/// A path starts with the name of a layer, the top-most of that name, or with "/" for the scene's root.
class Driver {
public:
    static constexpr float DefaultPatience = 30;
    static constexpr int DefaultDevCode = 4711;

    static constexpr double FastestFrame = 1.0 / 144;
    static constexpr double SlowestFrame = 1.0 / 8;

    explicit Driver(DriverOptions options = {});
    ~Driver();

    /// One frame, which runs one step of the scene, or under a jittered clock as many as it brings (none, too); returns
    /// how many.
    int Step(bool draw = false);
    void Wait(float seconds);
    /// Steps until the condition holds; `what` names it in the error when it never does.
    void Until(std::string_view what, const std::function<bool()>& condition, float seconds = DefaultPatience);
    void Until(std::string_view path, float seconds = DefaultPatience);
    /// Until no request is blocking the screen.
    void Settle();

    /// A real touch on the widget's centre. An error when something else would take it.
    void Tap(std::string_view path) { Tap(*Get(path)); }
    void Tap(Flint::SceneObject& widget);
    /// Screen pixels, like all points here.
    void TapAt(Flint::Vec2 point);
    void Drag(Flint::Vec2 from, Flint::Vec2 to, float seconds = 0.15f);
    /// Takes effect in the next frame.
    void Touch(Flint::TouchPhase phase, int finger, Flint::Vec2 point) {
        Flint::Input::PostTouch(finger, phase, point);
    }
    void Back();
    void Type(std::string text);
    void SetInBackground(bool background) { GameScene().SetApplicationPaused(background); }

    /// Empty when there is no such object.
    Flint::Ref<Flint::SceneObject> Find(std::string_view path) const;
    Flint::Ref<Flint::SceneObject> Get(std::string_view path) const;
    bool Active(std::string_view path) const;
    std::string TextOf(std::string_view path) const;
    Flint::Vec2 CenterOf(Flint::SceneObject& widget) const;
    /// The name of the top-most layer that shows.
    std::string TopLayer() const;

    /// Sends a developer's command, authorised, and takes the account from the reply.
    void Dev(const std::string& command);
    void Shot(const std::filesystem::path& file);

    /// The server in this process; it comes back on the same port.
    void StopServer() { mServer.reset(); }
    void StartServer();

    bool HasQuit() const { return mOptions.MayQuit && mHost.IsQuitting(); }
    const std::filesystem::path& DataDir() const { return mHost.Data.Folder(); }
    /// What the game asked the browser for.
    const std::vector<std::string>& OpenedUrls() const { return mOpenedUrls; }

    /// Told the real time that each frame's update took. May be empty.
    std::function<void(std::chrono::nanoseconds)> AfterStep;

private:
    DriverOptions mOptions;
    Flint::TemporaryFolder mScratch;
    Flint::Host mHost;
    std::unique_ptr<Server::GameServer> mServer;
    int mServerPort = 0;
    std::vector<std::string> mOpenedUrls;
    /// Made after the server has started, and there from then on.
    std::optional<Flint::Scene> mScene;
    /// Under a jittered clock: the frames' random times, the steps that they make and the next frame's, and the wall
    /// time that the steps have not moved the clock by yet.
    std::mt19937 mJitter;
    Flint::StepClock mStepClock;
    std::optional<int> mNextSteps;
    double mWallOwed = 0;

    /// The steps of the coming frame, fixed ahead so that a touch can be posted for where it will be after them.
    int NextSteps();

    Flint::Scene& GameScene() { return KestLib::Unwrap(mScene); }
    const Flint::Scene& GameScene() const { return KestLib::Unwrap(mScene); }
};

} // namespace Vorlane
