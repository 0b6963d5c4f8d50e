/*
 * Caches the datasheet in the data folder, starts the log file, trims the heap and aligns objects
 * to the camera. SaveCachedDatasheet and LoadCachedDatasheet must agree on the cipher key and on
 * CompressCache, or the cache cannot be read back. An absent file, a failed decode and unreadable
 * tables all give null.
 */
#include "app/storage/VorUtil.h"

#include "app/model/Payloads.h"
#include "app/storage/VorLocalDataSerializer.h"
#include "engine/host/Clock.h"
#include "engine/host/Host.h"
#include "foundation/KCipher.h"
#include "foundation/KErrors.h"

#include <fmt/chrono.h>
#include <malloc.h>

using namespace Flint;
using namespace KestLib;

namespace Vorlane::VorUtil {
namespace {

constexpr std::string_view mPrintFile = "log.txt";
constexpr bool CompressCache = false;

} // namespace

std::shared_ptr<S_Datasheet> LoadCachedDatasheet() {
    const std::optional<std::string> file = Host::Current().Data.Read(CachedDatasheetFileName);
    if (!file) return nullptr;
    try {
        auto sheet =
            KCipher::DecodeObject<S_Datasheet>(ToBytes(*file), VorLocalDataSerializer::CipherKey(), CompressCache, 0);
        // Tables that cannot be read under a good hash would fail every login, since the server never sends them again.
        if (!sheet || !KJson::FromJson<VorGameData>(sheet->GameData)) return nullptr;
        return std::make_shared<S_Datasheet>(std::move(*sheet));
    } catch (const KFormatError&) {
        return nullptr;
    }
}

void SaveCachedDatasheet(const S_Datasheet& data) {
    const KBytes bytes = KCipher::EncodeObject(data, VorLocalDataSerializer::CipherKey(), CompressCache, 0);
    Host::Current().Data.Write(CachedDatasheetFileName, AsText(bytes));
}

void InitPrint() {
    const std::string now = fmt::format("{:%c}", Clock::LocalTime());
    Host::Current().Data.Write(mPrintFile, fmt::format("=== Vorlane log file ({0}) ===\r\n\r\n", now));
}

void CollectGarbage() {
    // This destroys no objects: glibc hands back heap memory that is already free, and 0 asks it
    // to keep no spare room at the top.
    malloc_trim(0);
}

void AlignToCamera(const SceneObject& cameraTm, SceneObject& tm, float pullDist) {
    // Looking along the line from the camera to the object makes Forward point away from the
    // camera, so the next line moves against it: an object 10 units away with pullDist 2 ends 8
    // away.
    tm.SetRotation(LookRotation(tm.Position() - cameraTm.Position(), cameraTm.Up()));
    tm.SetPosition(tm.Position() - tm.Forward() * pullDist);
}

} // namespace Vorlane::VorUtil
