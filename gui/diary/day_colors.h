// The calendar's colours of days, the same in the tree and the date dialog:
// Sundays and holidays red, Saturdays blue.
#pragma once

#include <QColor>

#include "calendar/day_calendar.h"

namespace kivor {

inline QColor HolidayRed() {
    return QColor(0xD0, 0x00, 0x00);
}
inline QColor SaturdayBlue() {
    return QColor(0x00, 0x40, 0xD0);
}
// An invalid colour for a plain day.
inline QColor TintColor(DayTint tint) {
    return tint == DayTint::holiday    ? HolidayRed()
           : tint == DayTint::saturday ? SaturdayBlue()
                                       : QColor();
}

}  // namespace kivor
