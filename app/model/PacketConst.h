#pragma once

#include "foundation/KBytes.h"

namespace Vorlane {

/// What both ends of the server link must agree on.
namespace PacketConst {

inline constexpr const char* HeaderSessionId = "zq.sid";
inline constexpr const char* HeaderErrorNum = "zq.ern";
inline constexpr int ClientVersion = 515;

/// Bodies are compressed and not shuffled.
inline constexpr bool Compress = true;
inline constexpr int CipherMethod = 0;

/// The key of a login, whose reply brings the key of the session. A setting of the build.
const KestLib::KBytes& InitialCipherKey();

} // namespace PacketConst

/// The failures of a request that are not a feature's own. The server's refusals are numbered from 0 up.
namespace PacketError {

inline constexpr int ServerError = -1000;
inline constexpr int NoNetwork = -999;
inline constexpr int HostConnectError = -998;
/// The only one of these that the server sends.
inline constexpr int SessionExpired = -997;
inline constexpr int RequestTimeout = -996;
inline constexpr int ResponseError = -995;
inline constexpr int LoginError = -994;
inline constexpr int OfflineNotAvailable = -993;

} // namespace PacketError
} // namespace Vorlane
