// The pages for today's web, the opt-in alternative to the described pages:
// the same three layouts as UTF-8 HTML with a viewport for phones, the
// user's colours and sizes as CSS, links to the neighbouring day (layout 2)
// or month (layout 3), and an Atom feed of the newest days (feed.xml)
// linked from the main page. Entry text, header and footer pass through as
// in the described pages (HTML in them takes effect), converted to UTF-8.
#pragma once

#include "export/page_layouts.h"

namespace kivor {

// The name of the feed in the export folder, and how many days it holds.
inline constexpr const char* kFeedFileName = "feed.xml";
inline constexpr std::size_t kFeedDays = 20;

// Writes the pages of `layout` (1, 2 or 3) and the feed. A file failure is
// reported with the layout's message, as the described passes do, and gives
// false.
bool ExportModernPages(const PassInputs& in, int layout, MessageBoxService& boxes);

}  // namespace kivor
