// The two calendars of ICU the program reads: the Japanese one (eras) and
// the lunisolar one reckoned at UTC+9 (`dangi`). Made once per thread, as
// ICU's calendars are costly to make and not to be shared between threads.
#pragma once

#include <optional>
#include <string>

#include "diary/entry_date.h"

namespace kivor {

struct IcuEraDate {
    std::string eraUtf8;  // "令和", as ICU's Japanese names it
    int year = 0;         // the year of the era, 1 for the first
};

// The era as ICU numbers it (its index in ICU's list of eras) and the year
// of the era: what the era's name is worked out from, without the name.
struct IcuEraNumber {
    int era = 0;
    int year = 0;
};

struct IcuLunarDate {
    int month = 0;  // 1-12
    int day = 0;    // 1-30
    bool leap = false;
};

// nullopt when ICU cannot reckon the date.
std::optional<IcuEraDate> IcuJapaneseEraOf(const EntryDate& date);
std::optional<IcuEraNumber> IcuJapaneseEraNumberOf(const EntryDate& date);
std::optional<IcuLunarDate> IcuDangiDateOf(const EntryDate& date);

}  // namespace kivor
