/*
 * Carries JSON requests to the server as encoded HTTP bodies and turns what comes back into one
 * handler call. Send wraps the typed handler in a reader, SendJson picks the offline server or the
 * network, and Exchange runs the network transfer as a routine. The session id and the cipher key
 * are shared by all requests: they start from ResetSession and are replaced by SetLoginData after
 * a login.
 */
#include "app/net/VorServerComm.h"

#include "app/dev/VorDebug.h"
#include "app/net/VorOfflineServer.h"
#include "engine/core/Text.h"
#include "engine/host/Host.h"
#include "foundation/KCipher.h"

#include <charconv>

using namespace Flint;
using namespace KestLib;

namespace Vorlane {
namespace {

constexpr float BusyPollSeconds = 0.3f;
constexpr float TransferPollSeconds = 0.1f;

std::string BaseAddress(std::string_view host, int port) {
    return fmt::format("http://{0}:{1}/", host, port);
}

// The whole value must be a number: "12" counts, "12a" and an empty value do not. The header's
// name may come in any case.
std::optional<int> ServerErrorNum(const HttpHeaders& headers) {
    for (const auto& [name, value] : headers) {
        int number = 0;
        const char* end = value.data() + value.size();
        const auto read = std::from_chars(value.data(), end, number);
        const bool isNumber = read.ec == std::errc() && read.ptr == end;
        if (isNumber && Text::EqualsIgnoringCase(name, PacketConst::HeaderErrorNum)) return number;
    }
    return std::nullopt;
}

} // namespace

void VorServerComm::OnCreate() {
    mServerUrl = BaseAddress(ServerHost, Port);
    if (Host::Current().Data.Exists(DevServerMarker)) SetToDevServer();
    ResetSession();
}

void VorServerComm::ResetSession() {
    mSessionId.clear();
    // A login has to be encoded before the server has given out a key, so it uses this initial
    // one.
    mCipherKey = PacketConst::InitialCipherKey();
}

void VorServerComm::SetLoginData(std::string sessionId, std::string_view cipherKey) {
    KBytes key = FromBase64(cipherKey);
    // The id goes back in a header, where a line break would let it add others.
    if (key.empty() || sessionId.find_first_of("\r\n") != sessionId.npos) throw std::runtime_error("Unusable session");
    mSessionId = std::move(sessionId);
    mCipherKey = std::move(key);
}

void VorServerComm::SetToDevServer() {
    constexpr int DevServerPort = 5679;
    mServerUrl = BaseAddress(BuildSettings::DevServerHost, DevServerPort);
}

std::optional<std::string> VorServerComm::GetServerHost() const {
    constexpr std::string_view Scheme = "http://";
    // The search starts behind the scheme, whose own colon would otherwise be found. With the host
    // "game" the colon is at 11, and the 4 characters from 7 on are returned.
    const size_t colon = mServerUrl.find(':', Scheme.size());
    if (!mServerUrl.starts_with(Scheme) || colon == mServerUrl.npos) return std::nullopt;
    return mServerUrl.substr(Scheme.size(), colon - Scheme.size());
}

// The order matters: a number sent by the server wins over everything, then a missing connection,
// and only then is the transfer's error text looked at.
int VorServerComm::GetResponseErrorNum(std::string_view error, const HttpHeaders& headers) const {
    if (const std::optional<int> number = ServerErrorNum(headers)) return *number;
    if (!Host::Current().CanReach(mServerUrl)) return PacketError::NoNetwork;
    if (Text::Lower(error).find("failed to connect to") != std::string::npos) return PacketError::HostConnectError;
    VorDebug::Log("WWW error : {0}", error);
    return PacketError::ServerError;
}

void VorServerComm::SendJson(std::string path, std::string json, ReplyReader read, ErrorHandler onError) {
    if (!onError) onError = [](int) {};
    if (VorOfflineServer::IsEnabled()) {
        const auto onResponse = [read = std::move(read)](std::string_view reply) {
            if (read) read(reply)();
        };
        return Vor::OfflineServer->Handle(std::move(path), std::move(json), onResponse, std::move(onError));
    }
    StartRoutine(Exchange(std::move(path), std::move(json), std::move(read), std::move(onError)));
}

Routine VorServerComm::Exchange(std::string path, std::string json, ReplyReader read, ErrorHandler onError) {
    if (!Host::Current().CanReach(mServerUrl)) co_return onError(PacketError::NoNetwork);
    // Waiting requests form no queue: the first to poll after the flag clears goes next. Nothing
    // is awaited from here until `mSending` is set, so no other routine gets in between.
    while (mSending)
        co_await Seconds(BusyPollSeconds);

    // A login may change the key while this request is on its way.
    const KBytes key = mCipherKey;
    const KBytes body = KCipher::EncodeText(json, key, PacketConst::Compress, PacketConst::CipherMethod);
    const auto transfer = Host::Current().Http.Start(
        {mServerUrl + path, std::string(AsText(body)), {{PacketConst::HeaderSessionId, mSessionId}}});

    mSending = true;
    const float startTime = Time::Now();
    while (!transfer->IsDone() && Time::Now() - startTime <= RequestTimeoutSec)
        co_await Seconds(TransferPollSeconds);
    // Cleared before any handler runs, so that a handler can send its next request without waiting
    // for this one.
    mSending = false;

    if (!transfer->IsDone()) co_return onError(PacketError::RequestTimeout);
    if (!transfer->Error().empty()) co_return onError(GetResponseErrorNum(transfer->Error(), transfer->Headers()));
    if (!read) co_return;

    Action deliver;
    try {
        // Only decoding and reading are inside the try. An exception from the handler itself,
        // thrown by `deliver()` below, is therefore not reported as a ResponseError.
        deliver =
            read(KCipher::DecodeText(ToBytes(transfer->Body()), key, PacketConst::Compress, PacketConst::CipherMethod));
    } catch (const std::exception&) {
        // The reference to `onError` stays valid because `deliver` is called before this routine
        // ends.
        deliver = [&] { onError(PacketError::ResponseError); };
    }
    deliver();
}

} // namespace Vorlane
