#pragma once

#include "app/model/Payloads.h"

namespace Vorlane::Server {

/// The game's balance and texts as content/datasheet/ and content/strings/ give them: as tables for the server's
/// rules, and as the bundle that a login sends. Read once, when the server starts.
struct Datasheet {
    VorGameData Tables;
    std::shared_ptr<S_Datasheet> Bundle;

    /// Throws a ContentError that names the file and the line of a fault.
    static Datasheet Load();
};

} // namespace Vorlane::Server
