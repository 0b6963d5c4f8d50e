/*
 * Each flag is one bit of Vor::LocalData->BitFlags, and SyncToServer copies the whole word to the
 * account before sending it.
 */
#include "app/storage/LocalBitFlags.h"

#include "app/net/VorServerComm.h"
#include "app/storage/VorLocalData.h"

namespace Vorlane::LocalBitFlagsExt {
namespace {

uint64_t Mask(LocalBitFlags flag) {
    // Guide_StageMode is 32 and gives bit 32, so the shifted one must be 64 bits wide.
    return uint64_t{1} << static_cast<unsigned>(flag) % 64;
}

} // namespace

void Set(LocalBitFlags flag, bool value) {
    uint64_t& word = Vor::LocalData->BitFlags;
    word = value ? word | Mask(flag) : word & ~Mask(flag);
}

bool Get(LocalBitFlags flag) {
    // False for every flag while there is no local data.
    return Vor::LocalData && (Vor::LocalData->BitFlags & Mask(flag)) != 0;
}

void SyncToServer() {
    Vor::Account->BitFlags = Vor::LocalData->BitFlags;
    Vor::ServerComm->Send<S_SyncFlags>("SyncFlags", C_SyncFlags{Vor::LocalData->BitFlags});
}

} // namespace Vorlane::LocalBitFlagsExt
