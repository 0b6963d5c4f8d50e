#pragma once

#include "engine/core/Math.h"

#include <filesystem>
#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace Vorlane {

/// What the game and the programs that run it without a window both take on their command line.
struct LaunchOptions {
    /// Empty takes the program's own default.
    std::filesystem::path DataDir;
    /// "HOST:PORT"; empty takes the build's server, or else the bundled one.
    std::string Server;
    glm::ivec2 Size{1280, 720};
    std::optional<int> DevCode;

    void AddTo(CLI::App& app);
};

/// Points the link that the game is about to make at "HOST:PORT". Throws for anything else.
void UseServer(std::string_view address);

} // namespace Vorlane
