#include "app/Launcher.h"

#include "BuildSettings.h"
#include "app/LaunchOptions.h"
#include "app/VorContext.h"
#include "engine/core/Files.h"
#include "engine/host/Application.h"
#include "engine/host/ChildProcess.h"
#include "engine/host/Storage.h"

#include <CLI/CLI.hpp>

#include <csignal>

using namespace Flint;

namespace Vorlane::Launcher {

using namespace std::chrono_literals;

namespace {

/// Starts the server's process without waiting for it to listen.
std::unique_ptr<ChildProcess> LaunchBundledServer(const LaunchOptions& options, const std::filesystem::path& database) {
    std::vector<std::string> command{
        Files::ProgramFolder() / "vorlane-server", "--db", database, "--port", "0", "--exit-with-stdin"};
    if (options.DevCode) command.push_back(fmt::format("--dev-code={}", *options.DevCode));
    return std::make_unique<ChildProcess>(command);
}

/// Waits for the server to say where it listens, and points the server link there.
void AwaitBundledServer(ChildProcess& server) {
    constexpr std::string_view Greeting = "listening on ";
    const std::string line = server.ReadLine(30s).value_or("");
    if (!line.starts_with(Greeting)) throw std::runtime_error("The game's server did not start.");
    UseServer(line.substr(Greeting.size()));
}

} // namespace

std::unique_ptr<ChildProcess> StartBundledServer(const LaunchOptions& options, const std::filesystem::path& database) {
    auto server = LaunchBundledServer(options, database);
    AwaitBundledServer(*server);
    return server;
}

namespace {

void Play(const LaunchOptions& options, bool fullscreen) {
    if (!options.Server.empty()) UseServer(options.Server);
    const std::filesystem::path folder = options.DataDir.empty() ? Storage::DefaultFolder("vorlane") : options.DataDir;
    const bool needsServer = options.Server.empty() && BuildSettings::ServerHost.empty();
    // The server starts up while the window opens, which takes about as long, rather than before it.
    const auto server = needsServer ? LaunchBundledServer(options, Storage(folder).PathOf("server.db")) : nullptr;
    Application application({"Vorlane", options.Size, fullscreen}, folder);
    if (server) AwaitBundledServer(*server);
    VorContext::LoadFirstScene();
    application.Run();
}

} // namespace

int Main(int argc, char** argv) try {
    LaunchOptions options;
    bool fullscreen = false;
    CLI::App app("Vorlane, an arcade gun-fight. Touch or click an enemy to shoot; Escape goes back.");
    options.AddTo(app);
    app.add_flag("--fullscreen", fullscreen, "Fills the display");
    CLI11_PARSE(app, argc, argv);

    // A server that hangs up is an error for the link to report, not the end of the game.
    std::signal(SIGPIPE, SIG_IGN);
    Play(options, fullscreen);
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    fmt::print(stderr, "{}\n", error.what());
    return EXIT_FAILURE;
}

} // namespace Vorlane::Launcher
