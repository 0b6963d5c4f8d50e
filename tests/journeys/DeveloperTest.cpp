/*
 * Tests the developers' tools from the bottom up: reading a workbook, mapping its sheets onto
 * tables, the panel's commands, and finally the offline server and the datagram socket. The first
 * tests feed small handmade files and sheets straight to the reader and the mapper. The panel's
 * journeys then tap commands in the running game and judge them by the account, the switches, the
 * status line or the next login. The reload test joins the two halves: a workbook served over HTTP
 * has to pass reader and mapper before it replaces the game's data.
 */
#include "app/dev/VorDevPanel.h"
#include "app/net/VorOfflineServer.h"
#include "app/net/VorServerComm.h"
#include "app/net/VorUdpSocket.h"
#include "app/storage/VorLocalData.h"
#include "engine/core/Files.h"
#include "engine/host/ChildProcess.h"
#include "foundation/sheets/ObjectMapper.h"
#include "server/Datasheet.h"
#include "server/GameServer.h"
#include "server/Store.h"
#include "stage/VorStage.h"
#include "tests/journeys/ModeJourney.h"
#include "tests/support/FakeWebServer.h"
#include "ui/VorDailyMissionUI.h"
#include "ui/VorMainUI.h"

#include <nlohmann/json.hpp>
#include <unistd.h>

using namespace Flint;
using namespace KestLib;

namespace Vorlane {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;
using testing::ElementsAre;
using testing::Pair;
using testing::StartsWith;

// Has a Python script make the file, so the reader is tested on workbooks that the game's own code
// did not write. `kind` tells the script whether the JSON holds the raw parts of the archive or
// whole data tables. The result is read into memory because the scratch folder does not outlive
// the call.
std::string WriteWorkbook(const std::string& kind, const Json& source) {
    const TemporaryFolder scratch;
    Files::Replace(scratch.Path() / "source", source.dump());
    ChildProcess writer({"/usr/bin/python3", WORKBOOK_WRITER, kind, scratch.Path() / "source", scratch.Path() / "out"});
    EXPECT_EQ(writer.Wait(), 0);
    return Files::Read(scratch.Path() / "out").value();
}

// The reader and the mapper

std::string WorkbookWith(const std::string& rows, int repeats = 1) {
    // Each part is its text and how often that is repeated, which lets a test ask for a huge part
    // without building it here.
    Json parts;
    parts["xl/workbook.xml"] = {R"(<workbook><sheets><sheet name="One" r:id="a"/></sheets></workbook>)", 1};
    // One target is relative and the other absolute, and the shared texts have an unusual file
    // name, so the reader must follow the relationships instead of assuming the customary paths.
    parts["xl/_rels/workbook.xml.rels"] = {R"(<Relationships><Relationship Id="a" Target="one.xml"/>
        <Relationship Id="b" Type="x/sharedStrings" Target="/xl/texts.xml"/></Relationships>)",
                                           1};
    // The two runs make up one text, "two runs"; the phonetic hint in rPh is no part of it.
    parts["xl/texts.xml"] = {"<sst><si><r><t>two </t></r><r><t>runs</t></r><rPh><t>no</t></rPh></si></sst>", 1};
    // The outer elements carry a namespace prefix and the rows do not, so the reader has to cope
    // with both.
    parts["xl/one.xml"] = {"<x:worksheet><x:sheetData>" + rows + "</x:sheetData></x:worksheet>", repeats};
    return WriteWorkbook("parts", parts);
}

TEST(Workbook, ReadsEveryKindOfCellAndKeepsTheGaps) {
    const auto sheets = Workbook::Read(WorkbookWith(R"(
        <row r="2"><c r="B2" t="s"><v>0</v></c><c t="inlineStr"><is><t>inline</t></is></c><c r="AA2"><v>1.5</v></c></row>
        <row><c t="b"><v>1</v></c><c/><c><f>1+2</f><v>3</v></c><c t="str"><f>A1</f><v>said</v></c></row>)"));
    // Keys are row and column counted from zero. B2 is (1, 1), the cell without a reference
    // follows it at (1, 2), and AA2 is (1, 26). The unnumbered row comes next as 2. Its empty cell
    // takes up column 1 without leaving an entry, and the formulas give their stored values.
    EXPECT_THAT(sheets.at(0).Cells,
                ElementsAre(Pair(Pair(1, 1), "two runs"), Pair(Pair(1, 2), "inline"), Pair(Pair(1, 26), "1.5"),
                            Pair(Pair(2, 0), "True"), Pair(Pair(2, 2), "3"), Pair(Pair(2, 3), "said")));
}

TEST(Workbook, RefusesWhatIsBrokenOrBoundless) {
    const std::string sound = WorkbookWith("");
    // Each must end in Workbook::Error; another kind of exception fails the test too. XFD1048576
    // is the last cell that Excel allows, so a few bytes could demand an enormous grid. The next
    // row number does not fit into 64 bits, text 1 is asked of a list that has only text 0, and
    // the last sheet swells to 65536 * 1025 bytes, just over 64 MiB.
    const std::pair<const char*, std::string> files[] = {
        {"empty", ""},
        {"no workbook", "<html>Not found</html>"},
        {"cut short", sound.substr(0, sound.size() / 2)},
        {"bad markup", WorkbookWith("<row>")},
        {"far away", WorkbookWith(R"(<row><c r="XFD1048576"><v>1</v></c></row>)")},
        {"beyond counting", WorkbookWith(R"(<row><c r="A99999999999999999999999"><v>1</v></c></row>)")},
        {"no such text", WorkbookWith(R"(<row><c t="s"><v>1</v></c></row>)")},
        {"a bomb", WorkbookWith(std::string(1 << 16, ' '), 1025)},
    };
    for (const auto& [fault, bytes] : files)
        EXPECT_THROW(Workbook::Read(bytes), Workbook::Error) << fault;
}

struct Tables {
    RowList<VorGameData::ComboAnimT> Combos;
    RowMap<int, VorGameData::ComboAnimT> Twice;
    // Starts out set, to show that a table which the sheet lacks is cleared and not left as it
    // was.
    Row<VorGameData::ComboAnimT> Missing = std::make_shared<VorGameData::ComboAnimT>();
};
// The mapper learns the fields and their names from this description, and the names are those of
// the tables in the sheet.
BOOST_DESCRIBE_STRUCT(Tables, (), (Combos, Twice, Missing))

TEST(ObjectMapper, EndsATableAtAnEmptyRowAndCarriesOnPastAFaultyOne) {
    // Two tables stand side by side. Twice has the key 1 in both of its rows, which is a fault.
    // Combos has records in rows 2 and 3, the first without a value for `normal`; row 4 is blank
    // in its columns and ends it, so the 9 in row 5 is not read.
    const Workbook::Sheet sheet{"Sheet",
                                {{{0, 0}, "[Twice]"},
                                 {{1, 0}, "chainKill"},
                                 {{2, 0}, "1"},
                                 {{3, 0}, "1"},
                                 {{0, 3}, "[Combos]"},
                                 {{1, 3}, "remark"},
                                 {{1, 4}, "normal"},
                                 {{2, 3}, "x"},
                                 {{3, 4}, "0.5"},
                                 {{5, 4}, "9"}}};
    const SheetMapping::ExcelReader reader({SheetMapping::SheetData(sheet)});
    Tables tables;
    SheetMapping::ObjectMapper mapper(reader);
    // One faulty table makes the whole result false, yet the sound ones are still filled. The
    // absent table is not reported as a fault.
    EXPECT_FALSE(mapper.MapInto(tables));
    EXPECT_THAT(mapper.Faults(), ElementsAre(StartsWith("Twice")));
    ASSERT_EQ(tables.Combos.size(), 2);
    EXPECT_EQ(tables.Combos[1]->normal, 0.5f);
    // The faulty table stays empty instead of keeping the row that came before the duplicate.
    EXPECT_TRUE(tables.Twice.empty() && !tables.Missing);
    // The sheet's name is matched without regard to case.
    EXPECT_TRUE(reader.FindTable("sHEET/Combos") && !reader.FindTable("Other/Combos"));
}

struct Shapes {
    RowList<VorGameData::ComboAnimT> Across;
    Row<VorGameData::BulletTimeDataT> Weights;
    Row<VorGameData::BulletTimeDataT> Twice = std::make_shared<VorGameData::BulletTimeDataT>();
    // Holds a row before the mapping, to show that a table without usable keys leaves the old
    // content in place.
    RowMap<int, VorGameData::ComboAnimT> Unkeyed = {{1, std::make_shared<VorGameData::ComboAnimT>()}};
};
BOOST_DESCRIBE_STRUCT(Shapes, (), (Across, Weights, Twice, Unkeyed))

TEST(ObjectMapper, ReadsTransposedTablesAndKeyedColumnsAndKeepsWhatItCannotKey) {
    using Cells = std::vector<std::vector<std::string>>;
    Workbook::Sheet sheet{"Sheet", {}};
    // Writes a block of cells with its top left corner at the given place. Empty texts are left
    // out altogether, since a gap in a sheet is a missing entry and not an empty one.
    const auto put = [&](int row, int col, const Cells& cells) {
        for (size_t r = 0; r < cells.size(); ++r) {
            for (size_t c = 0; c < cells[r].size(); ++c) {
                if (!cells[r][c].empty()) sheet.Cells[{row + int(r), col + int(c)}] = cells[r][c];
            }
        }
    };
    // The star turns the table on its side: each line is a field and each further column a record.
    // The first record gets chainKill 10 and normal 0.5, the second chainKill 30. The blank line
    // ends the table, so `special` keeps its 0.
    put(0, 0, {{"[Across]*"}, {"chainKill", "10", "30"}, {"normal", "0.5", ""}, {"", "", "7"}, {}, {"special", "1"}});
    // The part after # is the key under which the column's value enters the `ratio` map. Boss has
    // a heading but no value and so gets no entry.
    put(0, 6, {{"[Weights]"}, {"duration", "ratio#Speed", "ratio#Boss", "ratio#Tanker"}, {"4", "0.5", "", "2"}});
    // The same key in two columns is a fault, like the same key in two rows.
    put(4, 6, {{"[Twice]"}, {"ratio#Speed", "ratio#Speed"}, {"1", "2"}});
    put(8, 6, {{"[Unkeyed]"}, {"remark", "chainKill"}, {"x", "3"}});
    const SheetMapping::ExcelReader reader({SheetMapping::SheetData(sheet)});

    Shapes shapes;
    SheetMapping::ObjectMapper mapper(reader);
    EXPECT_FALSE(mapper.MapInto(shapes));
    EXPECT_THAT(mapper.Faults(), ElementsAre(StartsWith("Twice"), StartsWith("Unkeyed")));
    // An unnamed row is skipped, and the names end at the first row that is blank across every record.
    ASSERT_EQ(shapes.Across.size(), 2u);
    EXPECT_EQ(shapes.Across[1]->chainKill, 30);
    EXPECT_EQ(shapes.Across[0]->normal, 0.5f);
    EXPECT_EQ(shapes.Across[0]->special, 0);
    EXPECT_EQ(shapes.Weights->duration, 4);
    EXPECT_THAT(shapes.Weights->ratio, ElementsAre(Pair(EnemyType::Speed, 0.5f), Pair(EnemyType::Tanker, 2.f)));
    EXPECT_TRUE(shapes.Twice && shapes.Twice->ratio.empty());
    EXPECT_EQ(shapes.Unkeyed.size(), 1u);
}

// The panel

class DevPanel : public ModeJourney {
protected:
    static inline const std::string Root = "/Widgetry/TopMostLayer/DevPanel/";

    // Goes through a second login and clears its popups away, so that the tests begin in a lobby
    // with nothing lying over it.
    void LaunchAsDeveloper() {
        LaunchToLobby();
        game->Dev("ResetDailyMission");
        LogInAgain();
        DismissLoginPopups();
    }

    // Taps a command by the name of its button, then the choices in the order in which its popups
    // offer them. The closing wait gives the effects time to arrive, so that callers can check
    // them at once.
    void Run(const std::string& command, const std::vector<std::string>& choices = {}) {
        if (!game->Active(Root + "Commands")) game->Tap(Root + "Button");
        game->Tap(Root + "Commands/Panel/" + command);
        for (const std::string& choice : choices)
            game->Tap(Root + "Commands/Popup/" + choice);
        game->Wait(0.5f);
    }

    std::string Status() { return game->TextOf("/Widgetry/TopMostLayer/Status/Label"); }
};

TEST_F(DevPanel, OpensForTheRightCodeAfterFiveTapsOnTheVersion) {
    LaunchToLobby();
    game->Tap("MainUI/Anchor_Right/System/Setting");
    // Each round first checks that the code before it did not bring up the panel. The right code
    // therefore comes last and is checked after the loop.
    for (const std::string& code :
         {std::string(), std::string("x"), std::string("1"), std::to_string(Driver::DefaultDevCode)}) {
        EXPECT_FALSE(game->Active(Root + "Button")) << code;
        for (int tap = 1; tap <= 5; ++tap) {
            game->Tap("Setting/Setting/Version_Label");
            game->Wait(0.4f);
            // The prompt has to come with the fifth tap, and not with one of the four before.
            EXPECT_EQ(game->Active(Root + "EnterCode"), tap == 5);
        }
        game->Type(code);
        Input::PostKeystroke(Key::Enter);
        game->Wait(2);
    }
    EXPECT_TRUE(game->Active(Root + "Button"));

    Run("RevokeDevMode");
    EXPECT_FALSE(game->Active(Root + "Button"));
    // Giving up the mode has to outlast a new login, not merely hide the button until then.
    LogInAgain();
    EXPECT_FALSE(game->Active(Root + "Button"));
}

TEST_F(DevPanel, RemembersItsSwitches) {
    LaunchToLobby();
    Settings& settings = Host::Current().Settings;
    // The saved value is a comma-separated list of names in Base64. It has to be there before the
    // panel becomes active, as the panel is to start with NoSpawn already ticked.
    settings.Set(VorDevPanel::SavedChecksKey, ToBase64(AsBytes("NoSpawn")));
    VorDevPanel::Inst->SetActive(true);
    Run("Invincible");
    // Invincible was switched on later but is listed first: the names are in alphabetical order,
    // not in the order of the taps.
    EXPECT_EQ(settings.Get(VorDevPanel::SavedChecksKey), ToBase64(AsBytes("Invincible,NoSpawn")));
    Run("Invincible");
    Run("NoSpawn");
    // A second run of a command switches it off again. With the last one off the key itself goes,
    // instead of staying behind with an empty list.
    EXPECT_FALSE(settings.Has(VorDevPanel::SavedChecksKey));

    using Switches = VorDevSwitches;
    for (const auto& [name, value] : {std::pair{"Invincible", &Switches::Invincible},
                                      {"ShortStage", &Switches::ShortStage},
                                      {"Ammo", &Switches::Ammo},
                                      {"NoSpawn", &Switches::NoSpawn},
                                      {"ChainKillKing", &Switches::ChainKillKing},
                                      {"ChangeMapTest", &Switches::ChangeMapTest}}) {
        Run(name);
        EXPECT_TRUE(*value && game->Active(Root + "Commands/Panel/" + name + "/Check")) << name;
    }
}

TEST_F(DevPanel, CarriesOutItsCommands) {
    LaunchAsDeveloper();
    // A reference to the live account, which is updated in place, so the measures below see what
    // each command changed.
    const VorAccount& account = *Vor::Account;
    const std::pair<const char*, std::function<size_t()>> gifts[] = {
        {"AddGold", [&] { return account.TotalGold; }},
        {"StageAllClear", [&] { return account.Records.size(); }},
        {"GetAllBg", [&] { return account.BackgroundInventory.size(); }},
        {"GetAllCharacter", [&] { return account.ShapeInventory.size(); }},
        {"GetAllWeapon", [&] { return account.GunInventory3.size(); }},
    };
    for (const auto& [command, measure] : gifts) {
        const size_t before = measure();
        Run(command);
        EXPECT_GT(measure(), before) << command;
    }
    Run("AccountReset");
    EXPECT_TRUE(account.Records.empty());

    // The guide's progress is in the upper 32 bits and the lower half belongs to other flags,
    // which these commands must not touch. After RushTutorial, for instance, the value is 0x7FFF
    // << 32 with the old lower half unchanged.
    const uint64_t lowBits = Vor::LocalData->BitFlags & 0xFFFFFFFF;
    for (const auto& [command, guideBits] :
         {std::pair{"ResetTutorial", 0ull}, {"ClearTutorial", 0xFFFFFFFull}, {"RushTutorial", 0x7FFFull}}) {
        Run(command);
        EXPECT_EQ(Vor::LocalData->BitFlags, guideBits << 32 | lowBits) << command;
    }
    Run("ClearTutorial");

    Run("ShowLog");
    EXPECT_TRUE(game->Active("/Widgetry/TopMostLayer/Log"));
    Run("Misc", {"로비잡"});
    Run("Misc", {"devserver.txt"});
    EXPECT_EQ(Host::Current().Data.Read("devserver.txt"), "OK");

    Run("DailyMission", {"미션 - 스킬"});
    EXPECT_EQ(game->TopLayer(), "DailyMission");
    EXPECT_EQ(VorDailyMissionUI::DevSelectedMissionId, 3);
    game->Back();
    Run("RushMode", {"기갑 부대", "Hard"});
    // The stage does not exist yet when the command returns, so its id can be read only after this
    // wait.
    game->Until("the rush", [] { return bool(Vor::Stage); });
    EXPECT_EQ(Vor::Stage->StageId().Pack(), StageId::RushPackId(4, StageDifficulty::Hard));
}

TEST_F(DevPanel, TurnsToTheDevelopersServerAndLogsInThere) {
    // Declared before the server, so that it is destroyed after it and the database's folder
    // outlasts its user.
    const TemporaryFolder folder;
    std::optional<Server::GameServer> devServer;
    try {
        // The port is fixed because the panel's command connects to it. If another process holds
        // it, the test is skipped, as that says nothing about the game.
        devServer.emplace(Server::ServerOptions{.Database = folder.Path() / "dev.db", .Port = 5679});
    } catch (const std::exception& error) {
        GTEST_SKIP() << "the developers' port is taken: " << error.what();
    }
    LaunchAsDeveloper();
    Run("ReconnectToDevServer");
    game->Until("the login there", [&] { return Status() == "Connected"; });
    // The status line alone would not tell which server answered. That the player is in this
    // database proves that the login took place there.
    EXPECT_TRUE(Server::Store(folder.Path() / "dev.db", Server::Database::Access::Reader).FindPlayer(Vor::Account->Id));
}

TEST_F(DevPanel, EndsTheSeasonAndOffersTheDailyRewardAgainAtTheNextLogin) {
    LaunchAsDeveloper();
    // The day's reward is taken, so that only the command can offer it again.
    Vor::ServerComm->Send<S_DailyReward>("DailyReward", C_DailyReward{}, [](S_DailyReward&) {});
    // Nothing else waits for the reply. The check after the login then makes sure that the reward
    // is used up, without which the later one would prove nothing.
    game->Wait(0.5f);
    LogInAgain();
    ASSERT_EQ(VorMainUI::DailyRewardGold, 0);
    DismissLoginPopups();

    Run("PassSeason");
    Run("DailyReward");
    // Both commands are judged by what the server tells the game at a new login.
    LogInAgain();
    EXPECT_GT(VorMainUI::DailyRewardGold, 0);
    DismissLoginPopups();
    Open("Challenge");
    EXPECT_EQ(game->TextOf("RankingMode/Anchor_Left/Ranking/Season/Title_Label"), "Season 2");
}

TEST_F(DevPanel, DrawsUpANewRushDayInWhichAFallenHeroFightsAgain) {
    const std::string died = "RushMode/Anchor_Right/Character/Base/Icon0/SkinButton_Vert/Died";
    LaunchAsDeveloper();
    Run("RushMode", {"저지선 돌파", "Easy"});
    // The idle bot lets the hero fall, and declining the revival makes the death count.
    Fight(BotSkill::Idle);
    game->Tap("PopUp/Revival/Button/Cancel/Button");
    AwaitResult();
    game->Tap(ResultLeft + "Home/Background_button");
    game->Wait(1);
    DismissLoginPopups();
    Open("RushMode");
    // Without this check, the last expectation could pass although the mark had never been shown.
    EXPECT_TRUE(game->Active(died));
    game->Back();
    game->Wait(1);

    Run("RushMode", {"다시 생성"});
    Open("RushMode");
    EXPECT_FALSE(game->Active(died));
}

TEST_F(DevPanel, ReloadsTheWholeDatasheetFromAWorkbookAndKeepsItAfterABadOne) {
    LaunchAsDeveloper();
    const std::string original = KJson::ToJson(Server::Datasheet::Load().Tables);
    const Json fields = Json::parse(original);
    Json tables;
    // The workbook needs its tables under their sheet paths, while the game's JSON has them under
    // field names. `fields` is kept as it is for the comparison at the end.
    for (const auto& [field, table] : fields.items())
        tables[std::string(VorGameData::TablePath(field))] = table;

    // The reply is set by the test and read by the web server's handler, so both sides take the
    // lock. Mutex and reply are declared before the server because its handler refers to them.
    std::mutex mutex;
    FakeWebServer::Reply reply;
    const FakeWebServer web([&](const FakeWebServer::Request&) {
        const std::scoped_lock lock(mutex);
        return reply;
    });
    VorDevCommand::DataUrl = web.Url("/Datasheet.xlsx");
    const auto reload = [&](FakeWebServer::Reply served) {
        {
            // The lock is let go before the command runs; the handler needs it to answer, and
            // holding it would block the very download that the command waits for.
            const std::scoped_lock lock(mutex);
            reply = std::move(served);
        }
        Run("ReloadData");
        return Status();
    };

    // These two get past the reader and fail later. A text where a number belongs stops the
    // mapper; a missing table is no fault to the mapper, so the check of the finished data has to
    // find it.
    Json unmappable = tables;
    unmappable["EnemyData"][0]["hp"] = "lots";
    Json invalid = tables;
    invalid.erase("AchievementData");
    const auto running = Vor::GameData;
    // The same broken file is served twice in a row: the second time it must be refused again, and
    // not pass as unchanged data.
    for (const FakeWebServer::Reply& bad : {FakeWebServer::Reply{.status = 404},
                                            {"no workbook"},
                                            {"no workbook"},
                                            {WriteWorkbook("datasheet", unmappable)},
                                            {WriteWorkbook("datasheet", invalid)}}) {
        EXPECT_THAT(reload(bad), StartsWith("Data reloading ERROR : "));
        // The pointers are compared, so even an equal copy of the data would count as a
        // replacement.
        EXPECT_EQ(Vor::GameData, running);
    }

    // Only so long does a frame wait for the silent server before game time runs on.
    Host::Current().TransferPatience = 500ms;
    // The status is not looked at yet, since `reload` waits only half a second of game time and
    // the request's own limit is still to come.
    reload({.stall = true});
    game->Wait(VorServerComm::RequestTimeoutSec);
    EXPECT_EQ(Status(), "Data reloading ERROR : No workbook came within 10 s");
    EXPECT_EQ(Vor::GameData, running);
    // The real workbook is to arrive within the frame's patience again, so the short limit must
    // not stay.
    Host::Current().TransferPatience = 60s;

    const std::string workbook = WriteWorkbook("datasheet", tables);
    EXPECT_EQ(reload({workbook}), "Data reloaded.");
    EXPECT_NE(Vor::GameData, running);
    // An empty list of differences means that every value survived the way through the workbook
    // and back.
    EXPECT_EQ(Json::diff(fields, Json::parse(KJson::ToJson(*Vor::GameData))).dump(), "[]");
    EXPECT_EQ(reload({workbook}), "Data not changed");
}

// The links that nothing switches on

using OfflineServer = Journey;

TEST_F(OfflineServer, AnswersInPlaceOfTheServerFromTheStoredAccount) {
    LaunchToLobby();
    EXPECT_FALSE(VorOfflineData::Load());
    // Nothing was stored until here. The account has to be saved first, because UpdateData below
    // works on the stored one.
    VorOfflineServer::OnAccountUpdated(nullptr);
    Vor::OfflineServer = std::make_shared<VorOfflineServer>();
    // Registered in capitals and asked for as "Dev": the path is matched without regard to case.
    VorOfflineServer::ListHandler("DEV", [](std::string_view) {
        return VorOfflineServer::UpdateData([](VorOfflineData&, VorAccount& account) {
                   return KJson::ToJson(S_Dev{.Result = account.TotalGold += 7});
               })
            .value();
    });

    std::vector<int> answers;
    // The handler adds 7 and answers with the new total. The answers 7 and 14 show that the first
    // change was kept for the second request, and "Rush", which has no handler, ends in the error
    // callback.
    for (const char* path : {"Dev", "Dev", "Rush"}) {
        Vor::ServerComm->Send<S_Dev>(
            path, C_Dev(), [&](S_Dev& reply) { answers.push_back(reply.Result); },
            [&](int error) { answers.push_back(error); });
    }
    game->Wait(0.1f);
    EXPECT_THAT(answers, ElementsAre(7, 14, PacketError::OfflineNotAvailable));
}

TEST(UdpSocket, ExchangesDatagramsOnLoopbackAndOutlivesItsServer) {
    const int server = socket(AF_INET, SOCK_DGRAM, 0);
    // The port stays 0, so bind picks a free one and getsockname writes it back into `address`.
    // The client must read it from there before the first echo puts the sender's address in its
    // place.
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    auto* const anyAddress = reinterpret_cast<sockaddr*>(&address);
    socklen_t size = sizeof address;
    // Makes recvfrom give up after ten seconds instead of hanging the test when a datagram is
    // lost.
    const timeval patience{.tv_sec = 10};
    setsockopt(server, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    ASSERT_EQ(bind(server, anyAddress, size), 0);
    getsockname(server, anyAddress, &size);

    VorUdpSocket client("localhost", ntohs(address.sin_port));
    const auto echo = [&] {
        std::array<char, 64> datagram{};
        // Overwrites the address with that of the sender, which is where the reply then goes.
        const ssize_t count = recvfrom(server, datagram.data(), datagram.size(), 0, anyAddress, &size);
        ASSERT_GE(count, 0);
        sendto(server, datagram.data(), size_t(count), 0, anyAddress, size);
    };
    // Receive returns at once when nothing has come, so it is asked up to 1000 times, 10 ms apart,
    // for about ten seconds in all.
    const auto awaitDatagram = [&] {
        for (int tries = 0; tries < 1000; ++tries, std::this_thread::sleep_for(std::chrono::milliseconds(10))) {
            if (auto datagram = client.Receive()) return *datagram;
        }
        return std::string("nothing");
    };

    client.Test();
    echo();
    client.Send("안녕");
    echo();
    EXPECT_EQ(awaitDatagram(), "안녕");
    client.InitThreads();
    client.Post("later");
    echo();
    EXPECT_EQ(awaitDatagram(), "later");
    // The echo was delivered once and nothing is left in the queue.
    EXPECT_FALSE(client.Receive());

    close(server);
    // With the server gone, the system may report a refused datagram only at a later call on the
    // socket, so a single send would not show whether the client copes with it.
    for (int refused = 0; refused < 5; ++refused)
        EXPECT_NO_THROW(client.Send("anybody?"));
}

} // namespace
} // namespace Vorlane
