/*
 * Builds a hero portrait that opens a strip of skins and reports the one chosen. With a viewer,
 * its shape and customizing events lead to SetShape, which replaces the portrait. A choice goes
 * the other way: the change callback gets the shape id, and then the viewer's players are read to
 * store the recent skins. Choosing does not touch the portrait itself; that waits for SetShape,
 * from the viewer or from the owner.
 */
#include "ui/VorSkinButton.h"

#include "app/Vor.h"
#include "app/model/VorAccount.h"
#include "app/storage/VorLocalData.h"
#include "engine/scene/Templates.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/Tween.h"
#include "foundation/KUtil.h"
#include "presentation/VorAssets.h"
#include "presentation/figure/VorPlayerSkins.h"
#include "presentation/viewer/VorModelViewer.h"
#include "stage/player/VorPlayer.h"
#include "ui/framework/VorClickable.h"
#include "ui/framework/VorUIManager.h"

using namespace Flint;
using namespace KestLib;

namespace Vorlane {
namespace {

// A part without a matching child or sprite is skipped, and so is a colour with zero alpha; those
// layers keep the tint they had.
void TintParts(SceneObject& icon, const PartColors& colors) {
    for (const auto& [part, color] : colors) {
        const Ref<SceneObject> layer = icon.TryFind(part);
        const Ref<Sprite> sprite = layer ? layer->Get<Sprite>() : nullptr;
        const Color32 tint = KUtil::StrToColor(color);
        if (sprite && tint.a > 0) sprite->Tint = tint.ToColor();
    }
}

} // namespace

VorSkinButton::VorSkinButton(const ObjectRef& parent, Ref<VorModelViewer> modelViewer, ChangeCallback changeCallback,
                             bool vertical)
    : mObject(Templates::Instantiate(vertical ? "Widgetry/SkinButton_Vert" : "Widgetry/SkinButton", parent)),
      mModelViewer(std::move(modelViewer)),
      mChangeCallback(std::move(changeCallback)),
      mSkinScroll(mObject, "Slide_Skin/ScrollView") {
    if (mModelViewer) {
        mModelViewer->OnShapeChanged.Add(Bind(this, &VorSkinButton::SetShape));
        mModelViewer->OnApplyCustomizing.Add(Bind(this, &VorSkinButton::Recolor));
    }
    VorUIManager::Localize(*mObject);
    VorUIBase::ButtonAction(mObject, "Background", Bind(this, &VorSkinButton::OnOpenSkinButton));
    VorClickable::SetAction(mObject, "Slide_Skin/Modal", Bind(this, &VorSkinButton::OnCloseSkinButton, false));
}

VorSkinButton::ObjectRef VorSkinButton::CreateThumbnail(const ObjectRef& parent, const std::string& shapeId) {
    return CreateThumbnail(parent, shapeId, Vor::Account->FilterPartsColor(shapeId));
}

VorSkinButton::ObjectRef VorSkinButton::CreateThumbnail(const ObjectRef& parent, const std::string& shapeId,
                                                        const PartColors& colors) {
    const ObjectRef thumbnail = Templates::Instantiate("Widgetry/Character_Icon", parent);
    const ObjectRef icons = thumbnail->Find("Icon");
    ObjectRef icon = shapeId.empty() ? nullptr : icons->TryFind(shapeId);
    // An empty id, or one without an icon of its own in the template, shows the default shape's
    // icon.
    if (!icon) icon = icons->Find(VorGameData::DefaultShapeId);
    icon->SetActive(true);
    TintParts(*icon, colors);
    return thumbnail;
}

void VorSkinButton::SetShape(const std::string& shapeId) {
    // Made afresh for the same shape too, since only that takes off a colour that the account has dropped.
    mCurrentShape = shapeId;
    if (mThumbnail) {
        // Detached first, so that the old portrait is out of Icon_Parent before the new one goes
        // in, whenever the destruction takes effect.
        mThumbnail->SetParent(nullptr);
        mThumbnail->Destroy();
    }
    mThumbnail = CreateThumbnail(mObject->Find("Icon_Parent"), mCurrentShape);
}

void VorSkinButton::UpdateThumbnail(ObjectRef icon, const PartColors& colors) const {
    // If the portrait fell back to the default icon, it has no child active under the current
    // shape's name to find, and nothing is tinted.
    if (!icon && mThumbnail) icon = mThumbnail->TryFind("Icon/" + mCurrentShape);
    if (icon) TintParts(*icon, colors);
}

std::vector<std::string> VorSkinButton::Skins() const {
    // A list that was set wins over the viewer's, even when it is empty.
    if (mAvailableSkins) return *mAvailableSkins;
    const std::vector<std::string>* skins = mModelViewer ? mModelViewer->Skins().GetSkins(mCurrentShape) : nullptr;
    return skins ? *skins : std::vector<std::string>();
}

void VorSkinButton::OnOpenSkinButton() {
    // Without a change callback a choice would have no effect, so the strip stays shut. A missing
    // mConfirmOpen counts as consent.
    if (!mChangeCallback || (mConfirmOpen && !mConfirmOpen(mCurrentShape))) return;
    std::vector<std::string> skins = Skins();
    if (skins.size() <= 1) return;

    Vor::Assets->UISound1.Play();
    mObject->Find("Slide_Skin")->SetActive(true);
    mObject->Find<Tween>("Slide_Skin/Background")->Restart();

    // Puts the current shape first and keeps the order of the rest: a, b, c with b current becomes
    // b, a, c. The size test above comes before this, so it counts only the skins on offer.
    std::erase(skins, mCurrentShape);
    skins.insert(skins.begin(), mCurrentShape);
    mSkinScroll.Clear(/*reposition=*/false);
    mSkinScroll.Add(skins, [this](int, const std::string& shapeId, const ObjectRef& item) {
        item->SetName(shapeId);
        CreateThumbnail(item->Find("Icon_Parent"), shapeId);
        VorUIBase::ButtonAction(item, "", Bind(this, &VorSkinButton::OnSelectShape, shapeId));
    });
}

void VorSkinButton::OnCloseSkinButton(bool bySelection) {
    (bySelection ? Vor::Assets->UISound1 : Vor::Assets->UISound2).Play();
    mObject->Find("Slide_Skin")->SetActive(false);
}

void VorSkinButton::OnSelectShape(const std::string& shapeId) {
    if (mChangeCallback) {
        // The save must follow the callback: it reads the shapes from the viewer's players, not
        // from shapeId, so it stores only what the callback has already applied there.
        mChangeCallback(shapeId);
        SaveRecentSkins();
    }
    OnCloseSkinButton(/*bySelection=*/true);
}

void VorSkinButton::SaveRecentSkins() const {
    // Leaving here before the clear keeps the stored choices when there is no player list to
    // rebuild them from.
    if (!mModelViewer || !mModelViewer->PlayerListInitialized()) return;
    auto& recent = Vor::LocalData->RecentSkins;
    recent.clear();
    for (const Ref<VorPlayer>& player : mModelViewer->PlayerList()) {
        const std::string baseShape = player->GetBaseShapeId();
        // A hero in the base shape gets no entry: base a wearing a2 is stored as a to a2, while a
        // wearing a is left out.
        if (baseShape != player->ShapeId()) recent[baseShape] = player->ShapeId();
    }
    Vor::LocalData->Save();
}

} // namespace Vorlane
