// Layout 3: the main page lists years and links to one page per month; a
// month page begins at its month label, receives that month's days and is
// finished (back link, footer, credit) when the next month begins or after
// the last label. Each month page is written whole when it is finished.
#include "diary/calendar_tree.h"
#include "export/export_label.h"
#include "export/export_texts.h"
#include "export/html_fragments.h"
#include "export/page_layouts.h"
#include "export/pass_support.h"

namespace kivor {

namespace {

// Appends a month page's end: the link back, the footer of list pages, the
// credit and the page end; then writes the page.
void FinishMonthPage(const Settings& s, PageFile& page) {
    std::string& out = page.Bytes();
    WriteBackLink(s, out);
    if (ListPagesGet(s.WhereToWriteFooter)) WriteHeaderFooter(s, false, out);
    WriteCredit(out);
    out += "\r\n</body></html>";
    page.Close();
}

}  // namespace

bool ExportLayout3(const PassInputs& in, MessageBoxService& boxes) {
    const Settings& s = in.settings;
    PageFile mainPage(&in.counts, &in.before);
    PageFile monthPage(&in.counts, &in.before);  // the month page receiving its days
    bool monthPageStarted = false;               // its head is written: it gets its end too
    // The month page in the making is written: finished when it holds days, as
    // the empty page its month label made when it holds none.
    auto endMonthPage = [&] {
        if (!monthPage.IsOpen()) return;
        if (monthPageStarted)
            FinishMonthPage(s, monthPage);
        else
            monthPage.Close();
        monthPageStarted = false;
    };
    auto beginMonthPage = [&](const std::string& name) {
        endMonthPage();
        monthPage.Create(ExportPagePath(s, name));
    };
    try {
        mainPage.Create(ExportPagePath(s, s.HtmlTopFileName));
        std::string& out = mainPage.Bytes();
        WritePageHead(out, in.title);
        WriteBodyTag(s, out);
        if (ListPagesGet(s.WhereToWriteHeader)) WriteHeaderFooter(s, true, out);

        RunningDate date;
        std::string prevY = NoDayYet(), prevM = NoDayYet();
        for (const std::string& label : in.labels) {
            switch (date.Take(label)) {
                case LabelKind::year:
                    if (date.Y != prevY) {
                        WriteTitleTable(s, s.ColorTitleLetter, s.ColorTitleBackGround,
                                        date.Y + kYearMark(), out);
                        out += "<p>";
                        prevM = NoDayYet();
                    }
                    break;
                case LabelKind::month:
                    if (date.M != prevM) {
                        const std::string name = date.Y + date.M + "xx.html";
                        out += "<a href=";
                        out += name;
                        out += " >";
                        out += date.M;
                        out += kMonthMark();
                        out += "</a><p>";
                        beginMonthPage(name);
                    }
                    break;
                case LabelKind::day: {
                    const std::string path = ExportPagePath(s, date.Y + date.M + "xx.html");
                    if (!monthPage.IsOpen() || monthPage.Path() != path)
                        beginMonthPage(date.Y + date.M + "xx.html");
                    std::string& page = monthPage.Bytes();
                    if (!monthPageStarted) {
                        WritePageHead(
                            page, in.title + " " + date.Y + kYearMark() + date.M + kMonthMark());
                        WriteBodyTag(s, page);
                        if (ListPagesGet(s.WhereToWriteHeader)) WriteHeaderFooter(s, true, page);
                        monthPageStarted = true;
                    }
                    std::string text = ReadDayText(s, date.DateKey());
                    ConvertLineBreaks(text);
                    WriteTitleTable(s, s.ColorTitleLetter, s.ColorTitleBackGround,
                                    date.M + kMonthMark() + date.D + kDayMark(), page);
                    page += "<p>";
                    WriteFontText(s, s.ColorMainLetter, text, page);
                    page += "<p>";
                    prevY = date.Y;
                    prevM = date.M;
                    in.progress.DayDone();
                    break;
                }
                case LabelKind::none:
                    break;
            }
        }

        // A failure finishing the last month page is reported on its own;
        // the main page is completed all the same, but the run has failed.
        bool lastMonthWritten = true;
        try {
            endMonthPage();
        } catch (const FileException& e) {
            ReportPassFailure(boxes, kLastMonthPageFailed021(), e, {&monthPage});
            lastMonthWritten = false;
        }

        if (s.AddHomePageLink != 0) WriteHomePageLink(s, out);
        if (ListPagesGet(s.WhereToWriteFooter)) WriteHeaderFooter(s, false, out);
        WriteCredit(out);
        out += "\r\n</body></html>";
        mainPage.Close();
        return lastMonthWritten;
    } catch (const FileException& e) {
        ReportPassFailure(boxes, kLayout3Failed049(), e, {&mainPage, &monthPage});
        return false;
    }
}

}  // namespace kivor
