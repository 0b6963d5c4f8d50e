#pragma once

#include <filesystem>
#include <memory>

namespace Flint {
class ChildProcess;
}

namespace Vorlane {
struct LaunchOptions;
}

namespace Vorlane::Launcher {

/// Starts the server that lies beside this program on a free port of this machine, with the options' developer code
/// and its database in `database`, and points the server link at it. The server ends with the process object, and
/// with this process however that ends. Throws when it does not start.
std::unique_ptr<Flint::ChildProcess> StartBundledServer(const LaunchOptions& options,
                                                        const std::filesystem::path& database);

/// Runs the game in a window, beside its own server unless it is given one, and answers the exit code.
int Main(int argc, char** argv);

} // namespace Vorlane::Launcher
