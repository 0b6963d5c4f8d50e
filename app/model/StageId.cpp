/*
 * Turns a stage's type and index into one signed number and back, and finds the difficulty that an
 * index holds or points to. Each type has its own block of 100 numbers, so an index must stay
 * within 0 to 99 to survive the round trip.
 */
#include "app/model/StageId.h"

#include "app/model/VorGameDataExtention.h"

#include <fmt/format.h>

namespace Vorlane {

using namespace KestLib;

namespace {

constexpr int IndicesPerType = 100;

template <class Stage>
StageDifficulty DifficultyOf(const Row<Stage>& stage) {
    return stage ? stage->difficulty : StageDifficulty::Easy;
}

} // namespace

// Division truncates toward zero, so abs undoes the ranking's sign: -102 gives type 1 + 1 =
// Ranking and index 2.
StageId StageId::Unpack(int packedNum) {
    return {static_cast<StageType>(std::abs(packedNum / IndicesPerType) + 1), std::abs(packedNum % IndicesPerType)};
}

// Id 2 with difficulty value 1 gives index 17 and packs to 217.
int StageId::RushPackId(int index, StageDifficulty difficulty) {
    return StageId(StageType::Rush, index * RushPackSize + static_cast<int>(difficulty)).Pack();
}

int StageId::Pack() const {
    const auto packed = static_cast<int>((static_cast<int64_t>(mType) - 1) * IndicesPerType + mIndex);
    return mType == StageType::Ranking ? -packed : packed;
}

StageDifficulty StageId::GetDifficulty(const VorGameData& gameData) const {
    switch (mType) {
    // The index holds no difficulty here, so the datasheet's row is needed.
    case StageType::Staging: return DifficultyOf(VorGameDataExtention::GetStageData(gameData, mIndex));
    case StageType::Ranking: return static_cast<StageDifficulty>(mIndex);
    case StageType::Rush: return static_cast<StageDifficulty>(mIndex % RushPackSize);
    case StageType::Mission: return DifficultyOf(VorGameDataExtention::GetDailyMissionData(gameData, mIndex));
    default: return StageDifficulty::Easy;
    }
}

std::string StageId::ToString() const {
    const std::string type = KEnum::Name(mType);
    const auto difficulty = [](int value) { return KEnum::Name(static_cast<StageDifficulty>(value)); };
    if (mType == StageType::Rush) return fmt::format("{}_{}_{}", type, Index(), difficulty(mIndex % RushPackSize));
    if (mType == StageType::Ranking) return fmt::format("{}_{}", type, difficulty(mIndex));
    return fmt::format("{}_{}", type, mIndex);
}

int Ranking::GetIndex(StageDifficulty difficulty) {
    const auto found = std::ranges::find(Difficulties, difficulty);
    return found == Difficulties.end() ? -1 : static_cast<int>(found - Difficulties.begin());
}

// A difficulty without a leaderboard counts as place -1, so a change of 1 leads to the first one.
StageDifficulty Ranking::GetPrevNext(StageDifficulty current, int change) {
    const int index = GetIndex(current) + change;
    return index >= 0 && index < Count ? Difficulties[index] : current;
}

} // namespace Vorlane
