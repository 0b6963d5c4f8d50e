/*
 * Drives the lobby: its buttons, the hero carousel, the music and the popups that follow a login.
 * StartLobby is the way in, from the logo and after a stage, and OnStageStart is the way out;
 * between them the object is hidden, not destroyed. The hero and gun on show are kept in
 * mEquipment, which is compared with each new choice so that the model is touched only on a
 * change. Init must have created the music before either of those calls.
 */
#include "ui/VorMainUI.h"

#include "BuildSettings.h"
#include "app/MailHelper.h"
#include "app/Vor.h"
#include "app/VorString.h"
#include "app/dev/VorDebug.h"
#include "app/model/VorGameDataExtention.h"
#include "app/platform/VorAchievementChecker.h"
#include "app/storage/VorLocalData.h"
#include "engine/host/Host.h"
#include "engine/host/SystemInfo.h"
#include "engine/widgets/Label.h"
#include "foundation/KExtenstion.h"
#include "presentation/VorAssets.h"
#include "presentation/viewer/VorModelViewer.h"
#include "stage/player/VorPlayer.h"
#include "stage/player/VorPlayerGun.h"
#include "ui/VorAchievementUI.h"
#include "ui/VorCustomizeUI.h"
#include "ui/VorDailyMissionUI.h"
#include "ui/VorSettingUI.h"
#include "ui/VorShopUI.h"
#include "ui/VorSkinButton.h"
#include "ui/VorUpgradeUI.h"
#include "ui/framework/VorRadioUI.h"
#include "ui/framework/VorUIManager.h"
#include "ui/guide/VorUserGuide.h"
#include "ui/play/VorPopupUI.h"
#include "ui/play/VorRankingModeUI.h"
#include "ui/play/VorRushModeUI.h"
#include "ui/play/VorStageModeUI.h"

using namespace Flint;
using namespace KestLib;

namespace Vorlane {
namespace {

// The saved key may name a gun that the account does not have, so the lookup is asked for a
// default in that case.
Row<VorGameData::GunDataT> RecentGun() {
    return Vor::Account->GetInvenGunData(*Vor::GameData, Vor::LocalData->RecentGunKey, /*defaultIfNotExist=*/true);
}

void OpenPage(std::string_view address) {
    Vor::Assets->UISound1.Play();
    Host::Current().OpenUrl(std::string(address));
}

} // namespace

// Defined here and not in the header, because the unique_ptr members need the full types of the
// viewer and the skin button, which the header only declares.
VorMainUI::VorMainUI() = default;
VorMainUI::~VorMainUI() = default;

void VorMainUI::OnCreate() {
    mLabelGold = Object().Find<Label>("Anchor_Left/Gold/Label");
    BindButtons();
    // The viewer comes first because the skin button keeps working with the raw pointer it is
    // given. The members are declared in the same order, so the button is destroyed before the
    // viewer.
    mModelViewer = std::make_unique<VorModelViewer>(Object().Find("Anchor_Right/Character_Model"),
                                                    Bind(this, &VorMainUI::OnChangePlayerButton));
    mModelViewer->EnableNameClick();
    mSkinButton = std::make_unique<VorSkinButton>(Object().Find("Anchor_Right/Skin"), mModelViewer.get(),
                                                  Bind(this, &VorMainUI::ChangePlayerShape), /*vertical=*/false);
}

void VorMainUI::BindButtons() {
    const std::pair<std::string_view, void (VorMainUI::*)()> buttons[] = {
        {"Anchor_Left/StoryMode", &VorMainUI::OnStoryModeButton},
        {"Anchor_Left/Challenge", &VorMainUI::OnChallengeButton},
        {"Anchor_Left/RushMode", &VorMainUI::OnRushModeButton},
        {"Anchor_Left/Shop", &VorMainUI::OnShopButton},
        {"Anchor_Left/Upgrade", &VorMainUI::OnUpgradeButton},
        {"Anchor_Right/Customize/Icon", &VorMainUI::OnCustomizeButton},
        {"Anchor_Right/System/Setting", &VorMainUI::OnSettingButton},
        {"Anchor_Right/System/Achieve", &VorMainUI::OnAchieveButton},
        {"Anchor_Right/Button_Harrowgate", &VorMainUI::OnHarrowgateButton},
        {"Anchor_Right/Button_Tidemark", &VorMainUI::OnTidemarkButton},
    };
    for (const auto& [path, handler] : buttons)
        ButtonAction(path, Bind(this, handler));
}

void VorMainUI::Init() {
    mLobbyBgm.emplace("BGM/Sound_BGM_Title");
    VorUIUtil::AdjustAnchorsToSafeArea(Object());
}

void VorMainUI::OnEnable() {
    StartRoutine(WatchAdvertisement());
    mModelViewer->OnEnable();
}

Routine VorMainUI::WatchAdvertisement() {
    constexpr float CheckSeconds = 10;
    // The wait stands in the loop's step, so the first check runs at once and the later ones every
    // 10 seconds.
    for (;; co_await Seconds(CheckSeconds))
        VorUserGuide::CheckAdvertisementAvailable(Object());
}

// The base class is deliberately not called, so a close request leaves the lobby in place and only
// logs a warning.
void VorMainUI::Close(bool /*immediate*/) {
    VorDebug::LogWarn("Attempts to close MainUI");
}

void VorMainUI::StartLobby(bool fromLogo) {
    // This comes before the popups and the queued screen, which would otherwise be closed along
    // with the old layers.
    Vor::UIManager->CloseOpenLayers(this, /*immediate=*/false);
    if (fromLogo) {
        VorDebug::Log("Game Started");
        VorDebug::Log("Graphic Device : {0}", SystemInfo::GraphicsDeviceType);
        VorUserGuide::OnLogin(Object());
        VorAchievementChecker::Init();
        StartLoginPopups();
    }
    SetActive(true);
    ChangePlayerShape(Vor::LocalData->RecentShapeId);
    LobbyBgm().Start();
    SetRankingIndex();
    OpenQueuedScreen();
}

void VorMainUI::OnStageStart() {
    SetActive(false);
    Vor::UIManager->CloseOpenLayers(this, /*immediate=*/true);
    LobbyBgm().Stop();
}

void VorMainUI::SetBgm(bool enable) {
    enable ? LobbyBgm().Start() : LobbyBgm().Stop();
}

// The chain is built from its end, as each step needs the one that follows: mails, daily reward,
// daily mission, then the guide. A step with nothing to show must still call its continuation, or
// the rest never appears. The mails are moved out of the static list, so they are shown once.
void VorMainUI::StartLoginPopups() {
    const Action afterMission = Bind(this, &VorMainUI::OnLoginPopupsDone);
    const Action afterReward = Bind(this, &VorMainUI::CheckDailyMission, afterMission);
    MailHelper::ShowMails(std::exchange(Mails, {}), Bind(this, &VorMainUI::CheckDailyReward, afterReward));
}

void VorMainUI::CheckDailyReward(Action then) {
    if (DailyRewardGold == 0) return then();
    VorPopupUI::Show(PopupType::Attendance_Daily)->SetDailyRewardGold(DailyRewardGold, std::move(then));
}

void VorMainUI::CheckDailyMission(Action then) {
    // A player who has not cleared a stage yet has 0 here and goes straight on to the next step.
    if (Vor::Account->GetMaxClearedStageId() == 0 || !Vor::Account->IsDailyMissionAvailable(*Vor::GameData))
        return then();
    Vor::Assets->UISound1.Play();
    // The continuation runs only if the mission is declined; starting it clears the callback and
    // ends the chain.
    Vor::UIManager->AddLayer<VorDailyMissionUI>("DailyMission")->SetJustCloseCallback(std::move(then));
}

void VorMainUI::OnLoginPopupsDone() {
    Vor::UserGuide->OnMainUI_AfterAttendanceCheck();
}

void VorMainUI::SetRankingIndex() {
    const int globalRank = VorRankingModeUI::MyGlobalRank;
    const ObjectRef base = Object().Find("Anchor_Left/Challenge/Ranking");
    // A rank of 0 or less means that there is none to show, hence the dash.
    SetLabel(base, "Global/Label", globalRank > 0 ? std::to_string(globalRank) : "-");
    // The rank type counts from 1 and the effects from 0, so type 1 selects Effect_Normal and type
    // 2 Effect_Hard.
    VorRadioUI(base, {"Effect_Normal", "Effect_Hard"}).Change(int(VorRankingModeUI::MyRankType) - 1);
}

// The request is cleared before it is served, so the next return to the lobby does not repeat it.
// It goes through the button handlers, so the guide's restriction and the mode locks apply here
// too, and a refused request is lost.
void VorMainUI::OpenQueuedScreen() {
    switch (std::exchange(mOpenUIOnLobby, LobbyUI::None)) {
    case LobbyUI::RushMode: return OnRushModeButton();
    case LobbyUI::StoryMode: return OnStoryModeButton();
    case LobbyUI::RankingMode: return OnChallengeButton();
    case LobbyUI::Upgrade: return OnUpgradeButton();
    case LobbyUI::Shop: return OnShopButton();
    case LobbyUI::None: return;
    }
}

void VorMainUI::ChangePlayerShape(const std::string& shapeId) {
    const Row<VorGameData::ShapeDataT> shape = VorGameDataExtention::GetShapeData(*Vor::GameData, shapeId);
    // The exchange stores the new hero and tells whether he differs from the one on show. On the
    // first call there is none, so the player list is created then.
    if (std::exchange(mEquipment.ShapeData, shape) != shape) {
        if (!mModelViewer->PlayerListInitialized()) {
            mModelViewer->InitPlayerList();
            mModelViewer->SetArrowEnable(true);
        }
        // Set before the model is placed with this gun, so that ShowRecentGun below finds no
        // difference and does not attach it a second time.
        mEquipment.GunData = RecentGun();
        mModelViewer->SetPlayerOnList(shape->id, mEquipment.GunData);
    }

    // Checked even when the hero is the same, since he may have been bought since the last call.
    // An unowned hero can be viewed under the lock, but does not become the recent one; the shop
    // is told to prefer him instead.
    const bool owned = Vor::Account->HaveShape(*Vor::GameData, shape->id);
    Object().Find("Anchor_Right/Character_Model/Lock")->SetActive(!owned);
    if (owned && std::exchange(Vor::LocalData->RecentShapeId, shape->id) != shape->id) Vor::LocalData->Save();
    if (!owned) VorShopUI::SetPreferredItemByAsset(shape->id);
    ShowRecentGun();
}

void VorMainUI::ChangePlayerGun(const std::string& gunKey) {
    Vor::LocalData->RecentGunKey = gunKey;
    Vor::LocalData->Save();
    ShowRecentGun();
}

// Compares the gun in use with the one last shown and attaches it only if they differ. The lookup
// can fall back to a default, so the result need not match the saved key.
void VorMainUI::ShowRecentGun() {
    const Row<VorGameData::GunDataT> gun = RecentGun();
    if (std::exchange(mEquipment.GunData, gun) == gun) return;
    if (const Ref<VorPlayer> player = mModelViewer->CurrentPlayer()) player->AttachedGun().Attach(gun);
}

void VorMainUI::OnChangePlayerButton(int /*dir*/, const std::string& shapeId) {
    ChangePlayerShape(shapeId);
}

void VorMainUI::OnAccountUpdated(const VorAccount* /*prevAccount*/) {
    const VorAccount& account = *Vor::Account;
    mLabelGold->Text = KExtenstion::ToCommaString(account.TotalGold);
    VorUserGuide::OnMainUI(Object());
    mModelViewer->SetAccountName(account.UserInfo.Name);
    // The account can be updated before the carousel holds a hero, so both the player and the list
    // are checked before use.
    if (const Ref<VorPlayer> player = mModelViewer->CurrentPlayer()) player->EnableMuffler(account.HaveMuffler());
    if (!account.PartsColor.empty() && mModelViewer->PlayerListInitialized()) mModelViewer->ApplyCustomizing();
}

void VorMainUI::LocalizeDynamic() {
    mModelViewer->UpdateNamePlates();
}

// While the guide does not report itself closed, the back button does not lead to the exit
// question.
void VorMainUI::OnBackButton() {
    if (!Vor::UserGuide->GuideClosed()) return;
    VorPopupUI::YesNo(Vor::String->Get("Guide_Exit_Text"), Vor::ExitGame);
}

bool VorMainUI::CheckUnlocked(LocalBitFlags flag, std::string_view guideId) {
    if (LocalBitFlagsExt::IsOn(flag)) return true;
    Vor::Assets->BuzzSound.Play();
    VorPopupUI::MsgBox(Vor::String->Guide(guideId));
    return false;
}

void VorMainUI::OnStoryModeButton() {
    if (!IsAllowed(LobbyUI::StoryMode)) return;
    Vor::UserGuide->OnMainUI_OnStoryModeButton();
    Vor::Assets->UISound1.Play();
    Vor::UIManager->AddLayer<VorStageModeUI>("StoryMode");
}

void VorMainUI::OnChallengeButton() {
    // The guide's restriction is tested first, so a press it forbids stays silent, while a locked
    // mode answers with a buzz and a message.
    if (!IsAllowed(LobbyUI::RankingMode) || !CheckUnlocked(LocalBitFlags::Guide_RankingMode, "RankingModeNotReady"))
        return;
    Vor::Assets->UISound1.Play();
    Vor::UIManager->AddLayer<VorRankingModeUI>("RankingMode");
}

void VorMainUI::OnRushModeButton() {
    if (!IsAllowed(LobbyUI::RushMode) || !CheckUnlocked(LocalBitFlags::Guide_RushMode, "RushModeNotReady")) return;
    Vor::UserGuide->OnMainUI_OnRushModeButton();
    Vor::Assets->UISound1.Play();
    Vor::UIManager->AddLayer<VorRushModeUI>("RushMode");
}

void VorMainUI::OnShopButton() {
    if (IsAllowed(LobbyUI::Shop)) VorShopUI::Open();
}

void VorMainUI::OnUpgradeButton() {
    if (!IsAllowed(LobbyUI::Upgrade)) return;
    Vor::Assets->UISound1.Play();
    Vor::UIManager->AddLayer<VorUpgradeUI>(VorUpgradeUI::LayerName);
}

void VorMainUI::OnCustomizeButton() {
    Vor::Assets->UISound1.Play();
    // Takes the hero on show, who may differ from the saved recent one when he is not owned.
    Vor::UIManager->AddLayer<VorCustomizeUI>(VorCustomizeUI::LayerName)->SetShape(mEquipment.ShapeData->id);
}

void VorMainUI::OnSettingButton() {
    Vor::Assets->UISound1.Play();
    Vor::UIManager->AddLayer<VorSettingUI>(VorSettingUI::LayerName);
}

void VorMainUI::OnAchieveButton() {
    Vor::Assets->UISound1.Play();
    Vor::UIManager->AddLayer<VorAchievementUI>(VorAchievementUI::LayerName);
}

void VorMainUI::OnHarrowgateButton() {
    OpenPage(BuildSettings::HarrowgatePage);
}

void VorMainUI::OnTidemarkButton() {
    OpenPage(BuildSettings::TidemarkPage);
}

} // namespace Vorlane
