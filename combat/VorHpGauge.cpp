/*
 * Shows hit points in one of two ways, chosen by ContinuousMode. A continuous gauge keeps the bars
 * found under its own object and lets OnUpdate draw their trails after them; the other kind takes
 * its units from the pool on each SetMaxHp and hands them back as hit points fall. SetMaxHp has to
 * come before SetHp, since it stores the divisor and builds the units that SetHp works on.
 */
#include "combat/VorHpGauge.h"

#include "engine/scene/BehaviourType.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "foundation/KMath.h"
#include "foundation/KUtil.h"
#include "stage/VorObjectPool.h"
#include "ui/framework/VorTickScaler.h"

using namespace Flint;
using namespace KestLib;

namespace Vorlane {
namespace {

constexpr int MostUnits = 15;

const Color UnitColors[] = {KUtil::Color("#5EBC02"), KUtil::Color("#BCB601"), KUtil::Color("#BC4C02"),
                            KUtil::Color("#B60706")};
const Color LabelColors[] = {KUtil::Color("#FFFFFF"), KUtil::Color("#FFFF00"), KUtil::Color("#FF0000")};

} // namespace

FLINT_REGISTER(VorHpGauge);

void VorHpGauge::OnCreate() {
    mLabel = Object().Find<Label>("Label");
    mLabelScaler = Object().Find<VorTickScaler>("Label");
    mGaugeParent = Object().Find("Gauges");
    // Only the continuous gauge fills mGaugeBgUnits, which is all that OnUpdate works on.
    SetEnabled(ContinuousMode);
    if (!ContinuousMode) return;
    for (const Ref<SceneObject>& unit : mGaugeParent->Children()) {
        mGaugeUnits.push_back(unit->Get<Sprite>());
        // A bar's first child is its trail. Both lists are filled in step, because OnUpdate pairs
        // them by index.
        mGaugeBgUnits.push_back({unit->ChildAt(0)->Get<Sprite>(), GaugeBgSleep});
    }
}

// With 7 things and 4 colours, i = 3 gives 3 / 6 * 3 = 1.5, halfway between the second colour and
// the third. The two early returns keep the divisor above zero and `below + 1` inside the table.
Color VorHpGauge::PickColor(int i, int max, std::span<const Color> table) {
    if (i <= 0) return table.front();
    if (i >= max - 1) return table.back();
    const float place = float(i) / (max - 1) * (table.size() - 1);
    const auto below = size_t(place);
    return Mix(table[below], table[below + 1], place - below);
}

void VorHpGauge::SetMaxHp(int max, int atk, int maximumRange) {
    // At least 1, because the unit width and the fill are both divided by it.
    mMaxHp = std::max(max, 1);
    mAtk = atk;
    mMaximumRange = maximumRange;
    if (!ContinuousMode) BuildUnits();
    // Last, since it reads the units and the values stored above.
    SetHp(max);
}

void VorHpGauge::BuildUnits() {
    ReleaseUnitsFrom(0);
    const auto addUnit = [this](VorObjectPool::Type type) -> Sprite& {
        return *mGaugeUnits.emplace_back(Vor::ObjectPool->Acquire(type, mGaugeParent)->Get<Sprite>());
    };
    // Up to 15 hit points get a unit each; from 16 on, a single unit shows the fraction through
    // its Fill.
    mDiscreteUnits = mMaxHp <= MostUnits;
    if (!mDiscreteUnits) {
        addUnit(VorObjectPool::Type::UI_HpGaugeUnit2);
        return;
    }
    // For 10 hit points the step is 118 / 10 = 11.8 and each unit is 12 + 9 = 21 wide, so the last
    // one ends at about 127.
    const float step = float(MaxWidgetWidth - Border) / mMaxHp;
    for (int i = 0; i < mMaxHp; ++i) {
        Sprite& unit = addUnit(VorObjectPool::Type::UI_HpGaugeUnit);
        unit.Object().SetLocalPosition({step * i, 0, 0});
        unit.Size.x = KMath::Round(step) + Border;
        unit.Tint = PickColor(i, mMaxHp, UnitColors);
    }
}

// Works from the back, so the units below `index` keep their places. It never adds any: a rise in
// hit points needs SetMaxHp.
void VorHpGauge::ReleaseUnitsFrom(size_t index) {
    for (; mGaugeUnits.size() > index; mGaugeUnits.pop_back())
        Vor::ObjectPool->Release(mGaugeUnits.back()->Object());
}

void VorHpGauge::SetHp(int current) {
    ContinuousMode ? ShowBars(current) : ShowUnits(current);
    mLabelScaler->Tick();
}

void VorHpGauge::ShowBars(int current) {
    mLabel->Text = std::to_string(current);
    mLabel->Tint = Color::White();
    // With 4 bars and 60 of 100 hit points this is 2.4, so the bars fill to 1, 1, 0.4 and 0. The
    // label takes the tint of the last bar that isn't empty.
    const float filledBars = float(mGaugeUnits.size()) * current / mMaxHp;
    for (int i = 0; i < std::ssize(mGaugeUnits); ++i) {
        Sprite& bar = *mGaugeUnits[i];
        bar.Fill = KMath::Saturate(filledBars - i);
        if (bar.Fill > 0) mLabel->Tint = bar.Tint;
    }
}

void VorHpGauge::ShowUnits(int current) {
    constexpr float SmallestLabel = 0.9f, LargestLabel = 1.3f;
    if (mDiscreteUnits) {
        ReleaseUnitsFrom(std::max(current, 0));
    } else {
        mGaugeUnits.at(0)->Fill = float(current) / mMaxHp;
    }
    // Rounds up: 10 hit points at 3 a shot need 12 / 3 = 4 shots.
    const int shots = mAtk == 0 ? 0 : (current + mAtk - 1) / mAtk;
    mLabel->Text = std::to_string(shots);
    mLabel->Tint = PickColor(shots - 1, mMaximumRange, LabelColors);
    mLabelScaler->SetBaseScale(KMath::RatioToValue(shots, 0, mMaximumRange, SmallestLabel, LargestLabel));
}

void VorHpGauge::OnUpdate() {
    // The trail rests just inside its bar, so that none of it shows.
    constexpr float Tuck = 0.005f;
    for (size_t i = 0; i < mGaugeBgUnits.size(); ++i) {
        auto& [trail, sleep] = mGaugeBgUnits[i];
        const float target = mGaugeUnits[i]->Fill - Tuck;
        // An empty bar takes its trail with it at once, without the wait.
        if (mGaugeUnits[i]->Fill == 0) {
            trail->Fill = 0;
        } else if (trail->Fill <= target) {
            // The wait is wound up again whenever the trail has caught up, so the next loss gets a
            // full pause.
            sleep = GaugeBgSleep;
        } else if (sleep > 0) {
            sleep -= Time::Delta();
        } else {
            // The target of a nearly empty bar lies below zero, hence the floor.
            trail->Fill = std::max(KMath::MoveTowards(trail->Fill, target, Time::Delta() * GaugeFollowSpeed), 0.f);
        }
    }
}

void VorHpGauge::Release() {
    mLabel->Text.clear();
    // Pooled units go back one by one; the continuous bars stay with the widget and are filled
    // again for its next use.
    if (!ContinuousMode) return ReleaseUnitsFrom(0);
    for (const Ref<Sprite>& bar : mGaugeUnits)
        bar->Fill = 1;
    for (auto& [trail, sleep] : mGaugeBgUnits) {
        trail->Fill = 1;
        sleep = GaugeBgSleep;
    }
}

} // namespace Vorlane
