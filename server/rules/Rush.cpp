/*
 * Draws up the player's daily rush and answers which stage comes next, what it pays and which
 * heroes are out. All of it lives in Player.Rush, which DrawUp replaces as a whole, so progress
 * and used shapes start afresh. TurnDay has to run before the others read it, or they would see an
 * earlier day's rush.
 */
#include "server/rules/Rush.h"

#include "app/model/VorGameDataExtention.h"
#include "foundation/KExtenstion.h"
#include "foundation/KUtil.h"
#include "server/rules/Developer.h"

namespace Vorlane::Server::Rush {

using namespace KestLib;
using enum StageDifficulty;

namespace {

constexpr int SlotCount = 4;
constexpr int StagesPerChapter = 8;

/// The slots' difficulties, by the number of story chapters that the player has finished.
constexpr StageDifficulty Ladders[][SlotCount] = {
    {Easy, Easy, Easy, Normal},
    {Easy, Normal, Normal, Hard},
    {Normal, Hard, Hard, Heroic},
    {Hard, Heroic, Heroic, Legendary},
};

/// The datasheet's first stage opens every rush and its last one ends it; those between take turns.
int StageInSlot(const VorGameData& data, int slot, int day) {
    const auto& stages = data.RushStageSetData;
    if (slot == 0) return stages.front()->stageId;
    if (slot == SlotCount - 1) return stages.back()->stageId;
    // Skips the first and last stage. With six stages on day 10, slot 1 takes index 1 + 11 % 4 = 4
    // and slot 2 takes 1 + 12 % 4 = 1. The datasheet needs at least three stages, or the divisor
    // is not positive.
    return stages[1 + (day + slot) % (stages.size() - 2)]->stageId;
}

} // namespace

void TurnDay(Request& request) {
    if (request.Player.Rush.DateNum != request.Today()) DrawUp(request);
}

void DrawUp(Request& request) {
    // Stage 17 gives 17 / 8 = 2 and so the third ladder; from stage 24 on the last one stays.
    const size_t chapters = request.Account().GetMaxClearedStageId() / StagesPerChapter;
    const auto& ladder = Ladders[std::min(chapters, std::size(Ladders) - 1)];
    RushInfo rush{.DateNum = request.Today()};
    for (int slot = 0; slot < SlotCount; ++slot)
        rush.StageIds.push_back(
            StageId::RushPackId(StageInSlot(request.Data, slot, request.Now / KDateTime::SecondsInDay), ladder[slot]));
    request.Player.Rush = std::move(rush);
}

S_Rush Show(Request& request, const C_Rush&) {
    Require(request.Account().GetMaxClearedStageId() >= OpeningStage || Developer::IsDeveloper(request),
            E_Rush::NotAvailable);
    return {std::make_shared<RushInfo>(request.Player.Rush)};
}

bool IsNext(const RushInfo& rush, int packedStageId) {
    // Progress counts the stages done, so it is also the index of the next one.
    return KUtil::GetAtSafe(rush.StageIds, rush.Progress) == packedStageId;
}

int NextReward(const Request& request) {
    // Rows count from 1 and Progress from 0: after two stages the row is 3. Without such a row the
    // reward is 0.
    const auto row = VorGameDataExtention::GetRushStageData(request.Data, request.Player.Rush.Progress + 1);
    return row ? row->reward : 0;
}

bool IsUsedUp(const Request& request, std::string_view shapeId) {
    return KExtenstion::Contains(request.Player.Rush.UsedShapeIds,
                                 VorGameDataExtention::GetBaseShapeId(request.Data, shapeId));
}

void UseUp(Request& request, std::string_view shapeId) {
    // Stores the base shape, so a fallen skin also rules out its hero and the hero's other skins.
    // A repeated call adds nothing.
    if (!IsUsedUp(request, shapeId))
        request.Player.Rush.UsedShapeIds.push_back(VorGameDataExtention::GetBaseShapeId(request.Data, shapeId));
}

} // namespace Vorlane::Server::Rush
