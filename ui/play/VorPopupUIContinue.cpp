// The popup that asks who goes on with the rush after a hero has fallen.

#include "app/Vor.h"
#include "app/model/VorAccount.h"
#include "foundation/KExtenstion.h"
#include "presentation/VorAssets.h"
#include "presentation/figure/VorPlayerSkins.h"
#include "ui/VorSkinButton.h"
#include "ui/play/VorPopupUI.h"

namespace Vorlane {
namespace {

constexpr float ButtonSpacing = 100;
constexpr float SkinSpacing = 80;
// Never equal to a button index, so no button gets the selection mark.
constexpr int Nobody = -1;

bool Owns(std::string_view shapeId) {
    return Vor::Account->HaveShape(*Vor::GameData, shapeId);
}

} // namespace

// Keeps its own copy of the roster, so the caller's may go away while the popup is open. The list
// is refreshed last because it reads all three fields set here.
void VorPopupUI::SetContinue(std::vector<std::string> usedShapeIds, const VorPlayerSkins& roster,
                             std::string defaultShapeId, std::function<void(const std::string&)> onAnswer) {
    mUsedShapeIds = std::move(usedShapeIds);
    mSkinInfo = std::make_unique<VorPlayerSkins>(roster);
    mSelectedShapeId = std::move(defaultShapeId);

    ButtonAction("Continue/Button/OK/Button", Bind(this, &VorPopupUI::OnContinueButton, true));
    ButtonAction("Continue/Button/Cancel/Button", Bind(this, &VorPopupUI::OnContinueButton, false));
    OnClose = [self = Ref(this), onAnswer = std::move(onAnswer)] {
        // With no usable hero the selected id is empty, so confirming then gives the same answer
        // as giving up.
        onAnswer(self->mContinueConfirmed ? self->mSelectedShapeId : std::string());
    };
    RefreshCharacterList();
}

void VorPopupUI::OnContinueButton(bool confirmed) {
    mContinueConfirmed = confirmed;
    Close();
}

// Creates the missing buttons on the first call and only updates their marks on later ones.
void VorPopupUI::RefreshCharacterList() {
    const ObjectRef base = Object().Find("Continue/Base");
    base->SetActive(true);
    while (std::ssize(mCharacterButtons) < mSkinInfo->PCCount())
        AddCharacterButton(base, int(mCharacterButtons.size()));

    // Must come before the marks are set, since it may move the selection to another hero.
    const int selected = SelectUsableShape();
    for (int index = 0; index < mSkinInfo->PCCount(); ++index) {
        const ObjectRef& button = mCharacterButtons[index]->Object();
        const std::string baseShape = mSkinInfo->GetBaseSkin(index).value_or("");
        // A hero counts as fallen by its base skin, whichever skin it wore, so the used ids have
        // to be base skins.
        button->Find("Died")->SetActive(KExtenstion::Contains(mUsedShapeIds, baseShape));
        button->Find("Icon_Lock")->SetActive(!Owns(baseShape));
        button->Find("Select")->SetActive(index == selected);
    }
}

void VorPopupUI::AddCharacterButton(const ObjectRef& base, int index) {
    const ObjectRef place = SceneObject::Create(fmt::format("Icon{}", index), base);
    // Heroes stand in a row: index 2 is placed at x = 200.
    place->SetLocalPosition({float(index) * ButtonSpacing, 0, 0});

    const auto choose = [self = Ref(this), index](const std::string& shapeId) {
        return self->OnChangeCharacter(index, shapeId);
    };
    VorSkinButton& button =
        *mCharacterButtons.emplace_back(std::make_unique<VorSkinButton>(place, nullptr, choose, /*vertical=*/true));
    // One callback serves both for picking a shape and for confirming the opening.
    button.SetConfirmOpen(choose);
    button.SetGridSize(ButtonSpacing, -SkinSpacing);

    std::vector<std::string> skins = *mSkinInfo->GetSkins(index);
    // The first skin stays even when it is not owned; of the others only owned ones remain. Owning
    // just C out of A, B, C leaves A, C. The list must hold at least one skin.
    skins.erase(std::remove_if(skins.begin() + 1, skins.end(), std::not_fn(Owns)), skins.end());
    button.SetAvailableSkins(std::move(skins));
    button.SetShape(mSkinInfo->GetRecentSkin(index));
}

bool VorPopupUI::IsUsable(int index) const {
    const std::string baseShape = mSkinInfo->GetBaseSkin(index).value_or("");
    // An index without a base skin counts as unusable.
    return !baseShape.empty() && Owns(baseShape) && !KExtenstion::Contains(mUsedShapeIds, baseShape);
}

// Keeps the current selection while it is usable, otherwise takes the first usable hero in its
// most recent skin. If hero 0 is not owned and the selected hero 1 has fallen, hero 2 is chosen.
int VorPopupUI::SelectUsableShape() {
    if (const int selected = mSkinInfo->GetIndex(mSelectedShapeId); IsUsable(selected)) return selected;
    for (int index = 0; index < mSkinInfo->PCCount(); ++index) {
        if (!IsUsable(index)) continue;
        mSelectedShapeId = mSkinInfo->GetRecentSkin(index);
        return index;
    }
    mSelectedShapeId.clear();
    return Nobody;
}

// True only for the shape that is already selected. A new shape is selected and shown but returns
// false, so it takes a second call with the same shape to get true.
bool VorPopupUI::OnChangeCharacter(int index, const std::string& shapeId) {
    if (!IsUsable(index)) {
        Vor::Assets->BuzzSound.Play();
        return false;
    }
    if (shapeId == mSelectedShapeId) return true;
    mSelectedShapeId = shapeId;
    mCharacterButtons[index]->SetShape(mSelectedShapeId);
    RefreshCharacterList();
    return false;
}

} // namespace Vorlane
