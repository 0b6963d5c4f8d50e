#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace Flint::Log {
namespace {

/// An error repeated every frame must not eat the memory of a long game.
constexpr size_t MostKeptErrors = 100;

std::mutex gMutex;
std::vector<std::string> gErrors;

} // namespace

void Write(Level level, std::string_view line) {
    const std::string_view prefix = level == Level::Error ? "error: " : level == Level::Warning ? "warning: " : "";
    const std::string text = fmt::format("{}{}\n", prefix, line);

    const std::scoped_lock lock(gMutex);
    std::fwrite(text.data(), 1, text.size(), stderr);
    if (level == Level::Error && gErrors.size() < MostKeptErrors) gErrors.emplace_back(line);
}

std::vector<std::string> TakeErrors() {
    const std::scoped_lock lock(gMutex);
    return std::exchange(gErrors, {});
}

} // namespace Flint::Log
