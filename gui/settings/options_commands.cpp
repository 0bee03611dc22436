#include "gui/settings/options_commands.h"

#include "gui/diary/left_view.h"
#include "gui/settings/options_sheet.h"
#include "gui/window/main_frame.h"

namespace kivor {

void BindOptionsCommands(CMainFrame& frame) {
    frame.SetHandler(ID_OPTIONS, [&frame] {
        RunOptionsSheet(&frame, frame.GetSettings(),
                        [&frame] { frame.LeftView()->SortYearsAndMonths(); });
    });
}

}  // namespace kivor
