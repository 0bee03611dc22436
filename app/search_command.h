// `kivor search`: the diary search without windows. Prints the matching
// lines as "2004-05-14: line" (or with --count the number of matching
// days) in the terminal's encoding.
#pragma once

#include "app/command_line.h"

namespace kivor {

// Runs `kivor search`; gives the exit status: 0 when a day matched, 1 when
// none did (or the folder cannot be used), 2 for a usage error.
int RunSearchCommand(const CommandLine& line);

}  // namespace kivor
