/*
 * Keeps the one host that a process may have at a time and runs its share of each step: transfers
 * first, then the scene, then the settings, so that what the step changed in them is there when
 * they are saved.
 */
#include "engine/host/Host.h"

#include "engine/core/Log.h"
#include "engine/host/ChildProcess.h"
#include "engine/host/SystemInfo.h"
#include "engine/scene/Scene.h"

namespace Flint {
namespace {

Host* gCurrent = nullptr;

void OpenInSystemBrowser(const std::string& url) {
    if (!ChildProcess::Launch({"xdg-open", url})) Log::Warning("There is no browser to open {}", url);
}

} // namespace

Host::Host(const std::filesystem::path& dataFolder)
    : Data(dataFolder),
      Settings(Data),
      Bridge(std::make_unique<DesktopBridge>()),
      HasNetwork(SystemInfo::HasNetwork),
      Browser(OpenInSystemBrowser) {
    // A constructor that throws runs no destructor, so the first host stays current.
    if (gCurrent) throw std::logic_error("there is a host already");
    gCurrent = this;
}

Host::~Host() {
    Settings.Save();
    gCurrent = nullptr;
}

Host& Host::Current() {
    if (!gCurrent) throw std::logic_error("there is no host");
    return *gCurrent;
}

bool Host::Exists() {
    return gCurrent != nullptr;
}

void Host::Step(Scene& scene, float seconds, bool draw) {
    if (TransferPatience.count() > 0) Http.AwaitNewTransfers(TransferPatience);
    Http.Pump();
    scene.Step(seconds, draw);
    Settings.Save();
}

void Host::OpenUrl(const std::string& url) const {
    // Browser hands the address to another program, so this method passes on only what
    // IsWebAddress accepts and logs the rest.
    if (IsWebAddress(url)) {
        Browser(url);
    } else {
        Log::Warning("Refused to open \"{}\": it is not a web address", url);
    }
}

} // namespace Flint
