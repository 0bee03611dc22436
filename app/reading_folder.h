// The diary folder of a command that only reads it (kivor search, kivor
// calendar): a folder named with --folder must exist, for such a command
// creates nothing there.
#pragma once

#include <optional>
#include <string>

#include "app/command_line.h"

namespace kivor {

// The folder (CP932); nullopt after a message on standard error when the
// named folder does not exist or the folder's name cannot be held.
std::optional<std::string> ReadingDiaryFolder(const CommandLine& line);

}  // namespace kivor
