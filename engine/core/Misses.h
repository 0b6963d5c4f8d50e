#pragma once

#include <string>
#include <string_view>
#include <vector>

/// Keeps count of what the game asked for and did not get: a child, a sprite, a clip, a sound, a text key. The game
/// mostly shrugs at these, so tests look here. A lookup that has a designed fallback uses a quiet form and notes
/// nothing.
namespace Flint::Misses {

/// Notes a miss and logs it the first time: Note("sprite", "Icon_Gun").
void Note(std::string_view kind, std::string_view name);

/// The distinct misses since the last call, each as "kind: name (count)".
std::vector<std::string> Take();

} // namespace Flint::Misses
