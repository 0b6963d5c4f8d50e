#pragma once

#include "combat/bullet_time/BulletAction.h"
#include "engine/core/Curve.h"

namespace Vorlane {

/// Cuts a recording into a film. Whatever pace the player had, his shots come in a rhythm that quickens towards one or
/// two telling hits, on which the camera zooms; everything between two shots keeps its place between them.
class ReplayEditor {
public:
    /// The replay's time at the first recorded moment.
    static constexpr float ReplayPreDelay = 0.3f;

    /// The records as they are to be played: re-timed, with the zooms and the ending, in order of time. `recording` is
    /// not empty. `rhythm` is how many times faster the shots come, from the start of a run (0) to its zoom (1).
    static std::vector<BulletAction> Cut(std::vector<BulletAction> recording, float bulletTimeDuration,
                                         const Flint::Curve& rhythm);

private:
    struct Shot {
        size_t ActionIndex = 0;
        ShotAnimType Type = ShotAnimType::Invalid;
        /// It killed, or it hit a boss.
        bool IsSpecialShot = false;

        bool IsDoubleHandShot() const { return Type == ShotAnimType::DoubleHand; }
        bool IsSkillShot() const { return Type == ShotAnimType::SkillShot; }
    };

    /// Of each kind, the special shot nearest to the middle of a stretch of the recording.
    struct ShotZone {
        std::optional<int> NormalShot;
        std::optional<int> DoubleHand;
        std::optional<int> SkillShot;
    };

    explicit ReplayEditor(std::vector<BulletAction> recording) : mActions(std::move(recording)) {}

    void FindShots();
    ShotZone SearchZone(int first, int end) const;
    void ChooseZoomShots();
    std::vector<float> MakeShotTimes(float bulletTimeDuration, const Flint::Curve& rhythm) const;
    void Retime(const std::vector<float>& shotTimes);
    void AddZoom(int shot);

    int ShotCount() const { return int(mShots.size()); }
    float TimeOf(int shot) const { return mActions[mShots[shot].ActionIndex].Time; }
    PlayerAnimBulletAction& RecordOf(int shot);

    std::vector<BulletAction> mActions;
    /// The last is no real shot: it marks the end, so that the final run has something to quicken towards.
    std::vector<Shot> mShots;
    std::vector<int> mZoomShotIndices;
};

} // namespace Vorlane
