#pragma once

#include "app/Vor.h"
#include "app/model/Payloads.h"
#include "app/model/VorAccount.h"
#include "engine/scene/Routine.h"

#include <map>
#include <variant>

namespace Vorlane {

/// The copy of the account that play without a server would work on, kept in the settings.
struct VorOfflineData {
    static constexpr std::string_view DataPrefKey = "LocalData1";

    std::optional<VorAccount> Account;
    std::optional<Vorlane::RushInfo> RushInfo;

    static void Backup(const VorAccount& account) { VorOfflineData{account}.Save(); }
    /// None unless a readable record with an account is stored.
    static std::optional<VorOfflineData> Load();
    void Save() const;
};
BOOST_DESCRIBE_STRUCT(VorOfflineData, (), (Account, RushInfo))

/// Would answer the link's requests on the device while it stands in Vor::OfflineServer. Nothing puts it there, and no
/// packet has a handler yet.
class VorOfflineServer {
public:
    /// An error's number, or the reply as JSON.
    using Result = std::variant<int, std::string>;
    using HttpHandler = std::function<Result(std::string_view requestJson)>;

    static bool IsEnabled() { return Vor::OfflineServer != nullptr; }
    static void InitAndCheck() {}
    /// Enters the handler of a packet, whose path may then come in any case.
    static void ListHandler(std::string_view path, HttpHandler handler);

    /// Answers in the next frame, with one call of one of the two.
    void Handle(std::string path, std::string requestJson, std::function<void(std::string_view replyJson)> onResponse,
                std::function<void(int error)> onError);

    static void OnAccountUpdated(const VorAccount* prevAccount);
    /// Changes the stored record and saves it; none when no account is stored.
    static std::optional<Result> UpdateData(const std::function<Result(VorOfflineData&, VorAccount&)>& updateAction);

private:
    static inline std::map<std::string, HttpHandler> mHandlerDic;
};

} // namespace Vorlane
