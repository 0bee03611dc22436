// The calendar's options as kivor.ini holds them.
#pragma once

#include "calendar/day_calendar.h"
#include "settings/settings.h"

namespace kivor {

inline CalendarOptions CalendarOptionsOf(const Settings& settings) {
    return {settings.CalendarColors != 0, settings.CalendarEra != 0, settings.CalendarGannen != 0,
            settings.CalendarRokuyo != 0};
}

}  // namespace kivor
