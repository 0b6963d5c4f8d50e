#pragma once

#include "presentation/background/VorBgBase.h"

namespace Vorlane {

/// The street, whose rippling shadows all but stop while bullet time records.
class VorBgRainnyStreet : public VorBgBase {
public:
    static constexpr float TimeRateCoef = 0.03f;
    static constexpr float BulletTimeRate = 0.1f;

    void OnBulletTime(BulletStep step) override { SetTimeRate(step == BulletStep::Bullet ? BulletTimeRate : 1); }
    void SetTimeRate(float rate);

private:
    float mTimeRate = 1;

    FLINT_BEHAVIOUR(VorBgRainnyStreet, VorBgBase)
};

} // namespace Vorlane
