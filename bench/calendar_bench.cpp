// The calendar's cost, measured side by side in one run: each round times
// the two cases in turn, and the ratio of their medians is printed.
//
// - tree: a CLeftView built from 36,500 days (1926-2025), expanded, painted
//   and every day's label colour asked for (as scrolling through the whole
//   tree paints each once), with the calendar's colours on beside off;
// - banner: the date banner's update on switching between two days, with
//   the calendar's words (和暦, holiday, 六曜) beside the banner as it was
//   before the calendar (date and weekday only); and the banner's texts
//   alone, without the boxes' layout of them, with the calendar and without.
//
// calendar_bench [rounds]: QT_QPA_PLATFORM=offscreen works.
#include <QApplication>
#include <QPixmap>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "calendar/holiday_book.h"
#include "diary/banner_text.h"
#include "diary/entry_date.h"
#include "gui/diary/left_view.h"
#include "gui/platform/qt_text.h"
#include "gui/window/title_view.h"
#include "settings/settings.h"

using namespace kivor;

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(const std::function<void()>& work) {
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

std::vector<EntryDate> Days(int count) {
    std::vector<EntryDate> days;
    for (EntryDate d{1926, 1, 1}; static_cast<int>(days.size()) < count; d = d.AddDays(1))
        days.push_back(d);
    return days;
}

void BuildShowAndColorTree(const std::vector<EntryDate>& days, bool colors) {
    Settings settings = DefaultSettings("/tmp/");
    settings.CalendarColors = colors ? 1 : 0;
    CLeftView view(settings);
    view.resize(200, 800);
    view.OnInitialUpdate(days);
    view.expandAll();
    view.grab();
    // Every day's colour, once.
    const QAbstractItemModel* model = view.model();
    const QModelIndex root = model->index(0, 0);
    int colored = 0;
    for (int y = 0; y < model->rowCount(root); ++y) {
        const QModelIndex year = model->index(y, 0, root);
        for (int m = 0; m < model->rowCount(year); ++m) {
            const QModelIndex month = model->index(m, 0, year);
            for (int d = 0; d < model->rowCount(month); ++d)
                colored += model->index(d, 0, month).data(Qt::ForegroundRole).isValid();
        }
    }
    if (colored < 0) std::abort();
}

// The banner's update before the calendar: date, weekday and the label.
void BannerAsItWas(CTitleView& view, const std::string& key) {
    const BannerText text = MakeBannerText(key);
    view.m_editDate->setText(FromCp932(text.date));
    view.m_editWeekday->setText(FromCp932(text.weekday));
    view.m_labelWeekday->setVisible(!text.weekday.empty());
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(3, std::atoi(argv[1])) : 9;

    const std::vector<EntryDate> days = Days(36500);
    std::vector<double> on, off;
    for (int round = 0; round < rounds; ++round) {
        // Alternate which goes first, so neither always gets a warm cache.
        if (round % 2) {
            on.push_back(Seconds([&] { BuildShowAndColorTree(days, true); }));
            off.push_back(Seconds([&] { BuildShowAndColorTree(days, false); }));
        } else {
            off.push_back(Seconds([&] { BuildShowAndColorTree(days, false); }));
            on.push_back(Seconds([&] { BuildShowAndColorTree(days, true); }));
        }
    }
    std::printf("tree of 36,500 days: colours on %.1f ms, off %.1f ms, ratio %.3f\n",
                Median(on) * 1e3, Median(off) * 1e3, Median(on) / Median(off));

    CTitleView banner;
    banner.resize(600, 70);
    banner.show();
    CalendarOptions options;
    options.rokuyo = true;  // every word the banner can show
    banner.SetCalendarOptions(options);
    const std::string keys[2] = {"20261103", "20261107"};
    const int switches = 2000;
    std::vector<double> calendar, before;
    auto withCalendar = [&] {
        calendar.push_back(Seconds([&] {
            for (int i = 0; i < switches; ++i) banner.SetDate(keys[i % 2]);
        }));
    };
    auto asItWas = [&] {
        before.push_back(Seconds([&] {
            for (int i = 0; i < switches; ++i) BannerAsItWas(banner, keys[i % 2]);
        }));
    };
    for (int round = 0; round < rounds * 3; ++round) {
        if (round % 2) {
            withCalendar();
            asItWas();
        } else {
            asItWas();
            withCalendar();
        }
    }
    std::printf(
        "banner on a day switch: with the calendar %.2f us, as it was %.2f us, ratio %.3f\n",
        Median(calendar) / switches * 1e6, Median(before) / switches * 1e6,
        Median(calendar) / Median(before));

    // The banner's texts alone, without the boxes' own work of laying out
    // their text: what the calendar's words cost.
    HolidayBook holidays;
    std::vector<double> words, plain;
    int sink = 0;
    for (int round = 0; round < rounds * 3; ++round) {
        words.push_back(Seconds([&] {
            for (int i = 0; i < switches; ++i)
                sink += static_cast<int>(
                    MakeBannerText(keys[i % 2], options, holidays).calendar.size());
        }));
        plain.push_back(Seconds([&] {
            for (int i = 0; i < switches; ++i)
                sink += static_cast<int>(MakeBannerText(keys[i % 2]).weekday.size());
        }));
    }
    if (sink < 0) std::abort();
    std::printf("banner's texts alone: with the calendar %.3f us, as it was %.3f us\n",
                Median(words) / switches * 1e6, Median(plain) / switches * 1e6);
    return 0;
}
