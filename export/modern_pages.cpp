#include "export/modern_pages.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "calendar/holiday_book.h"
#include "diary/calendar_tree.h"
#include "diary/diary_texts.h"
#include "export/export_texts.h"
#include "export/html_fragments.h"
#include "export/pass_support.h"
#include "export/readable_colors.h"
#include "export/site_address.h"
#include "export/xml_text.h"
#include "platform/cp932.h"

#ifndef KIVOR_HOMEPAGE_URL
#error "KIVOR_HOMEPAGE_URL must be defined by the build"
#endif

namespace kivor {

namespace {

using Day = DayDigits;

std::string U(std::string_view cp932) {
    return Cp932ToUtf8Lossy(cp932);
}

// The size keywords that the font sizes 1 to 7 of the described pages
// stand for, so the text scales with the reader's setting.
const char* CssSize(int32_t size) {
    static const char* const kSizes[] = {"x-small", "small",    "medium",   "large",
                                         "x-large", "xx-large", "xxx-large"};
    return kSizes[std::clamp(size, 1, 7) - 1];
}

void AppendLinesAsBr(std::string& out, std::string_view utf8) {
    std::size_t from = 0;
    for (std::size_t at; (at = utf8.find("\r\n", from)) != std::string_view::npos; from = at + 2) {
        out.append(utf8, from, at - from);
        out += "<br>\n";
    }
    out.append(utf8, from);
}

class ModernWriter {
  public:
    ModernWriter(const PassInputs& in)
        : m_in(in),
          m_s(in.settings),
          m_title(U(in.title)),
          m_address(PublishedAddress(U(in.settings.UrlToHomePage))) {}

    // The head of a page; the main page links the feed. With the site's
    // address known, the page tells link previews its title, address and
    // description.
    void Head(std::string& out, const std::string& pageTitle, const std::string& pageName,
              const std::string& description, bool mainPage) const {
        out += "<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"utf-8\">\n";
        out += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
        out += "<meta name=\"color-scheme\" content=\"light dark\">\n";
        out += "<title>" + pageTitle + "</title>\n";
        if (m_address)
            AppendOpenGraph(out, *m_address, pageName, pageTitle, description, !mainPage);
        if (mainPage) {
            out += "<link rel=\"alternate\" type=\"application/atom+xml\" title=\"";
            AppendEscaped(out, m_title);
            out += "\" href=\"" + std::string(kFeedFileName) + "\">\n";
        }
        Style(out);
        out += "</head>\n<body>\n";
    }
    void HeaderFooter(std::string& out, bool header, bool listPage) const {
        const int32_t where = header ? m_s.WhereToWriteHeader : m_s.WhereToWriteFooter;
        if (!(listPage ? ListPagesGet(where) : EntryPagesGet(where))) return;
        const std::string text = U(header ? m_s.HeaderText : m_s.FooterText);
        if (text.empty()) return;
        out += header ? "<header>\n" : "<footer>\n";
        if (m_s.DisableBR == 0)
            AppendLinesAsBr(out, text);
        else
            out += text;
        out += header ? "\n</header>\n" : "\n</footer>\n";
    }
    void End(std::string& out, bool mainPage) const {
        if (mainPage) {
            if (m_s.AddHomePageLink != 0)
                out += "<p><a href=\"" + U(m_s.UrlToHomePage) + "\">ホームページへ</a></p>\n";
            out += "<p><a href=\"" + std::string(kFeedFileName) + "\">フィード (Atom)</a></p>\n";
        }
        out += "<p class=\"credit\">この日記は<a href=\"" KIVOR_HOMEPAGE_URL
               "\">ケルノア</a>で作成されました。</p>\n</body>\n</html>\n";
    }
    void Entry(std::string& out, const std::string& cp932Text) const {
        out += "<div class=\"entry\">\n";
        AppendLinesAsBr(out, U(cp932Text));
        out += "\n</div>\n";
    }
    // prev | main | next, each left out where there is none.
    void Neighbours(std::string& out, const std::string& prevHref, const std::string& prevText,
                    const std::string& nextHref, const std::string& nextText) const {
        out += "<nav>";
        if (!prevHref.empty())
            out += "<a rel=\"prev\" href=\"" + prevHref + "\">← " + prevText + "</a>";
        out += "<a href=\"./" + U(m_s.HtmlTopFileName) + "\">目次へ戻る</a>";
        if (!nextHref.empty())
            out += "<a rel=\"next\" href=\"" + nextHref + "\">" + nextText + " →</a>";
        out += "</nav>\n";
    }

    const std::string& Title() const { return m_title; }

    const std::optional<std::string>& Address() const { return m_address; }

  private:
    // The user's colours and sizes. Text keeps its hue but takes the
    // lightness that makes it readable on its background; a reader in dark
    // mode gets the backgrounds darkened, the text's lightness mirrored, and
    // the text made readable on them by the same rule.
    void Style(std::string& out) const {
        const Rgb back = RgbFromColorRef(m_s.ColorMainBackGround);
        const Rgb text = RgbFromColorRef(m_s.ColorMainLetter);
        const Rgb titleBack = RgbFromColorRef(m_s.ColorTitleBackGround);
        const Rgb titleText = RgbFromColorRef(m_s.ColorTitleLetter);
        const auto colours = [&out](Rgb page, Rgb letters, Rgb heading, Rgb headingLetters,
                                    Rgb link, Rgb visited) {
            out += "body{background:#" + HexOf(page) + ";color:#" +
                   HexOf(ReadableOn(letters, page)) + "}\nh2{background:#" + HexOf(heading) +
                   ";color:#" + HexOf(ReadableOn(headingLetters, heading)) + "}\na{color:#" +
                   HexOf(ReadableOn(link, page)) + "}\na:visited{color:#" +
                   HexOf(ReadableOn(visited, page)) + "}\n";
        };
        out += "<style>\nbody{margin:0 auto;max-width:46em;padding:0 1em";
        out += ";line-height:1.7;overflow-wrap:anywhere";
        if (m_s.UseDefaultFontSizeMain == 0)
            out += std::string(";font-size:") + CssSize(m_s.FontSizeMain);
        out += "}\nh2{padding:.2em .5em";
        if (m_s.UseDefaultFontSizeTitle == 0)
            out += std::string(";font-size:") + CssSize(m_s.FontSizeTitle);
        out += "}\n";
        colours(back, text, titleBack, titleText, kLinkColour, kVisitedColour);
        // Dark mode: dark backgrounds, and text of mirrored lightness.
        out += "@media (prefers-color-scheme:dark){\n";
        colours(WithLightness(back, kDarkPage), MirroredLightness(text),
                WithLightness(titleBack, kDarkHeading), MirroredLightness(titleText),
                MirroredLightness(kLinkColour), MirroredLightness(kVisitedColour));
        out += "}\n";
        out +=
            "h3{margin-bottom:.3em}\nimg,video{max-width:100%;height:auto}\n"
            "nav{display:flex;flex-wrap:wrap;gap:.4em 1em;margin:1em 0}\n"
            "nav a{padding:.3em 0}\n.credit{font-size:small;margin-top:2em}\n</style>\n";
    }

    // The browsers' own link colours, and the lightness of the backgrounds
    // in dark mode.
    static constexpr Rgb kLinkColour{0, 0, 238};
    static constexpr Rgb kVisitedColour{85, 26, 139};
    static constexpr double kDarkPage = 0.1;
    static constexpr double kDarkHeading = 0.25;

    const PassInputs& m_in;
    const Settings& m_s;
    std::string m_title;                   // UTF-8
    std::optional<std::string> m_address;  // where the pages are published
};

// The title as the specific part of a tag URI: bytes outside the unreserved
// characters percent-encoded, so any title gives a valid feed id.
std::string IdPart(std::string_view utf8) {
    return PercentEncoded(utf8, [](unsigned char c) {
        return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
    });
}

std::string DateText(const Day& d) {
    return d.Y + "年" + d.M + "月" + d.D + "日";
}

// What follows a day's date in its heading: the weekday and the holiday's
// name, "(火) 文化の日" (UTF-8).
std::string DayMarks(const Day& d, HolidayBook& holidays) {
    const EntryDate date = ParseDateKey(d.Key());
    if (!IsSupportedDate(date)) return std::string();
    std::string marks = "(" + Cp932ToUtf8Lossy(BannerWeekdayName(date.Weekday())) + ")";
    if (const std::string* name = holidays.NameOf(date)) marks += " " + Cp932ToUtf8Lossy(*name);
    return marks;
}

// The feed of the newest days: well-formed Atom with the entry text as
// escaped HTML, dated by the days themselves so an unchanged diary gives an
// unchanged feed.
void WriteFeed(const PassInputs& in, const ModernWriter& w, std::vector<Day> days, int layout,
               PageFile& feed) {
    const Settings& s = in.settings;
    std::sort(days.begin(), days.end(),
              [](const Day& a, const Day& b) { return a.Key() > b.Key(); });
    days.erase(std::unique(days.begin(), days.end(),
                           [](const Day& a, const Day& b) { return a.Key() == b.Key(); }),
               days.end());
    if (days.size() > kFeedDays) days.erase(days.begin() + kFeedDays, days.end());
    auto stamp = [](const Day& d) { return d.Y + "-" + d.M + "-" + d.D + "T00:00:00Z"; };
    const std::string idBase = "tag:kivor,2000:diary/" + IdPart(w.Title());
    feed.Create(ExportPagePath(s, kFeedFileName));
    std::string& out = feed.Bytes();
    out +=
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<feed "
        "xmlns=\"http://www.w3.org/2005/Atom\">\n<title>";
    AppendEscaped(out, w.Title());
    out += "</title>\n<link rel=\"alternate\" type=\"text/html\" href=\"";
    AppendEscaped(out, U(s.HtmlTopFileName));
    out += "\"/>\n<link rel=\"self\" href=\"" + std::string(kFeedFileName) + "\"/>\n<id>" + idBase;
    out += "</id>\n<updated>" +
           (days.empty() ? std::string("2000-01-01T00:00:00Z") : stamp(days[0])) +
           "</updated>\n<author><name>";
    AppendEscaped(out, w.Title().empty() ? std::string("ケルノア") : w.Title());
    out += "</name></author>\n<generator uri=\"" KIVOR_HOMEPAGE_URL "\">ケルノア</generator>\n";
    for (const Day& d : days) {
        std::string href;
        switch (layout) {
            case 1:
                href = U(s.HtmlTopFileName) + "#d" + d.Key();
                break;
            case 2:
                href = d.Key() + ".html";
                break;
            default:
                href = d.MonthPageName() + "#d" + d.Key();
                break;
        }
        std::string html;
        AppendLinesAsBr(html, U(ReadDayText(s, d.Key())));
        out += "<entry>\n<title>" + DateText(d) + "</title>\n<link href=\"";
        AppendEscaped(out, href);
        out += "\"/>\n<id>" + idBase;
        out +=
            "/" + d.Key() + "</id>\n<updated>" + stamp(d) + "</updated>\n<content type=\"html\">";
        AppendEscaped(out, html);
        out += "</content>\n</entry>\n";
    }
    out += "</feed>\n";
    feed.Close();
}

}  // namespace

bool ExportModernPages(const PassInputs& in, int layout, MessageBoxService& boxes) {
    const Settings& s = in.settings;
    const ModernWriter w(in);
    const std::string failed = layout == 1   ? kLayout1Failed044()
                               : layout == 2 ? kLayout2Failed024()
                                             : kLayout3Failed049();

    // The days in the order shown, and in the order of time for the links
    // to the neighbours.
    std::vector<Day> days;
    days.reserve(in.dates.size());
    for (const EntryDate& date : in.dates) days.emplace_back(date);
    std::vector<std::string> keys, months;
    for (const Day& d : days) {
        keys.push_back(d.Key());
        months.push_back(d.Y + d.M);
    }
    std::sort(keys.begin(), keys.end());
    std::sort(months.begin(), months.end());
    months.erase(std::unique(months.begin(), months.end()), months.end());
    auto neighbour = [](const std::vector<std::string>& sorted, const std::string& v, int step) {
        auto it = std::lower_bound(sorted.begin(), sorted.end(), v);
        if (step < 0) return it == sorted.begin() ? std::string() : *(it - 1);
        return (it == sorted.end() || it + 1 == sorted.end()) ? std::string() : *(it + 1);
    };
    auto keyText = [](const std::string& k) {
        if (k.size() != 8) return std::string();
        return k.substr(0, 4) + "年" + k.substr(4, 2) + "月" + k.substr(6, 2) + "日";
    };

    PageFile mainPage(&in.counts, &in.before), page(&in.counts, &in.before),
        feed(&in.counts, &in.before);
    try {
        const std::string mainName = U(s.HtmlTopFileName);
        std::vector<std::string> pageNames{mainName};  // for the sitemap
        mainPage.Create(ExportPagePath(s, s.HtmlTopFileName));
        std::string& out = mainPage.Bytes();
        w.Head(out, w.Title(), mainName, w.Title(), true);
        w.HeaderFooter(out, true, true);
        out += "<h1>" + w.Title() + "</h1>\n";

        std::string prevY = NoDayYet(), prevM = NoDayYet();
        bool inNav = false;
        auto closeNav = [&] {
            if (inNav) out += "</nav>\n";
            inNav = false;
        };
        HolidayBook holidays;
        for (const Day& d : days) {
            const bool newMonth = d.Y != prevY || d.M != prevM;
            switch (layout) {
                case 1:
                    if (newMonth) out += "<h2>" + d.Y + "年" + d.M + "月</h2>\n";
                    out += "<h3 id=\"d" + d.Key() + "\">" + d.D + "日" + DayMarks(d, holidays) +
                           "</h3>\n";
                    w.Entry(out, ReadDayText(s, d.Key(), in.counts.stamps));
                    mainPage.StreamIfLarge();
                    break;
                case 2: {
                    if (d.Y != prevY) {
                        closeNav();
                        out += "<h2>" + d.Y + "年</h2>\n";
                    }
                    if (newMonth) {
                        closeNav();
                        out += "<h3>" + d.M + "月</h3>\n<nav>";
                        inNav = true;
                    }
                    out += "<a href=\"" + d.Key() + ".html\">" + d.D + "日</a>";
                    const std::string name = d.Key() + ".html";
                    if (w.Address()) pageNames.push_back(name);
                    const std::string text = ReadDayText(s, d.Key(), in.counts.stamps);
                    page.Create(ExportPagePath(s, name));
                    std::string& day = page.Bytes();
                    w.Head(day, w.Title() + " " + DateText(d), name,
                           w.Address() ? DescriptionOf(U(text)) : std::string(), false);
                    w.HeaderFooter(day, true, false);
                    day += "<h2>" + DateText(d) + DayMarks(d, holidays) + "</h2>\n";
                    w.Entry(day, text);
                    const std::string prev = neighbour(keys, d.Key(), -1);
                    const std::string next = neighbour(keys, d.Key(), +1);
                    w.Neighbours(day, prev.empty() ? prev : prev + ".html", keyText(prev),
                                 next.empty() ? next : next + ".html", keyText(next));
                    w.HeaderFooter(day, false, false);
                    w.End(day, false);
                    page.Close();
                    break;
                }
                default: {
                    if (newMonth) {
                        if (page.IsOpen()) {
                            w.HeaderFooter(page.Bytes(), false, true);
                            w.End(page.Bytes(), false);
                            page.Close();
                        }
                        if (d.Y != prevY) {
                            closeNav();
                            out += "<h2>" + d.Y + "年</h2>\n<nav>";
                            inNav = true;
                        }
                        out += "<a href=\"" + d.MonthPageName() + "\">" + d.M + "月</a>";
                        page.Create(ExportPagePath(s, d.MonthPageName()));
                        if (w.Address()) pageNames.push_back(d.MonthPageName());
                        std::string& month = page.Bytes();
                        const std::string monthTitle = d.Y + "年" + d.M + "月";
                        w.Head(month, w.Title() + " " + monthTitle, d.MonthPageName(),
                               monthTitle + "の日記", false);
                        w.HeaderFooter(month, true, true);
                        month += "<h1>" + d.Y + "年" + d.M + "月</h1>\n";
                        const std::string prev = neighbour(months, d.Y + d.M, -1);
                        const std::string next = neighbour(months, d.Y + d.M, +1);
                        auto monthText = [](const std::string& m) {
                            return m.empty() ? m : m.substr(0, 4) + "年" + m.substr(4, 2) + "月";
                        };
                        w.Neighbours(month, prev.empty() ? prev : prev + "xx.html", monthText(prev),
                                     next.empty() ? next : next + "xx.html", monthText(next));
                    }
                    std::string& month = page.Bytes();
                    month += "<h2 id=\"d" + d.Key() + "\">" + d.M + "月" + d.D + "日" +
                             DayMarks(d, holidays) + "</h2>\n";
                    w.Entry(month, ReadDayText(s, d.Key(), in.counts.stamps));
                    break;
                }
            }
            prevY = d.Y;
            prevM = d.M;
            in.progress.DayDone();
        }
        closeNav();
        if (layout == 3 && page.IsOpen()) {
            w.HeaderFooter(page.Bytes(), false, true);
            w.End(page.Bytes(), false);
            page.Close();
        }
        WriteFeed(in, w, days, layout, feed);
        if (w.Address()) {
            feed.Create(ExportPagePath(s, kSitemapFileName));
            feed.Bytes() += SitemapXml(*w.Address(), pageNames);
            feed.Close();
        }
        w.HeaderFooter(out, false, true);
        w.End(out, true);
        mainPage.Close();
    } catch (const FileException& e) {
        ReportPassFailure(boxes, failed, e, {&mainPage, &page, &feed});
        return false;
    }
    return true;
}

}  // namespace kivor
