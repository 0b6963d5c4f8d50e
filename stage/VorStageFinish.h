#pragma once

#include "app/Vor.h"
#include "app/model/Packets.h"
#include "engine/scene/Behaviour.h"
#include "ui/play/VorPopupUI.h"

namespace Vorlane {

class VorEnemy;

/// Plays out the end of a run: the slow-down, the offer of a revival to a player who was shot, the result's way to the
/// server, and the result screen. The stage adds one to its own object each time it finishes.
class VorStageFinish : public Flint::Behaviour {
public:
    void Init(VorStage& stage, bool success, const Flint::Ref<VorEnemy>& playerKiller);

private:
    void OnStart() override { StartRoutine(ProcessFinish()); }

    Flint::Routine ProcessFinish();
    Flint::Routine PlayDeath();
    Flint::Routine PlayEnding();
    void KillRemainEnemies(const Flint::Ref<VorEnemy>& exceptEnemy) const;
    void FinishSlow(float slowTime, bool playerSlow);
    void ShowResult() const;

    StageRecord MakeRecord() const;
    void SendStageResult();
    void OnStageResultSuccess(S_StageResult& pkt);
    void OnStageResultError(int error);
    void AskToSendAgain();
    void EndWaitForResult();

    void ShowRevivalPopup();
    /// False when the usual revival may be offered instead.
    bool ShowContinuePopup();
    void OnContinueAnswer(const std::string& shapeId);
    void OnRevivalButton(RevivalResult type);
    void OnRevivalAd(bool watched);
    void SendRevival(const C_StageRevival& request);
    void OnStageRevivalSuccess(S_StageRevival& pkt);
    void OnStageRevivalError(int error);
    void Decline() { mRevived = false; }
    void DoRevive() const;

    Flint::Ref<VorStage> mStage;
    Flint::Ref<VorEnemy> mPlayerKiller;
    bool mSuccess = false;
    bool mStageResultReceived = false;
    StageRecord mStageRecord;
    std::shared_ptr<S_StageResult> mStageResultPacket;
    /// Unset while the offer is open.
    std::optional<bool> mRevived;
    std::string mRevivedShapeId;
    std::shared_ptr<PlayerStat> mRevivedShapeStat;
};

} // namespace Vorlane
