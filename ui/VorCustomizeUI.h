#pragma once

#include "app/model/VorGameData.h"
#include "ui/framework/VorScrollView.h"
#include "ui/framework/VorUIBase.h"

namespace Vorlane {

struct S_Customize;
class VorModelViewer;
class VorSkinButton;

/// The screen on which a hero's parts are recoloured for gold. Choices show at once on the model and the portrait, and
/// are dropped with the screen unless they were paid for. The lobby opens it and names the hero in that same frame.
class VorCustomizeUI : public VorUIBase {
public:
    static constexpr std::string_view LayerName = "Customize";
    /// In place of a colour: the cell that draws a new palette.
    static constexpr std::string_view Command_Random = "random";

    VorCustomizeUI();
    ~VorCustomizeUI() override;

    void SetShape(std::string shapeId) { mShapeId = std::move(shapeId); }
    static bool IsEmptyColor(Flint::Color32 color) { return (color.r | color.g | color.b | color.a) == 0; }

    void Init() override;
    void OnBackButton() override;
    void OnAccountUpdated(const VorAccount* prevAccount) override;

protected:
    void OnStart() override;

private:
    /// Colours are texts of six hexadecimal digits.
    struct PartData {
        std::string Part;
        Row<VorGameData::ColorCustomizeDataT> Data;
        /// What the account has.
        std::string PrevColor;
        std::string NewColor;
        std::string OriginalColor;
        ObjectRef ItemObj;

        bool IsChanged() const { return !NewColor.empty() && NewColor != PrevColor; }
    };
    using PartRef = std::shared_ptr<PartData>;

    void ChangeSkin(const std::string& shapeId);
    PartRef GetPartData(const Row<VorGameData::ColorCustomizeDataT>& row) const;
    void LoadSavedColor(PartData& part) const;
    void ChangeColor(PartData& part, const std::string& color);

    void RefreshPartsScroll(bool selectionOnly);
    void SetPartItem(const PartData& part) const;
    void SetPartSelectionState(const PartRef& part);
    void OnSelectPart(const PartRef& part);

    void RefreshPaletteScroll();
    void SelectNewPalette();
    void SetPaletteItem(const std::string& color, const ObjectRef& cell);
    void OnSelectPalette(const std::string& color);

    int TotalPrice() const;
    /// Whether there are changes, and the player can have them.
    bool HaveValidParts() const;
    void UpdateGoldPrice();
    void UpdateThumbnail();

    void OnChangeButton();
    static void OnCustomizeSuccess(const Flint::Ref<VorCustomizeUI>& screen, S_Customize& reply);
    static void OnCustomizeError(int error);
    void OnResetButton();
    void OnShopButton();
    void OnChangeSkinButton(const std::string& shapeId);

    std::string mShapeId;
    std::unique_ptr<VorModelViewer> mModelViewer;
    std::unique_ptr<VorSkinButton> mSkinButton;

    std::optional<VorScrollView> mPartsScroll;
    std::vector<PartRef> mParts;
    PartRef mSelectedPart;

    std::optional<VorScrollView> mPaletteScroll;
    /// The part that the palette was drawn for.
    PartRef mPalettePart;
    std::vector<std::string> mColors;
    std::vector<ObjectRef> mPaletteItems;
};

} // namespace Vorlane
