/*
 * Tables the era and era year of each day of one year while asking ICU about only a few days. The
 * constructor splits the year into runs of days that share an era key and finds where each run
 * ends by halving. On then returns the answer of the last run that starts on or before the date.
 */
#include "calendar/era_year.h"

#include "calendar/icu_calendars.h"

namespace kivor {

namespace {

// Two days with the same key have the same 和暦. Cheaper than the era's
// name, which ICU only gives through a formatter.
std::optional<long> EraKey(const EntryDate& date) {
    const std::optional<IcuEraNumber> number = IcuJapaneseEraNumberOf(date);
    if (!number) return std::nullopt;
    // The key is the era times 100000 plus the era year, so era 5, year 31 gives 500031. Distinct
    // pairs give distinct keys while the year stays below 100000.
    return static_cast<long>(number->era) * 100000 + number->year;
}

}  // namespace

EraYear::EraYear(int year) : m_year(year) {
    const EntryDate january1{year, 1, 1};
    if (january1 < kFirstEraDate) return;
    const long begin = january1.DaysSinceEpoch();
    const long end = EntryDate{year + 1, 1, 1}.DaysSinceEpoch();
    auto dayOf = [&](long number) { return january1.AddDays(number - begin); };

    for (long first = begin; first < end;) {
        const std::optional<long> key = EraKey(dayOf(first));
        const std::optional<long> lastKey = EraKey(dayOf(end - 1));
        if (!key || !lastKey) return;
        // The run's last day: `same` keeps the key, `other` has another.
        long same = first;
        long other = end;
        // The rest of the year shares this key, so this run ends on December 31 and the loop
        // stops.
        if (*lastKey == *key) {
            same = end - 1;
        } else {
            other = end - 1;
            // Halving keeps `same` on the key and `other` off it until the two are adjacent;
            // `same` is then the run's last day.
            while (other - same > 1) {
                const long middle = same + (other - same) / 2;
                const std::optional<long> middleKey = EraKey(dayOf(middle));
                if (!middleKey) return;
                (*middleKey == *key ? same : other) = middle;
            }
        }
        m_runs.push_back({first, ReckonEraDate(dayOf(first))});
        first = same + 1;
    }
    m_tabled = true;
}

std::optional<EraDate> EraYear::On(const EntryDate& date) const {
    if (date < kFirstEraDate) return std::nullopt;
    // A date of another year, or of a year that could not be tabled, falls back to asking ICU
    // about that one day.
    if (!m_tabled || date.year != m_year) return ReckonEraDate(date);
    const long number = date.DaysSinceEpoch();
    for (auto run = m_runs.rbegin(); run != m_runs.rend(); ++run)
        if (run->first <= number) return run->era;
    return ReckonEraDate(date);
}

}  // namespace kivor
