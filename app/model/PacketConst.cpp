/*
 * Decodes the login key from hex on first use and keeps it, so the returned reference stays valid.
 */
#include "app/model/PacketConst.h"

#include "BuildSettings.h"

namespace Vorlane {

const KestLib::KBytes& PacketConst::InitialCipherKey() {
    static const KestLib::KBytes key = KestLib::FromHex(BuildSettings::InitialCipherKey);
    return key;
}

} // namespace Vorlane
