// The export run: validates the folder and main file name, stores them in
// the settings, takes the tree's days in display order, offers to
// create a missing folder and runs the pass of the chosen layout, reporting
// through the message-box service. Every page is written whole (the old page
// stays until the new one is complete) and a page whose bytes did not change
// is not rewritten; the closing message counts both. The closing message,
// done or cancelled, comes only once every page written is on the disk.
#pragma once

#include <string>

#include "diary/calendar_tree.h"
#include "export/export_progress.h"
#include "platform/message_box.h"
#include "settings/settings.h"

namespace kivor {

// The run's four inputs (CP932), as the export dialog's boxes and layout
// buttons hold them.
struct ExportInputs {
    std::string folder;        // box 1037
    std::string mainFileName;  // box 1054
    std::string title;         // box 1062
    int layout = 1;            // 1, 2 or 3
    bool modern = false;       // the pages for today's web (ExportModernHtml)
};

enum class ExportResult {
    succeeded,  // "成功" was shown
    stopped,    // an empty box, or the missing folder not created
    refused,    // the main file name is not a plain file name, or names a diary file
    failed,     // a file failure of the pass was reported
    cancelled,  // stopped through the progress callback; "中止" was shown
};

// A plain file name (CP932): not empty, not "." or "..", with no "/" or
// "\\" (a trail byte 0x5C of a double-byte character is no backslash).
bool IsPlainFileName(const std::string& name);

// `progress`, when set, hears the days done after each day and may stop
// the run; the pages already written stay, every page whole.
ExportResult RunExport(Settings& settings, CalendarTree& tree, const ExportInputs& inputs,
                       MessageBoxService& boxes, const ExportProgressFn& progress = {});

}  // namespace kivor
