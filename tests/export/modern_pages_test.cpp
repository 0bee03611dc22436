// The pages for today's web: a small golden set (the fixture diary with the
// settings of a fresh install), the user's colours and sizes as CSS, and
// a well-formed Atom feed of the newest twenty days, newest first.
#include "export/modern_pages.h"

#include <gtest/gtest.h>

#include <QString>
#include <QXmlStreamReader>

#include "diary/entry_date.h"
#include "export/readable_colors.h"
#include "export/site_address.h"
#include "export_fixture.h"
#include "platform/cp932.h"

namespace kivor::test {
namespace {

// Takes the fixture's inputs for the layout, sets the modern flag and runs the export with the
// fixture's settings, tree and boxes. Output goes to f.out.
ExportResult RunModern(ExportFixture& f, int layout) {
    ExportInputs inputs = f.Inputs(layout);
    inputs.modern = true;
    return RunExport(f.settings, f.tree, inputs, f.boxes);
}

// Each of the three layouts is compared file by file with the golden folder modern/layoutN, after
// the expected bytes are passed through WithBuildHomePage.
TEST(ModernPages, pagesMatchTheExpectedBytes) {
    for (int layout = 1; layout <= 3; ++layout) {
        SCOPED_TRACE(layout);
        ExportFixture f;
        f.AddFixtureEntries();
        f.BuildTree();
        ASSERT_EQ(RunModern(f, layout), ExportResult::succeeded);
        std::map<std::string, std::string> expected =
            FilesIn(ExportDataPath("modern/layout" + std::to_string(layout)));
        // Stops the check from passing when the golden folder is missing or empty.
        ASSERT_FALSE(expected.empty());
        for (auto& [name, bytes] : expected) bytes = WithBuildHomePage(bytes);
        EXPECT_EQ(FilesIn(f.out), expected);
    }
}

TEST(ModernPages, coloursSizesHeaderAndFooterReachThePages) {
    ExportFixture f;
    // Red sits in the low byte, so 0x00FFEEDD comes out as #ddeeff and 0x0080FF00 as #00ff80.
    f.settings.ColorMainBackGround = 0x00FFEEDD;
    f.settings.ColorTitleBackGround = 0x0080FF00;
    // A main font size of 5 is written as the CSS size x-large.
    f.settings.UseDefaultFontSizeMain = 0;
    f.settings.FontSizeMain = 5;
    // With these values the checks below expect the header on day pages only and the footer on the
    // index only.
    f.settings.WhereToWriteHeader = 2;
    f.settings.WhereToWriteFooter = 1;
    f.settings.HeaderText = Sjis("ヘッダ\r\n<i>表</i>");
    f.settings.FooterText = Sjis("フッタ");
    f.AddFixtureEntries();
    f.BuildTree();
    ASSERT_EQ(RunModern(f, 2), ExportResult::succeeded);
    const std::string index = ReadFileBytes(f.out + "/index.html");
    const std::string day = ReadFileBytes(f.out + "/20040503.html");
    EXPECT_NE(index.find("background:#ddeeff"), std::string::npos);
    EXPECT_NE(index.find("h2{background:#00ff80"), std::string::npos);
    EXPECT_NE(index.find("font-size:x-large"), std::string::npos);
    EXPECT_NE(index.find("<footer>\nフッタ\n</footer>"), std::string::npos);
    EXPECT_EQ(index.find("ヘッダ"), std::string::npos);
    // The header's CRLF becomes <br> plus a newline, and its own <i> tag is kept as markup.
    EXPECT_NE(day.find("<header>\nヘッダ<br>\n<i>表</i>\n</header>"), std::string::npos);
    EXPECT_EQ(day.find("フッタ"), std::string::npos);
    EXPECT_NE(day.find("<b>表</b>ソ"), std::string::npos) << "entry HTML takes effect";
}

TEST(ModernPages, feedIsWellFormedAtomWithTheNewestTwentyDaysInOrder) {
    ExportFixture f;
    std::vector<std::string> keys;
    // Month 1 + d % 3 cycles through 2, 3 and 1, so creation order is not date order. For example,
    // d=1 falls in February and d=3 in January. Each text holds & and <b>, which the feed has to
    // escape.
    for (int d = 1; d <= 25; ++d) {
        const std::string key = FormatDateKey(EntryDate{2010, 1 + d % 3, d});
        keys.push_back(key);
        WriteFileBytes(f.dir / (key + ".kv1"), Sjis("日 & <b>") + key + "\x01");
    }
    // Sorting the keys descending gives the order the feed must follow, newest first. The first
    // kFeedDays keys are the expected ids.
    std::sort(keys.rbegin(), keys.rend());
    f.BuildTree();
    // The tree is built once, and all three layouts export over the same output folder.
    for (int layout = 1; layout <= 3; ++layout) {
        SCOPED_TRACE(layout);
        ASSERT_EQ(RunModern(f, layout), ExportResult::succeeded);
        const std::string feed = ReadFileBytes(f.out + "/" + kFeedFileName);
        QXmlStreamReader xml(QByteArray::fromStdString(feed));
        std::vector<std::string> titles, ids;
        bool inEntry = false;
        // Every start element must be in the Atom namespace. Only an id inside an entry is
        // recorded, so the feed's own id is skipped. Content text read back must start with the
        // literal "日 & <b>", which holds only if the export escaped it.
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement) continue;
            EXPECT_EQ(xml.namespaceUri(), QStringLiteral("http://www.w3.org/2005/Atom"));
            if (xml.name() == QStringLiteral("entry")) inEntry = true;
            if (inEntry && xml.name() == QStringLiteral("id")) {
                ids.push_back(xml.readElementText().toStdString());
                inEntry = false;
            }
            if (xml.name() == QStringLiteral("content")) {
                EXPECT_TRUE(xml.readElementText().startsWith(QString::fromUtf8("日 & <b>")));
            }
        }
        EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
        ASSERT_EQ(ids.size(), kFeedDays);
        for (std::size_t i = 0; i < ids.size(); ++i)
            EXPECT_EQ(ids[i].substr(ids[i].size() - 8), keys[i]);
        // The index page must advertise the feed.
        EXPECT_NE(ReadFileBytes(f.out + "/index.html")
                      .find("<link rel=\"alternate\" type=\"application/atom+xml\""),
                  std::string::npos);
    }
}

// Text keeps its hue and takes the nearest lightness that reaches 4.5:1
// on its background; colours that already do stay as they are.
TEST(ReadableColours, contrastAsTheGuidelinesMeasureIt_andTextMovedOnlyAsFarAsNeeded) {
    // White on black is 21:1 and white on cyan only 1.25:1. Grey 119 on white, at 4.48:1, falls
    // just below the threshold.
    const Rgb white{255, 255, 255}, black{0, 0, 0}, cyan{0, 255, 255};
    EXPECT_NEAR(ContrastRatio(white, black), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(white, cyan), 1.25, 0.01);
    EXPECT_NEAR(ContrastRatio(Rgb{119, 119, 119}, white), 4.48, 0.01);
    const struct {
        Rgb text, background;
    } pairs[] = {
        {white, cyan},                             // the default headings
        {black, white},                            // readable already
        {Rgb{255, 0, 0}, Rgb{255, 128, 128}},      // red on pink: darker red
        {Rgb{0, 0, 128}, Rgb{0, 0, 64}},           // navy on dark blue: lighter blue
        {Rgb{0, 0, 238}, Rgb{26, 26, 26}},         // a link in dark mode
        {Rgb{128, 128, 128}, Rgb{119, 119, 119}},  // grey on mid grey: black or white
    };
    // Every result must reach kLeastContrast. Pairs that already reach it must come back
    // unchanged, and any other result that is not black or white must keep the channel order of
    // the text.
    for (const auto& [text, background] : pairs) {
        const Rgb readable = ReadableOn(text, background);
        SCOPED_TRACE(HexOf(text) + " on " + HexOf(background) + " -> " + HexOf(readable));
        EXPECT_GE(ContrastRatio(readable, background), kLeastContrast);
        if (ContrastRatio(text, background) >= kLeastContrast) {
            EXPECT_EQ(readable, text);
            continue;
        }
        // The same hue: the channels keep their order.
        const auto order = [](Rgb c) { return (c.r >= c.g) * 4 + (c.g >= c.b) * 2 + (c.r >= c.b); };
        if (!(readable == black || readable == white)) {
            EXPECT_EQ(order(readable), order(text));
        }
    }
    // White on cyan gives grey 103, the lightest grey that reaches the threshold.
    EXPECT_EQ(ReadableOn(white, cyan), (Rgb{103, 103, 103})) << "the lightest grey that reaches it";
    // Dark mode mirrors the lightness and keeps the hue.
    EXPECT_EQ(MirroredLightness(black), white);
    // Navy (0,0,128) mirrors to (127,127,255): lighter, with blue still the strongest channel.
    EXPECT_EQ(MirroredLightness(Rgb{0, 0, 128}), (Rgb{127, 127, 255}));
}

// With an absolute home-page URL the pages say where they are: a sitemap
// beside the feed and Open Graph tags; without one, neither.
TEST(ModernPages, sitemapAndOpenGraphFollowTheHomePageAddress) {
    // One address is absolute and one is just "/", which has no host.
    for (const char* url : {"https://example.org/diary/top.html", "/"}) {
        SCOPED_TRACE(url);
        ExportFixture f;
        f.settings.UrlToHomePage = url;
        f.AddFixtureEntries();
        f.BuildTree();
        ASSERT_EQ(RunModern(f, 2), ExportResult::succeeded);
        const std::string day = ReadFileBytes(f.out + "/20040503.html");
        // Without an absolute address there is no sitemap and no og: tag on the day page.
        if (std::string(url) == "/") {
            EXPECT_FALSE(FileExists(f.out + "/sitemap.xml"));
            EXPECT_EQ(day.find("og:"), std::string::npos);
            continue;
        }
        const std::string sitemap = ReadFileBytes(f.out + "/sitemap.xml");
        // rfind from position 0 returns 0 only when the sitemap begins with this header and index
        // entry. The base is the URL's folder, with top.html dropped.
        EXPECT_EQ(sitemap.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                "<urlset xmlns=\"http://www.sitemaps.org/schemas/sitemap/0.9\">\n"
                                "<url><loc>https://example.org/diary/index.html</loc></url>\n",
                                0),
                  0u)
            << sitemap;
        EXPECT_NE(sitemap.find("<url><loc>https://example.org/diary/20040503.html</loc></url>"),
                  std::string::npos);
        // Reads to the end only to prove the sitemap is well-formed XML.
        QXmlStreamReader xml(QString::fromStdString(sitemap));
        while (!xml.atEnd()) xml.readNext();
        EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
        EXPECT_NE(day.find("<meta property=\"og:url\" "
                           "content=\"https://example.org/diary/20040503.html\">"),
                  std::string::npos)
            << day;
        EXPECT_NE(day.find("<meta property=\"og:type\" content=\"article\">"), std::string::npos);
        EXPECT_NE(day.find("<meta property=\"og:description\" content=\""), std::string::npos);
    }
}

TEST(SiteAddress, theHomePagesFolder_andDescriptionsWithoutTags) {
    // PublishedAddress keeps the scheme (in its own case) and the host. It drops query, fragment
    // and a file name: "b.html" is removed, while a bare "diary" is treated as a folder and gets a
    // slash. A relative address, a missing host or a space in the host gives nullopt.
    const std::pair<const char*, const char*> cases[] = {
        {"https://example.org", "https://example.org/"},
        {"https://example.org/", "https://example.org/"},
        {"http://example.org/a/b.html?x=1#y", "http://example.org/a/"},
        {"https://example.org/a/b/", "https://example.org/a/b/"},
        {"https://example.org/diary", "https://example.org/diary/"},
        {"HTTPS://example.org/diary/", "HTTPS://example.org/diary/"},
        {"/", nullptr},
        {"example.org", nullptr},
        {"https:///path", nullptr},
        {"https://exa mple.org/", nullptr},
    };
    for (const auto& [url, address] : cases) {
        const std::optional<std::string> got = PublishedAddress(url);
        EXPECT_EQ(got, address ? std::optional<std::string>(address) : std::nullopt) << url;
    }
    // Tags and line breaks turn into spaces and runs of spaces collapse to one. The optional limit
    // counts characters, not bytes, so 3 keeps "あいう".
    EXPECT_EQ(DescriptionOf("<b>晴れ</b>のち\r\n<br>雨。  とても"), "晴れ のち 雨。 とても");
    EXPECT_EQ(DescriptionOf("あいうえお", 3), "あいう");
}

}  // namespace
}  // namespace kivor::test
