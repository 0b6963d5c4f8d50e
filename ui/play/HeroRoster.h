#pragma once

#include "presentation/figure/VorPlayerSkins.h"
#include "ui/VorSkinButton.h"

namespace Vorlane {

/// A row of portraits from which the player picks a hero who is owned and has not fallen in today's rush. A second tap
/// on the chosen one opens his skins. The rush screen and the popup that carries a rush on each own one.
class HeroRoster : public Flint::RefTarget {
public:
    using ObjectRef = Flint::Ref<Flint::SceneObject>;

    /// A tap on a hero who is not owned. Without it the tap is refused.
    std::function<void(const std::string& baseShapeId)> OnNotOwned;

    HeroRoster(const ObjectRef& base, VorPlayerSkins skins, std::string selectedShapeId);

    /// Empty when nobody can fight.
    const std::string& SelectedShapeId() const { return mSelectedShapeId; }

    void SetUsedShapes(std::vector<std::string> usedShapeIds);
    /// Takes in what the account has gained.
    void OnAccountUpdated();

private:
    void AddCharacterButton(const ObjectRef& base, int index);
    void RefreshCharacterList();
    /// The index of the hero who is chosen now, which stays as it was if it can.
    std::optional<int> SelectUsableShape();
    /// True lets the portrait open its skins.
    bool OnChangeCharacter(int index, const std::string& shapeId);

    std::string BaseShape(int index) const { return mSkins.GetBaseSkin(index).value_or(""); }
    bool IsUsed(int index) const;
    bool IsUsable(int index) const;

    VorPlayerSkins mSkins;
    std::vector<std::unique_ptr<VorSkinButton>> mCharacterButtons;
    std::vector<std::string> mUsedShapeIds;
    std::string mSelectedShapeId;
};

} // namespace Vorlane
