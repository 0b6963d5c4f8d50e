/*
 * Feeds made-up recordings through ReplayEditor::Cut and checks the film that comes out, then
 * checks the beats of RhythmTouch::MakeRhythm. Record turns a string of letters into a recording,
 * Cut edits it with fixed settings, and Only keeps the actions of one kind. Since a shot's heading
 * is its number, a test can tell which shots were zoomed or shown after the editor has changed
 * their times.
 */
#include "combat/bullet_time/ReplayEditor.h"
#include "combat/timed_actions/modules/RhythmTouch.h"

#include <gmock/gmock.h>

#include <numeric>

using namespace Flint;

namespace Vorlane {
namespace {

using namespace testing;
using Film = std::vector<BulletAction>;

/// One touch for each letter, a tenth of a second apart: n, d and s are a normal, a two-handed and a skill shot, and a
/// capital is one that kills. Each shot carries its number as its heading.
Film Record(std::string_view touches) {
    Film recording;
    for (int number = 0; number < std::ssize(touches); ++number) {
        const char kind = char(std::tolower(touches[number]));
        const auto type = kind == 'd'   ? ShotAnimType::DoubleHand
                          : kind == 's' ? ShotAnimType::SkillShot
                                        : ShotAnimType::Normal;
        const float time = 0.1f * (number + 1);
        // Lowering a letter changes it only if it was a capital, so this is the test for a kill.
        // The fall is recorded before the shot that caused it, at the same time.
        if (kind != touches[number]) recording.push_back({time, DespawnBulletAction{number}});
        recording.push_back({time, PlayerAnimBulletAction{{.Type = type, .FaceRot = float(number)}}});
    }
    return recording;
}

Film Cut(Film recording) {
    return ReplayEditor::Cut(std::move(recording), 3, Curve::Linear(0, 1, 1, 2));
}

template <class Kind>
Film Only(Film film) {
    std::erase_if(film, [](const BulletAction& action) { return !std::holds_alternative<Kind>(action.What); });
    return film;
}

TEST(Replay, ALoneShotComesAfterOneBeatAndTheFilmEndsASecondAfterItsFinish) {
    const Film film = Cut(Record("N"));
    std::vector<float> times;
    for (const BulletAction& action : film)
        times.push_back(action.Time);
    // Pointwise also compares the lengths, so the film has exactly five records. The finish is the
    // fourth, at 1.05, and the last comes at 2.05.
    EXPECT_THAT(times, Pointwise(FloatNear(1e-4f), {0.8f, 0.8f, 1.05f, 1.05f, 2.05f}));
    EXPECT_TRUE(std::holds_alternative<FinishReplayAction>(film[3].What));
}

TEST(Replay, ZoomsOnTheShowiestKillNearEachThird) {
    // Shots count from 0. Seven plain kills are zoomed at 4 and 6; when number 3 is a two-handed
    // kill, the first zoom moves to 3. Three kills are too few for a zoom, and so are twelve shots
    // without a kill.
    const std::pair<std::string, std::vector<int>> cases[] = {
        {"NNN", {}},         {"nnnnnnnnnnnn", {}}, {"NNNNNNN", {4, 6}}, {std::string(30, 'N'), {10, 22}},
        {"NNNDNNN", {3, 6}}, {"NNNSNNS", {3, 5}},  {"NNNDNSD", {3, 5}}, {"NNNnnnN", {6}},
    };
    for (const auto& [touches, expected] : cases) {
        std::vector<int> zoomed;
        for (const BulletAction& zoom : Only<BulletZoomCameraAction>(Cut(Record(touches)))) {
            zoomed.push_back(int(std::get<BulletZoomCameraAction>(zoom.What).AnimInfo.FaceRot));
        }
        EXPECT_EQ(zoomed, expected) << touches;
    }
}

TEST(Replay, AZoomFiresItsShotJustAsTheVictimFallsAndTwoHandsShowOneShot) {
    const Film film = Cut(Record("ndnnNnn"));
    const BulletAction zoom = Only<BulletZoomCameraAction>(film).at(0);
    const float length = std::get<BulletZoomCameraAction>(zoom.What).Duration;
    // The victim falls when two thirds of the zoom have passed.
    EXPECT_NEAR(zoom.Time + length * 2 / 3, Only<DespawnBulletAction>(film).at(0).Time, 1e-4f);

    std::vector<int> shown;
    for (const BulletAction& action : Only<PlayerAnimBulletAction>(film)) {
        const auto& shot = std::get<PlayerAnimBulletAction>(action.What);
        if (!shot.Ignore) shown.push_back(int(shot.AnimInfo.FaceRot));
    }
    // Of the seven shots, 0 and 4 are not shown: 4 is the kill, and 0 comes just before the
    // two-handed shot 1.
    EXPECT_THAT(shown, ElementsAre(1, 2, 3, 5, 6));
}

TEST(Replay, RecordsOfOneInstantKeepTheirOrder) {
    Film recording;
    // Many sorts handle a short range by insertion, which keeps equal records in order anyway.
    // Forty records at one time can expose a sort that is not stable.
    for (int index = 0; index < 40; ++index)
        recording.push_back({0, DodgeBulletAction{index}});
    const Film dodges = Only<DodgeBulletAction>(Cut(recording));
    EXPECT_TRUE(std::ranges::is_sorted(
        dodges, {}, [](const BulletAction& action) { return std::get<DodgeBulletAction>(action.What).DestIndex; }));
}

TEST(Rhythm, StartsAtOnceAndMixesLongAndShortBeats) {
    std::vector<float> beats = VorGunfuAction::RhythmTouch::MakeRhythm(4, 2);
    EXPECT_EQ(beats.at(0), 0);
    // Turns times into gaps in place. The first element stays as it was, the 0 of the first beat,
    // and is no gap, so it is erased next.
    std::adjacent_difference(beats.begin(), beats.end(), beats.begin());
    beats.erase(beats.begin());
    // The two gaps lie 0.15 to either side of 0.5, which is 2 / 4.
    const auto isLong = FloatNear(0.65f, 1e-4f), isShort = FloatNear(0.35f, 1e-4f);
    EXPECT_THAT(beats, AllOf(SizeIs(3), Each(AnyOf(isLong, isShort)), Contains(isLong), Contains(isShort)));
    EXPECT_THAT(VorGunfuAction::RhythmTouch::MakeRhythm(1, 0.5f), ElementsAre(0.5f));
}

} // namespace
} // namespace Vorlane
