#pragma once

#include "app/net/VorServerComm.h"
#include "ui/framework/VorUIManager.h"

namespace Vorlane {

/// Sends a request with the waiting blocker up until its answer. The back key still works meanwhile, so the screen
/// that asked may be gone by then: what must happen in any case belongs in a handler that does not need the screen.
template <class Reply, class Request>
void SendBlocking(std::string path, const Request& request, VorServerComm::ReplyHandler<Reply> onReply,
                  VorServerComm::ErrorHandler onError) {
    const auto unblocking = [](auto handler) {
        return [handler = std::move(handler)](auto&& answer) {
            Vor::UIManager->UnblockUI();
            handler(answer);
        };
    };
    Vor::UIManager->BlockUI();
    Vor::ServerComm->Send<Reply>(std::move(path), request, unblocking(std::move(onReply)),
                                 unblocking(std::move(onError)));
}

} // namespace Vorlane
