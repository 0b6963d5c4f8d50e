#pragma once

#include "app/model/DataEnums.h"

#include <array>

namespace Vorlane {

struct VorGameData;

/// Staging is the story, and Mission the daily mission.
enum class StageType { None, Staging, Ranking, Rush, Mission };
BOOST_DESCRIBE_ENUM(StageType, None, Staging, Ranking, Rush, Mission)

/// Names a stage by its type and an index: the story stage's number, the mission's id, the ranking difficulty, or
/// the rush stage's id x 8 + difficulty. Packed into one number it is the key of records and the id on the wire.
class StageId {
public:
    static constexpr int RushPackSize = 8;

    constexpr StageId() = default;
    constexpr StageId(StageType type, int index) : mType(type), mIndex(index) {}
    constexpr StageId(StageType type, StageDifficulty difficulty) : StageId(type, static_cast<int>(difficulty)) {}

    static StageId Unpack(int packedNum);
    static int RankingPackId(StageDifficulty difficulty) { return StageId(StageType::Ranking, difficulty).Pack(); }
    static int RushPackId(int index, StageDifficulty difficulty);
    static bool IsStaging(int packedNum) { return Unpack(packedNum).Type() == StageType::Staging; }

    StageType Type() const { return mType; }
    /// For a rush, the stage's id without the difficulty.
    int Index() const { return mType == StageType::Rush ? mIndex / RushPackSize : mIndex; }
    int Pack() const;
    /// Easy for a story stage or a mission that the datasheet lacks.
    StageDifficulty GetDifficulty(const VorGameData& gameData) const;
    /// "Staging_3", "Ranking_Hard", "Rush_2_Normal".
    std::string ToString() const;

    bool Equals(StageType stageType, int index) const { return *this == StageId(stageType, index); }
    bool operator==(const StageId&) const = default;

private:
    StageType mType = StageType::None;
    int mIndex = 0;
};

/// The difficulties that have a leaderboard.
namespace Ranking {

inline constexpr std::array Difficulties = {StageDifficulty::Normal, StageDifficulty::Hard, StageDifficulty::Legendary};
inline constexpr int Count = Difficulties.size();
inline constexpr StageDifficulty First = Difficulties.front();
inline constexpr StageDifficulty Last = Difficulties.back();

/// -1 for a difficulty without a leaderboard.
int GetIndex(StageDifficulty difficulty);
/// The difficulty `change` places on; `current` when that would leave the list.
StageDifficulty GetPrevNext(StageDifficulty current, int change);

} // namespace Ranking
} // namespace Vorlane
