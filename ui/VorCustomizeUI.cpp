/*
 * Lets the player recolour the parts of a skin on a live model and pay gold for the changes.
 * ChangeSkin loads the skin into the viewer and builds mParts, where each part holds its original,
 * its saved and its newly chosen colour. Picking a part or a colour ends in RefreshPartsScroll,
 * which redraws the list, the selected part's palette, the price and the thumbnail. The account's
 * colours change only once the server has answered, after which the saved ones are read again.
 */
#include "ui/VorCustomizeUI.h"

#include "app/VorString.h"
#include "app/model/VorAccountEvents.h"
#include "app/net/VorNetworkHandler.h"
#include "app/net/VorServerComm.h"
#include "app/storage/VorLocalData.h"
#include "engine/widgets/Sprite.h"
#include "foundation/KExtenstion.h"
#include "foundation/KMath.h"
#include "foundation/KOptional.h"
#include "foundation/KRandom.h"
#include "foundation/KUtil.h"
#include "presentation/VorAssets.h"
#include "presentation/figure/VorColorTextureMap.h"
#include "presentation/viewer/VorModelViewer.h"
#include "stage/camera/CameraFovUtil.h"
#include "stage/player/VorPlayer.h"
#include "ui/VorShopUI.h"
#include "ui/VorSkinButton.h"
#include "ui/VorUpgradeUI.h"
#include "ui/framework/VorClickable.h"
#include "ui/framework/VorUIManager.h"
#include "ui/play/VorPopupUI.h"

using namespace Flint;
using namespace KestLib;

namespace Vorlane {
namespace {

constexpr std::string_view ChangeButton = "Button/Color_Change_Button";

/// A value that goes with the screen's shape, between 4:3 and 16:9.
float ByAspect(float onNarrow, float onWide) {
    return KMath::RatioToValue(CameraFovUtil::AspectRatio, 1.3333f, 1.7777f, onNarrow, onWide);
}

int PaletteCellCount() {
    constexpr int CellsInLine = 4;
    // At 4:3 there is room for 9 lines, or 36 cells; at 16:9 for 6 lines, or 24 cells.
    return CellsInLine * KMath::Round(ByAspect(9, 6));
}

void SetTint(const Ref<SceneObject>& base, std::string_view path, std::string_view color) {
    base->Find<Sprite>(path)->Tint = KUtil::StrToColor(color).ToColor();
}

void AskToDropChanges(Action onYes) {
    VorPopupUI::YesNo(Vor::String->Get("Customize_Cancel_Warning"), std::move(onYes), {}, /*callbackAfterClose=*/true);
}

} // namespace

// Defined here, where VorModelViewer and VorSkinButton are complete types, as deleting them
// requires.
VorCustomizeUI::VorCustomizeUI() = default;
VorCustomizeUI::~VorCustomizeUI() = default;

void VorCustomizeUI::Init() {
    VorUIUtil::AdjustAnchorsToSafeArea(Object());
}

void VorCustomizeUI::OnStart() {
    ButtonAction("Anchor_Left/Navigation/Back", Bind(this, &VorCustomizeUI::OnBackButton));
    ButtonAction("Anchor_Left/Reset/Background_button", Bind(this, &VorCustomizeUI::OnResetButton));
    ButtonAction("Button/Color_Change_Button/Background", Bind(this, &VorCustomizeUI::OnChangeButton));
    ButtonAction("Button/Shop_Button/Background", Bind(this, &VorCustomizeUI::OnShopButton));
    VorClickable::SetAction(Object(), "Anchor_Right/Gold/Background", VorUpgradeUI::OnGoldClick);
    mPartsScroll.emplace(Object(), "Anchor_Left/CategoryScrollView");
    mPaletteScroll.emplace(Object(), "Anchor_Right/Color_Palette/ScrollView");

    // A skin set before the start wins, then the one used last, then the default.
    if (mShapeId.empty()) mShapeId = Vor::LocalData->RecentShapeId;
    if (mShapeId.empty()) mShapeId = VorGameData::DefaultShapeId;
    mModelViewer = std::make_unique<VorModelViewer>(Object().Find("Character_Model"));
    // The button gets a plain pointer to the viewer, so the viewer is made first and must live at
    // least as long.
    mSkinButton = std::make_unique<VorSkinButton>(Object().Find("Thumbnail_Icon"), mModelViewer.get(),
                                                  Bind(this, &VorCustomizeUI::OnChangeSkinButton), /*vertical=*/false);
    mModelViewer->ModelBase()->SetLocalScale(Vec3(ByAspect(3.4f, 2.5f)));
    mModelViewer->EnableNameClick();
    // Passes a copy, since ChangeSkin assigns its argument to mShapeId and would otherwise be
    // handed that very string.
    ChangeSkin(std::string(mShapeId));
}

void VorCustomizeUI::ChangeSkin(const std::string& shapeId) {
    mShapeId = shapeId;
    // Must come before the parts are built: GetPartData reads their original colours from the
    // figure now in the viewer.
    mModelViewer->SetPlayer(
        mShapeId, /*dir=*/0,
        Vor::Account->GetInvenGunData(*Vor::GameData, Vor::LocalData->RecentGunKey, /*defaultIfNotExist=*/true));

    mParts.clear();
    for (const auto& row : Vor::GameData->ColorCustomizeData)
        if (row->shape == mShapeId) mParts.push_back(GetPartData(row));
    VorScrollView& scroll = Unwrap(mPartsScroll);
    scroll.Clear(/*reposition=*/false);
    scroll.Add(mParts, [this](int, const PartRef& part, const ObjectRef& item) {
        item->SetName(part->Part);
        // The refresh methods draw through ItemObj, so the list has to be filled before
        // RefreshPartsScroll runs.
        part->ItemObj = item;
        ButtonAction(item, "Icon", Bind(this, &VorCustomizeUI::OnSelectPart, part));
    });
    if (!mParts.empty()) mSelectedPart = mParts.front();

    // Called by hand so that the new figure gets its saved colours and the right button. The
    // argument is not used.
    OnAccountUpdated(nullptr);
    RefreshPartsScroll(/*selectionOnly=*/false);
}

VorCustomizeUI::PartRef VorCustomizeUI::GetPartData(const Row<VorGameData::ColorCustomizeDataT>& row) const {
    // Takes the colour that the texture had before any customizing, at the texel named by the row.
    const Color32 original = mModelViewer->CurrentPlayer()->ColorMap().GetOriginalColor(row->texelX, row->texelY);
    const auto part = std::make_shared<PartData>(
        PartData{.Part = row->part, .Data = row, .OriginalColor = KUtil::ColorToStr(original)});
    LoadSavedColor(*part);
    return part;
}

void VorCustomizeUI::LoadSavedColor(PartData& part) const {
    const std::string saved = Vor::Account->GetPartsColor(mShapeId, part.Part);
    // A part that was never customized counts its original colour as the saved one. New and saved
    // colour start out equal, so nothing is charged yet.
    part.NewColor = part.PrevColor = saved.empty() ? part.OriginalColor : saved;
}

void VorCustomizeUI::ChangeColor(PartData& part, const std::string& color) {
    // Changes the model and the part only; the account is not touched.
    part.NewColor = color;
    VorColorTextureMap& colorMap = mModelViewer->CurrentPlayer()->ColorMap();
    colorMap.SetPixel(*part.Data, KUtil::StrToColor(color));
    colorMap.ApplyPixelChanges();
}

void VorCustomizeUI::OnAccountUpdated(const VorAccount* /*prevAccount*/) {
    // An account update can come before OnStart has made the viewer.
    if (!mModelViewer) return;
    const VorAccount& account = *Vor::Account;
    SetLabel(Object(), "Anchor_Right/Gold/Label", KExtenstion::ToCommaString(account.TotalGold));
    mModelViewer->SetAccountName(account.UserInfo.Name);
    if (!account.PartsColor.empty()) mModelViewer->ApplyCustomizing();
    // Index 1 offers the colour change for a skin that the player has, index 0 the way to the
    // shop.
    VorRadioUI(Object().Find("Button"), {"Shop_Button", "Color_Change_Button"})
        .Change(account.HaveShape(*Vor::GameData, mShapeId) ? 1 : 0);
    // The hero or the gold may just have come from the shop.
    UpdateGoldPrice();
}

void VorCustomizeUI::RefreshPartsScroll(bool selectionOnly) {
    for (const PartRef& part : mParts) {
        // Icon, name and price of a part do not depend on the selection or the chosen colour, so a
        // mere selection leaves them alone.
        if (!selectionOnly) SetPartItem(*part);
        SetPartSelectionState(part);
    }
    UpdateGoldPrice();
    UpdateThumbnail();
}

void VorCustomizeUI::SetPartItem(const PartData& part) const {
    if (!SetSprite(part.ItemObj, "Icon", fmt::format("Category_{0}_{1}", mShapeId, part.Part)))
        SetSprite(part.ItemObj, "Icon", "Category_PC_Male_skin");
    SetLabel(part.ItemObj, "Label", Vor::String->Parts(mShapeId, part.Part));
    SetLabel(part.ItemObj, "Gold/Label", KExtenstion::ToCommaString(part.Data->gold));
}

void VorCustomizeUI::SetPartSelectionState(const PartRef& part) {
    SetTint(part->ItemObj, "Color_Bar", part->NewColor.empty() ? part->OriginalColor : part->NewColor);
    part->ItemObj->Find("Select_Effect")->SetActive(part == mSelectedPart);
    // Only the selected part goes on, so a pass over the list scrolls and refreshes the palette
    // once.
    if (part != mSelectedPart) return;
    Unwrap(mPartsScroll).EnsureVisible(part->ItemObj);
    RefreshPaletteScroll();
}

void VorCustomizeUI::OnSelectPart(const PartRef& part) {
    Vor::Assets->UISound1.Play();
    mSelectedPart = part;
    RefreshPartsScroll(/*selectionOnly=*/true);
}

void VorCustomizeUI::RefreshPaletteScroll() {
    // A new palette is drawn only when another part is selected. Picking a colour keeps the part
    // and therefore the cells, which hold a random choice and would otherwise change under the
    // player's hand.
    if (std::exchange(mPalettePart, mSelectedPart) != mSelectedPart) SelectNewPalette();
    for (size_t cell = 0; cell < mColors.size(); ++cell)
        SetPaletteItem(mColors[cell], mPaletteItems[cell]);
}

void VorCustomizeUI::SelectNewPalette() {
    const PartData& part = *mPalettePart;
    // The saved colour always comes first, followed by the original where it differs, so the
    // player can go back to either.
    mColors = {part.PrevColor};
    if (part.OriginalColor != part.PrevColor) mColors.push_back(part.OriginalColor);

    const auto& palettes = Vor::GameData->ColorPalette;
    // Copied, because colours are removed from it below. A palette name that the data does not
    // know falls back to "default", which must exist.
    std::vector<std::string> others =
        palettes.at(palettes.contains(part.Data->palette) ? part.Data->palette : "default")->color;
    std::erase_if(others, [this](const std::string& color) { return std::ranges::count(mColors, color) > 0; });
    // One cell is kept for the random button: of 24 cells, with saved and original colour in
    // place, 21 are left to fill.
    const int room = PaletteCellCount() - int(mColors.size()) - 1;
    std::ranges::move(KRandom::SelectMany(others, room), std::back_inserter(mColors));
    mColors.emplace_back(Command_Random);

    // Emptied here and refilled by the callback in the order of mColors, since
    // RefreshPaletteScroll pairs the two by index.
    mPaletteItems.clear();
    VorScrollView& scroll = Unwrap(mPaletteScroll);
    scroll.Clear(/*reposition=*/false);
    scroll.Add(mColors, [this](int, const std::string& color, const ObjectRef& cell) {
        cell->SetName(color);
        VorClickable::SetAction(cell, "", Bind(this, &VorCustomizeUI::OnSelectPalette, color));
        mPaletteItems.push_back(cell);
    });
}

void VorCustomizeUI::SetPaletteItem(const std::string& color, const ObjectRef& cell) {
    const bool isRandom = color == Command_Random;
    cell->Find("Icon")->SetActive(!isRandom);
    cell->Find("Random_Icon")->SetActive(isRandom);
    // The random cell carries a command instead of a colour, so it must not reach the tint below.
    if (isRandom) return;

    SetTint(cell, "Icon", color);
    // Effect marks the chosen colour and Equip the saved one; while nothing has changed, both are
    // on the same cell.
    cell->Find("Effect")->SetActive(color == mPalettePart->NewColor);
    cell->Find("Equip")->SetActive(color == mPalettePart->PrevColor);
    if (color == mPalettePart->NewColor) Unwrap(mPaletteScroll).EnsureVisible(cell);
}

void VorCustomizeUI::OnSelectPalette(const std::string& color) {
    Vor::Assets->UISound1.Play();
    if (color == Command_Random) {
        // Called directly, because the selected part is still the same and RefreshPaletteScroll
        // would keep the old cells. The part's colour does not change.
        SelectNewPalette();
        return RefreshPaletteScroll();
    }
    ChangeColor(*mPalettePart, color);
    RefreshPartsScroll(/*selectionOnly=*/true);
}

int VorCustomizeUI::TotalPrice() const {
    int total = 0;
    // Each changed part costs its own price: two at 100 and 250 come to 350, and going back to the
    // saved colour takes a part out of the sum.
    for (const PartRef& part : mParts)
        if (part->IsChanged()) total += part->Data->gold;
    return total;
}

bool VorCustomizeUI::HaveValidParts() const {
    // True only when the skin is owned, something has changed and the gold covers it all. It
    // decides both whether the change is offered and whether leaving asks first.
    return Vor::Account->HaveShape(*Vor::GameData, mShapeId) && std::ranges::any_of(mParts, &PartData::IsChanged) &&
           Vor::Account->TotalGold >= TotalPrice();
}

void VorCustomizeUI::UpdateGoldPrice() {
    const ObjectRef button = Object().Find(ChangeButton);
    VorUIUtil::SetOffered(button, "Background", HaveValidParts());
    VorUIUtil::SetPriceLabel(button, "Icon_Gold/Gold_Label", TotalPrice());
}

void VorCustomizeUI::UpdateThumbnail() {
    PartColors colors;
    // Takes unchanged parts as well, so the thumbnail shows the complete look.
    for (const PartRef& part : mParts)
        colors[part->Part] = part->NewColor;
    mSkinButton->UpdateThumbnail(nullptr, colors);
}

void VorCustomizeUI::OnChangeButton() {
    // Checked again at the press, so that no request goes out for a change that is not on offer.
    if (!HaveValidParts()) return;
    C_Customize request{.ShapeId = mShapeId};
    for (const PartRef& part : mParts)
        if (part->IsChanged()) request.Colors[part->Part] = part->NewColor;
    Vor::Assets->UISound1.Play();
    // The bound Ref keeps the screen object until the reply comes, even if the player has closed
    // it; the success handler tests for that.
    Vor::ServerComm->Send<S_Customize>("Customize", request, std::bind_front(OnCustomizeSuccess, Ref(this)),
                                       OnCustomizeError);
}

void VorCustomizeUI::OnCustomizeSuccess(const Ref<VorCustomizeUI>& screen, S_Customize& reply) {
    // Done before the screen is checked, so that a paid change reaches the account even when the
    // screen is gone.
    VorAccountExt::UpdateWithEvent(*Vor::Account, reply.Account);
    if (!Vor::UIManager->IsValid(screen)) return;
    for (const PartRef& part : screen->mParts)
        screen->LoadSavedColor(*part);
    screen->RefreshPartsScroll(/*selectionOnly=*/false);
    Vor::Assets->StageStart.Play();
    VorPopupUI::MsgBox(Vor::String->Get("Customize_Succeeded"));
}

void VorCustomizeUI::OnCustomizeError(int error) {
    Vor::Assets->BuzzSound.Play();
    VorNetworkHandler::HandleError(error);
}

void VorCustomizeUI::OnResetButton() {
    // Goes back to the colours last saved, not to the original ones.
    for (const PartRef& part : mParts)
        ChangeColor(*part, part->PrevColor);
    RefreshPartsScroll(/*selectionOnly=*/false);
}

void VorCustomizeUI::OnShopButton() {
    // Set before the shop opens, so that it can start at this skin.
    VorShopUI::SetPreferredItemByAsset(mShapeId);
    VorShopUI::Open();
}

void VorCustomizeUI::OnChangeSkinButton(const std::string& shapeId) {
    Vor::Assets->UISound1.Play();
    // Loading the same skin again would throw away colours that were picked but not bought.
    if (shapeId == mShapeId) return;
    const Action change = Bind(this, &VorCustomizeUI::ChangeSkin, shapeId);
    // Asks only when the changes could be bought right now; otherwise the skin changes at once.
    HaveValidParts() ? AskToDropChanges(change) : change();
}

void VorCustomizeUI::OnBackButton() {
    if (!HaveValidParts()) return VorUIBase::OnBackButton();
    Vor::Assets->UISound1.Play();
    // Closing waits for the player's yes; without it the screen and its colours stay.
    AskToDropChanges(Bind(this, &VorCustomizeUI::Close, /*immediate=*/false));
}

} // namespace Vorlane
