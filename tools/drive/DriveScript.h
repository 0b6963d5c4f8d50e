#pragma once

#include "tools/drive/Driver.h"

namespace Vorlane {

/// The command language of vorlane-drive, which docs/driving.md lists.
namespace DriveScript {

/// Carries out one line and answers its value, if it has one. Throws when it fails.
std::string Run(Driver& driver, std::string_view line);

/// Answers each line of a script with "ok" or "error", and fails after any error, error-log line or miss.
int Main(int argc, char** argv);

} // namespace DriveScript
} // namespace Vorlane
