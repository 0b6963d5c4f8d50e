#pragma once

/// vorlane-bench server: starts each given server program on a fresh database on disk, logs in a crowd of new
/// players and has each loop a stage's start and result, the leaderboard, the rush and a purchase for a bounded
/// time, and prints a line of JSON for each crowd and program. Only a release build gives figures worth reading.
namespace Vorlane::Bench {

int ServerMain(int argc, char** argv);

} // namespace Vorlane::Bench
