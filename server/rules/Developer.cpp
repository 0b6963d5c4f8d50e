/*
 * Turns developer mode on and off for an account and runs the commands that it unlocks. RunCommand
 * is the way in: AuthDev goes to Authorise, which stores a proof in the player, and other names
 * are looked up in Commands and run only if IsDeveloper accepts that proof. The proof is worked
 * out anew at each check, so a stored one stops counting once the server's code changes or is
 * gone.
 */
#include "server/rules/Developer.h"

#include "BuildSettings.h"
#include "app/model/VorGameDataExtention.h"
#include "foundation/KUtil.h"
#include "server/rules/Accounts.h"
#include "server/rules/Rewards.h"
#include "server/rules/Rush.h"
#include "server/rules/Seasons.h"

namespace Vorlane::Server::Developer {

namespace {

constexpr int JackpotGold = 1'000'000;
constexpr int ClearedStagePoints = 1000;

// The account id is hashed in front of the code, so under one code a proof copied to another
// account does not match.
std::string ProofOf(const Request& request, int code) {
    return KestLib::KUtil::MD5AsGuid(request.Account().Id + std::to_string(code));
}

// The old proof goes first, so a failed try also ends a developer mode that was on. If the server
// has no code or MayGuess refuses, the code is not compared and no wrong guess is recorded.
void Authorise(Request& request, int code) {
    request.Player.DevProof.clear();
    if (!request.DevCode || !Accounts::MayGuess(request)) return;
    if (code == *request.DevCode)
        request.Player.DevProof = ProofOf(request, code);
    else
        request.Store.AddWrongGuess(request.Account().Id, request.Now);
}

void ResetAccount(Request& request) {
    Accounts::Reset(request);
    // Comes after the reset because the ladder of difficulties is chosen by the player's cleared
    // stages.
    Rush::DrawUp(request);
}

void ClearAllStages(Request& request) {
    for (const auto& stage : request.Data.StageSetData) {
        const int packed = StageId(StageType::Staging, stage->stageId).Pack();
        // Stages that already have a record keep it; only the missing ones get the fixed points.
        if (!request.Account().Records.contains(packed))
            request.Account().Records[packed] = {.Point = ClearedStagePoints};
    }
    // Cleared stages can meet the stage condition of events, so those now due are marked as
    // received instead of pouring out their gifts.
    Rewards::SkipEventGifts(request);
}

void GiveBackgrounds(Request& request) {
    for (const auto& background : request.Data.BackgroundList)
        request.Account().AddBackgroundAsset(background->asset);
}

void GiveShapes(Request& request) {
    for (const auto& [shapeId, shape] : request.Data.PlayerData)
        request.Player.GiveShape(shapeId);
}

void GiveGuns(Request& request) {
    for (const auto& [id, gun] : request.Data.GunData)
        request.Player.GiveGun(VorGameDataExtention::Extractkey(*gun));
}

const std::map<std::string_view, void (*)(Request&)> Commands = {
    {"RevokeDev", [](Request& request) { request.Player.DevProof.clear(); }},
    {"ResetAccount", ResetAccount},
    {"AddGold", [](Request& request) { Player::Count(request.Account().TotalGold, JackpotGold); }},
    {"StageAllClear", ClearAllStages},
    {"GetAllBg", GiveBackgrounds},
    {"GetAllChar", GiveShapes},
    {"GetAllWeapon", GiveGuns},
    {"SeasonPass", Seasons::EndNow},
    {"DailyReward", Rewards::OfferDaily},
    {"ResetDailyMission", [](Request& request) { request.Account().ResetDailyMissionCount(); }},
    {"ResetRush", Rush::DrawUp},
};

} // namespace

bool IsDeveloper(const Request& request) {
    return request.DevCode && request.Player.DevProof == ProofOf(request, *request.DevCode);
}

int Grant(const Request& request) {
    return IsDeveloper(request) ? BuildSettings::DevGrant : 0;
}

S_Dev RunCommand(Request& request, const C_Dev& packet) {
    if (packet.Command == "AuthDev") {
        Authorise(request, packet.IntArg);
    } else {
        const auto command = Commands.find(packet.Command);
        // Both conditions share one Require, so somebody who is no developer gets the same refusal
        // for a real command as for an unknown one.
        Require(IsDeveloper(request) && command != Commands.end());
        command->second(request);
    }
    // Read after the command has run, so RevokeDev and a failed AuthDev both answer 0.
    return {.Result = Grant(request)};
}

S_PutLog PutLog(Request& request, const C_PutLog& packet) {
    request.Store.SaveLog(request.Account().Id, packet.Name, packet.Log);
    return {};
}

} // namespace Vorlane::Server::Developer
