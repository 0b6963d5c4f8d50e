/*
 * Collects log messages in three places and runs the status bar. The logging functions end in
 * Record, which writes the run's text, the engine's log and a short queue for the overlay; the
 * status functions end in SetStatus. Init finds the widgets, so it must run before the status bar
 * or ToggleLogVisible is used.
 */
#include "app/dev/VorDebug.h"

#include "app/VorContext.h"
#include "app/net/VorServerComm.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/TextureWidget.h"
#include "foundation/engine/KSceneExtenstion.h"

#include <deque>

using namespace Flint;
using namespace KestLib;

namespace Vorlane::VorDebug {
namespace {

// Reserved once so that early appends do not reallocate; the text can grow beyond it.
constexpr size_t ExpectedLogSize = 262144;
constexpr float NoticeSeconds = 5;
constexpr std::string_view WarningColor = "FF8080";

Ref<Label> mLogUI;
Ref<TextureWidget> mStatusUI;
bool mLogUIVisible = false;
std::string mLogMsg;
std::deque<std::string> mUIMsg;

void RefreshOverlay() {
    // The joining is skipped while the overlay is hidden; the queue still fills.
    if (mLogUIVisible && mLogUI) mLogUI->Text = fmt::to_string(fmt::join(mUIMsg, "\n"));
}

void Record(Log::Level level, std::string_view message, std::string overlayLine) {
    mLogMsg.append(message).append("\n");
    Log::Write(level, message);
    // With 20 lines queued, the oldest leaves before the 21st comes in.
    if (mUIMsg.size() >= UILine) mUIMsg.pop_front();
    mUIMsg.push_back(std::move(overlayLine));
    RefreshOverlay();
}

void HideStatus() {
    mStatusUI->Object().SetActive(false);
}

} // namespace

void Init() {
    SceneObject& root = Scene::Current().Root();
    mLogUI = root.Find<Label>("Widgetry/TopMostLayer/Log");
    mStatusUI = root.Find<TextureWidget>("Widgetry/TopMostLayer/Status");
    mStatusUI->Object().GetOrAdd<Button>()->Clicked.Set(HideStatus);
    mLogUIVisible = false;
    mLogMsg.clear();
    mLogMsg.reserve(ExpectedLogSize);
    mUIMsg.clear();
}

void Log(std::string_view str) {
    Record(Log::Level::Info, str, std::string(str));
}

void LogWarn(std::string_view str) {
    // The colour tags go to the overlay alone; the other two logs get the plain text.
    Record(Log::Level::Warning, str, fmt::format("[{0}]{1}[-]", WarningColor, str));
}

void SetStatus(float duration, Color32 color, std::string msg) {
    mStatusUI->Object().Find<Label>("Label")->Text = std::move(msg);
    mStatusUI->Tint = color.ToColor();
    mStatusUI->Object().SetActive(true);
    if (duration > 0) KExtenstion::DelayedCall(Vor::Context, duration, HideStatus);
}

void StatusInfo(std::string_view str) {
    constexpr Color32 Blue{43, 106, 193, 255};
    SetStatus(NoticeSeconds, Blue, std::string(str));
}

void StatusWarn(std::string_view str) {
    constexpr Color32 Olive{86, 80, 0, 255};
    LogWarn(str);
    SetStatus(NoticeSeconds, Olive, std::string(str));
}

void StatusError(std::string_view str) {
    constexpr Color32 Maroon{86, 0, 0, 255};
    LogWarn(str);
    // A duration of 0 starts no timer to hide the error.
    SetStatus(0, Maroon, std::string(str));
}

void ToggleLogVisible() {
    mLogUIVisible = !mLogUIVisible;
    mLogUI->Object().SetActive(mLogUIVisible);
    // Fills in the messages that came while the overlay was hidden.
    RefreshOverlay();
}

const std::string& GetLogMsg() {
    return mLogMsg;
}

void SendLogToServer(std::string name) {
    // Sends a copy of the whole run's text, not just the overlay's lines.
    Vor::ServerComm->Send<S_PutLog>("PutLog", C_PutLog{std::move(name), mLogMsg});
}

} // namespace Vorlane::VorDebug
