#pragma once

#include "server/Datasheet.h"
#include "server/Request.h"

#include <mutex>

namespace Vorlane::Server {

/// Answers packets, knowing nothing of HTTP: it finds the session, decodes the body, runs the packet's rule inside
/// one transaction and encodes the reply. The server's threads may all call it; it serves them one at a time.
class GameService {
public:
    /// The limit of a request's body, before and after decompression.
    static constexpr size_t MaxBodySize = 1 << 20;

    GameService(const std::filesystem::path& database, std::optional<int> devCode);

    /// The reply's body, once the changes are on disk. Throws a Refusal.
    std::string Answer(std::string_view packet, std::string_view sessionId, std::string_view body, int now);

private:
    std::string AnswerLogin(Request& request, std::string_view body);
    std::string AnswerInSession(Request& request, std::string_view packet, std::string_view sessionId,
                                std::string_view body);

    const Datasheet mDatasheet = Datasheet::Load();
    const std::optional<int> mDevCode;
    std::mutex mMutex;
    Store mStore;
};

} // namespace Vorlane::Server
