/*
 * Presents the outcome of a run and leads the player on to the lobby, the upgrades, a retry or the
 * next stage. Init copies the result, sets up the buttons asleep, loads the hero and starts the
 * sequence that fits the stage's type and outcome. SetButtonEnable wakes the buttons and brings up
 * the mails and the guide. A new run goes through OfferAndStart and StartRun, while home and rush
 * leave through OnHomeButton. A watched ad is reported to the server, whose reply updates the
 * account and starts one more sequence for the gold.
 */
#include "ui/play/VorStageResultUI.h"

#include "app/MailHelper.h"
#include "app/model/VorAccountEvents.h"
#include "app/model/VorGameDataExtention.h"
#include "app/net/VorServerComm.h"
#include "app/platform/VorAdvertisement.h"
#include "app/storage/VorLocalData.h"
#include "engine/widgets/Button.h"
#include "foundation/KExtenstion.h"
#include "presentation/VorAssets.h"
#include "presentation/viewer/VorModelTouchpad.h"
#include "stage/VorStage.h"
#include "stage/VorStageStarter.h"
#include "stage/camera/CameraFovUtil.h"
#include "stage/player/VorPlayer.h"
#include "ui/VorMainUI.h"
#include "ui/VorUpgradeUI.h"
#include "ui/framework/VorClickable.h"
#include "ui/framework/VorTickScaler.h"
#include "ui/framework/VorUIManager.h"
#include "ui/guide/VorUserGuide.h"
#include "ui/play/VorPopupUI.h"
#include "ui/play/VorRankingModeUI.h"

using namespace Flint;
using namespace KestLib;

namespace Vorlane {
namespace {

constexpr std::string_view HomeButton = "Anchor_Left/Home/Background_button";
constexpr std::string_view UpgradeButton = "Anchor_Left/Upgrade/Background_button";
constexpr std::string_view RetryButton = "Anchor_Right/Retry/Background_button";
constexpr std::string_view NextButton = "Anchor_Right/Next/Background_button";
/// Below the active panel.
constexpr std::string_view AdOffer = "Reward/Reward/Ad_Video_Button";

constexpr float MusicFadeSec = 0.8f;

// Progress counts the cleared stages, so three of three is complete. An empty day is ruled out
// first, or 0 of 0 would pass as complete.
bool IsComplete(const std::shared_ptr<RushInfo>& rush) {
    return rush && !rush->StageIds.empty() && rush->Progress >= std::ssize(rush->StageIds);
}

} // namespace

void VorStageResultUI::Init(VorStage& stage, bool success, const StageRecord& record,
                            const std::shared_ptr<S_StageResult>& reply) {
    mStage = stage;
    mSuccess = success;
    mStageRecord = record;
    // Without a reply the packet keeps its defaults, and this flag keeps ShowVideoAdsButton from
    // making an offer.
    mNoPacket = !reply;
    if (reply) mStageResultPacket = *reply;
    mTingSound = VorAudioAsset::Load("UI/Sound_UI_Score_Result");
    mScoreSound = VorAudioAsset::Load("UI/Sound_UI_Score_Calculate");

    InitButtons(ChooseButton());
    OnAccountUpdated(nullptr);
    LoadCharModel();
    // Must be ready before StartSequence, since ShowPanel switches panels through it.
    mPanelRadio =
        VorRadioUI(Object().Find("Anchor_Right"), {"StageClear", "StageFailed", "RankingClear", "Training_Clear",
                                                   "Training_Failed", "RushClear", "RushFailed"});
    StartSequence();
    VorUIUtil::AdjustAnchorsToSafeArea(Object());
}

// Rush shares the story's choice, though both of its buttons lead back to the rush screen. Ranking
// offers a retry whatever the outcome, and a cleared mission offers neither button.
VorStageResultUI::Button VorStageResultUI::ChooseButton() const {
    switch (mStage->StageId().Type()) {
    case StageType::Staging:
    case StageType::Rush: return mSuccess ? Button::Next : Button::Retry;
    case StageType::Ranking: return Button::Retry;
    case StageType::Mission: return mSuccess ? Button::None : Button::Retry;
    default: return Button::None;
    }
}

void VorStageResultUI::StartSequence() {
    switch (mStage->StageId().Type()) {
    case StageType::Staging: StartRoutine(mSuccess ? ShowStageSuccess() : ShowStageFailed()); break;
    // Ranking has one sequence, whatever mSuccess says.
    case StageType::Ranking: StartRoutine(ShowRankingClear()); break;
    case StageType::Rush: StartRoutine(mSuccess ? ShowRushSuccess() : ShowRushFailed()); break;
    case StageType::Mission: StartRoutine(mSuccess ? ShowMissionClear() : ShowMissionFailed()); break;
    case StageType::None: break;
    }
}

void VorStageResultUI::InitButtons(Button button) {
    ButtonAction(HomeButton, Bind(this, &VorStageResultUI::OnHomeButton));
    ButtonAction(UpgradeButton, Bind(this, &VorStageResultUI::OnUpgradeButton));
    ButtonAction(RetryButton, Bind(this, &VorStageResultUI::OnRetryButton));
    ButtonAction(NextButton, Bind(this, &VorStageResultUI::OnNextButton));
    // The background isn't among the paths that SetButtonEnable switches, so a tap can hurry the
    // sequence while the buttons sleep.
    VorClickable::SetAction(Object(), "Background", [self = Ref(this)] { self->mSkipResult = true; });
    SetButtonEnable(false);
    Object().Find("Anchor_Right/Next")->SetActive(button == Button::Next);
    Object().Find("Anchor_Right/Retry")->SetActive(button == Button::Retry);
}

void VorStageResultUI::SetButtonEnable(bool enable) {
    for (const std::string_view path : {HomeButton, UpgradeButton, RetryButton, NextButton})
        Object().Find<Flint::Button>(path)->SetInteractable(enable);
    if (!enable) return;

    // Takes plain values and a reference to the screen's object, because it runs after the mails,
    // when the screen may be gone.
    const auto afterMails = [screen = ObjectRef(Object()), stageId = mStage->StageId().Pack(),
                             firstClear = mStageResultPacket.FirstClear, success = mSuccess] {
        if (screen) Vor::UserGuide->OnStageResultUI(*screen, stageId, firstClear, success);
    };
    // The exchange empties the list, so another call doesn't show the same mails twice.
    MailHelper::ShowMails(std::exchange(mStageResultPacket.EventMails, {}), afterMails);
    if (mStage->StageId().Type() == StageType::Rush && IsComplete(mStageResultPacket.RushInfo))
        VorPopupUI::Show(PopupType::ChallengeMode_AllClear);
}

void VorStageResultUI::LoadCharModel() {
    const ObjectRef viewer = Object().Find("Anchor_Left/Character_Model");
    const ObjectRef modelBase = viewer->Find("ModelBase");
    // The hero and the gun come from the run that has just ended, not from the recent choice in
    // LocalData, which StartRun uses for the next one.
    mPlayerModel = VorPlayer::Create(mStage->Player()->ShapeId());
    mPlayerModel->InitForLobby(modelBase, {}, Vor::Account->HaveMuffler(), /*idleFrontAngle=*/0);
    mPlayerModel->EnableRankingCrown();
    mPlayerModel->AttachedGun().Attach(mStage->Player()->AttachedGun().Asset());
    mTouchpad = viewer->Find("Touchpad")->GetOrAdd<VorModelTouchpad>();
    mTouchpad->SetPlayer(mPlayerModel);
    modelBase->SetLocalScale(Vec3(CameraFovUtil::CharacterScale));
}

bool VorStageResultUI::IsOpen() {
    return Vor::UIManager->IsValid(this);
}

void VorStageResultUI::OnAccountUpdated(const VorAccount* /*prevAccount*/) {
    SetLabel(Object(), "Anchor_Left/Gold/Label", KExtenstion::ToCommaString(Vor::Account->TotalGold));
}

void VorStageResultUI::OnBackButton() {
    // While a guide is open the back key does nothing; otherwise it acts as the home button.
    if (!Vor::UserGuide->GuideClosed()) return;
    OnHomeButton();
}

void VorStageResultUI::OnHomeButton() {
    // Back, the guided upgrade and the return to the rush all end here, so this one test covers
    // every way home.
    if (!IsOpen()) return;
    Vor::Assets->UISound1.Play();
    // The screen fades out over the lobby, and neither its sequence nor its buttons may reach for the stage meanwhile.
    StopAllRoutines();
    EnableColliders(false);
    Close();
    mStage->GotoLobby();
    FadeMusic();
}

void VorStageResultUI::OnUpgradeButton() {
    // When the guide claims the press, the upgrades open from the lobby and this screen closes.
    // Otherwise they open as a layer over it, and the result stays beneath.
    if (Vor::UserGuide->OnUpgradeButtonOnStageResult()) {
        VorUpgradeUI::SetNeedGuide();
        Vor::MainUI->SetOpenUIOnLobby(LobbyUI::Upgrade);
        return OnHomeButton();
    }
    Vor::Assets->UISound1.Play();
    Vor::UIManager->AddLayer<VorUpgradeUI>(VorUpgradeUI::LayerName);
}

void VorStageResultUI::OnRetryButton() {
    // A rush run isn't repeated from here: its stage and hero are picked on the rush screen.
    if (mStage->StageId().Type() == StageType::Rush) return ReturnToRush();
    StageStartInfo again = mStage->StartInfo();
    again.Retry = true;
    OfferAndStart(again);
}

void VorStageResultUI::OnNextButton() {
    const StageId finished = mStage->StageId();
    if (finished.Type() == StageType::Rush) return ReturnToRush();
    // A next stage exists only in the story; ChooseButton offers this button for no other type but
    // rush, handled above.
    if (finished.Type() != StageType::Staging) return;
    if (Vor::UserGuide->OnStageResultNextButton(Object(), finished.Pack())) return;

    StageStartInfo next = mStage->StartInfo();
    // Stage 8 leads to stage 9. Whether that stage exists is tested later, in StartRun.
    next.StageId = StageId(StageType::Staging, finished.Index() + 1).Pack();
    // Read anew, so a gun chosen since the run replaces the one in the copied start info.
    next.GunKey = Vor::LocalData->RecentGunKey;
    OfferAndStart(next);
}

void VorStageResultUI::ReturnToRush() {
    // Set before going home, so that the lobby's next screen is settled when OnHomeButton leaves
    // the stage.
    Vor::MainUI->SetOpenUIOnLobby(LobbyUI::RushMode);
    OnHomeButton();
}

void VorStageResultUI::OfferAndStart(const StageStartInfo& startInfo) {
    // The flag goes up before the ad offer, whose answer comes later through the callback. A
    // second press in between only buzzes and can't start a second run.
    if (std::exchange(mRetrying, true)) return Vor::Assets->BuzzSound.Play();
    Vor::Assets->UISound1.Play();
    VorRankingModeUI::AdsShowingOnStage(StageId::Unpack(startInfo.StageId),
                                        Bind(this, &VorStageResultUI::StartRun, startInfo));
}

// Takes its own copy of the start info, since it fills in the hero and the ad before moving it on.
void VorStageResultUI::StartRun(StageStartInfo startInfo, const std::string& videoAdsId) {
    const StageId id = StageId::Unpack(startInfo.StageId);
    // The stage after the story's last has no row in the game data, and then no run is started.
    const bool pastTheEnd =
        id.Type() == StageType::Staging && !VorGameDataExtention::GetStageData(*Vor::GameData, id.Index());
    startInfo.ShapeId = Vor::LocalData->RecentShapeId;
    startInfo.VideoAdsId = videoAdsId;
    if (!pastTheEnd) VorStageStarter::Start(std::move(startInfo));
    FadeMusic();
}

void VorStageResultUI::FadeMusic() const {
    // The instance is empty as long as no music has been started.
    if (mSoundInst && mSoundInst->IsPlaying()) mSoundInst->FadeOut(MusicFadeSec);
}

void VorStageResultUI::OnClearConditionButton() {
    Vor::Assets->UISound1.Play();
    VorPopupUI::Show(PopupType::Clear_Condition);
}

void VorStageResultUI::ShowVideoAdsButton() {
    if (mNoPacket) return;
    // The offer is looked up below the active panel, so a panel must have been shown before.
    const ObjectRef offer = mPanelRadio.Active()->Find(AdOffer);
    offer->SetActive(true);
    offer->Get<VorTickScaler>()->Tick();
    ButtonAction(offer, "Button", Bind(this, &VorStageResultUI::OnVideoAdsButton));
}

void VorStageResultUI::OnVideoAdsButton() {
    VorAdvertisement::StartAds(AdvertiseZone::stage_result, Bind(this, &VorStageResultUI::OnVideoAdShown));
}

void VorStageResultUI::OnVideoAdShown(bool completed) {
    // An ad that was broken off earns nothing, and the stage, whose run id the request needs, may
    // be gone when the callback comes.
    if (!completed || !mStage) return;
    Vor::ServerComm->Send<S_StageVideoAds>("StageVideo", C_StageVideoAds{.RunId = mStage->RunId()},
                                           Bind(this, &VorStageResultUI::OnStageVideoSuccess));
}

void VorStageResultUI::OnStageVideoSuccess(S_StageVideoAds& reply) {
    if (!IsOpen()) return;
    // Put to sleep once the server has granted the gold, so the same offer can't be pressed again.
    mPanelRadio.Active()->Find(AdOffer)->Find<Flint::Button>("Button")->SetInteractable(false);
    VorAccountExt::UpdateWithEvent(*Vor::Account, reply.Account);
    // A tap that hurried the first sequence would otherwise rush the counting of the gold as well.
    mSkipResult = false;
    StartRoutine(ShowVideoGoldReward(reply.Gold));
}

} // namespace Vorlane
