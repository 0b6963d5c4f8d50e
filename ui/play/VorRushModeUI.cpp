/*
 * Shows the day's rush and starts the stage that is due. OnStart sends the request and keeps the
 * list hidden until OnRushSuccess stores mRushInfo, fills the slots and builds the roster. Account
 * updates, language changes and the expiry routine can come before that, so they test for null.
 * The slot at Progress is the one that gets a click, and OnStageClick takes the hero from the
 * roster, saves the choice and hands the stage to Pick.
 */
#include "ui/play/VorRushModeUI.h"

#include "app/VorString.h"
#include "app/model/VorGameDataExtention.h"
#include "app/net/VorNetworkHandler.h"
#include "app/net/VorServerComm.h"
#include "app/storage/VorLocalData.h"
#include "engine/widgets/Grid.h"
#include "foundation/KDateTime.h"
#include "foundation/KExtenstion.h"
#include "foundation/KUtil.h"
#include "presentation/VorAssets.h"
#include "ui/VorShopUI.h"
#include "ui/framework/VorTickScaler.h"
#include "ui/framework/VorUIManager.h"
#include "ui/guide/VorUserGuide.h"
#include "ui/play/HeroRoster.h"
#include "ui/play/VorPopupUI.h"

using namespace Flint;
using namespace KestLib;

namespace Vorlane {
namespace {

constexpr int SlotCount = 5;
constexpr float ExpiryCheckSec = 10;

void OpenShopOn(const std::string& shapeId) {
    VorShopUI::SetPreferredItemByAsset(shapeId);
    VorShopUI::Open();
}

/// However many stages the day has, they span the list's width.
void SpreadSlots(SceneObject& list, int shown) {
    const Ref<Grid> grid = list.Get<Grid>();
    // The shown slots have one gap fewer than their number: five on a list 1000 wide stand 250
    // apart, three stand 500 apart. The lower bound of 1 avoids a division by zero when one slot
    // or none is shown.
    grid->Cell.x = list.Get<Widget>()->Size.x / float(std::max(shown - 1, 1));
    grid->Reposition();
}

} // namespace

// Defaulted here because the header only declares HeroRoster, which unique_ptr must know in full
// to destroy.
VorRushModeUI::VorRushModeUI() = default;
VorRushModeUI::~VorRushModeUI() = default;

void VorRushModeUI::OnStart() {
    BindSideButtons();
    DisableScroll = true;
    OnAccountUpdated(nullptr);
    mStageList = Object().Find("StageList");
    mStageList->SetActive(false);
    // Asked before the request goes out, because FillSlot reads mGuideMode when the reply fills
    // the list.
    mGuideMode = Vor::UserGuide->OnRushModeUI(*this);
    RequestRush();
}

void VorRushModeUI::RequestRush() {
    // The lobby's badge reads the day's state too, so it is kept even when this screen has gone.
    const auto onReply = [then = Bind(this, &VorRushModeUI::OnRushSuccess)](S_Rush& reply) {
        // A reply without the day's state leaves the last known one in place, and OnRushSuccess
        // then handles it as an error.
        if (reply.RushInfo) LastRushInfo = reply.RushInfo;
        then(reply);
    };
    Vor::ServerComm->Send<S_Rush>("Rush", C_Rush(), onReply, Bind(this, &VorRushModeUI::OnRushError));
}

void VorRushModeUI::OnRushSuccess(S_Rush& reply) {
    if (!reply.RushInfo) return OnRushError(PacketError::ResponseError);
    // The reply may come after the player has left, when there is no list to fill.
    if (!Vor::UIManager->IsValid(this)) return;

    mRushInfo = reply.RushInfo;
    FillStageList();
    SetRushExpireTime();
    // Built only now, since the heroes already used today come with the reply. It starts from the
    // hero saved by the last pick.
    mRoster = std::make_unique<HeroRoster>(Object().Find("Anchor_Right/Character/Base"), VorPlayerSkins(),
                                           Vor::LocalData->RecentShapeId);
    mRoster->OnNotOwned = OpenShopOn;
    mRoster->SetUsedShapes(mRushInfo->UsedShapeIds);
}

void VorRushModeUI::OnRushError(int error) {
    if (!Vor::UIManager->IsValid(this)) return;
    Vor::UserGuide->Dismiss();
    Vor::Assets->BuzzSound.Play();
    VorNetworkHandler::HandleError(error);
}

void VorRushModeUI::OnAccountUpdated(const VorAccount* prevAccount) {
    StagePickerUI::OnAccountUpdated(prevAccount);
    // OnStart calls this before the roster exists.
    if (mRoster) mRoster->OnAccountUpdated();
}

void VorRushModeUI::LocalizeDynamic() {
    // The slots hold translated titles and difficulties, so they are filled again from the stored
    // state.
    if (mRushInfo) FillStageList();
    SetRushExpireTime();
}

void VorRushModeUI::FillStageList() {
    mStageList->SetActive(true);
    // FillSlot sets this only for the current slot. When the whole day is cleared no slot is
    // current, and it must not keep the earlier marker.
    mSelectionObj = nullptr;
    int shown = 0;
    for (int index = 0; index < SlotCount; ++index) {
        const ObjectRef slot = mStageList->TryFind(fmt::format("Stage_Button_{0:02}", index + 1));
        if (!slot) continue;
        const StageId id = StageId::Unpack(KUtil::GetAtSafe(mRushInfo->StageIds, index));
        const auto row = VorGameDataExtention::GetRushStageData(*Vor::GameData, id.Index());
        // A slot whose stage has no row is hidden and left out of the count, so the others spread
        // over its space.
        slot->SetActive(row != nullptr);
        if (!row) continue;
        FillSlot(slot, index, id, *row);
        ++shown;
    }
    SpreadSlots(*mStageList, shown);
}

void VorRushModeUI::FillSlot(const ObjectRef& slot, int index, StageId id, const VorGameData::RushStageSetT& row) {
    // Progress is the index of the stage to play, which is also the number cleared. At 2, slots 0
    // and 1 are clear, slot 2 is current, and slots 3 and 4 are locked.
    const bool locked = index > mRushInfo->Progress;
    const bool current = index == mRushInfo->Progress;
    SetButtonSprite(slot, "Background", "Icon_Rush_" + row.icon + (locked ? "_Disable" : ""));
    SetLabel(slot, "Title_Label", Vor::String->Get(fmt::format("RushMode_{}_Text", KEnum::Name(row.type))));
    SetLabel(slot, "Difficulty_Label",
             Vor::String->Get("Common_Difficulty_" + KEnum::Name(id.GetDifficulty(*Vor::GameData))));
    // The place in the day sets the prize, whichever stage stands there.
    const auto prize = VorGameDataExtention::GetRushStageData(*Vor::GameData, index + 1);
    SetLabel(slot, "Gold/Label", KExtenstion::ToCommaString(prize ? prize->reward : 0));

    slot->Find("Clear")->SetActive(index < mRushInfo->Progress);
    slot->Find("Lock")->SetActive(locked);
    slot->Find("Select")->SetActive(current && !mGuideMode);
    if (!current) return;
    mSelectionObj = slot->Find("Select");
    ButtonAction(slot, "Background", Bind(this, &VorRushModeUI::OnStageClick, id));
}

void VorRushModeUI::ShowStageSelection(bool sel) {
    if (mSelectionObj) mSelectionObj->SetActive(sel);
    // With the flag gone, a later refill, as after a language change, shows the marker by itself.
    if (sel) mGuideMode = false;
}

Routine VorRushModeUI::WatchExpiry() {
    // The wait stands in the loop's step, so the label is set at once and then again after each
    // wait.
    for (;; co_await Seconds(ExpiryCheckSec))
        SetRushExpireTime();
}

void VorRushModeUI::SetRushExpireTime() {
    // Stays empty until the server has answered. After the expiry the time stands at zero and
    // doesn't turn negative.
    std::string text;
    if (mRushInfo)
        text = KDateTime::TimeStr(std::max(mRushInfo->GetRemainSec(), 0), Vor::String->Get("RushMode_Time_Text"));
    SetLabel(Object(), "Anchor_Left/Time_Remaining/Time_Label", std::move(text));
}

void VorRushModeUI::OnStageClick(StageId stageId) {
    if (IsStarting()) return;
    Vor::UserGuide->OnRushModeUI_SelectStage();
    // The roster exists by now: this click is bound only once mRushInfo is there, and
    // OnRushSuccess builds the roster in the same call.
    const std::string& shapeId = mRoster->SelectedShapeId();
    if (shapeId.empty()) {
        Vor::Assets->BuzzSound.Play();
        // The roster is pointed at from the message's callback, and no stage is picked.
        VorPopupUI::MsgBox(Vor::String->Get("RushMode_NoCharacter"), Bind(this, &VorRushModeUI::PointAtRoster));
        return;
    }
    // Stored and saved before Pick, so that the choice is in place when the start begins. What is
    // kept is the id of the row that the inventory gives for the shape.
    Vor::LocalData->RecentShapeId =
        Vor::Account->GetInvenShapeData(*Vor::GameData, shapeId, /*defaultIfNotExist=*/true)->id;
    Vor::LocalData->Save();
    Pick(stageId, /*offerAd=*/true);
}

void VorRushModeUI::PointAtRoster() {
    Object().Find<VorTickScaler>("Anchor_Right/Character")->Tick();
}

} // namespace Vorlane
