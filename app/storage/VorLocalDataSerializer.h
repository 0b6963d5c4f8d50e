#pragma once

#include "app/storage/VorLocalData.h"
#include "foundation/KBytes.h"

namespace Vorlane {

/// Keeps the local data in the host's settings, scrambled with a key that is made once for each installation.
class VorLocalDataSerializer {
public:
    static constexpr bool UseCompression = true;
    static constexpr std::string_view SerialPrefKey = "Serial2";
    static constexpr std::string_view DataPrefKey = "LocalData2";

    /// Reads the installation's key, or makes it.
    static void InitSerial();
    /// The stored record, or a new one when there is none that can be read.
    static std::shared_ptr<VorLocalData> Load();
    static void Save(const VorLocalData& data);
    static const KestLib::KBytes& CipherKey() { return mCipherKey; }

private:
    static inline KestLib::KBytes mCipherKey;
};

} // namespace Vorlane
