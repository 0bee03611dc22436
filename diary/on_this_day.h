// On this day: the entries written on today's month and day in earlier
// years, and the line a list shows for an entry.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "diary/entry_date.h"

namespace kivor {

// The days of `listed` that fall on the month and day of `today` in an
// earlier year, newest first. On 28 February of a year without a 29th, the
// 29ths of earlier leap years count as well (they would never show
// otherwise).
std::vector<EntryDate> DaysOnThisDay(const std::vector<EntryDate>& listed, const EntryDate& today);

// The first line of an entry that holds more than spaces, as UTF-8 (bytes
// that are not CP932 show as U+FFFD); empty for an empty entry.
std::string FirstLineOf(std::string_view cp932);

}  // namespace kivor
