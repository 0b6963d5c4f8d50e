// How a gun or an ability is shown, wherever it appears.
#include "ui/VorUpgradeUI.h"

#include "app/StatHelper.h"
#include "app/VorString.h"
#include "app/model/VorGameDataExtention.h"
#include "engine/widgets/Sprite.h"
#include "ui/framework/VorRadioUI.h"

using namespace Flint;

namespace Vorlane {
namespace {

using namespace VorGameDataExtention;

// The level picks the background: 3 gives "Background_Icon_3", while 0 gives the plain
// "Background_Icon".
void SetIcon(const Ref<SceneObject>& item, std::string_view sprite, int level) {
    VorUIBase::SetSprite(item, "Icon", sprite);
    VorUIBase::SetSprite(item, "Icon/Background",
                         level > 0 ? fmt::format("Background_Icon_{}", level) : "Background_Icon");
}

void SetGunStats(const Ref<SceneObject>& item, const VorGameData::GunDataT& row) {
    constexpr int OrdinaryLines = 3;
    constexpr Color32 WithTrait{99, 48, 25, 150};
    constexpr Color32 WithoutTrait{46, 46, 46, 150};

    std::vector<std::string> ordinary;
    std::string trait;
    for (const std::string& line : StatHelper::GetStatList(row)) {
        // The first empty line ends the list, so nothing after it is shown.
        if (line.empty()) break;
        // A marked line goes to the fourth label without its first character; if several are
        // marked, the last one wins.
        if (line.starts_with(StatHelper::TraitMark))
            trait = line.substr(1);
        else
            ordinary.push_back(line);
    }
    // Brings the list to exactly three: missing lines become empty strings, which keeps the loop
    // in range and clears old text, and a fourth ordinary line is dropped.
    ordinary.resize(OrdinaryLines);
    for (int i = 0; i < OrdinaryLines; ++i)
        VorUIBase::SetLabel(item, fmt::format("Ability_Label{}", i + 1), ordinary[i]);
    VorUIBase::SetLabel(item, "Ability_Label4", trait);
    if (const Ref<Sprite> strip = item->Find<Sprite>("Background/Background_Special_Skill"))
        strip->Tint = (trait.empty() ? WithoutTrait : WithTrait).ToColor();
}

} // namespace

void VorUpgradeUI::SetWeaponItem(std::string_view gunKey, int level, const ObjectRef& item) {
    const GunTable& guns = Vor::GameData->GunData;
    // The row is looked up at level 1 or higher, but the icon and the gauge get the level as
    // given: at 0 the item shows level 1 stats on the plain background with no cell filled.
    const GunRow row = GetGunData(guns, gunKey, std::max(level, 1));
    if (!row || !item) return;

    SetLabel(item, "Weapon_Name", Vor::String->GunName(row->id));
    SetIcon(item, row->asset, level);
    if (const ObjectRef mark = item->TryFind("Icon/Charge_Icon")) mark->SetActive(IsInAppPurchableGun(*row));
    SetGunStats(item, *row);
    SetProgress(item, level, GetMaxUpgrade(guns, gunKey));
}

void VorUpgradeUI::SetAbilityItem(std::string_view advanceKey, int level, const ObjectRef& item) {
    const AdvanceTable& advances = Vor::GameData->PlayerAdvanceData;
    const auto row = GetAdvanceData(advances, advanceKey, std::max(level, 1));
    if (!row || !item) return;

    SetLabel(item, "Title_Label", Vor::String->AdvanceName(advanceKey));
    SetIcon(item, fmt::format("Icon_{}", advanceKey), level);
    // Shows the first line alone, so the list must not be empty.
    SetLabel(item, "Ability_Label", StatHelper::GetStatList(*row).front());
    SetProgress(item, level, GetMaxUpgrade(advances, advanceKey));
}

void VorUpgradeUI::SetProgress(const ObjectRef& item, int level, int maxLevel) {
    // An item with a single level uses the first gauge, any other the second. With maxLevel 3 and
    // level 2, cells 0 to 2 are on, cells 0 and 1 are filled and later ones are off.
    const ObjectRef gauge = VorRadioUI(item, {"Level/Gauge_1", "Level/Gauge_5"}).Change(maxLevel == 1 ? 0 : 1);
    for (int cell = 0; gauge && cell < gauge->ChildCount(); ++cell) {
        gauge->ChildAt(cell)->SetActive(cell < maxLevel);
        gauge->ChildAt(cell)->Find("Gauge")->SetActive(cell < level);
    }
    SetLabel(item, "Level/Level_Label", level > 0 ? fmt::format("Lv.{}", level) : "");
}

bool VorUpgradeUI::IsInAppPurchableGun(const VorGameData::GunDataT& row) {
    // Level 1 is asked too, so a higher level counts even if only the first row carries the flag.
    const GunRow firstLevel = GetGunData(Vor::GameData->GunData, Extractkey(row), 1);
    return row.isInAppPurchase || (firstLevel && firstLevel->isInAppPurchase);
}

} // namespace Vorlane
