// The pages for today's web: a small golden set (the fixture diary with the
// settings of a fresh install), the user's colours and sizes as CSS, and
// a well-formed Atom feed of the newest twenty days, newest first.
#include "export/modern_pages.h"

#include <gtest/gtest.h>

#include <QString>
#include <QXmlStreamReader>

#include "diary/entry_date.h"
#include "export_fixture.h"
#include "platform/cp932.h"

namespace kivor::test {
namespace {

ExportResult RunModern(ExportFixture& f, int layout) {
    ExportInputs inputs = f.Inputs(layout);
    inputs.modern = true;
    return RunExport(f.settings, f.tree, inputs, f.boxes);
}

TEST(ModernPages, pagesMatchTheExpectedBytes) {
    for (int layout = 1; layout <= 3; ++layout) {
        SCOPED_TRACE(layout);
        ExportFixture f;
        f.AddFixtureEntries();
        f.BuildTree();
        ASSERT_EQ(RunModern(f, layout), ExportResult::succeeded);
        std::map<std::string, std::string> expected =
            FilesIn(ExportDataPath("modern/layout" + std::to_string(layout)));
        ASSERT_FALSE(expected.empty());
        for (auto& [name, bytes] : expected) bytes = WithBuildHomePage(bytes);
        EXPECT_EQ(FilesIn(f.out), expected);
    }
}

TEST(ModernPages, coloursSizesHeaderAndFooterReachThePages) {
    ExportFixture f;
    f.settings.ColorMainBackGround = 0x00FFEEDD;
    f.settings.ColorTitleBackGround = 0x0080FF00;
    f.settings.UseDefaultFontSizeMain = 0;
    f.settings.FontSizeMain = 5;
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
    EXPECT_NE(day.find("<header>\nヘッダ<br>\n<i>表</i>\n</header>"), std::string::npos);
    EXPECT_EQ(day.find("フッタ"), std::string::npos);
    EXPECT_NE(day.find("<b>表</b>ソ"), std::string::npos) << "entry HTML takes effect";
}

TEST(ModernPages, feedIsWellFormedAtomWithTheNewestTwentyDaysInOrder) {
    ExportFixture f;
    std::vector<std::string> keys;
    for (int d = 1; d <= 25; ++d) {
        const std::string key = FormatDateKey(EntryDate{2010, 1 + d % 3, d});
        keys.push_back(key);
        WriteFileBytes(f.dir / (key + ".kv1"), Sjis("日 & <b>") + key + "\x01");
    }
    std::sort(keys.rbegin(), keys.rend());
    f.BuildTree();
    for (int layout = 1; layout <= 3; ++layout) {
        SCOPED_TRACE(layout);
        ASSERT_EQ(RunModern(f, layout), ExportResult::succeeded);
        const std::string feed = ReadFileBytes(f.out + "/" + kFeedFileName);
        QXmlStreamReader xml(QByteArray::fromStdString(feed));
        std::vector<std::string> titles, ids;
        bool inEntry = false;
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
        EXPECT_NE(ReadFileBytes(f.out + "/index.html")
                      .find("<link rel=\"alternate\" type=\"application/atom+xml\""),
                  std::string::npos);
    }
}

}  // namespace
}  // namespace kivor::test
