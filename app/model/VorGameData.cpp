/*
 * Completes and checks the datasheet once its tables are filled, and converts between a key with a
 * level and the id of its row. Stage rows are edited in place from their phase rows, so their
 * limits are final only afterwards. A throw midway leaves the earlier tables already changed.
 */
#include "app/model/VorGameData.h"

#include "app/model/VorGameDataExtention.h"
#include "foundation/KErrors.h"
#include "foundation/KExtenstion.h"

#include <fmt/format.h>

namespace Vorlane {

using namespace KestLib;

namespace {

constexpr std::string_view LevelMark = "_Lv";

// A stage without a phase of its own keeps the values it came with, but a mode with stages and an
// empty phase list throws. An empty stage list passes.
template <class Stage>
void TakeFromFirstPhase(const RowList<Stage>& stages, const RowList<VorGameData::StagePhaseData>& phases) {
    if (!stages.empty() && phases.empty()) throw KFormatError("A mode has stages but no phases");
    for (const Row<Stage>& stage : stages) {
        const auto phase = FindRow(phases, [&](const auto& row) { return row.stageId == stage->stageId; });
        if (!phase) continue;
        stage->endTime = phase->endTime;
        // A rush stage is played at any difficulty, so it has none of its own.
        if constexpr (requires { stage->difficulty; }) stage->difficulty = phase->difficulty;
    }
}

// The rows of one id must stand in step order, from 1 without gaps: 1, 2, 3 passes, while 1, 3 or
// 2, 1 throws.
void CheckAchievementSteps(const RowList<VorGameData::AchievementDataT>& achievements) {
    for (const auto& [id, steps] : VorGameDataExtention::GroupByIds(achievements))
        for (int index = 0; index < std::ssize(steps); ++index)
            if (steps[index]->step != index + 1)
                throw KFormatError(fmt::format("Error on Achievement Step : id={}", id));
}

// Keeps the first of each text, in order: red, blue, red becomes red, blue.
void RemoveRepeats(std::vector<std::string>& texts) {
    std::vector<std::string> distinct;
    for (std::string& text : texts)
        if (!KExtenstion::Contains(distinct, text)) distinct.push_back(std::move(text));
    texts = std::move(distinct);
}

} // namespace

void VorGameData::ProcessAndValidate() {
    if (StageSetData.empty() || AchievementData.empty())
        throw KFormatError("StageSetData or AchievementData is missing");
    TakeFromFirstPhase(StageSetData, StageModeData);
    TakeFromFirstPhase(DailyMissionData, MissionModeData);
    CheckAchievementSteps(AchievementData);
    for (const auto& [name, palette] : ColorPalette)
        RemoveRepeats(palette->color);
    TakeFromFirstPhase(RushStageSetData, RushModeData);
}

std::string VorGameData::MergeKeyLevel(std::string_view key, int level) {
    return fmt::format("{}{}{}", key, LevelMark, level);
}

std::string VorGameData::SplitKeyLevel(std::string_view id, int& level) {
    // Marks a failed parse. 0 could not, since it is the level of an id without a mark.
    constexpr int Unreadable = std::numeric_limits<int>::min();
    // In "Default_Lv3" the mark is at 7 and the number starts at 10, which gives level 3.
    const size_t mark = id.find(LevelMark);
    level = mark == id.npos ? 0 : KExtenstion::ToIntSafe(id.substr(mark + LevelMark.size()), Unreadable);
    if (level == Unreadable) throw KFormatError(fmt::format("{} has no level", id));
    return SplitKeyLevel(id);
}

std::string VorGameData::SplitKeyLevel(std::string_view id) {
    // Without a mark, find returns npos and substr keeps the whole id.
    return std::string(id.substr(0, id.find(LevelMark)));
}

// A field that is not listed comes back as the caller's own view, so its text must outlive the
// result.
std::string_view VorGameData::TablePath(std::string_view fieldName) {
    constexpr std::pair<std::string_view, std::string_view> Paths[] = {
        {"PlayerAdvanceData", "PlayerIncreaseData"},
        {"RankingMode_StageModify", "RankingModeData/StageModifyData"},
        {"RankingMode_PointExchange", "RankingModeData/PointExchangeData"},
        {"RebirthGoldData", "RankingModeData/RebirthGoldData"},
        {"StageMode_StageModify", "StageModeData/StageModifyData"},
        {"StageMode_PointExchange", "StageModeData/PointExchangeData"},
        {"RushMode_PointExchange", "RushModeData/PointExchangeData"},
        {"RushRebirthGoldData", "RushModeData/RebirthGoldData"},
    };
    for (const auto& [field, path] : Paths)
        if (field == fieldName) return path;
    return fieldName;
}

} // namespace Vorlane
