/*
 * Runs the end of a stage as one coroutine, with server replies and popup answers arriving through
 * callbacks. When an enemy killed the player, the death plays first and the result is sent once a
 * revival has been turned down; otherwise the result is sent at once and the ending plays while
 * the reply is on its way. The callbacks do not resume the coroutine: they set mRevived or
 * mStageResultReceived, which it polls, so an offer or a reply that sets neither would leave it
 * waiting forever. Init has to come before OnStart, which starts the coroutine.
 */
#include "stage/VorStageFinish.h"

#include "app/VorString.h"
#include "app/model/VorAccountEvents.h"
#include "app/model/VorGameDataExtention.h"
#include "app/net/VorNetworkHandler.h"
#include "app/net/VorServerComm.h"
#include "app/platform/VorAdvertisement.h"
#include "app/storage/LocalBitFlags.h"
#include "app/storage/VorLocalData.h"
#include "combat/VorCivilian.h"
#include "combat/enemies/VorEnemy.h"
#include "foundation/KMath.h"
#include "foundation/KOptional.h"
#include "foundation/engine/KSceneExtenstion.h"
#include "presentation/VorAssets.h"
#include "presentation/figure/VorPlayerSkins.h"
#include "stage/VorStage.h"
#include "stage/VorStageStat.h"
#include "stage/VorStageTime.h"
#include "stage/player/VorPlayer.h"
#include "stage/spawning/VorSpawner.h"
#include "ui/framework/VorUIManager.h"
#include "ui/play/VorHudUI.h"
#include "ui/play/VorRankingModeUI.h"
#include "ui/play/VorRushModeUI.h"
#include "ui/play/VorStageResultUI.h"

using namespace Flint;
using namespace KestLib;

namespace Vorlane {
namespace {

constexpr float MusicFadeSeconds = 0.5f;
constexpr float SlowSeconds = 3;
// The waits for a death (4.5) and a success (3.5) outlast this, so the slow-down is over 1.5 and
// 0.5 seconds before the routine moves on. A wait below 3 could bring up the next popup in
// mid-curve.
constexpr float DeathSeconds = 4.5f;
constexpr float SuccessSeconds = 3.5f;
constexpr float FailureSeconds = 2;
constexpr float ReplyPollSeconds = 0.1f;

/// Clearing certain story stages opens another mode.
void OpenModesAfter(StageId cleared) {
    constexpr std::pair<int, LocalBitFlags> Openers[] = {{8, LocalBitFlags::Guide_RankingMode},
                                                         {4, LocalBitFlags::Guide_RushMode}};
    for (const auto& [stage, mode] : Openers) {
        // Type and number must both match: Staging 8 sets Guide_RankingMode, while stage 8 of
        // another type sets nothing.
        if (!cleared.Equals(StageType::Staging, stage)) continue;
        LocalBitFlagsExt::Set(mode, true);
        Vor::LocalData->Save();
    }
}

} // namespace

void VorStageFinish::Init(VorStage& stage, bool success, const Ref<VorEnemy>& playerKiller) {
    mStage = stage;
    mSuccess = success;
    mPlayerKiller = playerKiller;
}

Routine VorStageFinish::ProcessFinish() {
    mStage->Stat().ResetChainKillScale();
    mStage->Bgm().FadeAndStop(MusicFadeSeconds);

    // A null killer means that the run ended without the player being shot, so there is nothing to
    // revive from.
    if (mPlayerKiller) {
        co_await PlayDeath();
        ShowRevivalPopup();
        while (!mRevived.has_value())
            co_await NextFrame();
        // A revival ends this routine without sending a result, because the run goes on.
        if (*mRevived) co_return DoRevive();
        SendStageResult();
    } else {
        // Sent before the ending plays, so that the animation hides some or all of the wait for
        // the reply.
        SendStageResult();
        co_await PlayEnding();
    }

    // Also ends after a refusal or a given-up retry, so the result screen can be reached without a
    // packet.
    while (!mStageResultReceived)
        co_await Seconds(ReplyPollSeconds);
    ShowResult();
}

Routine VorStageFinish::PlayDeath() {
    // The killer is spared here and stays in view during the death scene.
    KillRemainEnemies(mPlayerKiller);
    FinishSlow(SlowSeconds, /*playerSlow=*/true);
    co_await Seconds(DeathSeconds);
}

Routine VorStageFinish::PlayEnding() {
    KillRemainEnemies(nullptr);
    if (mSuccess) {
        mStage->Player()->Anim().Success();
        FinishSlow(SlowSeconds, /*playerSlow=*/false);
        VorAudioAsset::Play("UI/Sound_UI_ETC_ClearDirecting");
    } else {
        mStage->Player()->Anim().Idle();
    }
    co_await Seconds(mSuccess ? SuccessSeconds : FailureSeconds);
}

void VorStageFinish::KillRemainEnemies(const Ref<VorEnemy>& exceptEnemy) const {
    // Enemies that have already finished are skipped, so that their end is not played twice. With
    // a null exception no enemy is spared.
    for (const Ref<VorEnemy>& enemy : mStage->SpawnList().EnemyList()) {
        if (enemy != exceptEnemy && !enemy->Finished()) enemy->DeathOnStageClear();
    }
    for (const Ref<VorCivilian>& civilian : mStage->SpawnList().CivilianList())
        mStage->Spawner().Despawn(*civilian);
}

void VorStageFinish::FinishSlow(float slowTime, bool playerSlow) {
    // The lerp supplies t from 0 to 1 over slowTime, and the asset's curve turns it into a speed.
    // The player follows that speed in his death scene, but cheers at normal speed after a
    // success.
    KExtenstion::FloatLerp(this, 0, 1, slowTime, [stage = mStage, playerSlow](float t) {
        const float rate = Vor::Assets->FinishSlowTime.Evaluate(t);
        if (playerSlow) stage->Player()->Anim().SetSpeed(rate);
        stage->Spawner().SetTimeRate(rate);
    });
}

void VorStageFinish::ShowResult() const {
    mStage->Spawner().DespawnAll();
    // mStageResultPacket is null when no successful reply came; mStageRecord is filled in either
    // case, since it is made before sending.
    Vor::UIManager->AddLayer<VorStageResultUI>("StageClear")->Init(*mStage, mSuccess, mStageRecord, mStageResultPacket);
    mStage->Hud().OnClearStage();
}

StageRecord VorStageFinish::MakeRecord() const {
    const VorStageStat& stat = mStage->Stat();
    StageRecord record{.Point = stat.Point(),
                       .TotalKill = stat.EnemyKill(),
                       .ChainKill = stat.ChainKillMax(),
                       .NpcKill = stat.CivilianKill(),
                       .MissShot = stat.MissShot(),
                       .Seconds = KMath::Round(mStage->Time().Elapsed()),
                       .BulletTime = mStage->PlayLog().BulletTime};
    // A leaderboard shows the hero as he looked in this run.
    if (mStage->StageId().Type() == StageType::Ranking) {
        const std::string& shapeId = mStage->Player()->ShapeId();
        record.ShapeId = shapeId;
        record.GunId = Vor::Account->GetInvenGunData(*Vor::GameData, mStage->StartInfo().GunKey, true)->id;
        record.PartsColor = Vor::Account->FilterPartsColor(shapeId);
    }
    return record;
}

// Also the retry path: each attempt rebuilds the record and sends it under the same RunId.
void VorStageFinish::SendStageResult() {
    mStageRecord = MakeRecord();
    // Must precede the request, which reads the local bit flags, so that a mode opened by this
    // very run is reported with it.
    if (mSuccess) OpenModesAfter(mStage->StageId());
    const C_StageResult request{mStage->RunId(), !mSuccess, mStageRecord, mStage->PlayLog(), Vor::LocalData->BitFlags};
    Vor::ServerComm->Send<S_StageResult>("StageResult", request, Bind(this, &VorStageFinish::OnStageResultSuccess),
                                         Bind(this, &VorStageFinish::OnStageResultError));
}

void VorStageFinish::OnStageResultSuccess(S_StageResult& pkt) {
    // Copied to the heap because the result screen uses the packet long after this callback has
    // returned.
    mStageResultPacket = std::make_shared<S_StageResult>(pkt);
    // This sets a flag and resumes nothing, so the account and rush updates below are done before
    // the routine's next poll opens the result screen.
    EndWaitForResult();
    if (pkt.RushInfo) VorRushModeUI::LastRushInfo = pkt.RushInfo;
    VorAccountExt::UpdateWithEvent(*Vor::Account, pkt.Account);
    if (mStage->StageId().Type() == StageType::Ranking && pkt.IsNewRecord) {
        VorRankingModeUI::UpdateMyRank(mStage->Difficulty(), pkt.CurrRank);
        VorRankingModeUI::ResetUpdateTime();
    }
}

void VorStageFinish::OnStageResultError(int error) {
    // A lost run is not worth troubling the player with.
    if (!mSuccess) return EndWaitForResult();
    Vor::Assets->BuzzSound.Play();
    // A refused result would be refused again, so no retry is offered and the result screen opens
    // without a packet.
    if (error == int(E_Stage::ResultRefused)) return EndWaitForResult();
    VorNetworkHandler::HandleError(error, Bind(this, &VorStageFinish::AskToSendAgain));
}

void VorStageFinish::AskToSendAgain() {
    VorPopupUI::YesNo(Vor::String->Get("System_Retry"), Bind(this, &VorStageFinish::SendStageResult),
                      Bind(this, &VorStageFinish::EndWaitForResult));
}

void VorStageFinish::EndWaitForResult() {
    mStageResultReceived = true;
}

// Each way out either shows a popup that will answer later or declines at once. Declining sets
// mRevived to false, which lets ProcessFinish go on to send the result.
void VorStageFinish::ShowRevivalPopup() {
    // A continue with another hero uses up no revival, so it is offered first.
    if (mStage->StageId().Type() == StageType::Rush && ShowContinuePopup()) return;
    if (mStage->AlreadyRevived()) return Decline();
    const int price = VorGameDataExtention::GetRebirthGold(*Vor::GameData, mStage->StageId());
    // A price of 0 means that this stage sells no revival, not that it is free.
    if (price == 0) return Decline();
    VorPopupUI::Show(PopupType::Revival)
        ->SetRevival(price, Vor::Account->TotalGold, Bind(this, &VorStageFinish::OnRevivalButton));
}

// True means that the question is settled or a popup is open, so the caller must offer nothing
// more.
bool VorStageFinish::ShowContinuePopup() {
    const std::shared_ptr<RushInfo> rush = VorRushModeUI::LastRushInfo;
    if (!rush) {
        Decline();
        return true;
    }
    // Works on a copy: the fallen hero counts as used for this offer, but enters the shared list
    // only when the server has granted the revival.
    std::vector<std::string> used = rush->UsedShapeIds;
    if (const std::string fallen = mStage->Player()->GetBaseShapeId(); !KExtenstion::Contains(used, fallen)) {
        used.push_back(fallen);
    }

    const VorPlayerSkins skins;
    for (int index = 0; index < skins.PCCount(); ++index) {
        const std::string hero = Unwrap(skins.GetBaseSkin(index));
        // Picks the first hero who is owned and unused. With A used, B just fallen and C not
        // owned, the search moves on to D.
        if (!Vor::Account->HaveShape(*Vor::GameData, hero) || KExtenstion::Contains(used, hero)) continue;
        const std::string skin = skins.GetRecentSkin(index);
        // A hero without a skin to wear ends the search, as if nobody were left.
        if (skin.empty()) break;
        VorPopupUI::Show(PopupType::Continue)
            ->SetContinue(used, skins, skin, Bind(this, &VorStageFinish::OnContinueAnswer));
        return true;
    }
    // Nobody is left to take over. If the rush has already had its revival, the offer is declined
    // here; otherwise false lets the caller offer the usual one.
    if (rush->Revived) Decline();
    return rush->Revived;
}

void VorStageFinish::OnContinueAnswer(const std::string& shapeId) {
    // An empty id is the player's refusal to continue.
    if (shapeId.empty()) return Decline();
    SendRevival({.RunId = mStage->RunId(), .RushShapeId = shapeId});
}

void VorStageFinish::OnRevivalButton(RevivalResult type) {
    switch (type) {
    case RevivalResult::Nope: return Decline();
    case RevivalResult::ByGold: return SendRevival({.RunId = mStage->RunId()});
    case RevivalResult::ByAds:
        return VorAdvertisement::StartAds(AdvertiseZone::stage_revive, Bind(this, &VorStageFinish::OnRevivalAd));
    }
}

void VorStageFinish::OnRevivalAd(bool watched) {
    // An advertisement that was not watched to its reward counts as a refusal; the request goes
    // out only after a watched one.
    if (!watched) return Decline();
    SendRevival({.RunId = mStage->RunId(), .ByAds = true});
}

void VorStageFinish::SendRevival(const C_StageRevival& request) {
    Vor::ServerComm->Send<S_StageRevival>("StageRevival", request, Bind(this, &VorStageFinish::OnStageRevivalSuccess),
                                          Bind(this, &VorStageFinish::OnStageRevivalError));
}

void VorStageFinish::OnStageRevivalSuccess(S_StageRevival& pkt) {
    // The stage still holds the fallen hero here, as the swap happens later in DoRevive. Rush info
    // in the reply then replaces this local entry.
    if (!pkt.NewShapeId.empty() && VorRushModeUI::LastRushInfo) {
        VorRushModeUI::LastRushInfo->UsedShapeIds.push_back(mStage->Player()->GetBaseShapeId());
    }
    if (pkt.RushInfo) VorRushModeUI::LastRushInfo = pkt.RushInfo;
    VorAccountExt::UpdateWithEvent(*Vor::Account, pkt.Account);
    // The routine looks at this again in a later frame, by which time the shape and its stats
    // below are set too.
    mRevived = true;
    mRevivedShapeId = pkt.NewShapeId;
    mRevivedShapeStat = pkt.NewShapeStat;
}

void VorStageFinish::OnStageRevivalError(int error) {
    // A failed request ends as a refusal, so the run is closed with a result instead of waiting on
    // an offer that is gone.
    VorNetworkHandler::HandleError(error, Bind(this, &VorStageFinish::Decline));
}

void VorStageFinish::DoRevive() const {
    for (const Ref<VorEnemy>& enemy : mStage->SpawnList().EnemyList())
        enemy->OnPlayerRevived();
    // An empty shape id and null stats bring the same hero back.
    mStage->Revive(mRevivedShapeId, mRevivedShapeStat);
}

} // namespace Vorlane
