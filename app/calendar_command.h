// `kivor calendar FROM [TO]`: the Japanese calendar of each day, one
// tab-separated line per day, in UTF-8.
#pragma once

#include "app/command_line.h"

namespace kivor {

// Runs `kivor calendar`; gives the exit status: 0 when the days were
// printed, 1 when the folder cannot be used, 2 for a usage error (a date
// that is not one, out of range, or a span of more than 100 years).
int RunCalendarCommand(const CommandLine& line);

}  // namespace kivor
