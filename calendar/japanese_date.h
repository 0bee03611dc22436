// A date as a Japanese reader reads it: its era (和暦), its day of the
// old lunisolar calendar (旧暦) and the 六曜 that follows from it.
#pragma once

#include <optional>
#include <string>

#include "diary/entry_date.h"

namespace kivor {

// 和暦 is shown from the year the solar calendar began in Japan.
inline constexpr EntryDate kFirstEraDate{1873, 1, 1};
// 旧暦 and 六曜 are shown for these years only: the lunisolar calendar at
// UTC+9 that ICU reckons holds for them, and no guess is shown outside.
inline constexpr int kFirstLunarYear = 1962;
inline constexpr int kLastLunarYear = 2100;

struct EraDate {
    std::string era;  // CP932, e.g. 令和
    int year = 0;     // 1 for the first year
};

// nullopt before 1873 or when ICU cannot name the era. Read from a table of
// the date's year, made on the first call for a day of that year (from any
// thread): the same as ReckonEraDate, for the cost of a look-up.
std::optional<EraDate> EraDateOf(const EntryDate& date);
// The same asked of ICU for the one day, with no table: what the tables are
// made from.
std::optional<EraDate> ReckonEraDate(const EntryDate& date);

// "令和8年", or "令和元年" for the first year when `gannen` (else "令和1年"). CP932.
std::string EraYearText(const EraDate& era, bool gannen);

struct LunarDate {
    int month = 0;  // 1-12
    int day = 0;    // 1-30
    bool leap = false;
};

// nullopt outside 1962-2100. Read from a table of the date's year, as
// EraDateOf is.
std::optional<LunarDate> LunarDateOf(const EntryDate& date);
// ICU's lunisolar date of the one day, in any year ICU reckons, with no
// table: what the tables are made from.
std::optional<LunarDate> ReckonLunarDate(const EntryDate& date);

// "9月28日", "閏2月1日" (CP932).
std::string LunarDateText(const LunarDate& lunar);

// The 六曜: (month + day) mod 6, 0 大安 1 赤口 2 先勝 3 友引 4 先負 5 仏滅; a
// leap month counts as its month.
int RokuyoIndex(const LunarDate& lunar);
const std::string& RokuyoName(int index);  // CP932

}  // namespace kivor
