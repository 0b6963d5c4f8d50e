#pragma once

#include "combat/bullet_time/BulletAction.h"
#include "engine/scene/SceneObject.h"

namespace Flint {
class Label;
class Sprite;
} // namespace Flint

namespace Vorlane {

class VorEnemy;
class VorTickScaler;

/// The score of one run: points, the chain of kills with the bonus that it earns, and the counts that the result
/// reports. It draws them on the HUD, except that bullet time freezes the display and then feeds it the replay's
/// figures.
class VorStageStat {
public:
    int HostageRescue = 0;

    explicit VorStageStat(VorStage& stage);

    void Update(float) { UpdateUI(); }

    void OnKillEnemy(const VorEnemy& enemy);
    void OnKillCivilian(const VorGameData::NpcDataT& civilian);
    void OnShotMiss();
    void ResetChainKill();
    void SetDisableChainKill(bool disable) { mDisableChainKill = disable; }

    /// Per cent of the chain's usual bonus.
    void SetPointBonusRate(int rate);
    void ClearPointBonusRate() { SetPointBonusRate(100); }
    void SetBulletTimeFreeze(bool freeze);
    /// Shows a recorded moment; nothing goes back to the live figures.
    void ReplayChainKillTick(std::optional<ChainKillBulletAction> tick);

    void OnRevive();
    void OnStageFinished();
    void ResetChainKillScale() const;

    /// The badge that a chain of that length earns; empty for none.
    static std::string GetChainKillSpriteName(int chainKill);

    int Point() const { return mPoint; }
    int ChainKill() const { return mChainKill; }
    int ChainKillMax() const { return mChainKillMax; }
    int EnemyKill() const { return mEnemyKill; }
    int CivilianKill() const { return mCivilianKill; }
    int MissShot() const { return mMissShot; }
    int BossKill() const { return mBossKill; }

private:
    /// Per cent. Also puts the chain's badge on the HUD.
    int ApplyChainBonus(int chainKill) const;
    void Pulse() const;
    void UpdateUI();

    VorStage& mStage;
    int mChainKill = 0;
    int mChainKillMax = 0;
    int mPoint = 0;
    int mPointBonus = 0;
    float mPointBonusRate = 1;
    int mEnemyKill = 0;
    int mCivilianKill = 0;
    int mMissShot = 0;
    int mBossKill = 0;
    bool mIamChainKing = false;
    bool mDisableChainKill = false;

    bool mNeedUpdateUI = true;
    bool mFreeze = false;
    float mPointInterpValue = 0;
    std::optional<ChainKillBulletAction> mExternalData;
    Flint::Ref<Flint::Label> mPointUI;
    Flint::Ref<Flint::SceneObject> mChainKillUI;
    Flint::Ref<Flint::Sprite> mChainKillUI_Sprite;
    Flint::Ref<Flint::Label> mChainKillUI_Count;
    Flint::Ref<Flint::Label> mChainKillUI_Bonus;
    Flint::Ref<VorTickScaler> mPointScaler;
    Flint::Ref<VorTickScaler> mChainImageScaler;
    Flint::Ref<VorTickScaler> mChainCountScaler;
};

} // namespace Vorlane
