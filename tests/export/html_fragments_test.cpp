// The fragments on their own: colours, sizes, line breaks, empty texts.
#include "export/html_fragments.h"

#include <gtest/gtest.h>

#include "platform/cp932.h"

namespace kivor {
namespace {

// ColorToHex reads the low byte as red, then green, then blue, so 0x000A0B0C gives "0c0b0a" and
// 16776960 (0x00FFFF00) gives "00ffff". The top byte is dropped, so 0xFF000001 gives "010000".
TEST(ColorToHex, sixLowerCaseDigitsRedFirstTopByteIgnored) {
    EXPECT_EQ(ColorToHex(0), "000000");
    EXPECT_EQ(ColorToHex(16777215), "ffffff");
    EXPECT_EQ(ColorToHex(16776960), "00ffff");
    EXPECT_EQ(ColorToHex(0x000A0B0C), "0c0b0a");
    EXPECT_EQ(ColorToHex(static_cast<int32_t>(0xFF000001)), "010000");
}

// The second argument sets the text colour and the third the table background. A size attribute
// from FontSizeTitle appears only while UseDefaultFontSizeTitle is 0.
TEST(WriteTitleTable, sizeAttributeOnlyWithoutTheDefaultSize) {
    Settings s;
    s.UseDefaultFontSizeTitle = 0;
    s.FontSizeTitle = 5;
    std::string page;
    WriteTitleTable(s, 0, 16776960, "H", page);
    EXPECT_NE(page.find("<font color=\"#000000\" size=5>\r\nH</font>"), std::string::npos) << page;

    s.UseDefaultFontSizeTitle = 1;
    page.clear();
    WriteTitleTable(s, 0, 16776960, "H", page);
    EXPECT_EQ(page,
              "<table border=\"1\" width=\"100%\" bgcolor=\"#00ffff\">\r\n<tr>\r\n"
              "<td width=\"100%\">\r\n<font color=\"#000000\">\r\nH</font>\r\n</td>\r\n"
              "</tr>\r\n</table>\r\n");
}

// Unlike the title table, these attributes are unquoted. 0x0000FF is red, so it gives #ff0000, and
// an empty text still gets its tags.
TEST(WriteFontText, unquotedAttributes) {
    Settings s;
    s.UseDefaultFontSizeMain = 0;
    s.FontSizeMain = 3;
    std::string page;
    WriteFontText(s, 0, "t", page);
    EXPECT_EQ(page, "<font color=#000000 size=3>t</font>");
    s.UseDefaultFontSizeMain = 1;
    page.clear();
    WriteFontText(s, 0x0000FF, "", page);
    EXPECT_EQ(page, "<font color=#ff0000></font>");
}

// Each case appends to a page that already holds "x". A DisableBR of 0 turns CRLF into <br>, and
// both 1 and 2 keep the raw break. Only the header is followed by <p>.
TEST(WriteHeaderFooter, breaksAndEmptyTexts) {
    Settings s;
    s.HeaderText = "A\r\nB";
    s.FooterText = "C\r\nD";
    struct Case {
        int disableBR;
        bool header;
        const char* expected;
    } cases[] = {
        {0, true, "A<br>B<p>"},
        {1, true, "A\r\nB<p>"},
        {0, false, "C<br>D"},
        {2, false, "C\r\nD"},
    };
    for (const Case& c : cases) {
        s.DisableBR = c.disableBR;
        std::string page = "x";
        WriteHeaderFooter(s, c.header, page);
        EXPECT_EQ(page, std::string("x") + c.expected);
    }
    EXPECT_EQ(s.HeaderText, "A\r\nB");  // the settings keep their texts

    // Empty texts write nothing at all, not even the header's <p>.
    s.HeaderText.clear();
    s.FooterText.clear();
    std::string page;
    WriteHeaderFooter(s, true, page);
    WriteHeaderFooter(s, false, page);
    EXPECT_EQ(page, "");
}

// Only a CR directly followed by LF becomes an uppercase <BR>, so a lone LF or CR stays as it is.
// The second check shows that Shift_JIS text with tags and a final backslash passes through
// unchanged.
TEST(ConvertLineBreaks, onlyCrLfPairsBecomeBr) {
    std::string text = "a\r\nb\nc\rd\r\n\r\n";
    ConvertLineBreaks(text);
    EXPECT_EQ(text, "a<BR>b\nc\rd<BR><BR>");
    std::string tags = Sjis("<b>表</b>\\");
    ConvertLineBreaks(tags);
    EXPECT_EQ(tags, Sjis("<b>表</b>\\"));
}

// The back link puts "./" before HtmlTopFileName and keeps "%s" literally. The home-page URL goes
// into the href with its & and < unescaped.
TEST(WriteBackLinkAndCredit, fixedTexts) {
    Settings s;
    s.HtmlTopFileName = "top%s.htm";
    std::string page;
    WriteBackLink(s, page);
    EXPECT_EQ(page, Sjis("<p align=\"center\">[<a href=\"./top%s.htm\">戻る</a>]</p>"));
    page.clear();
    WriteCredit(page);
    EXPECT_EQ(page, Sjis(std::string("<p><p>この日記は<a href=\"") + KIVOR_HOMEPAGE_URL +
                         "\">ケルノア</a>で作成されました。</p><p>"));
    s.UrlToHomePage = "http://a/?x=1&y=<2>";
    page.clear();
    WriteHomePageLink(s, page);
    EXPECT_EQ(page, Sjis("<p><center><p><a href=\"http://a/?x=1&y=<2>\">ホームページへ</a></p>"
                         "</center><p>"));
}

}  // namespace
}  // namespace kivor
