#include "app/Launcher.h"

#include "BuildSettings.h"
#include "app/LaunchOptions.h"
#include "app/VorContext.h"
#include "engine/core/Files.h"
#include "engine/host/Application.h"
#include "engine/host/ChildProcess.h"
#include "engine/host/LoopbackListener.h"
#include "engine/host/Storage.h"

#include <CLI/CLI.hpp>

#include <csignal>

using namespace Flint;

namespace Vorlane::Launcher {

using namespace std::chrono_literals;

namespace {

constexpr std::string_view Greeting = "listening on ";

/// Starts the server's process without waiting for it to listen. Given a socket, it listens there.
std::unique_ptr<ChildProcess> LaunchBundledServer(const LaunchOptions& options, const std::filesystem::path& database,
                                                  const LoopbackListener* listener = nullptr) {
    std::vector<std::string> command{Files::ProgramFolder() / "vorlane-server", "--db", database, "--exit-with-stdin"};
    if (listener) {
        command.insert(command.end(), {"--listening", std::to_string(ChildProcess::HandedOver)});
    } else {
        command.insert(command.end(), {"--port", "0"});
    }
    if (options.DevCode) command.push_back(fmt::format("--dev-code={}", *options.DevCode));
    return std::make_unique<ChildProcess>(command, listener ? std::optional(listener->Descriptor()) : std::nullopt);
}

/// Waits for the server to say where it listens.
std::string AwaitBundledServer(ChildProcess& server) {
    const std::string line = server.ReadLine(30s).value_or("");
    if (!line.starts_with(Greeting)) throw std::runtime_error("The game's server did not start.");
    return line.substr(Greeting.size());
}

} // namespace

std::unique_ptr<ChildProcess> StartBundledServer(const LaunchOptions& options, const std::filesystem::path& database) {
    auto server = LaunchBundledServer(options, database);
    UseServer(AwaitBundledServer(*server));
    return server;
}

namespace {

void Play(const LaunchOptions& options, bool fullscreen) {
    if (!options.Server.empty()) UseServer(options.Server);
    const std::filesystem::path folder = options.DataDir.empty() ? Storage::DefaultFolder("vorlane") : options.DataDir;
    const bool needsServer = options.Server.empty() && BuildSettings::ServerHost.empty();
    // The server is handed a socket that listens already, so that the link knows where it answers at once and the
    // game loads while the server opens its database.
    std::unique_ptr<ChildProcess> server;
    if (needsServer) {
        const LoopbackListener listener;
        server = LaunchBundledServer(options, Storage(folder).PathOf("server.db"), &listener);
        UseServer(fmt::format("127.0.0.1:{}", listener.Port()));
    }
    Application application({"Vorlane", options.Size, fullscreen}, folder);
    VorContext::LoadFirstScene();
    // By now the server is long up: this only makes sure that it came up at all.
    if (server) AwaitBundledServer(*server);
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
