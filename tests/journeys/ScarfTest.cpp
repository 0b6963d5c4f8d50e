#include "engine/animation/Animator.h"
#include "presentation/figure/VorMuffler.h"
#include "stage/player/VorPlayer.h"
#include "tests/journeys/Journey.h"

using namespace Flint;

namespace Vorlane {
namespace {

/// Where a hero's scarf lies, in his own frame and in lengths of the scarf.
struct Lie {
    /// From the knot to the tip.
    Vec3 tip;
    /// The most that any point moved while it was watched.
    float moved = 0;
};

/// The scarf of a hero who has it, in the lobby, where he stands 250 times larger and leans towards the camera, and in
/// a stage. With VORLANE_PICTURES naming a folder, each test draws what it looks at.
class Scarves : public Journey {
protected:
    void SetUp() override {
        LaunchToLobby().Dev("AddGold");
        Press("MainUI/Anchor_Left/Shop");
        Press("Shop/Anchor_Left/Tab/Special");
        Press("Shop/Anchor_Left/ScrollView/Grid/muffler_1");
        Press("Shop/Anchor_Right/Item_Info/Buttons/Gold");
        for (int screen = 0; screen < 2; ++screen) {
            game->Back();
            game->Wait(0.5f);
        }
    }

    void Draw(std::string_view what) {
        if (const char* folder = std::getenv("VORLANE_PICTURES"))
            game->Shot(fmt::format("{}/scarf_{}.png", folder, what));
    }

    /// Watches the hero's scarf for that long.
    Lie Watch(const VorPlayer& hero, float seconds) {
        const Ref<VorMuffler> scarf = hero.Object().GetInChildren<VorMuffler>();
        const std::vector<Vec3> before = scarf->GetPositions();
        Lie lie;
        for (float watched = 0; watched < seconds; watched += Scene::FixedFrameTime) {
            game->Wait(Scene::FixedFrameTime);
            const std::vector<Vec3> now = scarf->GetPositions();
            for (size_t k = 0; k < now.size(); ++k)
                lie.moved = std::max(lie.moved, glm::distance(before[k], now[k]));
        }
        const SceneObject& body = hero.Object();
        const float length = scarf->Length * body.WorldScale().x;
        const std::vector<Vec3> points = scarf->GetPositions();
        lie.tip = glm::inverse(body.Rotation()) * (points.back() - points.front()) / length;
        lie.moved /= length;
        return lie;
    }

    /// Hangs behind him and below the knot, and does not lie still.
    static void ExpectAtRest(const Lie& lie, std::string_view where) {
        EXPECT_LT(lie.tip.y, -0.6f) << where;
        EXPECT_LT(lie.tip.z, 0) << where;
        EXPECT_GT(lie.moved, 0.01f) << where;
    }
};

TEST_F(Scarves, HangsBehindItsHeroInTheLobbyAndInAStageAndStreamsWhileHeRuns) {
    const auto heroes = game->Get("MainUI/Anchor_Right/Character_Model/ModelBase")->GetAllInChildren<VorPlayer>();
    const VorPlayer& front =
        **std::ranges::min_element(heroes, {}, [](const auto& hero) { return hero->Position().z; });
    ExpectAtRest(Watch(front, 4), "in the lobby");
    Draw("lobby");

    StartStage(StageId(StageType::Ranking, StageDifficulty::Normal));
    const VorPlayer& hero = *Vor::Player;
    // Not for long: they shoot at him.
    ExpectAtRest(Watch(hero, 2), "in a stage");
    Draw("stage");

    const Ref<Animator> animator = hero.Object().GetInChildren<Animator>();
    Bot(*game).PlayUntil([&] { return animator->IsPlaying("run"); });
    ASSERT_TRUE(animator->IsPlaying("run")) << game->TopLayer();
    float highest = -1;
    for (int look = 0; look < 6; ++look) {
        const Lie lie = Watch(hero, 0.15f);
        EXPECT_GT(lie.moved, 0.1f) << "it streams";
        highest = std::max(highest, lie.tip.y);
    }
    EXPECT_GT(highest, -0.3f) << "it flies out";
    Draw("running");
}

} // namespace
} // namespace Vorlane
