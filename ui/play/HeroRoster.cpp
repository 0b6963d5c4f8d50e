/*
 * Keeps the portraits in step with what the account owns, who has fallen and which shape is
 * chosen. An account update, a new list of fallen heroes or a tap on another usable hero ends in
 * RefreshCharacterList, which settles the choice first and then redraws the marks. A hero's index
 * in mSkins is also the index of his button.
 */
#include "ui/play/HeroRoster.h"

#include "app/model/VorAccount.h"
#include "foundation/KExtenstion.h"
#include "presentation/VorAssets.h"

using namespace Flint;
using namespace KestLib;

namespace Vorlane {
namespace {

constexpr float ButtonSpacing = 100;

bool Owns(std::string_view shapeId) {
    return Vor::Account->HaveShape(*Vor::GameData, shapeId);
}

} // namespace

HeroRoster::HeroRoster(const ObjectRef& base, VorPlayerSkins skins, std::string selectedShapeId)
    : mSkins(std::move(skins)), mSelectedShapeId(std::move(selectedShapeId)) {
    base->SetActive(true);
    // The buttons have to exist before OnAccountUpdated, which reaches them by index.
    for (int index = 0; index < mSkins.PCCount(); ++index)
        AddCharacterButton(base, index);
    OnAccountUpdated();
}

void HeroRoster::AddCharacterButton(const ObjectRef& base, int index) {
    const ObjectRef place = SceneObject::Create(fmt::format("Icon{}", index), base);
    place->SetLocalPosition({float(index) * ButtonSpacing, 0, 0});
    const auto choose = [self = Ref(this), index](const std::string& shapeId) {
        return self->OnChangeCharacter(index, shapeId);
    };
    mCharacterButtons.push_back(std::make_unique<VorSkinButton>(place, nullptr, choose, /*vertical=*/true));
    mCharacterButtons.back()->SetConfirmOpen(choose);
}

void HeroRoster::SetUsedShapes(std::vector<std::string> usedShapeIds) {
    mUsedShapeIds = std::move(usedShapeIds);
    RefreshCharacterList();
}

void HeroRoster::OnAccountUpdated() {
    const int selected = mSkins.GetIndex(mSelectedShapeId);
    for (int index = 0; index < mSkins.PCCount(); ++index) {
        std::vector<std::string> skins = *mSkins.GetSkins(index);
        // The first skin stays even if it is not owned, so a locked hero still has a shape to
        // show. Of skins A, B and C with only C owned, the button gets A and C.
        skins.erase(std::remove_if(skins.begin() + 1, skins.end(), std::not_fn(Owns)), skins.end());
        mCharacterButtons[index]->SetAvailableSkins(std::move(skins));
        mCharacterButtons[index]->SetShape(index == selected ? mSelectedShapeId : mSkins.GetRecentSkin(index));
    }
    RefreshCharacterList();
}

void HeroRoster::RefreshCharacterList() {
    const std::optional<int> selected = SelectUsableShape();
    for (int index = 0; index < mSkins.PCCount(); ++index) {
        const ObjectRef& button = mCharacterButtons[index]->Object();
        button->Find("Died")->SetActive(IsUsed(index));
        button->Find("Icon_Lock")->SetActive(!Owns(BaseShape(index)));
        // An empty optional equals no index, so when nobody is usable every frame goes off.
        button->Find("Select")->SetActive(index == selected);
    }
}

bool HeroRoster::IsUsed(int index) const {
    return KExtenstion::Contains(mUsedShapeIds, BaseShape(index));
}

bool HeroRoster::IsUsable(int index) const {
    return mSkins.GetSkins(index) && Owns(BaseShape(index)) && !IsUsed(index);
}

// Also rewrites mSelectedShapeId when the choice has to move. If hero 0 is chosen but fallen and
// hero 1 is not owned, hero 2 is taken in his most recent skin.
std::optional<int> HeroRoster::SelectUsableShape() {
    if (const int selected = mSkins.GetIndex(mSelectedShapeId); IsUsable(selected)) return selected;
    for (int index = 0; index < mSkins.PCCount(); ++index) {
        if (!IsUsable(index)) continue;
        mSelectedShapeId = mSkins.GetRecentSkin(index);
        return index;
    }
    mSelectedShapeId.clear();
    return std::nullopt;
}

bool HeroRoster::OnChangeCharacter(int index, const std::string& shapeId) {
    if (!IsUsable(index)) {
        // A fallen hero gets the buzz even if he is not owned, so OnNotOwned hears only of heroes
        // who have not fallen.
        OnNotOwned && !IsUsed(index) ? OnNotOwned(BaseShape(index)) : Vor::Assets->BuzzSound.Play();
        return false;
    }
    if (shapeId == mSelectedShapeId) return true;
    mSelectedShapeId = shapeId;
    mCharacterButtons[index]->SetShape(mSelectedShapeId);
    RefreshCharacterList();
    // False although the tap was accepted: it only selects, and the next tap with this shape
    // returns true above.
    return false;
}

} // namespace Vorlane
