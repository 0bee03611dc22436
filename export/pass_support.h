// What the three layout passes share: a day's digits, page placement of the
// header and footer, the opening and ending of a page, reading a day's entry
// and reporting a failure.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "diary/entry_date.h"
#include "export/page_file.h"
#include "platform/file.h"
#include "platform/message_box.h"
#include "settings/settings.h"

namespace kivor {

// WhereToWriteHeader / WhereToWriteFooter: 1 and 3 select the list pages,
// 2 and 3 the entry pages; any other value selects neither.
inline bool ListPagesGet(int32_t where) {
    return where == 1 || where == 3;
}
inline bool EntryPagesGet(int32_t where) {
    return where == 2 || where == 3;
}

// A day's parts as the pages write them: "2004", "05", "14".
struct DayDigits {
    std::string Y, M, D;

    explicit DayDigits(const EntryDate& date);
    std::string Key() const { return Y + M + D; }  // the DateKey, its entry file's name
    std::string MonthPageName() const { return Y + M + "xx.html"; }
};

// The year and month of "no day written yet": a text no date yields, so the
// first year and month always count as new.
inline const std::string& NoDayYet() {
    static const std::string x = "x";
    return x;
}

// Which placement of the header and footer a page follows: that of the list
// pages (main pages, month pages) or that of the entry pages (day pages).
enum class PageRole { list, entry };

// Where the line break before the closing tags goes: after the credit, as on
// every page but one, or before it, as layout 2's main page has it.
enum class CreditBreak { after, before };

// A page's opening: the head with its title, the body tag and the header
// where WhereToWriteHeader places it.
void WritePageOpening(const Settings& settings, PageRole role, std::string_view title,
                      std::string& page);

// A page's ending after its own content: the footer where WhereToWriteFooter
// places it, the credit and the closing tags.
void WritePageEnding(const Settings& settings, PageRole role, std::string& page,
                     CreditBreak lineBreak = CreditBreak::after);

// A main page's ending: the link to the home page when AddHomePageLink is
// set, then the ending of a list page.
void WriteMainPageEnding(const Settings& settings, std::string& page,
                         CreditBreak lineBreak = CreditBreak::after);

// The whole text of the entry file of a DateKey of a real date; a failed
// read throws the FileException of that file (errno and its full path).
// `stamps`, when set, notes the file's stamp for the run's record.
std::string ReadDayText(const Settings& settings, const std::string& dateKey,
                        RunStamps* stamps = nullptr);

// Ends a pass on `failure`: drops the pages begun (their old pages stay
// whole), then shows the system's text for the error and `message` followed
// by the file's name.
void ReportPassFailure(MessageBoxService& boxes, const std::string& message, FileException failure,
                       std::initializer_list<PageFile*> openPages);

}  // namespace kivor
