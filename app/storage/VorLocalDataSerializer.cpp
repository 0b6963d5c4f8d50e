/*
 * Turns the local data into text for the host's settings and back: KCipher encodes the record with
 * the installation's key, and Base64 makes a string of the result. Load undoes these steps in
 * reverse. It also runs InitSerial, so it has to come before the first Save, which uses the key as
 * it finds it.
 */
#include "app/storage/VorLocalDataSerializer.h"

#include "BuildSettings.h"
#include "app/Vor.h"
#include "app/dev/VorDebug.h"
#include "engine/host/Host.h"
#include "foundation/KCipher.h"
#include "foundation/KErrors.h"
#include "foundation/KJsonRecord.h"
#include "foundation/KRandom.h"

using namespace Flint;
using namespace KestLib;

KJSON_RECORD(Vorlane::VorLocalData);

namespace Vorlane {

void VorLocalData::Save() const {
    VorLocalDataSerializer::Save(*this);
}

void VorLocalDataSerializer::InitSerial() {
    constexpr int RandomLength = 16;
    Settings& settings = Host::Current().Settings;
    // A key already stored is kept, since records written with it could not be read with another.
    if (settings.Get(SerialPrefKey).empty()) {
        settings.Set(SerialPrefKey, fmt::format("{}_{}_{}", BuildSettings::SerialPrefix,
                                                KRandom::RandString(RandomLength), BuildSettings::SerialSuffix));
    }
    mCipherKey = ToBytes(settings.Get(SerialPrefKey));
}

std::shared_ptr<VorLocalData> VorLocalDataSerializer::Load() {
    InitSerial();
    try {
        const KBytes stored = FromBase64(Host::Current().Settings.Get(DataPrefKey));
        const auto data = KCipher::DecodeObject<VorLocalData>(stored, mCipherKey, UseCompression, 0);
        // VersionNum starts at 1, so a decoded record with Version 0 or less is replaced by a new
        // one.
        if (data && data->Version > 0) return std::make_shared<VorLocalData>(*data);
    } catch (const KFormatError&) { // NOLINT(bugprone-empty-catch): missing and damaged data both start afresh.
    }
    VorDebug::Log("VorLocalData: Generate new local data");
    // The new record is not stored until someone calls Save.
    return std::make_shared<VorLocalData>();
}

void VorLocalDataSerializer::Save(const VorLocalData& data) {
    Host::Current().Settings.Set(DataPrefKey, ToBase64(KCipher::EncodeObject(data, mCipherKey, UseCompression, 0)));
}

} // namespace Vorlane
