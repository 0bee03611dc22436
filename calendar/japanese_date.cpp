/*
 * Turns a date into its era and its lunisolar date, and into CP932 text. EraDateOf and LunarDateOf
 * read per-year tables from caches shared by every thread. The Reckon functions ask ICU directly,
 * and the tables are built from them.
 */
#include "calendar/japanese_date.h"

#include "calendar/calendar_texts.h"
#include "calendar/era_year.h"
#include "calendar/icu_calendars.h"
#include "calendar/lunar_year.h"
#include "calendar/year_cache.h"
#include "diary/diary_texts.h"

namespace kivor {

namespace {

YearCache<EraYear>& EraYears() {
    static YearCache<EraYear> years;
    return years;
}

YearCache<LunarYear>& LunarYears() {
    static YearCache<LunarYear> years;
    return years;
}

}  // namespace

std::optional<EraDate> EraDateOf(const EntryDate& date) {
    // This check comes before the cache, so no table is made for a year before 1873.
    if (date < kFirstEraDate) return std::nullopt;
    return EraYears().Of(date.year).On(date);
}

std::optional<EraDate> ReckonEraDate(const EntryDate& date) {
    if (date < kFirstEraDate) return std::nullopt;
    const std::optional<IcuEraDate> icu = IcuJapaneseEraOf(date);
    // An era year below 1, or an era name with no CP932 form, gives nullopt.
    if (!icu || icu->year < 1) return std::nullopt;
    std::optional<std::string> era = Utf8ToCp932(icu->eraUtf8);
    if (!era) return std::nullopt;
    return EraDate{*era, icu->year};
}

std::string EraYearText(const EraDate& era, bool gannen) {
    // Year 1 with gannen gives the era followed by the first-year mark. Any other year, or gannen
    // off, gives the era, the number and the year mark: year 8 gives era + "8" + the year mark.
    if (era.year == 1 && gannen) return era.era + kGannenMark();
    return era.era + std::to_string(era.year) + kYearMark();
}

std::optional<LunarDate> LunarDateOf(const EntryDate& date) {
    if (date.year < kFirstLunarYear || date.year > kLastLunarYear) return std::nullopt;
    return LunarYears().Of(date.year).On(date);
}

std::optional<LunarDate> ReckonLunarDate(const EntryDate& date) {
    const std::optional<IcuLunarDate> icu = IcuDangiDateOf(date);
    if (!icu) return std::nullopt;
    return LunarDate{icu->month, icu->day, icu->leap};
}

std::string LunarDateText(const LunarDate& lunar) {
    return (lunar.leap ? kLeapMonthMark() : std::string()) + std::to_string(lunar.month) +
           kMonthMark() + std::to_string(lunar.day) + kDayMark();
}

int RokuyoIndex(const LunarDate& lunar) {
    // Lunar 9/28 gives 37 % 6 = 1, which is 赤口; the leap flag is not read.
    return (lunar.month + lunar.day) % 6;
}

const std::string& RokuyoName(int index) {
    static const std::string names[6] = {Sjis("大安"), Sjis("赤口"), Sjis("先勝"),
                                         Sjis("友引"), Sjis("先負"), Sjis("仏滅")};
    // Brings any int into 0-5: -1 gives 5, and 7 gives 1.
    return names[((index % 6) + 6) % 6];
}

}  // namespace kivor
