/*
 * Answers era and lunisolar questions for a civil date through ICU calendars, one set per thread.
 * Each public call goes through CalendarsAt. It turns the date into noon UTC on the Gregorian
 * calendar and sets only the named calendar to that instant; the caller then reads fields from
 * that calendar. The era name also passes through a formatter that is given the same instant.
 */
#include "calendar/icu_calendars.h"

#include <unicode/calendar.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <memory>

namespace kivor {

namespace {

// Every calendar works in UTC and is given noon of the civil date: ICU's
// lunisolar calendar reckons its new moons at its own fixed meridian, so
// the zone here only names the day.
struct Calendars {
    std::unique_ptr<icu::Calendar> gregorian;
    std::unique_ptr<icu::Calendar> japanese;
    std::unique_ptr<icu::Calendar> dangi;
    std::unique_ptr<icu::SimpleDateFormat> eraFormat;
    bool ok = false;

    Calendars() {
        // One status runs through every construction. ICU calls do nothing once the status holds a
        // failure, so the single check below covers them all.
        UErrorCode status = U_ZERO_ERROR;
        const icu::TimeZone& utc = *icu::TimeZone::getGMT();
        gregorian.reset(new icu::GregorianCalendar(utc, status));
        japanese.reset(icu::Calendar::createInstance(
            utc.clone(), icu::Locale("ja_JP@calendar=japanese"), status));
        dangi.reset(icu::Calendar::createInstance(utc.clone(), icu::Locale("ko_KR@calendar=dangi"),
                                                  status));
        eraFormat = std::make_unique<icu::SimpleDateFormat>(
            icu::UnicodeString(u"GGGG"), icu::Locale("ja_JP@calendar=japanese"), status);
        // Any failure leaves ok false. Because the object is thread_local, that thread then gets
        // nullopt from every call for the rest of the run, with no retry.
        if (U_FAILURE(status) || !gregorian || !japanese || !dangi) return;
        eraFormat->setCalendar(*japanese);
        ok = true;
    }

    std::optional<UDate> NoonOf(const EntryDate& date) {
        UErrorCode status = U_ZERO_ERROR;
        // clear() drops the fields left from the previous date. ICU months count from 0, hence
        // month - 1.
        gregorian->clear();
        gregorian->set(date.year, date.month - 1, date.day, 12, 0, 0);
        const UDate time = gregorian->getTime(status);
        if (U_FAILURE(status)) return std::nullopt;
        return time;
    }
};

Calendars& ThreadCalendars() {
    thread_local Calendars calendars;
    return calendars;
}

// The thread's calendars with `which` of them set to noon of the date, and
// that noon; nullptr where ICU is unavailable or fails.
Calendars* CalendarsAt(const EntryDate& date, std::unique_ptr<icu::Calendar> Calendars::*which,
                       UDate* time) {
    Calendars& c = ThreadCalendars();
    if (!c.ok) return nullptr;
    const std::optional<UDate> noon = c.NoonOf(date);
    if (!noon) return nullptr;
    UErrorCode status = U_ZERO_ERROR;
    (c.*which)->setTime(*noon, status);
    if (U_FAILURE(status)) return nullptr;
    *time = *noon;
    return &c;
}

}  // namespace

std::optional<IcuEraDate> IcuJapaneseEraOf(const EntryDate& date) {
    UDate time;
    Calendars* c = CalendarsAt(date, &Calendars::japanese, &time);
    if (!c) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    IcuEraDate era;
    era.year = c->japanese->get(UCAL_YEAR, status);
    icu::UnicodeString name;
    icu::FieldPosition position;
    // The name is formatted from the same noon time, so the name and the year refer to one
    // instant.
    c->eraFormat->format(time, name, position);
    name.toUTF8String(era.eraUtf8);
    // An empty era name also counts as a failure.
    if (U_FAILURE(status) || era.eraUtf8.empty()) return std::nullopt;
    return era;
}

std::optional<IcuEraNumber> IcuJapaneseEraNumberOf(const EntryDate& date) {
    UDate time;
    Calendars* c = CalendarsAt(date, &Calendars::japanese, &time);
    if (!c) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    IcuEraNumber number;
    number.era = c->japanese->get(UCAL_ERA, status);
    number.year = c->japanese->get(UCAL_YEAR, status);
    if (U_FAILURE(status)) return std::nullopt;
    return number;
}

std::optional<IcuLunarDate> IcuDangiDateOf(const EntryDate& date) {
    UDate time;
    Calendars* c = CalendarsAt(date, &Calendars::dangi, &time);
    if (!c) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    IcuLunarDate lunar;
    // ICU months are 0-based; adding 1 gives 1-12.
    lunar.month = c->dangi->get(UCAL_MONTH, status) + 1;
    lunar.day = c->dangi->get(UCAL_DATE, status);
    lunar.leap = c->dangi->get(UCAL_IS_LEAP_MONTH, status) != 0;
    // The status collects all three reads and is checked once here.
    if (U_FAILURE(status)) return std::nullopt;
    return lunar;
}

}  // namespace kivor
