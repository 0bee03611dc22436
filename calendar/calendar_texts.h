// The texts of the Japanese calendar in CP932: the names of the holidays, the
// six days of the 六曜 and the marks of the 和暦 and the 旧暦. No Qt here.
#pragma once

#include <string>

#include "platform/cp932.h"

namespace kivor {

KIVOR_CP932_TEXT(kGannenMark, "元年")
KIVOR_CP932_TEXT(kLeapMonthMark, "閏")

}  // namespace kivor
