/*
 * Keeps an encoded copy of the account in the settings and routes requests to handlers registered
 * by path. While no offline server is enabled, account updates overwrite the copy; a handler can
 * then change it through UpdateData, which loads, edits and saves in one go. The handler table is
 * static, so it is shared by all instances.
 */
#include "app/net/VorOfflineServer.h"

#include "app/VorContext.h"
#include "app/model/PacketConst.h"
#include "app/storage/VorLocalDataSerializer.h"
#include "engine/core/Text.h"
#include "engine/host/Host.h"
#include "foundation/KCipher.h"
#include "foundation/KJsonRecord.h"
#include "foundation/KOptional.h"
#include "foundation/engine/KSceneExtenstion.h"

using namespace Flint;
using namespace KestLib;

KJSON_RECORD(Vorlane::VorOfflineData);

namespace Vorlane {
namespace {

// Load and Save must pass the same two values, or a stored record can't be read back.
constexpr bool Compress = true;
constexpr int ShuffleMethod = 1;

} // namespace

std::optional<VorOfflineData> VorOfflineData::Load() {
    try {
        auto data = KCipher::DecodeObject<VorOfflineData>(FromBase64(Host::Current().Settings.Get(DataPrefKey)),
                                                          VorLocalDataSerializer::CipherKey(), Compress, ShuffleMethod);
        // A record without an account, or with a version of 0 or less, counts as absent, just like
        // one that can't be decoded.
        return data && data->Account && int(data->Account->Version) > 0 ? data : std::nullopt;
    } catch (const KFormatError&) {
        return std::nullopt;
    }
}

void VorOfflineData::Save() const {
    const KBytes encoded = KCipher::EncodeObject(*this, VorLocalDataSerializer::CipherKey(), Compress, ShuffleMethod);
    Host::Current().Settings.Set(DataPrefKey, ToBase64(encoded));
}

void VorOfflineServer::ListHandler(std::string_view path, HttpHandler handler) {
    mHandlerDic[Text::Lower(path)] = std::move(handler);
}

void VorOfflineServer::Handle(std::string path, std::string requestJson,
                              std::function<void(std::string_view)> onResponse, std::function<void(int)> onError) {
    KExtenstion::PostCall(Vor::Context, [path = std::move(path), json = std::move(requestJson),
                                         onResponse = std::move(onResponse), onError = std::move(onError)] {
        // Paths are lowered both here and on entry, so "Login" finds a handler listed as "LOGIN".
        const auto handler = mHandlerDic.find(Text::Lower(path));
        if (handler == mHandlerDic.end()) return onError(PacketError::OfflineNotAvailable);
        const Result result = handler->second(json);
        if (const int* error = std::get_if<int>(&result)) return onError(*error);
        onResponse(std::get<std::string>(result));
    });
}

void VorOfflineServer::OnAccountUpdated(const VorAccount* /*prevAccount*/) {
    // The backup holds the account only, so a stored RushInfo is replaced by none.
    if (!IsEnabled()) VorOfflineData::Backup(*Vor::Account);
}

std::optional<VorOfflineServer::Result>
VorOfflineServer::UpdateData(const std::function<Result(VorOfflineData&, VorAccount&)>& updateAction) {
    std::optional<VorOfflineData> data = VorOfflineData::Load();
    if (!data) return std::nullopt;
    Result result = updateAction(*data, Unwrap(data->Account));
    // The record is saved even when the action returns an error number; only an exception skips
    // this.
    data->Save();
    return result;
}

} // namespace Vorlane
