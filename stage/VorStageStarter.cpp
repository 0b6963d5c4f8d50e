/*
 * Fills the gaps in a start request and sends it with the UI blocked; one of two callbacks then
 * ends the attempt. The static flag raised by Start stays up until a callback lowers it, so both
 * of them have to unblock the UI and clear the flag, or later starts would be dropped in silence.
 */
#include "stage/VorStageStarter.h"

#include "app/dev/VorDebug.h"
#include "app/model/VorGameDataExtention.h"
#include "app/net/VorNetworkHandler.h"
#include "app/net/VorServerComm.h"
#include "stage/VorStage.h"
#include "ui/VorMainUI.h"
#include "ui/framework/VorUIManager.h"
#include "ui/guide/VorUserGuide.h"
#include "ui/play/VorRushModeUI.h"

namespace Vorlane {

void VorStageStarter::Start(StageStartInfo startInfo) {
    if (std::exchange(mStarter, true)) return;
    if (startInfo.ShapeId.empty()) startInfo.ShapeId = VorGameData::DefaultShapeId;
    if (startInfo.GunKey.empty()) startInfo.GunKey = VorGameData::DefaultGunKey;
    if (startInfo.BackgroundId.empty()) {
        startInfo.BackgroundId = VorGameDataExtention::GetDefaultBackground(Vor::GameData->BackgroundList);
    }
    SendStartPacket(startInfo);
}

void VorStageStarter::SendStartPacket(const StageStartInfo& startInfo) {
    Vor::UIManager->BlockUI();
    Vor::ServerComm->Send<S_StageStart>("StageStart", C_StageStart{startInfo}, OnStageStartSuccess, OnStageStartError);
}

void VorStageStarter::OnStageStartSuccess(S_StageStart& pkt) {
    // A reply that lacks either part counts as a failure. The test stands before the cleanup
    // because the error path does its own, so the UI is unblocked once on either way out.
    if (!pkt.RunInfo || !pkt.PlayerStat) return OnStageStartError(PacketError::ResponseError);
    Vor::UIManager->UnblockUI();
    mStarter = false;
    if (pkt.RushInfo) {
        VorRushModeUI::LastRushInfo = pkt.RushInfo;
        VorUserGuide::OnMainUI(Vor::MainUI->Object());
    }
    Vor::MainUI->OnStageStart();
    VorStage::StartStage(pkt);
}

void VorStageStarter::OnStageStartError(int error) {
    Vor::UIManager->UnblockUI();
    mStarter = false;
    VorDebug::Log("OnStageStartError : {0}", error);
    if (Vor::Stage) {
        Vor::Stage->GotoLobby();
    } else {
        Vor::MainUI->StartLobby(/*fromLogo=*/false);
    }
    VorNetworkHandler::HandleError(error);
}

} // namespace Vorlane
