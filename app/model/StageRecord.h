#pragma once

#include "foundation/KRecord.h"

namespace Vorlane {

/// Colours as "RRGGBB", by the name of the part.
using PartColors = KestLib::KOrderedMap<std::string, std::string>;

/// The result of one run. The account keeps the best one of each story and ranking stage.
struct StageRecord {
    int Point = 0;
    int TotalKill = 0;
    int ChainKill = 0;
    int NpcKill = 0; ///< Civilians killed.
    int MissShot = 0;
    int Seconds = 0;
    int BulletTime = 0;
    std::string ShapeId;
    std::string GunId;
    PartColors PartsColor;

    static constexpr int BestGrade = 3;

    /// The stars: one after killing a civilian, two after a miss, and otherwise three.
    int GetGrade() const {
        if (NpcKill > 0) return 1;
        return MissShot > 0 ? 2 : BestGrade;
    }

    bool operator==(const StageRecord&) const = default;
};
BOOST_DESCRIBE_STRUCT(StageRecord, (),
                      (Point, TotalKill, ChainKill, NpcKill, MissShot, Seconds, BulletTime, ShapeId, GunId, PartsColor))

/// What the player did in a run. With the record, it is what the server judges the run by.
struct StagePlayLog {
    int NormalShot = 0;
    int SkillShot = 0;
    int BulletTime = 0;
    int Paused = 0;
};
BOOST_DESCRIBE_STRUCT(StagePlayLog, (), (NormalShot, SkillShot, BulletTime, Paused))

} // namespace Vorlane
