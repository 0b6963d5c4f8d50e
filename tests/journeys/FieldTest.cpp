/*
 * Puts a still set of figures on each background map at several screen shapes, and checks in
 * screen pixels that figures and gauges lie inside the safe area and clear of the HUD's plates.
 * The fixture starts a story stage with normal spawning switched off; its fill step then seats
 * enemies and civilians by hand, lets them settle and stops the spawner's time, so that the test
 * can measure them. Measuring turns figures and widgets into boxes in one shared pixel space,
 * where they can be compared. A separate test checks that no two story stages share both model and
 * light.
 */
#include "tests/journeys/Journey.h"

#include "app/dev/VorDevSwitches.h"
#include "app/model/VorGameData.h"
#include "combat/VorCivilian.h"
#include "combat/bosses/VorBossEnemy.h"
#include "combat/enemies/VorEnemy.h"
#include "engine/host/Screen.h"
#include "engine/model/Model.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/SceneLighting.h"
#include "engine/render/SkinnedRenderer.h"
#include "engine/scene/Templates.h"
#include "engine/widgets/Widget.h"
#include "engine/widgets/WidgetCamera.h"
#include "presentation/background/VorBackground.h"
#include "stage/VorSceneData.h"
#include "stage/VorStage.h"
#include "stage/player/VorPlayer.h"
#include "stage/spawning/VorSpawnList.h"
#include "stage/spawning/VorSpawner.h"

namespace Vorlane {
namespace {

using namespace Flint;

struct Shape {
    std::string name;
    glm::ivec2 size;
    int cutOut = 0;

    // GoogleTest finds this by argument-dependent lookup, and PrintToStringParamName makes the
    // test's suffix from it, so names must be unique and hold only letters, digits and
    // underscores.
    friend void PrintTo(const Shape& shape, std::ostream* out) { *out << shape.name; }
};

/// The boss's map, where the field holds the boss and one gunman beside him.
constexpr std::string_view VersusMap = "BG_Arena";
/// The shooting range, whose figures are plates.
constexpr std::string_view RangeMap = "BG_Range";
// These two slots are the only ones filled on the boss's map. On other maps they are ordinary
// slots, and slot 4 goes to a civilian.
constexpr int VersusSlot = 3;
constexpr int BossSlot = 4;
constexpr int CivilianSlots[] = {2, 4};
/// Long enough for every figure to have slid into its slot, too short for the brutes to walk far.
constexpr float SettleSeconds = 0.5f;
/// Its enemies come in every kind.
constexpr int FirstNormalStage = 9;

/// Pixels, in screen space from the bottom left.
struct Box {
    // Starts inside out, so the first point added becomes both corners. A box that never gets a
    // point overlaps nothing and lies within any area, so it passes both kinds of check.
    Vec2 min{std::numeric_limits<float>::max()};
    Vec2 max{std::numeric_limits<float>::lowest()};

    void Add(Vec2 point) {
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    // The comparisons are strict, so boxes that only share an edge are clear of each other: one
    // from x 0 to 10 doesn't overlap one from 10 to 20.
    bool Overlaps(const Box& other) const {
        return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
    }
    bool Within(const Rect& area) const {
        return min.x >= area.x && min.y >= area.y && max.x <= area.x + area.width && max.y <= area.y + area.height;
    }
    friend std::ostream& operator<<(std::ostream& out, const Box& box) {
        return out << "(" << box.min.x << " " << box.min.y << ")-(" << box.max.x << " " << box.max.y << ")";
    }
};

/// What a figure covers on the screen: its posed body vertex by vertex, and the boxes of what it holds.
Box ScreenBoxOf(SceneObject& figure) {
    Box box;
    const Camera& camera = *Camera::Main();
    for (const Ref<MeshRenderer>& renderer : figure.GetAllInChildren<MeshRenderer>()) {
        // A disabled renderer would widen the box by something that isn't drawn.
        if (!renderer->Enabled()) continue;
        if (const auto body = dynamic_cast<const SkinnedRenderer*>(renderer.Get())) {
            Mesh posed;
            body->BakeMesh(posed);
            // Only the rotation and position are applied here, so the baked vertices are taken to
            // carry any scale already.
            const SceneObject& at = body->Object();
            for (const Vec3& vertex : posed.Data().Positions)
                box.Add(Vec2(camera.WorldToScreen(at.Position() + at.Rotation() * vertex)));
        } else if (const auto bounds = renderer->WorldBounds()) {
            for (int corner = 0; corner < 8; ++corner) {
                // The three bits of the number pick the minimum or maximum on x, y and z: corner 5
                // is binary 101 and gives maximum x, minimum y, maximum z. All eight are
                // projected, because which of them is outermost on the screen depends on the view.
                const Vec3 point =
                    glm::mix(bounds->Min(), bounds->Max(), Vec3(corner & 1, (corner >> 1) & 1, corner >> 2));
                box.Add(Vec2(camera.WorldToScreen(point)));
            }
        }
    }
    return box;
}

/// What a widget and all below it cover on the screen.
Box ScreenBoxOfWidget(SceneObject& widget) {
    Box box;
    // The bounds are in the widget's own space, so each corner goes through its transform to the
    // world and then through the widget camera to pixels.
    const auto area = Widget::BoundsOf(widget, widget);
    if (!area) return box;
    // Two opposite corners would not do for a turned widget, whose extremes can lie at any of the
    // four.
    for (const Vec2& corner : {area->Min(), area->Max(), Vec2(area->x, area->Max().y), Vec2(area->Max().x, area->y)})
        box.Add(WidgetCamera::Current()->ToScreen(Vec2(widget.TransformPoint(Vec3(corner, 0)))));
    return box;
}

class Fields : public Journey, public testing::WithParamInterface<Shape> {
protected:
    // The launch comes first, since it provides the game used below, and the switches are set
    // before the stage starts, so that no enemy of its own gets in. The chain's count is shown by
    // hand because nobody is killed here, yet its plate must be measured.
    Fields() {
        LaunchToLobby({{.Size = GetParam().size}, 1, GetParam().cutOut});
        VorDevSwitches::NoSpawn = true;
        VorDevSwitches::Invincible = true;
        game->Dev("StageAllClear");
        StartStory(FirstNormalStage);
        game->Get("Hud/ChainKill")->SetActive(true);
    }
    // The switches are static and outlive the fixture, so a later test in the same process would
    // otherwise run without spawns and with an invincible player.
    ~Fields() override {
        VorDevSwitches::NoSpawn = false;
        VorDevSwitches::Invincible = false;
    }

    /// Loads a map as a map change would, and fills every slot that its layout uses with the figures that it shows.
    void Fill(const std::string& map) {
        VorStage& stage = *Vor::Stage;
        stage.Spawner().DespawnAll();
        // The previous fill left the rate at 0, and figures need running time to slide into their
        // slots.
        stage.Spawner().SetTimeRate(1);
        game->Step();
        stage.Background().Load(map);
        if (map == VersusMap) {
            // Set before the player's position is read and the figures are spawned, so that both
            // happen in versus mode.
            VorSceneData::OverrideVersusMode(true);
            Vor::Player->Object().SetPosition(VorSceneData::PlayerPos());
            stage.Spawner().ForceSpawnEnemies(BossSlot, EnemyType::APC);
            stage.Spawner().ForceSpawnEnemies(VersusSlot, EnemyType::Balance);
        } else {
            const StageDifficulty figures = map == RangeMap ? StageDifficulty::Shoot : StageDifficulty::Normal;
            constexpr EnemyType Kinds[] = {EnemyType::Tanker, EnemyType::Speed, EnemyType::Balance, EnemyType::Cyborg};
            for (int slot = 0; slot < stage.SpawnList().MaxCount(); ++slot) {
                if (std::ranges::find(CivilianSlots, slot) != std::end(CivilianSlots)) {
                    SpawnCivilian(slot, figures);
                } else {
                    // The kinds repeat every four slots: 0 asks for a Tanker, 1 for Speed, 3 for a
                    // Cyborg, and 5 for Speed again.
                    SpawnEnemy(slot, figures, Kinds[slot % std::size(Kinds)]);
                }
            }
        }
        game->Wait(SettleSeconds);
        // Stops the figures where they settled, so that the picture and the measurements show the
        // same field. The step lets the new rate take effect.
        stage.Spawner().SetTimeRate(0);
        game->Step();
    }

    /// The first of that kind, or of any kind when the map has none of it.
    static void SpawnEnemy(int slot, StageDifficulty difficulty, EnemyType type) {
        Row<VorGameData::EnemyDataT> chosen;
        for (const auto& row : Vor::GameData->EnemyData) {
            if (row->difficulty != difficulty || row->type == EnemyType::APC || row->type == EnemyType::Boss) continue;
            // The first usable row is kept as a fallback, and the first row of the wanted type
            // replaces it for good. With rows Speed, Balance, Tanker, Tanker and a Tanker wanted,
            // the choice goes from Speed to the first Tanker and stays there. The difficulty must
            // have at least one row that is neither APC nor Boss.
            if (!chosen || (row->type == type && chosen->type != type)) chosen = row;
        }
        const Ref<VorEnemy> enemy = VorEnemy::Acquire(chosen);
        enemy->SpawnIndex = slot;
        enemy->Init(chosen->atkSpeed);
        Vor::Stage->SpawnList().SetSpawn(slot, *enemy);
    }

    static void SpawnCivilian(int slot, StageDifficulty difficulty) {
        std::vector<Row<VorGameData::NpcDataT>> rows;
        std::ranges::copy_if(Vor::GameData->NpcData, std::back_inserter(rows),
                             [&](const auto& row) { return row->difficulty == difficulty; });
        // Slots share the rows in turn: with three rows, slot 4 takes row 1. The difficulty needs
        // at least one row, since the remainder is taken by their number.
        const Ref<VorCivilian> civilian = VorCivilian::Acquire(rows.at(slot % rows.size()), /*isHostage=*/false);
        civilian->SpawnIndex = slot;
        civilian->Init();
        Vor::Stage->SpawnList().SetSpawn(slot, *civilian);
    }

    void Picture(const std::string& map) {
        if (const char* folder = std::getenv("VORLANE_PICTURES"))
            game->Shot(std::filesystem::path(folder) / (map + "-" + GetParam().name + ".png"));
    }
};

/// The plates of the HUD that a figure must keep clear of, and the chain's count, which gauges must keep clear of too.
std::vector<std::pair<std::string, Box>> Plates() {
    // The full path is kept for failure messages, but the search starts at the HUD's own object,
    // so "Hud/" is cut off first.
    std::vector<std::pair<std::string, Box>> plates;
    for (const char* path : {"Hud/Top_Info/MissShotCover", "Hud/Top_Info/Point", "Hud/Top_Info/Time",
                             "Hud/Top_Info/Pause_Icon", "Hud/Bottom_Info/Character_Life", "Hud/Bottom_Info/Bullet Time",
                             "Hud/Bottom_Info/Skill Shot", "Hud/ChainKill"})
        plates.emplace_back(path, ScreenBoxOfWidget(*Ref<SceneObject>(Vor::Stage->Hud().Object().Find(
                                      std::string_view(path).substr(std::string_view("Hud/").size())))));
    return plates;
}

TEST_P(Fields, EveryFigureAndGaugeOfAFullFieldIsWholeAndClearOnEveryMap) {
    const Rect safe = Screen::SafeArea();
    // Measured once for all maps, which relies on the plates staying put when the background
    // changes.
    const auto plates = Plates();
    for (const std::string& path : Templates::List("Background")) {
        if (!path.starts_with("Background/BG_") && !path.starts_with("Background/Story_")) continue;
        const std::string map = path.substr(path.find('/') + 1);
        Fill(map);
        Picture(map);

        for (const Ref<VorNpcBase>& npc : Vor::Stage->SpawnList().NpcList()) {
            // The vehicle is drawn bigger than the picture, and runs off its edge, under the chain.
            if (npc.As<VorBossEnemy>()) continue;
            const Box figure = ScreenBoxOf(npc->Object());
            const std::string who = map + " slot " + std::to_string(npc->SpawnIndex);
            EXPECT_TRUE(figure.Within(safe)) << who << " at " << figure;
            for (const auto& [plate, area] : plates)
                EXPECT_FALSE(figure.Overlaps(area)) << who << " at " << figure << " and " << plate << " at " << area;
        }
        // Holds the gauges already checked, so each pair is compared once and none with itself.
        std::vector<Box> gauges;
        for (const Ref<SceneObject>& gauge : Vor::Stage->Hud().Container()->Children()) {
            if (!gauge->ActiveInHierarchy()) continue;
            const Box box = ScreenBoxOfWidget(*gauge);
            EXPECT_TRUE(box.Within(safe)) << map << " gauge at " << box;
            for (const auto& [plate, area] : plates)
                EXPECT_FALSE(box.Overlaps(area)) << map << " gauge at " << box << " and " << plate << " at " << area;
            for (const Box& other : gauges)
                EXPECT_FALSE(box.Overlaps(other)) << map << " gauges at " << box << " and " << other;
            gauges.push_back(box);
        }
    }
}

/// A place is its model and its light.
using Look = std::pair<const ModelSource*, Lighting>;

// The model is identified by its address, which is only compared and never followed, while the
// lighting is copied out of the template.
Look LookOf(const std::string& background) {
    const Ref<SceneObject> root = Templates::Load("Background/" + background);
    return {root->Get<Model>()->Source.get(), *root->Get<SceneLighting>()};
}

using Stories = Journey;

TEST_F(Stories, EachOpensOnAPlaceOfItsOwn) {
    LaunchToLobby();
    // Looks are told apart by address, so loading a model twice must give the same object.
    // Otherwise two stages with the same scenery would seem different and the check below could
    // not fail.
    ASSERT_EQ(ModelSource::Load("Scenery/Snow0"), ModelSource::Load("Scenery/Snow0"));
    std::vector<Look> seen;
    for (const auto& stage : Vor::GameData->StageSetData) {
        SCOPED_TRACE(stage->stageId);
        ASSERT_TRUE(Templates::Exists("Background/" + stage->asset));
        const Look look = LookOf(stage->asset);
        // Both halves must match to count as a repeat, so the same model under another light is a
        // place of its own.
        EXPECT_EQ(std::ranges::count(seen, look), 0);
        seen.push_back(look);
    }
    // Also keeps the test from passing on an empty table, where the loop would check nothing.
    EXPECT_EQ(seen.size(), 24u);
}

INSTANTIATE_TEST_SUITE_P(Journeys, Fields,
                         testing::Values(Shape{"Wide", {1280, 720}}, Shape{"Square", {1024, 768}},
                                         Shape{"Phone", {2340, 1080}, 90}),
                         testing::PrintToStringParamName());

} // namespace
} // namespace Vorlane
