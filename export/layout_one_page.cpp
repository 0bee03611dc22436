// Layout 1: every entry on the main page, under a heading per month. The
// page is handed to its file in pieces as it grows, so a long diary never
// sits whole in memory.
#include "diary/calendar_tree.h"
#include "export/export_texts.h"
#include "export/html_fragments.h"
#include "export/page_layouts.h"
#include "export/pass_support.h"

namespace kivor {

bool ExportLayout1(const PassInputs& in, MessageBoxService& boxes) {
    const Settings& s = in.settings;
    PageFile mainPage(&in.counts, &in.before);
    try {
        mainPage.Create(ExportPagePath(s, s.HtmlTopFileName));
        std::string& out = mainPage.Bytes();
        out.reserve(PageFile::kStreamChunk + PageFile::kStreamChunk / 4);
        WritePageOpening(s, PageRole::list, in.title, out);
        out += "<p>";

        std::string prevY = NoDayYet(), prevM = NoDayYet();
        for (const EntryDate& date : in.dates) {
            const DayDigits day(date);
            const std::string text = ReadDayText(s, day.Key(), in.counts.stamps);
            if (day.Y != prevY || day.M != prevM)
                WriteTitleTable(s, s.ColorTitleLetter, s.ColorTitleBackGround,
                                day.Y + kYearMark() + day.M + kMonthMark(), out);
            WriteBoldHeading(day.D + kDayMark(), out);
            out += "<p>";
            AppendWithLineBreaksConverted(out, text);  // the text with its CR LF as <BR>
            out += "<p>";
            prevY = day.Y;
            prevM = day.M;
            mainPage.StreamIfLarge();  // a long diary goes out in pieces
            in.progress.DayDone();
        }

        WriteMainPageEnding(s, out);
        mainPage.Close();
    } catch (const FileException& e) {
        ReportPassFailure(boxes, kLayout1Failed044(), e, {&mainPage});
        return false;
    }
    return true;
}

}  // namespace kivor
