// The passes of the three page layouts. Each writes the pages of its layout
// into ExportHtmlPath from the days in display order and the page title, reading
// every day's entry file from the diary folder. A file failure is reported
// through `boxes` (the system's text, then the layout's message with the
// file's name) and ends the pass: the pass then returns false. Layout 3
// reports a failure while finishing its last month page (021), completes
// the main page and returns false.
// Every page is written whole or not at all (page_file.h); a stop asked for
// through the progress leaves the pass as ExportCancelled.
#pragma once

#include <string>
#include <vector>

#include "diary/entry_date.h"
#include "export/export_progress.h"
#include "export/page_file.h"
#include "platform/message_box.h"
#include "settings/settings.h"

namespace kivor {

struct PassInputs {
    const Settings& settings;
    const std::vector<EntryDate>& dates;  // the days, in the tree's display order
    const std::string& title;             // the page title, CP932
    PageCounts& counts;                   // pages written and left alone
    const FolderNames& before;            // what the export folder held
    ExportProgress& progress;             // told after each day; may stop the pass
};

bool ExportLayout1(const PassInputs& in, MessageBoxService& boxes);  // one page
bool ExportLayout2(const PassInputs& in, MessageBoxService& boxes);  // index + day pages
bool ExportLayout3(const PassInputs& in, MessageBoxService& boxes);  // index + month pages

// ExportHtmlPath + "/" + name.
std::string ExportPagePath(const Settings& settings, const std::string& name);

}  // namespace kivor
