#include "diary/diary_stats.h"

#include <algorithm>

#include "diary/entry_store.h"
#include "diary/manuscript_paper.h"
#include "diary/search_text.h"

namespace kivor {

DiaryStats SummarizeDays(std::vector<DayChars> days, const EntryDate& today) {
    std::sort(days.begin(), days.end(),
              [](const DayChars& a, const DayChars& b) { return a.date < b.date; });
    DiaryStats stats;
    DayRun run;
    for (const DayChars& day : days) {
        ++stats.days;
        stats.chars += day.chars;
        stats.rows += day.rows;
        const auto add = [&day](PeriodStats& period) {
            ++period.days;
            period.chars += day.chars;
            period.rows += day.rows;
        };
        if (stats.years.empty() || stats.years.back().year != day.date.year)
            stats.years.push_back({day.date.year, 0, 0, 0, 0});
        add(stats.years.back());
        if (stats.months.empty() || stats.months.back().year != day.date.year ||
            stats.months.back().month != day.date.month)
            stats.months.push_back({day.date.year, day.date.month, 0, 0, 0});
        add(stats.months.back());

        if (run.length > 0 && run.last.AddDays(1) == day.date) {
            ++run.length;
            run.last = day.date;
        } else {
            run = {1, day.date, day.date};
        }
        if (run.length >= stats.longest.length) stats.longest = run;
        if (run.last == today || (run.last == today.AddDays(-1))) stats.current = run;
    }
    return stats;
}

std::int64_t CountEntryChars(std::string_view cp932) {
    return static_cast<std::int64_t>(CountCp932Chars(cp932));
}

DiaryStats ComputeDiaryStats(const std::string& folder, const EntryDate& today,
                             const std::function<bool()>& cancelled) {
    std::vector<DayChars> days;
    for (const EntryDate& date : ListEntryDates(folder)) {
        if (cancelled && cancelled()) return {};
        const std::optional<std::string> bytes = ReadEntry(folder, date);
        days.push_back(
            {date, bytes ? CountEntryChars(*bytes) : 0, bytes ? ManuscriptRows(*bytes) : 0});
    }
    return SummarizeDays(std::move(days), today);
}

}  // namespace kivor
