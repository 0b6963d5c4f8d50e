#pragma once

#include "app/model/Packets.h"

namespace Vorlane {

/// The one way into a run: it asks the server for it and, on the reply, swaps the lobby for the stage. Any failure
/// leads back to the lobby.
class VorStageStarter {
public:
    /// What is left empty takes its default. Nothing while another start is pending.
    static void Start(StageStartInfo startInfo);

private:
    static void SendStartPacket(const StageStartInfo& startInfo);
    static void OnStageStartSuccess(S_StageStart& pkt);
    static void OnStageStartError(int error);

    /// Whether a start is pending.
    static inline bool mStarter = false;
};

} // namespace Vorlane
