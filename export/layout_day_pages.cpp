// Layout 2: the main page lists years, months and links to one page per day.
#include "diary/calendar_tree.h"
#include "export/export_texts.h"
#include "export/html_fragments.h"
#include "export/page_layouts.h"
#include "export/pass_support.h"

namespace kivor {

namespace {

// Writes the day's own page: its full date as title and heading, its text
// and the link back.
void WriteDayPage(const PassInputs& in, const DayDigits& day, PageFile& dayPage) {
    const Settings& s = in.settings;
    // The name is the day's key plus ".html", the same name the main page's link builds at the
    // loop below; changing either one alone breaks the links.
    dayPage.Create(ExportPagePath(s, day.Key() + ".html"));
    std::string& page = dayPage.Bytes();
    const std::string fullDate = day.Y + kYearMark() + day.M + kMonthMark() + day.D + kDayMark();
    WritePageOpening(s, PageRole::entry, in.title + " " + fullDate, page);
    // The text is read through the run's stamps, which note the entry file for the export record.
    const std::string text = ReadDayText(s, day.Key(), in.counts.stamps);
    WriteTitleTable(s, s.ColorTitleLetter, s.ColorTitleBackGround, fullDate, page);
    page += "<p>";
    AppendWithLineBreaksConverted(page, text);  // CR LF as <BR>
    WriteBackLink(s, page);
    page += "<p>";
    WritePageEnding(s, PageRole::entry, page);
    dayPage.Close();
}

}  // namespace

bool ExportLayout2(const PassInputs& in, MessageBoxService& boxes) {
    const Settings& s = in.settings;
    PageFile mainPage(&in.counts, &in.before);
    // One PageFile serves every day page in turn. Both files are passed to the failure report, so
    // the report also covers whichever page is open when a file operation fails.
    PageFile dayPage(&in.counts, &in.before);
    try {
        mainPage.Create(ExportPagePath(s, s.HtmlTopFileName));
        std::string& out = mainPage.Bytes();
        WritePageOpening(s, PageRole::list, in.title, out);
        out += "<p>";

        // Both start at NoDayYet, so the first day always opens a year table and a month heading.
        std::string prevY = NoDayYet(), prevM = NoDayYet();
        for (const EntryDate& date : in.dates) {
            const DayDigits day(date);
            if (day.Y != prevY) {
                out += "<p>";
                WriteTitleTable(s, s.ColorTitleLetter, s.ColorTitleBackGround, day.Y + kYearMark(),
                                out);
                // Resetting the month means each new year starts with a month heading, even when
                // its first month equals the previous year's last, such as 12 followed by 12.
                prevM = NoDayYet();
            }
            if (day.M != prevM) WriteBoldHeading(day.M + kMonthMark(), out);
            out += "<a href=\"";
            out += day.Key();
            out += ".html\">";
            out += day.D;
            out += kDayMark();
            out += "</a>&nbsp;";
            WriteDayPage(in, day, dayPage);
            prevY = day.Y;
            prevM = day.M;
            // Called once the day's page is complete. Only FileException is caught below, so
            // anything else thrown here passes on to the caller.
            in.progress.DayDone();
        }

        out += "<p>";
        WriteMainPageEnding(s, out, CreditBreak::before);
        mainPage.Close();
    } catch (const FileException& e) {
        // A file failure in the main page or in any day page ends the pass with the 024 message.
        ReportPassFailure(boxes, kLayout2Failed024(), e, {&mainPage, &dayPage});
        return false;
    }
    return true;
}

}  // namespace kivor
