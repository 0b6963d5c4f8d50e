#pragma once

namespace Vorlane::Launcher {

/// Runs the game in a window, beside its own server unless it is given one, and answers the exit code.
int Main(int argc, char** argv);

} // namespace Vorlane::Launcher
