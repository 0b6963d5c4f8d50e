#pragma once

#include <string>

/// The desktop's clipboard; without a window, one of this process's own.
namespace Flint::Clipboard {

std::string Get();
void Set(std::string text);

} // namespace Flint::Clipboard
