/*
 * Holds the table of developer commands and the operations behind them. A row either runs a
 * function or points at a bool switch, and ListDevCommands hands the rows out. Many operations
 * send a short command to the server through SendDev, whose reply may bring a new account state;
 * others open a further menu, change local data or load a new datasheet.
 */
#include "app/dev/VorDevCommand.h"

#include "app/VorContext.h"
#include "app/dev/VorDebug.h"
#include "app/dev/VorDevPanel.h"
#include "app/model/VorAccountEvents.h"
#include "app/net/VorServerComm.h"
#include "app/net/VorServerLogin.h"
#include "app/storage/LocalBitFlags.h"
#include "app/storage/VorLocalData.h"
#include "engine/host/Host.h"
#include "engine/scene/Time.h"
#include "foundation/KEnum.h"
#include "foundation/KUtil.h"
#include "stage/VorStageStarter.h"
#include "ui/VorDailyMissionUI.h"
#include "ui/VorLogoUI.h"
#include "ui/framework/VorUIManager.h"

#include <algorithm>

using namespace Flint;
using namespace KestLib;

namespace Vorlane {
namespace {

// The guide flags are treated as bits of one 64-bit word, so the resets run up to bit 63.
constexpr int FlagWordBits = 64;

/// Of the workbook that the running datasheet came from.
int mClientDataHash = 0;

/// Throws, and changes nothing, unless the whole workbook is sound.
void UseWorkbook(const HttpTransfer& download) {
    if (!download.Error().empty()) throw std::runtime_error(download.Error());
    const int hash = KUtil::Hash(AsBytes(download.Body()));
    // An empty body is never reported as unchanged; it goes on to the loader.
    if (hash == mClientDataHash && !download.Body().empty()) return VorDebug::StatusWarn("Data not changed");

    // Loads into a new object and publishes it afterwards. If the loader throws, the running
    // datasheet and its hash both stay, so the same workbook can be tried again.
    const auto gameData = std::make_shared<VorGameData>();
    gameData->LoadFromExcel(download.Body());
    Vor::GameData = gameData;
    mClientDataHash = hash;
    VorDebug::StatusInfo("Data reloaded.");
}

Routine DownloadWorkbook() {
    constexpr float Patience = VorServerComm::RequestTimeoutSec;
    const auto download = Host::Current().Http.Start({VorDevCommand::DataUrl});
    const float startTime = Time::Now();
    // Asks once a frame, so the game goes on meanwhile. A download that is done when the loop ends
    // is still used, even if the time has run out.
    while (!download->IsDone() && Time::Now() - startTime <= Patience)
        co_await NextFrame();
    // A failed or late download and a workbook that does not load end here alike, as a warning in
    // the status bar.
    try {
        // Leaving the routine abandons a download that is still under way.
        if (!download->IsDone()) throw std::runtime_error(fmt::format("No workbook came within {} s", Patience));
        UseWorkbook(*download);
    } catch (const std::exception& error) {
        VorDebug::StatusWarn("Data reloading ERROR : {0}", error.what());
    }
}

void ReloadData() {
    // Runs on the context, so the download does not depend on the panel staying open.
    Vor::Context->StartRoutine(DownloadWorkbook());
}

void RevokeDevMode() {
    VorDevCommand::SendDev("RevokeDev");
    VorDevPanel::Inst->SetActive(false);
}

void ReconnectToDevServer() {
    Vor::ServerComm->SetToDevServer();
    VorServerLogin::StartLogin([](S_Login&) { VorDebug::StatusInfo("Connected"); },
                               [](int) { VorDebug::StatusWarn("Connect Error"); }, /*confirmOverride=*/false);
}

// Covers first up to but not including end: from 3 to 6 it sets bits 3, 4 and 5. Saving, syncing
// and the update event follow once, after the last bit, so listeners see the finished state.
void SetGuideFlags(LocalBitFlags first, int end, bool value) {
    for (int bit = int(first); bit < end; ++bit)
        LocalBitFlagsExt::Set(LocalBitFlags(bit), value);
    Vor::LocalData->Save();
    LocalBitFlagsExt::SyncToServer();
    VorAccountEvents::FireLocalUpdate();
}

void ResetTutorial() {
    // Runs to the word's end and not to Count, so bits beyond the named flags are cleared as well.
    SetGuideFlags(LocalBitFlags::Guide_StageMode, FlagWordBits, false);
}

void RushTutorial() {
    SetGuideFlags(LocalBitFlags::Guide_RushMode, FlagWordBits, false);
}

void ClearTutorial() {
    // Stops at Count, so bits that stand for no flag are left alone.
    SetGuideFlags(LocalBitFlags::Guide_StageMode, int(LocalBitFlags::Count), true);
}

void DailyMission() {
    VorDevCommand::ContextMenu(
        {"리셋하기", "미션 - 슈팅", "미션 - 불릿", "미션 - 스킬", "미션 - 인질구출", "미션 - 기갑부대"},
        [](int missionId, const std::string&) {
            if (missionId == 0) return VorDevCommand::SendDev("ResetDailyMission");
            // The handler gets the entry's position: 0 is the reset above, 1 to 5 are the
            // missions. The choice is stored before the layer is added, so it is there when the
            // layer is built.
            VorDailyMissionUI::DevSelectedMissionId = missionId;
            Vor::UIManager->AddLayer<VorDailyMissionUI>("DailyMission");
        });
}

void StartRush(int stageId) {
    // The entries must be spelled like the StageDifficulty values, because the chosen text is
    // parsed back into one and value() needs a match.
    VorDevCommand::ContextMenu({"Easy", "Normal", "Hard", "Heroic", "Legendary"}, [=](int, const std::string& name) {
        VorStageStarter::Start({.StageId = StageId::RushPackId(stageId, KEnum::Parse<StageDifficulty>(name).value()),
                                .ShapeId = Vor::LocalData->RecentShapeId,
                                .GunKey = Vor::LocalData->RecentGunKey});
    });
}

void RushMode() {
    VorDevCommand::ContextMenu({"다시 생성", "저지선 돌파", "최종 병기", "시민 구출", "기갑 부대", "결전"},
                               [](int stageId, const std::string&) {
                                   // Entry 0 asks the server for a reset; 1 to 5 serve as stage
                                   // ids and lead to the difficulty menu.
                                   stageId == 0 ? VorDevCommand::SendDev("ResetRush") : StartRush(stageId);
                               });
}

void Misc() {
    VorDevCommand::ContextMenu({"로비잡", std::string(VorServerComm::DevServerMarker)},
                               [](int, const std::string& item) {
                                   // Told apart by text and not by position. The marker's own text
                                   // is also the name under which OK is stored.
                                   if (item == VorServerComm::DevServerMarker) {
                                       Host::Current().Data.Write(item, "OK");
                                       return;
                                   }
                                   Vor::LocalData->LastLobbyJobDate = 0;
                                   VorLobbyJob::Do();
                               });
}

} // namespace

std::span<const VorDevCommand::Command> VorDevCommand::ListDevCommands() {
    // Static, because the caller gets a span into it. The lambdas capture nothing, so they convert
    // to plain function pointers.
    static constexpr Command Commands[] = {
        {"ReloadData", "데이터 리로딩", ReloadData},
        {"AccountReset", "계정 리셋", [] { SendDev("ResetAccount"); }},
        {"AddGold", "대박 골드", [] { SendDev("AddGold"); }},
        {"StageAllClear", "스테이지 올클", [] { SendDev("StageAllClear"); }},
        {"ShowLog", "로그 보기", VorDebug::ToggleLogVisible},
        {"RevokeDevMode", "개발자 모드 해제", RevokeDevMode},
        {"GetAllBg", "배경 획득", [] { SendDev("GetAllBg"); }},
        {"GetAllCharacter", "캐릭터 획득", [] { SendDev("GetAllChar"); }},
        {"GetAllWeapon", "무기 획득", [] { SendDev("GetAllWeapon"); }},
        {"ReconnectToDevServer", "개발서버접속", ReconnectToDevServer},
        {"ResetTutorial", "튜토리얼 다시", ResetTutorial},
        {"RushTutorial", "튜토리얼 러시 다시", RushTutorial},
        {"ClearTutorial", "튜토리얼 완료", ClearTutorial},
        {"PassSeason", "시즌 종료", [] { SendDev("SeasonPass"); }},
        {"DailyReward", "매일접속보상", [] { SendDev("DailyReward"); }},
        {"DailyMission", "데일리미션", DailyMission},
        {"RushMode", "러시모드", RushMode},
        {"Misc", "기타", Misc},
        {"Invincible", "무적", nullptr, &Invincible},
        {"ShortStage", "스테이지 5초만", nullptr, &ShortStage},
        {"Ammo", "무한스킬+무한블릿", nullptr, &Ammo},
        {"NoSpawn", "적 스폰금지", nullptr, &NoSpawn},
        {"ChainKillKing", "연속사격의 왕", nullptr, &ChainKillKing},
        {"ChangeMapTest", "배경 전환 자주", nullptr, &ChangeMapTest},
    };
    // A row that is neither would make no button, and one that is both would make two. A switch is a bool by its type.
    static_assert(
        std::ranges::all_of(Commands,
                            [](const Command& each) { return (each.Method != nullptr) != (each.Property != nullptr); }),
        "a developer command is an operation or a switch");
    return Commands;
}

void VorDevCommand::SendDev(std::string command, std::string strArg, int intArg, float floatArg) {
    // Before the server link exists the command is dropped without a notice.
    if (!Vor::ServerComm) return;
    Vor::ServerComm->Send<S_Dev>("Dev", C_Dev{std::move(command), std::move(strArg), intArg, floatArg},
                                 [](S_Dev& reply) {
                                     // A reply may carry no account; the running one then stays as
                                     // it is.
                                     if (reply.Account) VorAccountExt::UpdateWithEvent(*Vor::Account, reply.Account);
                                 });
}

void VorDevCommand::ContextMenu(const std::vector<std::string>& items, const MenuHandler& callback) {
    VorDevPanel::Inst->ContextMenu(items, callback);
}

} // namespace Vorlane
