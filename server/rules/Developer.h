#pragma once

#include "server/Request.h"

/// Developer mode, which exists only on a server that was given a code, and only for the accounts that sent it.
namespace Vorlane::Server::Developer {

bool IsDeveloper(const Request& request);
/// The build's grant value for a developer, and 0 for anybody else.
int Grant(const Request& request);

S_Dev RunCommand(Request& request, const C_Dev& packet);
S_PutLog PutLog(Request& request, const C_PutLog& packet);

} // namespace Vorlane::Server::Developer
