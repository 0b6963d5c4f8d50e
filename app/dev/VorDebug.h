#pragma once

#include "engine/core/Math.h"

#include <fmt/format.h>

#include <string>
#include <string_view>

/// The game's log. Each message goes to the engine's log, into a text of the whole run, and onto an overlay that shows
/// the last lines to developers. The status bar shows them short notices.
namespace Vorlane::VorDebug {

inline constexpr size_t UILine = 20;

/// Finds the overlay and the status bar, and starts the log afresh.
void Init();

void Log(std::string_view str);
void LogWarn(std::string_view str);
/// Shows the status bar, for ever or until it is clicked when `duration` is not above 0.
void SetStatus(float duration, Flint::Color32 color, std::string msg);
void StatusInfo(std::string_view str);
/// These two also log a warning.
void StatusWarn(std::string_view str);
void StatusError(std::string_view str);

template <class First, class... Rest>
void Log(fmt::format_string<const First&, const Rest&...> format, const First& first, const Rest&... rest) {
    Log(fmt::format(format, first, rest...));
}
template <class First, class... Rest>
void LogWarn(fmt::format_string<const First&, const Rest&...> format, const First& first, const Rest&... rest) {
    LogWarn(fmt::format(format, first, rest...));
}
template <class First, class... Rest>
void StatusInfo(fmt::format_string<const First&, const Rest&...> format, const First& first, const Rest&... rest) {
    StatusInfo(fmt::format(format, first, rest...));
}
template <class First, class... Rest>
void StatusWarn(fmt::format_string<const First&, const Rest&...> format, const First& first, const Rest&... rest) {
    StatusWarn(fmt::format(format, first, rest...));
}
template <class First, class... Rest>
void StatusError(fmt::format_string<const First&, const Rest&...> format, const First& first, const Rest&... rest) {
    StatusError(fmt::format(format, first, rest...));
}

void ToggleLogVisible();
const std::string& GetLogMsg();
void SendLogToServer(std::string name);

} // namespace Vorlane::VorDebug
