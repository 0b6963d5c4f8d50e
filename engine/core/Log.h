#pragma once

#include <fmt/format.h>

#include <exception>
#include <string>
#include <string_view>
#include <vector>

/// The engine's log, on standard error. Errors are also kept, because any of them fails a test. Safe from any thread.
namespace Flint::Log {

enum class Level { Info, Warning, Error };

void Write(Level level, std::string_view line);

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Info, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Warning, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Error, fmt::format(format, std::forward<Args>(args)...));
}

/// The errors written since the last call, oldest first.
std::vector<std::string> TakeErrors();

} // namespace Flint::Log

namespace Flint {

/// Runs one call into game code. An exception ends that call and goes to the error log; the caller carries on.
template <class Call>
void Guarded(std::string_view what, Call&& call) {
    try {
        call();
    } catch (const std::exception& error) {
        Log::Error("{}: {}", what, error.what());
    }
}

} // namespace Flint
