/*
 * Works out the derived values of the payload records: the split of a stage's gold, the time left
 * for a rush and the kind of device.
 */
#include "app/model/Payloads.h"

#include "foundation/KDateTime.h"
#include "foundation/KMath.h"

namespace Vorlane {

using namespace KestLib;

void StageGoldInfo::ExtractGold(int& pureGold, int& bonusGold) const {
    const int gold = TotalGold - FirstClearGold;
    // With TotalGold 330, FirstClearGold 100 and GoldBonus 15, 230 / 1.15 gives 200 pure gold and
    // leaves 30 as bonus.
    pureGold = KMath::Round(static_cast<float>(gold) / (static_cast<float>(GoldBonus) * 0.01f + 1));
    bonusGold = gold - pureGold;
}

int RushInfo::GetRemainSec() const {
    // Counts down to one day after the moment of DateNum and goes negative once that has passed.
    return KDateTime::FromDateNum(DateNum) - KDateTime::Now() + KDateTime::SecondsInDay;
}

DeviceType DeviceLogInfo::GetDeviceType() const {
    if (OSName.starts_with("Android")) return DeviceType::Android;
    return OSName.starts_with("iOS") ? DeviceType::iOS : DeviceType::None;
}

} // namespace Vorlane
