#pragma once

#include "engine/host/Http.h"
#include "engine/host/PlatformBridge.h"
#include "engine/host/Settings.h"
#include "engine/host/Storage.h"

#include <functional>

namespace Flint {

class Scene;

/// What the game gets from the machine around it, apart from pictures and sound: its saved data, the network, the
/// browser and the right to quit. Whoever runs the frames (the application, the driver, a test) makes one host before
/// the scene and keeps it longer.
class Host {
public:
    static constexpr int DefaultFrameRate = 60;

    explicit Host(const std::filesystem::path& dataFolder);
    Host(const Host&) = delete;
    ~Host();

    static Host& Current();
    static bool Exists();

    /// One frame of the scene, with the network carried forward before it and the settings saved after it.
    void Step(Scene& scene, float seconds, bool draw);

    /// Whether a transfer to that address has any chance. This machine can always be reached.
    bool CanReach(const std::string& url) const { return IsLoopbackAddress(url) || HasNetwork(); }
    /// Shows a page in the browser. Anything but a web address is refused with a line in the log.
    void OpenUrl(const std::string& url) const;

    /// Ends the application after this frame.
    void Quit() { mQuitting = true; }
    bool IsQuitting() const { return mQuitting; }

    Storage Data;
    Flint::Settings Settings;
    HttpClient Http;
    /// May be null.
    std::unique_ptr<PlatformBridge> Bridge;

    int TargetFrameRate = DefaultFrameRate;
    bool VerticalSync = false;

    // Tests and the driver replace these.

    std::function<bool()> HasNetwork;
    std::function<void(const std::string& url)> Browser;
    /// Above zero, game time stands still while a transfer is under way, for at most this much real time.
    std::chrono::milliseconds TransferPatience{};

private:
    bool mQuitting = false;
};

} // namespace Flint
