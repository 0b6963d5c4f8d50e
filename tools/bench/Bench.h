#pragma once

/// vorlane-bench: plays the lobby, a full field, the bullet-time replay and the duel, draws every frame, and prints a
/// line of JSON for each. Only a release build gives figures worth reading.
namespace Vorlane::Bench {

int Main(int argc, char** argv);

} // namespace Vorlane::Bench
