/*
 * Keeps the player's choice of difficulty, hero and background and carries it into a ranking
 * stage. OnStart loads the equipment and makes the strip, the list and the model viewer before
 * anything draws through them, while OnEnable starts two endless routines, one for the season's
 * clock and one for the list's margins. Hero changes and account updates both go through
 * OnChangePlayerButton, so buttons, stats and model are set in one place. A start runs from
 * OnStartButton through the ad offer to StartStage, which saves the choices. The season's texts
 * are read from the static Seasons, which may be empty.
 */
#include "ui/play/VorRankingModeUI.h"

#include "app/VorString.h"
#include "app/model/VorGameDataExtention.h"
#include "app/storage/VorLocalData.h"
#include "foundation/KDateTime.h"
#include "foundation/KOptional.h"
#include "presentation/VorAssets.h"
#include "presentation/viewer/VorModelViewer.h"
#include "stage/VorStageStarter.h"
#include "ui/VorMainUI.h"
#include "ui/VorShopUI.h"
#include "ui/VorUpgradeUI.h"
#include "ui/framework/VorUIManager.h"
#include "ui/guide/VorUserGuide.h"
#include "ui/play/VorPopupUI.h"
#include "ui/play/VorRankingSeasonUI.h"

using namespace Flint;
using namespace KestLib;

namespace Vorlane {
namespace {

constexpr std::string_view SeasonBlock = "Anchor_Left/Ranking/Season";
constexpr float SeasonCheckSec = 5;

bool OwnsBackground(std::string_view asset) {
    return Vor::Account->HaveBackgroundAsset(*Vor::GameData, asset);
}

/// Yellow when the equipment has raised it.
void SetStatLabel(const Ref<SceneObject>& info, std::string_view path, int base, int final, std::string_view statName) {
    // A stat of 0 or less shows as a dash without a unit. With base 3 and final 5 the label
    // becomes [ffff00]5, the unit and the closing [-]; equal values come out in ffffff.
    const std::string text = final > 0 ? std::to_string(final) + Vor::String->StatUnit(statName) : "-";
    VorUIBase::SetLabel(info, path, fmt::format("[{0}]{1}[-]", base < final ? "ffff00" : "ffffff", text));
}

} // namespace

// Both are defaulted here because the header only forward-declares VorModelViewer, and
// std::unique_ptr needs the complete type to destroy it.
VorRankingModeUI::VorRankingModeUI() = default;
VorRankingModeUI::~VorRankingModeUI() = default;

void VorRankingModeUI::UpdateMyRank(StageDifficulty difficulty, int myRank) {
    MyRankType = difficulty;
    MyGlobalRank = myRank;
}

void VorRankingModeUI::SetAccountStat(const ObjectRef& info, const VorAccount& account,
                                      const EquipmentData& equipment) {
    // Works out the same account and equipment twice, without and with upgrades; the difference
    // decides each label's colour. GunData is dereferenced below, so the caller must pass
    // equipment that has one.
    const auto statOf = [&](bool excludeUpgrade) {
        return PlayerStat::FromAccount(*Vor::GameData, account, equipment.GunData, equipment.ShapeData, nullptr,
                                       excludeUpgrade);
    };
    const PlayerStat base = statOf(/*excludeUpgrade=*/true);
    const PlayerStat final = statOf(/*excludeUpgrade=*/false);

    int gunLevel = 0;
    // The split writes gunLevel through its second argument, so it has to be finished before the
    // level is passed on; within one argument list the order would be unspecified.
    const std::string gunKey = VorGameData::SplitKeyLevel(equipment.GunData->id, gunLevel);
    VorUpgradeUI::SetWeaponItem(gunKey, gunLevel, info->Find("Weapon Info"));

    // The stat counts spare hearts.
    SetStatLabel(info, "Main_Info/Info_Heart/Num", base.heart + 1, final.heart + 1, "Heart");
    constexpr std::tuple<std::string_view, int PlayerStat::*, std::string_view> Stats[] = {
        {"Main_Info/Info_Attack/Num", &PlayerStat::atk, "Atk"},
        {"SkillShot/Info_SkillAttack/Num", &PlayerStat::skillAtk, "SkillAtk"},
        {"SkillShot/Info_SkillCount/Num", &PlayerStat::skillMaxCount, "SkillCount"},
        {"SkillShot/Info_SkillRecovery/Num", &PlayerStat::skillRecovery, "SkillRecovery"},
        {"Bullet/Info_BulletCount/Num", &PlayerStat::bulletTimeCount, "BulletTimeCount"},
        {"Bullet/Info_BulletTime/Num", &PlayerStat::bulletTimeDuration, "BulletTimeDuration"},
        {"Special/Info_Exemption/Num", &PlayerStat::exemption, "Exemption"},
        {"Special/Info_GoldBonus/Num", &PlayerStat::goldBonus, "GoldBonus"},
    };
    for (const auto& [path, stat, name] : Stats)
        SetStatLabel(info, path, base.*stat, final.*stat, name);
}

void VorRankingModeUI::Init() {
    VorUIUtil::AdjustAnchorsToSafeArea(Object());
}

void VorRankingModeUI::OnEnable() {
    StartRoutine(WatchSeason());
    StartRoutine(WatchMargins());
    if (mModelViewer) mModelViewer->OnEnable();
}

void VorRankingModeUI::OnStart() {
    VorLocalData& local = *Vor::LocalData;
    // Comes first because OnAccountUpdated below takes the hero's id from mEquipment.
    mEquipment = EquipmentData::FromInventory(*Vor::GameData, *Vor::Account, local.RecentGunKey, local.RecentShapeId);
    BindButtons();
    mLeaderBoardScroll.emplace(Object(), "Anchor_Left/Ranking/ScrollView");
    mDifficultyStrip.emplace(*this, "Anchor_Left/Ranking", Bind(this, &VorRankingModeUI::OnDifficultyButton));

    mModelViewer = std::make_unique<VorModelViewer>(Object().Find("Character_Model"),
                                                    Bind(this, &VorRankingModeUI::OnChangePlayerButton));
    mModelViewer->InitPlayerList();
    mModelViewer->SetArrowEnable(true);
    mModelViewer->EnableNameClick();
    // Borrowed for the first fill: it replays the current hero through OnChangePlayerButton. It
    // does nothing without a viewer, so the viewer has to be made before.
    OnAccountUpdated(nullptr);
    FillBackgroundList();

    // A stored difficulty outside the ranking mode has a negative index and is replaced by the
    // first, before the strip or the cache is asked for it.
    if (Ranking::GetIndex(local.RecentRankingDifficulty) < 0) local.RecentRankingDifficulty = Ranking::First;
    mSelectedDifficulty = local.RecentRankingDifficulty;
    UpdateSeasonInfo();
    RefreshLeaderBoard();
    Vor::UserGuide->OnRankingModeUI(Object());
}

void VorRankingModeUI::BindButtons() {
    ButtonAction("Anchor_Left/Navigation/Back", Bind(this, &VorRankingModeUI::OnBackButton));
    ButtonAction("Button_Start/Label", Bind(this, &VorRankingModeUI::OnStartButton));
    ButtonAction("Shop_Button/Background", Bind(this, &VorRankingModeUI::OnShopButton));
    const ObjectRef season = Object().Find(SeasonBlock);
    for (const std::string_view prizes : {"Icon_Reward_Box_Info", "Icon_Reward_Box"})
        ButtonAction(season, prizes, Bind(this, &VorRankingModeUI::OnSeasonRewardButton));
    ButtonAction(season, "Button_HallOfFame/Icon", Bind(this, &VorRankingModeUI::OnHallOfFameButton));
}

void VorRankingModeUI::Close(bool immediate) {
    if (mModelViewer) mModelViewer->Clear();
    VorUIBase::Close(immediate);
}

void VorRankingModeUI::OnBackButton() {
    if (!Vor::UserGuide->GuideClosed()) return;
    VorUIBase::OnBackButton();
}

void VorRankingModeUI::OnAccountUpdated(const VorAccount* /*prevAccount*/) {
    if (mModelViewer) OnChangePlayerButton(0, mEquipment.ShapeData->id);
}

void VorRankingModeUI::LocalizeDynamic() {
    if (!mModelViewer) return;
    SetAccountInfo();
    UpdateSeasonInfo();
    for (const auto& [asset, item] : mBgItems)
        SetLabel(item, "Background/Label", Vor::String->BackgroundName(asset));
}

void VorRankingModeUI::OnDifficultyButton(int change) {
    const StageDifficulty next = Ranking::GetPrevNext(mSelectedDifficulty, change);
    // std::exchange stores the new difficulty and hands back the old one. When they are equal
    // GetPrevNext had no other to give, so it buzzes and leaves the list alone.
    if (std::exchange(mSelectedDifficulty, next) == next) return Vor::Assets->BuzzSound.Play();
    Vor::Assets->UISound1.Play();
    RefreshLeaderBoard();
}

// Shows a hero, owned or not. One that is not owned is only previewed: its stats and model appear,
// but the shop button replaces the start button and ChangePlayerShape is not called.
void VorRankingModeUI::OnChangePlayerButton(int /*dir*/, const std::string& nextShape) {
    if (nextShape.empty()) return;
    const bool owned = Vor::Account->HaveShape(*Vor::GameData, nextShape);
    // Noted now so that the shop, when OnShopButton opens it, already has this hero as its
    // preferred item.
    if (!owned) VorShopUI::SetPreferredItemByAsset(nextShape);
    Object().Find("Button_Start")->SetActive(owned);
    Object().Find("Shop_Button")->SetActive(!owned);
    Object().Find("Character_Model/Lock")->SetActive(!owned);

    mEquipment.ShapeData = VorGameDataExtention::GetShapeData(*Vor::GameData, nextShape);
    SetAccountInfo();
    if (owned && nextShape != Vor::LocalData->RecentShapeId) Vor::MainUI->ChangePlayerShape(nextShape);
    mModelViewer->SetPlayerOnList(nextShape, mEquipment.GunData);
}

void VorRankingModeUI::SetAccountInfo() {
    SetAccountStat(Object().Find("Anchor_Right/Character_Info"), *Vor::Account, mEquipment);
    mModelViewer->SetAccountName(Vor::Account->UserInfo.Name);
}

void VorRankingModeUI::FillBackgroundList() {
    const auto& backgrounds = Vor::GameData->BackgroundList;
    mBgScroll.emplace(Object(), "Anchor_Right/Select Background/ScrollView");
    mBgScroll->Add(backgrounds, [this](int, const Row<VorGameData::BackgroundDataT>& row, const ObjectRef& item) {
        item->SetName(row->asset);
        SetLabel(item, "Background/Label", Vor::String->BackgroundName(row->asset));
        SetSprite(item, "Background/Image", VorUIUtil::BackgroundSprite(row->asset));
        item->Find("Icon_Lock")->SetActive(!OwnsBackground(row->asset));
        ButtonAction(item, "", Bind(this, &VorRankingModeUI::OnBackgroundButton, row->asset));
        mBgItems[row->asset] = item;
    });
    // The recent background need not be owned by this account; then the default is taken. This
    // follows the filling because SelectBackground marks only items that are in mBgItems.
    const std::string& recent = Vor::LocalData->RecentBackgroundAsset;
    SelectBackground(OwnsBackground(recent) ? recent : VorGameDataExtention::GetDefaultBackground(backgrounds));
}

void VorRankingModeUI::OnBackgroundButton(const std::string& asset) {
    if (!OwnsBackground(asset)) return Vor::Assets->BuzzSound.Play();
    Vor::Assets->UISound1.Play();
    SelectBackground(asset);
}

void VorRankingModeUI::SelectBackground(const std::string& asset) {
    mSelectedBgAsset = asset;
    for (const auto& [itsAsset, item] : mBgItems) {
        item->Find("Select")->SetActive(itsAsset == asset);
        if (itsAsset == asset) Unwrap(mBgScroll).ScrollTo(item, 0.5f, /*instantly=*/false);
    }
}

void VorRankingModeUI::UpdateSeasonInfo() {
    const ObjectRef block = Object().Find(SeasonBlock);
    block->SetActive(!Seasons.empty());
    if (Seasons.empty()) return;
    block->Find("Icon_Reward_Box_Info")->SetActive(false);
    block->Find("Icon_Reward_Box")->SetActive(true);
    SetLabel(block, "Title_Label", Vor::String->Get("Ranking_Season_Text", "season", Seasons.back().SeasonNum));
    SetSeasonTime();
}

void VorRankingModeUI::SetSeasonTime() {
    // Callers must have checked that Seasons is not empty. A season that ended 60 seconds ago
    // gives -60, which is shown as 0.
    const int remainSec = std::max(Seasons.back().FinishTime - KDateTime::Now(), 0);
    SetLabel(Object().Find(SeasonBlock), "Time_Label",
             KDateTime::TimeStr(remainSec, Vor::String->Get("Ranking_Season_Time_Text")));
}

Routine VorRankingModeUI::WatchSeason() {
    // The wait stands in the loop's step, so continue passes through it too and a screen without
    // seasons idles instead of spinning.
    for (;; co_await Seconds(SeasonCheckSec)) {
        if (Seasons.empty()) continue;
        SetSeasonTime();
        // mRefreshSeason lets this through once per screen; otherwise the caches would be marked
        // stale again at every check after the end, even just after a reload. Nothing is requested
        // here: RefreshLeaderBoard notices the stale time when a difficulty is next shown.
        if (Seasons.back().FinishTime < KDateTime::Now() && !std::exchange(mRefreshSeason, true)) ResetUpdateTime();
    }
}

void VorRankingModeUI::OnStartButton() {
    // Further presses are ignored while the ad offer is open and after it. OnLeaderBoardError
    // reads the same flag to keep its error popup away from a stage that is starting.
    if (std::exchange(mStarting, true)) return;
    AdsShowingOnStage(StageId(StageType::Ranking, mSelectedDifficulty), Bind(this, &VorRankingModeUI::StartStage));
}

void VorRankingModeUI::StartStage(const std::string& videoAdsId) {
    Vor::Assets->StageStart.Play();
    VorLocalData& local = *Vor::LocalData;
    local.RecentRankingDifficulty = mSelectedDifficulty;
    local.RecentBackgroundAsset = mSelectedBgAsset;
    local.Save();
    // Hero and gun come from local data, not from mEquipment, which may hold a hero that is only
    // being previewed.
    VorStageStarter::Start({.StageId = StageId::RankingPackId(mSelectedDifficulty),
                            .ShapeId = local.RecentShapeId,
                            .GunKey = local.RecentGunKey,
                            .BackgroundId = mSelectedBgAsset,
                            .VideoAdsId = videoAdsId});
}

void VorRankingModeUI::OnShopButton() {
    Vor::UIManager->AddLayer<VorShopUI>(VorShopUI::LayerName);
}

void VorRankingModeUI::OnSeasonRewardButton() {
    Vor::Assets->UISound1.Play();
    VorPopupUI::Show(PopupType::Ranking_Reward_List)->SetRankingRewardInfo(mSelectedDifficulty);
}

void VorRankingModeUI::OnHallOfFameButton() {
    // The running season has no champions yet.
    if (Seasons.size() < 2) return Vor::Assets->BuzzSound.Play();
    Vor::Assets->UISound1.Play();
    Vor::UIManager->AddLayer<VorRankingSeasonUI>("HallOfFame")->SetSeasonData(Seasons, mSelectedDifficulty);
}

} // namespace Vorlane
