#include "gui/settings/options_commands.h"

#include "calendar/calendar_settings.h"
#include "gui/diary/left_view.h"
#include "gui/settings/options_sheet.h"
#include "gui/window/main_frame.h"
#include "gui/window/title_view.h"

namespace kivor {

void BindOptionsCommands(CMainFrame& frame) {
    frame.SetHandler(ID_OPTIONS, [&frame] {
        RunOptionsSheet(
            &frame, frame.GetSettings(), [&frame] { frame.LeftView()->SortYearsAndMonths(); },
            [&frame] {
                // The tree's colours and the banner follow the calendar's page.
                const Settings& settings = frame.GetSettings();
                frame.LeftView()->ItemModel().SetDayColors(settings.CalendarColors != 0);
                frame.TitleView()->SetCalendarOptions(CalendarOptionsOf(settings));
            });
    });
}

}  // namespace kivor
