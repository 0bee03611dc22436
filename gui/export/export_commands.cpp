#include "gui/export/export_commands.h"

#include "gui/diary/left_view.h"
#include "gui/export/export_dialog.h"
#include "gui/window/main_frame.h"

namespace kivor {

void BindExportCommands(CMainFrame& frame) {
    const auto exportHtml = [&frame] {
        RunExportDialog(&frame, frame.GetSettings(), frame.LeftView()->Model());
    };
    frame.SetHandler(ID_EXPORT_HTML_MENU, exportHtml);
    frame.SetHandler(ID_EXPORT_HTML, exportHtml);
}

}  // namespace kivor
