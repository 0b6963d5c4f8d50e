#pragma once

#include "BuildSettings.h"
#include "app/Vor.h"
#include "app/model/PacketConst.h"
#include "app/model/Packets.h"
#include "engine/host/Http.h"
#include "engine/scene/Behaviour.h"
#include "foundation/KJson.h"

namespace Vorlane {

/// The only link to the game server, on the context's object for the whole run. It sends one request at a time and
/// answers each with one call of one of its handlers, by which time it is free for the next. The handlers outlive
/// whatever sent the request, so they capture Refs and values.
class VorServerComm : public Flint::Behaviour {
public:
    template <class Reply>
    using ReplyHandler = std::function<void(Reply&)>;
    /// Takes a PacketError, or a member of the packet's own error enumeration.
    using ErrorHandler = std::function<void(int error)>;

    static constexpr float RequestTimeoutSec = 10;
    static constexpr std::string_view DevServerMarker = "devserver.txt";

    /// The build's, unless the launch named another server or started the bundled one.
    static inline std::string ServerHost{BuildSettings::ServerHost};
    static inline int Port = BuildSettings::ServerPort;

    /// Either handler may be empty; without `onResponse` the reply is not even read.
    template <class Reply, class Request>
    void Send(std::string path, const Request& request, ReplyHandler<Reply> onResponse = {},
              ErrorHandler onError = {}) {
        ReplyReader read;
        if (onResponse) {
            read = [onResponse = std::move(onResponse)](std::string_view json) -> Flint::Action {
                const auto reply = std::make_shared<Reply>(KestLib::KJson::FromJson<Reply>(json).value());
                if (LacksAccount(*reply)) throw std::runtime_error("the reply has no account");
                return [onResponse, reply] { onResponse(*reply); };
            };
        }
        SendJson(std::move(path), KestLib::KJson::ToJson(request), std::move(read), std::move(onError));
    }

    void ResetSession();
    /// Throws, with nothing changed, when the key is not Base64 or either value is unusable.
    void SetLoginData(std::string sessionId, std::string_view cipherKey);
    void SetToDevServer();
    std::optional<std::string> GetServerHost() const;
    int GetResponseErrorNum(std::string_view error, const Flint::HttpHeaders& headers) const;

private:
    /// Reads a reply and gives the call that delivers it, so that a bad reply is told from a failing handler.
    using ReplyReader = std::function<Flint::Action(std::string_view json)>;

    template <class Reply>
    static bool LacksAccount(const Reply& reply) {
        // The login has a number of its own for this, and the replies to the developer code and to a bind carry none.
        constexpr bool Exempt =
            std::same_as<Reply, S_Login> || std::same_as<Reply, S_Dev> || std::same_as<Reply, S_Bind>;
        if constexpr (!Exempt && requires { reply.Account; }) return !reply.Account;
        return false;
    }

    void OnCreate() override;
    void SendJson(std::string path, std::string json, ReplyReader read, ErrorHandler onError);
    Flint::Routine Exchange(std::string path, std::string json, ReplyReader read, ErrorHandler onError);

    std::string mServerUrl;
    std::string mSessionId;
    KestLib::KBytes mCipherKey;
    bool mSending = false;
};

} // namespace Vorlane
