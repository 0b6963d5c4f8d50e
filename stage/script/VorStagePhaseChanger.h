#pragma once

#include "app/Vor.h"
#include "foundation/KInterpolators.h"

#include <optional>
#include <string>

namespace Vorlane {

/// One move from map to map: it waits for the field to empty, runs the player off into a fade, swaps the background and
/// runs him in. The script makes it, ticks it in place of its own clock, and drops it when it is done.
class VorStagePhaseChanger {
public:
    enum class State { WaitBulletTime, WaitDespawn, MoveWait, MoveOut, MapLoading, MoveIn, Completed };

    /// Without a name it leads to the next sub-map; a named map is a boss's arena.
    VorStagePhaseChanger(VorStage& stage, int repeatCount, std::optional<std::string> mapName);

    void Tick(float deltaTime);
    bool NotPlayable() const { return mState > State::MoveWait; }

private:
    void Advance();
    void Enter(State state, float delay = 0);
    void LoadMap();
    void RunAndFade(Flint::Vec3 startPos, Flint::Vec3 endPos, bool fadeOut);
    void OnFinish();

    VorStage& mStage;
    int mRepeatCount;
    int mNextMapIndex;
    std::optional<std::string> mMapName;
    float mDelaying = 0;
    std::optional<KestLib::KVectorLerp> mPosLerper;
    State mState = State::WaitBulletTime;
};

} // namespace Vorlane
