// The 和暦 of every day of one Gregorian year, from ICU's answers for a few
// days: an era changes at most once in a year, so a year is one or two runs
// of days with the same era and era year, and the day a run begins is found
// by halving.
#pragma once

#include <optional>
#include <vector>

#include "calendar/japanese_date.h"
#include "diary/entry_date.h"

namespace kivor {

class EraYear {
  public:
    explicit EraYear(int year);

    // What ReckonEraDate says of `date`, a day of this year.
    std::optional<EraDate> On(const EntryDate& date) const;

  private:
    struct Run {
        long first;  // the day it begins, EntryDate::DaysSinceEpoch
        std::optional<EraDate> era;
    };
    int m_year;
    bool m_tabled = false;    // false: ICU could not be read for the table; ask it day by day
    std::vector<Run> m_runs;  // in date order, the first from January 1
};

}  // namespace kivor
