/*
 * Runs the game's server as a child process, once through the launcher and once with an open
 * socket handed to it, and talks to it in bare encrypted posts. Both tests look through
 * DeveloperGrant, which has to log in before it can ask, since the login reply brings the session
 * id and key for the second packet. Its answer tells a live server that grants or refuses from one
 * that cannot be reached.
 */
#include "app/Launcher.h"
#include "BuildSettings.h"
#include "app/LaunchOptions.h"
#include "app/model/PacketConst.h"
#include "app/model/Packets.h"
#include "app/net/VorServerComm.h"
#include "engine/core/Files.h"
#include "engine/host/ChildProcess.h"
#include "engine/host/LoopbackListener.h"
#include "engine/host/TemporaryFolder.h"
#include "foundation/KCipher.h"

#include <gtest/gtest.h>
#include <httplib.h>

namespace Vorlane {
namespace {

using namespace KestLib;
using namespace std::chrono_literals;

/// Posts a packet where the server link would; nothing when no server answers.
template <class Reply, class Packet>
std::optional<Reply> Post(const std::string& path, const Packet& packet, const std::string& sessionId, KByteView key) {
    httplib::Client http(VorServerComm::ServerHost, VorServerComm::Port);
    const std::string body(
        AsText(KCipher::EncodeObject(packet, key, PacketConst::Compress, PacketConst::CipherMethod)));
    const httplib::Result result =
        http.Post("/" + path, {{PacketConst::HeaderSessionId, sessionId}}, body, "application/octet-stream");
    // Any status but 200 counts the same as no answer at all.
    if (!result || result->status != 200) return std::nullopt;
    return KCipher::DecodeObject<Reply>(ToBytes(result->body), key, PacketConst::Compress, PacketConst::CipherMethod);
}

/// The grant that the developer code of the game's own server brings.
std::optional<int> DeveloperGrant(int code) {
    // No session exists yet, so the id is empty and the key is the initial one.
    const std::optional<S_Login> login = Post<S_Login>("Login", C_Login{.ClientVersion = PacketConst::ClientVersion},
                                                       "", PacketConst::InitialCipherKey());
    if (!login) return std::nullopt;
    const std::optional<S_Dev> dev =
        Post<S_Dev>("Dev", C_Dev{.Command = "AuthDev", .IntArg = code}, login->SessionId, FromBase64(login->CipherKey));
    return dev ? std::optional(dev->Result) : std::nullopt;
}

} // namespace

TEST(Launcher, HandsItsDeveloperCodeToItsOwnServerAndEndsIt) {
    constexpr int Code = 2468;
    // The same code is asked of a server that was given it and of one that was not, which must
    // answer 0.
    for (const std::optional<int> given : {std::optional(Code), std::optional<int>()}) {
        const Flint::TemporaryFolder folder;
        LaunchOptions options;
        options.DevCode = given;
        std::unique_ptr<Flint::ChildProcess> server =
            Launcher::StartBundledServer(options, folder.Path() / "server.db");
        EXPECT_EQ(DeveloperGrant(Code), given ? BuildSettings::DevGrant : 0);
        EXPECT_TRUE(std::filesystem::exists(folder.Path() / "server.db"));
        server.reset();
        // With its handle gone the server must be gone too: nothing, rather than 0.
        EXPECT_EQ(DeveloperGrant(Code), std::nullopt);
    }
}

TEST(Launcher, ItsServerAnswersOnASocketHandedToItEvenBeforeItIsUp) {
    const Flint::TemporaryFolder folder;
    const Flint::LoopbackListener listener;
    Flint::ChildProcess server({Flint::Files::ProgramFolder() / "vorlane-server", "--db", folder.Path() / "server.db",
                                "--exit-with-stdin", "--listening", std::to_string(Flint::ChildProcess::HandedOver)},
                               listener.Descriptor());
    UseServer(fmt::format("127.0.0.1:{}", listener.Port()));
    // No wait is needed first: the listening socket was open before the server started, so an
    // early connection queues on it.
    EXPECT_EQ(DeveloperGrant(1), 0);
    EXPECT_EQ(server.ReadLine(60s), fmt::format("listening on 127.0.0.1:{}", listener.Port()));
}

} // namespace Vorlane
