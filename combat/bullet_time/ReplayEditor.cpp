/*
 * Turns the list of recorded actions into the list that the replay plays. FindShots indexes the
 * shots, ChooseZoomShots picks at most two of them, MakeShotTimes gives them new times and Retime
 * moves all records along. Shots refer to their records by index, so until the last zoom is in,
 * records may be appended to mActions but not inserted, removed or sorted.
 */
#include "combat/bullet_time/ReplayEditor.h"

#include "foundation/KMath.h"
#include "foundation/KRandom.h"

using namespace Flint;
using namespace KestLib;

namespace Vorlane {
namespace {

bool IsTellingHit(const BulletAction::Record& record) {
    const auto* despawn = std::get_if<DespawnBulletAction>(&record);
    return despawn ? !despawn->NotKilledButLeave : std::holds_alternative<HitBossAction>(record);
}

} // namespace

std::vector<BulletAction> ReplayEditor::Cut(std::vector<BulletAction> recording, float bulletTimeDuration,
                                            const Curve& rhythm) {
    constexpr float TailSeconds = 1;
    // This closing record guarantees at least one shot, even if the player never fired: the steps
    // below divide by ShotCount and read mShots.back().
    recording.push_back({recording.back().Time, PlayerAnimBulletAction{.Ignore = true}});
    ReplayEditor editor(std::move(recording));
    editor.FindShots();
    editor.ChooseZoomShots();
    editor.Retime(editor.MakeShotTimes(bulletTimeDuration, rhythm));

    std::vector<BulletAction>& film = editor.mActions;
    const float end = film.back().Time;
    film.push_back({end, FinishReplayAction{}});
    film.push_back({end + TailSeconds, std::monostate{}});
    for (const int shot : editor.mZoomShotIndices)
        editor.AddZoom(shot);
    // Stable, or an enemy could be killed before he has appeared in the same instant.
    std::ranges::stable_sort(film, {}, &BulletAction::Time);
    return std::move(film);
}

PlayerAnimBulletAction& ReplayEditor::RecordOf(int shot) {
    return std::get<PlayerAnimBulletAction>(mActions[mShots[shot].ActionIndex].What);
}

void ReplayEditor::FindShots() {
    // A touch records what it hit before it records its shot.
    bool hasHit = false;
    for (size_t index = 0; index < mActions.size(); ++index) {
        hasHit = hasHit || IsTellingHit(mActions[index].What);
        const auto* shot = std::get_if<PlayerAnimBulletAction>(&mActions[index].What);
        if (!shot) continue;
        // The exchange uses the hit up, so it counts for one shot only: after kill, shot, shot,
        // only the first shot is special.
        mShots.push_back({index, shot->AnimInfo.Type, std::exchange(hasHit, false)});
        // A shot with both hands shows the one before it too.
        if (mShots.back().IsDoubleHandShot() && ShotCount() > 1) RecordOf(ShotCount() - 2).Ignore = true;
    }
    // A hit recorded after the last real shot would make the closing one special. Cleared, it
    // cannot be picked for a zoom, and AddZoom can rely on there being a next shot.
    mShots.back().IsSpecialShot = false;
}

ReplayEditor::ShotZone ReplayEditor::SearchZone(int first, int end) const {
    ShotZone zone;
    // The first special shot met of each kind is kept, so the order of visiting decides. With few
    // shots `first` can lie beyond `end`; the length then counts as 0.
    for (const int index : KRandom::SnakeShuffle(first, std::max(end - first, 0))) {
        const Shot& shot = mShots[index];
        auto& kept = shot.IsDoubleHandShot() ? zone.DoubleHand : shot.IsSkillShot() ? zone.SkillShot : zone.NormalShot;
        if (shot.IsSpecialShot && !kept) kept = index;
    }
    return zone;
}

void ReplayEditor::ChooseZoomShots() {
    constexpr int EarliestZoom = 3;
    constexpr float ZoneReach = 0.2f;
    const float third = std::max(ShotCount() / 3.f, float(EarliestZoom));
    const float reach = ZoneReach * ShotCount();

    int end = EarliestZoom;
    auto previous = ShotAnimType::Normal;
    for (const float middle : {third, 2 * third}) {
        // Starting no earlier than the last `end` keeps the stretches apart. With 15 shots the
        // middles are 5 and 10 and the reach is 3, which gives shots 3 to 7 and 8 to 12. As no
        // stretch starts before 3, AddZoom can look two shots back.
        const int first = std::max(KMath::Round(middle - reach), end);
        end = std::min(KMath::Round(middle + reach), ShotCount());
        // The showier kinds come first, but never twice running.
        const ShotZone zone = SearchZone(first, end);
        const auto pick = zone.DoubleHand && previous != ShotAnimType::DoubleHand ? zone.DoubleHand
                          : zone.SkillShot && previous != ShotAnimType::SkillShot ? zone.SkillShot
                                                                                  : zone.NormalShot;
        if (!pick) continue;
        mZoomShotIndices.push_back(*pick);
        previous = mShots[*pick].Type;
    }
}

std::vector<float> ReplayEditor::MakeShotTimes(float bulletTimeDuration, const Curve& rhythm) const {
    constexpr float ShortestGap = 0.2f, LongestGap = 0.5f, BothHandsGap = 0.001f;
    std::vector<float> gaps(ShotCount(), KMath::Clamp(bulletTimeDuration / ShotCount(), ShortestGap, LongestGap));

    std::vector<int> climaxes = mZoomShotIndices;
    climaxes.push_back(ShotCount() - 1);
    int opening = 0;
    for (const int climax : climaxes) {
        // The first shot of a run keeps its plain gap; the gaps of the later ones are divided by
        // the rhythm, which therefore must not be 0. A gap of 0.4 seconds at a rhythm of 2 becomes
        // 0.2.
        for (int shot = opening + 1; shot <= climax; ++shot) {
            const float haste = rhythm.Evaluate(KMath::Ratio(shot, opening + 1, climax));
            gaps[shot] = mShots[shot].IsDoubleHandShot() ? BothHandsGap : gaps[shot] / haste;
        }
        opening = climax + 1;
    }

    std::vector<float> times;
    float time = ReplayPreDelay;
    for (const float gap : gaps)
        times.push_back(time += gap);
    return times;
}

void ReplayEditor::Retime(const std::vector<float>& shotTimes) {
    float recordedFrom = 0, from = ReplayPreDelay;
    size_t index = 0;
    for (int shot = 0; shot < ShotCount(); ++shot) {
        // Read before the loop overwrites it. If two shots recorded at 2 and 4 move to 1 and 1.5,
        // a record at 3 between them lands on 1.25.
        const float recordedTo = TimeOf(shot), to = shotTimes[shot];
        for (; index <= mShots[shot].ActionIndex; ++index) {
            float& time = mActions[index].Time;
            time = std::lerp(from, to, KMath::Ratio(time, recordedFrom, recordedTo));
        }
        recordedFrom = recordedTo;
        from = to;
    }
}

void ReplayEditor::AddZoom(int shot) {
    // A slow pose fires two thirds of the way through, and the zoom keeps clear of the shots on either side.
    constexpr float ShareOfGap = 0.8f, LengthToLeadIn = 1.5f;
    const float time = TimeOf(shot);
    const float before = TimeOf(shot - (mShots[shot].IsDoubleHandShot() ? 2 : 1));
    const float leadIn = ShareOfGap * std::min(time - before, TimeOf(shot + 1) - time);
    RecordOf(shot).Ignore = true;
    // With the neighbours 0.4 and 0.5 seconds away, the lead-in is 0.32 and the zoom lasts 0.48,
    // so it ends 0.16 after the shot.
    mActions.push_back({time - leadIn, BulletZoomCameraAction{LengthToLeadIn * leadIn, RecordOf(shot).AnimInfo}});
}

} // namespace Vorlane
