/*
 * Runs a new player's first stage with a real nginx between the game and the server, configured
 * from the guide's own text so that the guide is tested too. Nginx takes the server block, swaps
 * in the ports of this run, starts the program and waits until it answers. The test then plays
 * from login to result, and reads the access log to see that the requests went through the proxy.
 */
#include "engine/core/Files.h"
#include "engine/host/ChildProcess.h"
#include "engine/host/TemporaryFolder.h"
#include "server/GameServer.h"
#include "stage/VorStage.h"
#include "tests/journeys/Journey.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <regex>
#include <thread>

namespace Vorlane {
namespace {

using namespace std::chrono_literals;

/// The server block that the guide gives for nginx.
std::string GuidesServerBlock() {
    const std::string guide = Flint::Files::Read(SERVER_GUIDE).value();
    const size_t start = guide.find("```nginx\n");
    // The search starts one past the opening fence, so it finds the closing one. If the opening is
    // missing, start + 1 wraps round to 0, and the check below catches it.
    const size_t end = guide.find("```", start + 1);
    if (start == std::string::npos || end == std::string::npos) throw std::runtime_error("The guide shows no nginx");
    // 9 is the length of the opening fence with its line break: three backticks, five letters and
    // the break.
    return guide.substr(start + 9, end - start - 9);
}

/// A port that nobody listens on, a moment ago.
int FreePort() {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    // Port 0 lets the system choose, and getsockname then reads the choice back into the same
    // address.
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    const bool bound = bind(probe, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
                       getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size) == 0;
    close(probe);
    if (!bound) throw std::runtime_error("No port is free on loopback");
    return ntohs(address.sin_port);
}

// Only opens a connection and sends nothing, so it tells that something listens, not what.
bool Answers(int port) {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
    const bool connected = connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(probe);
    return connected;
}

/// nginx with the guide's configuration, on loopback, in a folder of its own, for as long as this lives. It runs as
/// one process, so that ending it leaves nothing behind.
class Nginx {
public:
    explicit Nginx(int serverPort) : Port(FreePort()) {
        std::string block = GuidesServerBlock();
        block = std::regex_replace(block, std::regex("listen 127\\.0\\.0\\.1:\\d+"),
                                   fmt::format("listen 127.0.0.1:{}", Port));
        block = std::regex_replace(block, std::regex("proxy_pass http://127\\.0\\.0\\.1:\\d+"),
                                   fmt::format("proxy_pass http://127.0.0.1:{}", serverPort));
        const std::string folder = mFolder.Path().string();
        // The stream is a temporary, so the file is written and closed before nginx starts. Every
        // path lies in the folder, and daemon off keeps nginx the child that is held here.
        std::ofstream(mFolder.Path() / "nginx.conf") << fmt::format(
            "daemon off;\nmaster_process off;\npid {0}/nginx.pid;\nerror_log {0}/error.log;\nevents {{}}\n"
            "http {{\naccess_log {0}/access.log;\nclient_body_temp_path {0}/body;\nproxy_temp_path {0}/proxy;\n"
            "fastcgi_temp_path {0}/fastcgi;\nuwsgi_temp_path {0}/uwsgi;\nscgi_temp_path {0}/scgi;\n{1}}}\n",
            folder, block);
        // The -e option names the log for errors that come up before the configuration has been
        // read.
        mProcess.emplace(std::vector<std::string>{Program(), "-p", folder, "-e", folder + "/error.log", "-c",
                                                  folder + "/nginx.conf"});
        // Gives up silently after 500 tries of 10 milliseconds, about five seconds, so the caller
        // has to check that the port answers.
        for (int tries = 0; tries < 500 && !Answers(Port); ++tries)
            std::this_thread::sleep_for(10ms);
    }

    /// What nginx passed on, a line a request.
    std::string AccessLog() const { return Flint::Files::Read(mFolder.Path() / "access.log").value_or(""); }

    const int Port;

private:
    static std::string Program() {
        for (const char* path : {"/usr/sbin/nginx", "/usr/local/sbin/nginx"})
            if (std::filesystem::exists(path)) return path;
        return "nginx";
    }

    // Members end in reverse order, so the process goes before the folder that it writes to. Keep
    // the folder first.
    const Flint::TemporaryFolder mFolder;
    std::optional<Flint::ChildProcess> mProcess;
};

} // namespace

class BehindAProxy : public Journey {};

TEST_F(BehindAProxy, ANewPlayerGoesFromLoginToAStagesResultThroughNginx) {
    // The same order matters here: the proxy ends first, then the server, then the folder with its
    // database.
    const Flint::TemporaryFolder folder;
    const Server::GameServer server({.Database = folder.Path() / "server.db"});
    const Nginx proxy(server.Port());
    ASSERT_TRUE(Answers(proxy.Port));

    DriverOptions options;
    options.Server = fmt::format("127.0.0.1:{}", proxy.Port);
    LaunchToLobby(std::move(options));
    StartStory(1);
    game->Until("the fight", [&] { return game->TopLayer() == "Hud" && Vor::Stage && Vor::Stage->IsPlaying(); });
    Bot(*game).Play();
    game->Until("StageClear");
    game->Until("the cleared stage", [] { return Vor::Account->GetMaxClearedStageId() == 1; });

    const std::string passed = proxy.AccessLog();
    // The status follows the quoted request in nginx's usual log format, so each line shows both
    // the call and its success.
    EXPECT_THAT(passed, testing::HasSubstr("\"POST /Login HTTP/1.1\" 200"));
    EXPECT_THAT(passed, testing::HasSubstr("\"POST /StageStart HTTP/1.1\" 200"));
    EXPECT_THAT(passed, testing::HasSubstr("\"POST /StageResult HTTP/1.1\" 200"));
}

} // namespace Vorlane
