#include "calendar/holidays.h"

#include "platform/cp932.h"

namespace kivor {

namespace {

// The names, in the order of the table below; index 0 is no holiday.
enum Name : uint8_t {
    kNone,
    kGanjitsu,
    kSeijin,
    kKenkoku,
    kTennoTanjobi,
    kShunbun,
    kMidori,
    kShowa,
    kKenpo,
    kKodomo,
    kUmi,
    kYama,
    kKeiro,
    kShubun,
    kTaiiku,
    kSports,
    kBunka,
    kKinroKansha,
    kFurikae,
    kKyujitsu,
    kAkihitoWedding,
    kTaiso,
    kSokuireiSeiden,
    kNaruhitoWedding,
    kSokui,
    kNameCount
};

const std::string& NameText(uint8_t name) {
    static const std::string texts[kNameCount] = {
        "",
        Sjis("元日"),
        Sjis("成人の日"),
        Sjis("建国記念の日"),
        Sjis("天皇誕生日"),
        Sjis("春分の日"),
        Sjis("みどりの日"),
        Sjis("昭和の日"),
        Sjis("憲法記念日"),
        Sjis("こどもの日"),
        Sjis("海の日"),
        Sjis("山の日"),
        Sjis("敬老の日"),
        Sjis("秋分の日"),
        Sjis("体育の日"),
        Sjis("スポーツの日"),
        Sjis("文化の日"),
        Sjis("勤労感謝の日"),
        Sjis("振替休日"),
        Sjis("休日"),
        Sjis("皇太子明仁親王の結婚の儀"),
        Sjis("昭和天皇の大喪の礼"),
        Sjis("即位礼正殿の儀"),
        Sjis("皇太子徳仁親王の結婚の儀"),
        Sjis("天皇の即位の日"),
    };
    return texts[name];
}

// The equinox formula: int(c + 0.242194 (y - 1980) - int((y - k) / 4)), each
// int() truncating toward zero (C++'s integer division and cast do).
int EquinoxDay(int year, double c1900, double c1980, double c2100) {
    const double c = year < 1980 ? c1900 : year < 2100 ? c1980 : c2100;
    const int k = year < 1980 ? 1983 : 1980;
    return static_cast<int>(c + 0.242194 * (year - 1980) - (year - k) / 4);
}

// The day of the month of the n-th Monday (n from 1).
int NthMonday(int year, int month, int n) {
    const int firstWeekday = EntryDate{year, month, 1}.Weekday();
    const int firstMonday = 1 + (8 - firstWeekday) % 7;
    return firstMonday + 7 * (n - 1);
}

int Slot(int month, int day) {
    return (month - 1) * 31 + (day - 1);
}

// The holidays the law names (国民の祝日), before the days that follow from
// them.
void SetNamedHolidays(int y, std::array<uint8_t, 12 * 31>& names) {
    auto set = [&](int month, int day, Name name) { names[Slot(month, day)] = name; };

    set(1, 1, kGanjitsu);
    if (y <= 1999)
        set(1, 15, kSeijin);
    else
        set(1, NthMonday(y, 1, 2), kSeijin);
    if (y >= 1967) set(2, 11, kKenkoku);
    if (y >= 2020) set(2, 23, kTennoTanjobi);
    set(3, VernalEquinoxDay(y), kShunbun);
    if (y <= 1988)
        set(4, 29, kTennoTanjobi);
    else if (y <= 2006)
        set(4, 29, kMidori);
    else
        set(4, 29, kShowa);
    set(5, 3, kKenpo);
    if (y >= 2007) set(5, 4, kMidori);
    set(5, 5, kKodomo);

    if (y == 2020) {
        set(7, 23, kUmi);
        set(7, 24, kSports);
        set(8, 10, kYama);
    } else if (y == 2021) {
        set(7, 22, kUmi);
        set(7, 23, kSports);
        set(8, 8, kYama);
    } else {
        if (y >= 1996 && y <= 2002) set(7, 20, kUmi);
        if (y >= 2003) set(7, NthMonday(y, 7, 3), kUmi);
        if (y >= 2016) set(8, 11, kYama);
        if (y >= 1966 && y <= 1999) set(10, 10, kTaiiku);
        if (y >= 2000 && y <= 2019) set(10, NthMonday(y, 10, 2), kTaiiku);
        if (y >= 2022) set(10, NthMonday(y, 10, 2), kSports);
    }

    if (y >= 1966 && y <= 2002) set(9, 15, kKeiro);
    if (y >= 2003) set(9, NthMonday(y, 9, 3), kKeiro);
    set(9, AutumnalEquinoxDay(y), kShubun);
    set(11, 3, kBunka);
    set(11, 23, kKinroKansha);
    if (y >= 1989 && y <= 2018) set(12, 23, kTennoTanjobi);

    // The days of one year only.
    if (y == 1959) set(4, 10, kAkihitoWedding);
    if (y == 1989) set(2, 24, kTaiso);
    if (y == 1990) set(11, 12, kSokuireiSeiden);
    if (y == 1993) set(6, 9, kNaruhitoWedding);
    if (y == 2019) {
        set(5, 1, kSokui);
        set(10, 22, kSokuireiSeiden);
    }
}

// The days from 12/25 of the year before to 1/7 of the year after, in date
// order, each with whether a holiday the law names falls on it; each of the
// three years is worked out once.
struct NamedDays {
    static constexpr int kBefore = 7;  // 12/25-12/31 of the year before
    static constexpr int kAfter = 7;   // 1/1-1/7 of the year after

    std::array<EntryDate, kBefore + 366 + kAfter> dates;
    std::array<bool, kBefore + 366 + kAfter> named{};
    int count = 0;
    int firstOfYear = kBefore;  // the index of 1/1
    int endOfYear = 0;          // the index of 1/1 of the year after
    int firstWeekday = 0;       // of dates[0]

    NamedDays(int year, const std::array<uint8_t, 12 * 31>& names) {
        std::array<uint8_t, 12 * 31> before{};
        std::array<uint8_t, 12 * 31> after{};
        if (year - 1 >= kFirstHolidayDate.year) SetNamedHolidays(year - 1, before);
        if (year + 1 <= kLastHolidayYear) SetNamedHolidays(year + 1, after);
        auto add = [&](const EntryDate& d, const std::array<uint8_t, 12 * 31>& of) {
            dates[count] = d;
            named[count] = d >= kFirstHolidayDate && of[Slot(d.month, d.day)] != kNone;
            ++count;
        };
        for (int day = 25; day <= 31; ++day) add({year - 1, 12, day}, before);
        for (int month = 1; month <= 12; ++month) {
            const int monthDays = NormalizeDate(year, month + 1, 0).day;
            for (int day = 1; day <= monthDays; ++day) add({year, month, day}, names);
        }
        endOfYear = count;
        for (int day = 1; day <= kAfter; ++day) add({year + 1, 1, day}, after);
        firstWeekday = dates.front().Weekday();
    }

    int Count() const { return count; }
    int Weekday(int i) const { return (firstWeekday + i) % 7; }
};

}  // namespace

int VernalEquinoxDay(int year) {
    return EquinoxDay(year, 20.8357, 20.8431, 21.8510);
}

int AutumnalEquinoxDay(int year) {
    return EquinoxDay(year, 23.2588, 23.2488, 24.2488);
}

YearHolidays::YearHolidays(int year) : m_year(year) {
    if (year < kFirstHolidayDate.year || year > kLastHolidayYear) return;
    SetNamedHolidays(year, m_names);
    if (year == kFirstHolidayDate.year) {
        // The law began on 1948-07-20.
        for (int slot = 0; slot < Slot(kFirstHolidayDate.month, kFirstHolidayDate.day); ++slot)
            m_names[slot] = kNone;
    }

    // The days from 12/25 of the year before to 1/7 of the next, each with
    // whether a holiday the law names falls on it (a Sunday holiday of 12/31
    // moves its 振替休日 into January, and 1/1 makes the days around it).
    // Only the named ones count here.
    const NamedDays days(year, m_names);
    auto inYear = [&](int i) { return i >= days.firstOfYear && i < days.endOfYear; };

    // 振替休日: from 1973-04-12 the Monday after a Sunday holiday; from 2007
    // the first day after it that is not a holiday. A Sunday holiday of the
    // year before can move into this year, hence the walk from 12/25.
    for (int i = 0; i < days.endOfYear; ++i) {
        if (days.Weekday(i) != 0 || !days.named[i]) continue;
        int next = i + 1;
        if (days.dates[next] < EntryDate{1973, 4, 12}) continue;
        if (days.dates[next].year >= 2007) {
            while (next + 1 < days.Count() && days.named[next]) ++next;
        } else if (days.named[next]) {
            continue;
        }
        if (inYear(next)) m_names[Slot(days.dates[next].month, days.dates[next].day)] = kFurikae;
    }

    // 休日: from 1985-12-27 a day between two named holidays, unless it is a
    // Sunday or a holiday already.
    for (int i = days.firstOfYear; i < days.endOfYear; ++i) {
        const EntryDate& d = days.dates[i];
        if (d < EntryDate{1985, 12, 27}) continue;
        if (m_names[Slot(d.month, d.day)] != kNone || days.Weekday(i) == 0) continue;
        if (days.named[i - 1] && days.named[i + 1]) m_names[Slot(d.month, d.day)] = kKyujitsu;
    }
}

const std::string* YearHolidays::NameOf(int month, int day) const {
    if (month < 1 || month > 12 || day < 1 || day > 31) return nullptr;
    const uint8_t name = m_names[Slot(month, day)];
    return name == kNone ? nullptr : &NameText(name);
}

std::vector<Holiday> YearHolidays::All() const {
    std::vector<Holiday> all;
    for (int month = 1; month <= 12; ++month)
        for (int day = 1; day <= 31; ++day)
            if (const std::string* name = NameOf(month, day))
                all.push_back({EntryDate{m_year, month, day}, *name});
    return all;
}

std::string HolidayNameOf(const EntryDate& date) {
    const YearHolidays year(date.year);
    const std::string* name = year.NameOf(date.month, date.day);
    return name ? *name : std::string();
}

}  // namespace kivor
