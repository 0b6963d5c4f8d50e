/*
 * Sends a deed that AchieveMeasure does not hold yet and, if the reply carries an account, merges
 * that into Vor::Account.
 */
#include "ui/AchieveFlag.h"

#include "app/model/VorAccountEvents.h"
#include "app/net/VorServerComm.h"

namespace Vorlane {

void ReportAchieveFlag(AchievementCondition deed) {
    if (Vor::Account->AchieveMeasure.HaveFlag(deed)) return;
    Vor::ServerComm->Send<S_Achieve>("AchieveFlag", C_AchieveFlag{deed}, [](S_Achieve& reply) {
        if (reply.Account) VorAccountExt::UpdateWithEvent(*Vor::Account, reply.Account);
    });
}

} // namespace Vorlane
