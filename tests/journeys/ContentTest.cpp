/*
 * Looks up the assets and texts that the game can ask for by name, so that a missing one fails
 * here and not in the middle of play. The names come from three places: the components of the
 * loaded templates, the rows of the datasheet, and the string literals that regular expressions
 * find in the game's sources. The tests run after a launch to the lobby, since the lookups use the
 * running game's strings and data. They use expectations that do not stop a test, so one run can
 * report many missing names.
 */
#include "app/VorString.h"
#include "app/model/VorGameDataExtention.h"
#include "engine/core/Files.h"
#include "engine/scene/Templates.h"
#include "engine/widgets/Sprite.h"
#include "presentation/audio/VorAudioAsset.h"
#include "tests/journeys/Journey.h"
#include "ui/framework/LocalizeId.h"
#include "ui/framework/VorUIUtil.h"

#include <regex>

using namespace Flint;

namespace Vorlane {
namespace {

/// Whatever can be asked for exists. The datasheet's own tests see to its texts, and to all three languages.
class AllContent : public Journey {
protected:
    void SetUp() override { LaunchToLobby(); }

    static void ExpectSprite(const std::string& name) { EXPECT_TRUE(Sprite::Exists(name)) << name; }
    static void ExpectTemplate(const std::string& path) { EXPECT_TRUE(Templates::Exists(path)) << path; }
    // An id that is unknown and an id whose text is empty both count as missing.
    static bool IsText(const std::string& id) { return !Vor::String->GetOptional(id).empty(); }

    /// The text of the game's own sources.
    static std::string GameCode() {
        // A build's content is a link into the sources.
        const auto root = std::filesystem::canonical(Files::ProgramFolder() / "../share/vorlane/content").parent_path();
        std::string code;
        // These folders lie beside the real content folder, which is why the link is resolved
        // before its parent is taken. A folder that does not exist makes the iterator throw, so
        // the scan cannot quietly shrink.
        for (const char* folder : {"app", "stage", "combat", "presentation", "ui"}) {
            for (const auto& file : std::filesystem::recursive_directory_iterator(root / folder)) {
                if (file.is_regular_file()) code += Files::Read(file.path()).value();
            }
        }
        return code;
    }
};

TEST_F(AllContent, EveryTemplateLoadsAndHasItsSpritesAndTexts) {
    for (const std::string& path : Templates::List("")) {
        SCOPED_TRACE(path);
        const Ref<SceneObject> root = Templates::Load(path);
        for (const Ref<Sprite>& sprite : root->GetAllInChildren<Sprite>(Among::All)) {
            // A sprite without a name asks for no picture and is passed over, as is a text without
            // an id below.
            if (!sprite->Name.empty()) ExpectSprite(sprite->Name);
        }
        for (const Ref<LocalizeId>& text : root->GetAllInChildren<LocalizeId>(Among::All))
            EXPECT_TRUE(text->Id.empty() || IsText(text->Id)) << text->Id;
    }
}

TEST_F(AllContent, EveryRowOfTheDatasheetHasItsModelsAndPictures) {
    using namespace VorGameDataExtention;
    const VorGameData& data = *Vor::GameData;
    // A map is either a single template or a numbered series, of which only the first is looked
    // for: for "x" that is "Background/x" or "Background/x_0".
    const auto expectMap = [](const std::string& id) {
        EXPECT_TRUE(Templates::Exists("Background/" + id) || Templates::Exists("Background/" + id + "_0")) << id;
    };
    for (const auto& [id, gun] : data.GunData) {
        ExpectTemplate("Gun/" + gun->asset);
        ExpectSprite(gun->asset);
    }
    // The model goes by the shape's own id but the cut scene by its base shape, so shapes with a
    // common base share one picture.
    for (const auto& [id, shape] : data.PlayerData) {
        ExpectTemplate("Player/" + id);
        ExpectSprite("CutScene_" + GetBaseShapeId(data, id));
    }
    for (const auto& [id, item] : data.ShopData) {
        if (item->type != ShopItemType::Ads) ExpectSprite("Icon_Shop_" + id);
        if (item->type == ShopItemType::Gold) ExpectTemplate("ETC/" + item->data);
    }
    for (const auto& [id, ability] : data.PlayerAdvanceData)
        ExpectSprite(fmt::format("Icon_{}", Extractkey(*ability)));
    for (const auto& bonus : data.StageVideoAds)
        ExpectSprite(bonus->icon);
    for (const auto& step : data.AchievementData)
        ExpectSprite(fmt::format("Achievement_Icon_{}", step->id));
    for (const auto& part : data.ColorCustomizeData)
        ExpectSprite(fmt::format("Category_{}_{}", part->shape, part->part));
    for (const auto& background : data.BackgroundList) {
        expectMap(background->asset);
        ExpectSprite(VorUIUtil::BackgroundSprite(background->asset));
    }
    for (const auto& stage : data.StageSetData)
        expectMap(stage->asset);
    for (const auto& mission : data.DailyMissionData) {
        expectMap(mission->asset);
        ExpectSprite("Icon_Daily_Mission_" + mission->icon);
    }
    for (const auto& stage : data.RushStageSetData) {
        expectMap(stage->asset);
        ExpectSprite("Icon_Rush_" + stage->icon);
        ExpectSprite("Icon_Rush_" + stage->icon + "_Disable");
    }
}

/// A journey notices what is missing only on the paths that it takes; this reads the names off every path.
TEST_F(AllContent, EveryNameThatTheCodeSpellsOutExists) {
    struct Lookup {
        const char* Call;
        std::function<bool(const std::string&)> Exists;
    };
    // Each pattern ends just before the name literal, and its function finds the name as that call
    // would. Layers are named without their "Widgetry/" folder. The sprite calls take the name
    // third, so two arguments without commas or brackets of their own are skipped first.
    const Lookup lookups[] = {
        {R"(String->Get\()", IsText},
        {R"(VorAudioAsset::(?:Load|Play)\()", [](const auto& path) { return bool(VorAudioAsset::Load(path)); }},
        {R"((?:Templates::Load|Instantiate)\()", Templates::Exists},
        {R"(AddLayer<\w+>\()", [](const auto& name) { return Templates::Exists("Widgetry/" + name); }},
        {R"(Set(?:Button)?Sprite\([^;(),]*,[^;(),]*,)", Sprite::Exists},
    };
    const std::string code = GameCode();
    for (const Lookup& lookup : lookups) {
        // The literal must be followed by a comma or a closing bracket. So `String->Get("Title")`
        // yields Title, while a name that is pieced together, as in `Get("Title_" + id)`, does not
        // match and is not checked here.
        const std::regex call(lookup.Call + std::string(R"re(\s*"([\w/]+)"[,)])re"));
        const std::sregex_iterator first(code.begin(), code.end(), call), end;
        // If a call were renamed, its pattern would match nothing and the loop would pass without
        // checking a name.
        EXPECT_NE(first, end) << "nothing matches " << lookup.Call;
        for (auto match = first; match != end; ++match)
            EXPECT_TRUE(lookup.Exists(match->str(1))) << match->str();
    }
}

} // namespace
} // namespace Vorlane
