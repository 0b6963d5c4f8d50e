/*
 * Sorts a request's error number into those the link itself raises, which get a popup with
 * localized text, and all others, which go straight back to the caller.
 */
#include "app/net/VorNetworkHandler.h"

#include "app/VorContext.h"
#include "app/VorString.h"
#include "app/model/PacketConst.h"
#include "foundation/engine/KSceneExtenstion.h"
#include "ui/play/VorPopupUI.h"

using namespace Flint;
using namespace KestLib;

namespace Vorlane::VorNetworkHandler {
namespace {

using namespace PacketError;

std::string MessageFor(int error) {
    switch (error) {
    case NoNetwork:
    case HostConnectError: return Vor::String->Get("System_Network");
    case SessionExpired: return Vor::String->Get("System_SessionExpire");
    case OfflineNotAvailable: return Vor::String->Get("OfflineMode_Disable_Guide");
    default: return Vor::String->Get("System_GenericFailure", "errorCode", error);
    }
}

void ExitSoon() {
    KExtenstion::DelayedCall(Vor::Context, 1, Vor::ExitGame);
}

} // namespace

bool HandleError(int error, Action followAction, Action askRetry) {
    // Both ends of the range belong to the link.
    if (error < ServerError || error > OfflineNotAvailable) {
        if (followAction) followAction();
        return false;
    }
    // The question carries `askRetry` alone; `followAction` is not run on this path. Without
    // `askRetry`, a time-out gets the general message with its number.
    if (error == RequestTimeout && askRetry) {
        VorPopupUI::YesNo(Vor::String->Get("System_Retry"), std::move(askRetry));
    } else {
        // An expired session drops `followAction`, because the game is about to exit.
        VorPopupUI::MsgBox(MessageFor(error), error == SessionExpired ? Action(ExitSoon) : std::move(followAction));
    }
    return true;
}

} // namespace Vorlane::VorNetworkHandler
