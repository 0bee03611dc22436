// The diary search: the matching rules over decoded text, and the cache of
// folded days with its queries, updates and cancellation.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <thread>

#include "diary/entry_store.h"
#include "diary/search_index.h"
#include "diary/search_text.h"
#include "platform/cp932.h"
#include "support/temp_dir.h"

namespace kivor::test {
namespace {

// Tests diary search at two levels: the matching rules over CP932 entry text, and the SearchIndex
// cache over real entry files. Text is folded by FoldCp932 and queries split by QueryWords;
// TextMatches, MatchText, AppendMatchingLines and CountCp932Chars are checked against tables of
// cases with traced character ranges. The SearchIndex tests write days through WriteEntry, then
// query cold and warm, fill in the background, tell the index of changes through Update, Remove
// and Refresh, and stop or batch a search through callbacks. Results come newest first and are
// compared by their date keys.
struct MatchCase {
    const char* name;
    std::string text;   // CP932 bytes of the entry
    std::string query;  // UTF-8
    bool kanaAlike;
    bool matches;
};

TEST(SearchRules, matchesByTheFoldingRules) {
    const MatchCase cases[] = {
        {"plain substring", Sjis("今日は晴れ"), "晴れ", false, true},
        {"absent", Sjis("今日は晴れ"), "雨", false, false},
        {"latin ignores case", "Hello World", "hello WORLD", false, true},
        {"full-width latin is latin", Sjis("ＡＢＣ"), "abc", false, true},
        {"latin query finds full-width", "abc", "ＡＢＣ", false, true},
        {"full-width digits", Sjis("２００４年"), "2004", false, true},
        {"half-width katakana", Sjis("ｶﾀｶﾅ"), "カタカナ", false, true},
        {"katakana query finds half-width", Sjis("カタカナ"), "ｶﾀｶﾅ", false, true},
        {"half-width voiced mark joins", Sjis("ｶﾞｲﾄﾞ"), "ガイド", false, true},
        {"half-width semi-voiced mark joins", Sjis("ﾊﾟﾝ"), "パン", false, true},
        {"voiced kana is not the plain kana", Sjis("ｶﾞ"), "カ", false, false},
        {"vu", Sjis("ｳﾞｨ"), "ヴィ", false, true},
        {"hiragana apart by default", Sjis("ひらがな"), "ヒラガナ", false, false},
        {"hiragana alike on request", Sjis("ひらがな"), "ヒラガナ", true, true},
        {"katakana alike on request", Sjis("カタカナ"), "かたかな", true, true},
        {"half-width alike on request", Sjis("ｶﾀｶﾅ"), "かたかな", true, true},
        {"kana alike with other text", Sjis("東京へいく"), "京へイ", true, true},
        {"kana alike still needs the word", Sjis("ひらがな"), "ヒラカナ", true, false},
        {"kana alike past a near miss", Sjis("ひらかなヒラガナ"), "ひらがな", true, true},
        {"kana alike mixed forms", Sjis("ヒらガな"), "ひらがな", true, true},
        {"kana alike at the very end", Sjis("東京タワ"), "わ", true, true},
        {"greek ignores case", Sjis("ΑΒΓ"), "αβγ", false, true},
        {"cyrillic ignores case", Sjis("ДОМ"), "дом", false, true},
        {"all words must occur", Sjis("朝は雨\r\n夜は晴れ"), "雨 晴れ", false, true},
        {"one word missing", Sjis("朝は雨"), "雨 晴れ", false, false},
        {"ideographic space separates", Sjis("朝は雨\r\n夜は晴れ"), "雨　晴れ", false, true},
        {"spaces only find nothing", Sjis("朝は雨"), "   ", false, false},
        {"trail byte 0x5C is no backslash", Sjis("表示"), "\\", false, false},
        {"trail byte 0x41 is no A", Sjis("ア"), "a", false, false},
        {"trail byte 0x40 is no @", Sjis("ァ"), "@", false, false},
        {"a real backslash matches", "C:\\tmp", "\\", false, true},
        // ぁあ is 82 9F 82 A0; its middle bytes 9F 82 spell another character.
        {"double-byte match needs the boundary", "\x82\x9F\x82\xA0", *Cp932ToUtf8("\x9F\x82"),
         false, false},
        {"line break is no space", Sjis("朝\r\n雨"), "朝 雨", false, true},
        {"query does not span lines", Sjis("朝\r\n雨"), "朝雨", false, false},
    };
    // The table shows the rules: matching is on decoded characters, so a trail byte that equals an
    // ASCII code never matches it; every space-separated word, ASCII or ideographic space, must
    // occur; a query of spaces finds nothing; a word never spans a CR LF; kanaAlike makes
    // hiragana, katakana and half-width kana match one another.
    for (const MatchCase& c : cases)
        EXPECT_EQ(TextMatches(c.text, c.query, c.kanaAlike), c.matches) << c.name;
}

TEST(SearchRules, matchLinesGiveTheOriginalLineAndCharacterRanges) {
    const FoldedText text = FoldCp932(Sjis("一行目\r\nｶﾞｲﾄﾞのＡＢＣとabc\r\n三行目 ABC"));
    const auto lines = MatchText(text, QueryWords("abc"), false);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].line, 1);
    // In this line ｶﾞｲﾄﾞの are 6 characters, so ＡＢＣ starts at 6, と is 7+2=9 and abc starts at 10.
    EXPECT_EQ(lines[0].text, "ｶﾞｲﾄﾞのＡＢＣとabc");
    // ｶﾞ and ﾄﾞ are two characters each in the line as it stands.
    EXPECT_EQ(lines[0].ranges, (std::vector<MatchRange>{{6, 3}, {10, 3}}));
    EXPECT_EQ(lines[1].line, 2);
    EXPECT_EQ(lines[1].text, "三行目 ABC");
    // 三行目 and the space are 4 characters, so ABC starts at 4.
    EXPECT_EQ(lines[1].ranges, (std::vector<MatchRange>{{4, 3}}));

    const auto voiced = MatchText(text, QueryWords("ガイド"), false);
    ASSERT_EQ(voiced.size(), 1u);
    // ガイド matches all of ｶﾞｲﾄﾞ, 5 original characters from 0.
    EXPECT_EQ(voiced[0].ranges, (std::vector<MatchRange>{{0, 5}}));
}

TEST(SearchRules, loneLineBreaksShowAsPicturesAndCountAsOneCharacter) {
    const FoldedText text = FoldCp932("a\nb\rc\r\nd");
    const auto lines = MatchText(text, QueryWords("c"), false);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].line, 0);
    EXPECT_EQ(lines[0].text, "a\u240Ab\u240Dc");
    // Each picture counts as one character: a=0, ␊=1, b=2, ␍=3, so c is at 4.
    EXPECT_EQ(lines[0].ranges, (std::vector<MatchRange>{{4, 1}}));
}

TEST(SearchRules, invalidBytesNeverMatchAndKeepTheTextWhole) {
    const FoldedText text = FoldCp932(
        "ab\xFF"
        "cd\x81");  // a stray byte and a cut lead byte
    // Each bad byte becomes one U+FFFD in the folded text.
    EXPECT_EQ(text.folded, "ab\uFFFDcd\uFFFD");
    // The U+FFFD between b and c breaks "bc", while "cd" stays intact.
    EXPECT_TRUE(MatchText(text, QueryWords("bc"), false).empty());
    EXPECT_FALSE(MatchText(text, QueryWords("cd"), false).empty());
}

TEST(SearchRules, overlappingWordsMergeIntoOneRange) {
    const auto lines = MatchText(FoldCp932("abcdef"), QueryWords("bcd cde"), false);
    ASSERT_EQ(lines.size(), 1u);
    // bcd covers characters 1 to 3 and cde 2 to 4; their union 1 to 4 gives {1, 4}.
    EXPECT_EQ(lines[0].ranges, (std::vector<MatchRange>{{1, 4}}));
}

// The printing path gives the lines MatchText gives, each after the prefix.
TEST(SearchRules, appendedLinesAreTheMatchLinesText) {
    struct Case {
        std::string text;  // CP932
        const char* query;
        bool kanaAlike;
    };
    // The cases cover kana alike, lone line breaks, bad bytes, an empty line between matches and a
    // text with no match.
    const Case cases[] = {
        {Sjis("一行目\r\nｶﾞｲﾄﾞのＡＢＣとabc\r\n三行目 ABC"), "abc", false},
        {Sjis("ｶﾞｲﾄﾞ\r\nがいど\r\nガイド"), "ガイド", true},
        {"a\nb\rc\r\nd\r\nc\r", "c", false},
        {"ab\xFF"
         "cd\x81\r\nABCDEF",
         "cd bcd", false},
        {Sjis("朝\r\n\r\n夜は雨\r\n"), "雨 朝", false},
        {Sjis("雨"), "晴れ", false},
    };
    for (const Case& c : cases) {
        const FoldedText text = FoldCp932(c.text);
        const std::vector<std::string> words = QueryWords(c.query, c.kanaAlike);
        // Both strings start with "head" so the test checks the lines are appended, not put in
        // place of what was there.
        std::string expected = "head";
        const auto lines = MatchText(text, words, c.kanaAlike);
        for (const MatchLine& line : lines) expected += "> " + line.text + "\n";
        std::string out = "head";
        // The return value is the number of lines appended.
        EXPECT_EQ(AppendMatchingLines(text, words, c.kanaAlike, "> ", out), lines.size())
            << c.query;
        EXPECT_EQ(out, expected) << c.query;
    }
}

class SearchIndexTest : public ::testing::Test {
  protected:
    // Converts the UTF-8 text to CP932 and writes it as the day's entry file.
    void Write(const char* key, const std::string& utf8) {
        ASSERT_EQ(WriteEntry(dir.Path(), key, Sjis(utf8)), 0);
    }
    static std::vector<std::string> Keys(const SearchOutcome& outcome) {
        std::vector<std::string> keys;
        for (const auto& day : outcome.days) keys.push_back(FormatDateKey(day.date));
        return keys;
    }
    TempDir dir;
};

TEST_F(SearchIndexTest, findsDaysNewestFirstColdAndWarm) {
    Write("20040514", "晴れ。散歩");
    Write("20040101", "元日。晴れ");
    Write("20050301", "雨");
    SearchIndex index(dir.Path());
    const SearchOutcome cold = index.Search({"晴れ", false});
    EXPECT_EQ(Keys(cold), (std::vector<std::string>{"20040514", "20040101"}));
    EXPECT_FALSE(cold.cancelled);
    // The cold search cached all three days, including 20050301 which did not match.
    EXPECT_EQ(index.CachedDayCount(), 3u);
    EXPECT_EQ(Keys(index.Search({"晴れ", false})), Keys(cold));
    // LinesOf gives a found day's matching lines.
    const auto lines = cold.LinesOf(cold.days[0]);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "晴れ。散歩");
}

TEST_F(SearchIndexTest, updateAndRemoveKeepTheCacheCurrent) {
    Write("20040514", "晴れ");
    SearchIndex index(dir.Path());
    index.StartBackgroundFill();
    // After the fill the cache holds the one day on disk.
    index.WaitForFill();
    EXPECT_EQ(index.CachedDayCount(), 1u);

    Write("20040514", "雨");
    EXPECT_EQ(Keys(index.Search({"晴れ", false})), (std::vector<std::string>{"20040514"}))
        << "the cache answers until it is told";
    // Update rereads the day's file, so the old text stops matching.
    index.Update({2004, 5, 14});
    EXPECT_TRUE(index.Search({"晴れ", false}).days.empty());

    Write("20060606", "雨の日");
    index.Update({2006, 6, 6});
    EXPECT_EQ(Keys(index.Search({"雨", false})),
              (std::vector<std::string>{"20060606", "20040514"}));

    // Remove drops the day from the cache, not from disk.
    index.Remove({2004, 5, 14});
    EXPECT_EQ(Keys(index.Search({"雨", false})), (std::vector<std::string>{"20060606"}));
}

TEST_F(SearchIndexTest, unreadableDaysAreSkipped) {
    Write("20040514", "晴れ");
    // A link to nothing is listed but cannot be read, even by root.
    ASSERT_EQ(::symlink("missing", (dir / "20040515.kv1").c_str()), 0);
    SearchIndex index(dir.Path());
    // Searching twice shows the dangling link is skipped both cold and warm.
    EXPECT_EQ(Keys(index.Search({"晴れ", false})), (std::vector<std::string>{"20040514"}));
    EXPECT_EQ(Keys(index.Search({"晴れ", false})), (std::vector<std::string>{"20040514"}));
}

TEST_F(SearchIndexTest, aNewerQueryCancelsTheOlder) {
    for (int d = 1; d <= 28; ++d) Write(FormatDateKey(2004, 2, d).c_str(), "晴れ");
    SearchIndex index(dir.Path());
    QuerySequence sequence;
    const std::uint64_t first = sequence.Begin();
    int asked = 0;
    // The callback is asked during the search; on its fifth call a newer query begins, the first
    // goes stale and the callback returns true. The first four calls returned false, so four days
    // were found before the stop.
    const SearchOutcome outcome = index.Search({"晴れ", false}, [&] {
        if (++asked == 5) sequence.Begin();  // the user typed on
        return sequence.IsStale(first);
    });
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_EQ(outcome.days.size(), 4u);
}

TEST_F(SearchIndexTest, manyUnreadDaysAreReadByTwoThreadsWithTheSameResult) {
    for (int i = 0; i < 600; ++i)
        Write(FormatDateKey(EntryDate{2000, 1, 1}.AddDays(i)).c_str(), i % 3 ? "雨" : "晴れ");
    SearchIndex index(dir.Path());
    index.StartBackgroundFill();  // reads at the same time as the query
    const SearchOutcome outcome = index.Search({"晴れ", false});
    index.WaitForFill();
    ASSERT_EQ(outcome.days.size(), 200u);
    for (std::size_t i = 1; i < outcome.days.size(); ++i)
        EXPECT_LT(outcome.days[i].date, outcome.days[i - 1].date);
    EXPECT_EQ(index.CachedDayCount(), 600u);
}

TEST_F(SearchIndexTest, batchesDeliverEveryResultOnce) {
    for (int i = 0; i < 1100; ++i)
        Write(FormatDateKey(EntryDate{2000, 1, 1}.AddDays(i)).c_str(), "晴れ");
    SearchIndex index(dir.Path());
    std::size_t delivered = 0;
    int batches = 0;
    // The {} is an empty stop callback; the batch callback receives the days found so far in
    // slices.
    const SearchOutcome outcome = index.Search({"晴れ", false}, {}, [&](const auto& days) {
        delivered += days.size();
        ++batches;
    });
    EXPECT_EQ(delivered, 1100u);
    EXPECT_EQ(outcome.days.size(), 1100u);
    // 1100 results need at least two batches.
    EXPECT_GE(batches, 2);
}

}  // namespace
}  // namespace kivor::test

namespace kivor::test {
namespace {

TEST_F(SearchIndexTest, refreshReadsDaysChangedInPlaceOrReplacedUnderTheirName) {
    Write("20040514", "晴れ");
    Write("20040515", "曇り");
    SearchIndex index(dir.Path());
    index.StartBackgroundFill();
    index.WaitForFill();
    // Refresh returns the number of days it read again.
    EXPECT_EQ(index.Refresh(), 0u) << "nothing changed: nothing is read again";

    // Rewritten in place with the same size: the modification time tells.
    const std::string path = dir / "20040514.kv1";
    WriteFileBytes(path, Sjis("雨だ"));
    // times[0] leaves the access time alone; times[1] sets the modification time to 2000000000
    // seconds, since "雨だ" has the same CP932 size as "晴れ".
    timespec times[2] = {{0, UTIME_OMIT}, {2000000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    // Replaced by a rename, as sync tools do: another file under the name.
    const std::string other = dir / "incoming.tmp";
    WriteFileBytes(other, Sjis("雨のち晴れ"));
    ASSERT_EQ(::rename(other.c_str(), (dir / "20040515.kv1").c_str()), 0);

    // Both the retimed file and the renamed one are read again.
    EXPECT_EQ(index.Refresh(), 2u);
    EXPECT_EQ(Keys(index.Search({"雨", false})),
              (std::vector<std::string>{"20040515", "20040514"}));
    EXPECT_EQ(Keys(index.Search({"曇り", false})), std::vector<std::string>{});

    // A day removed from the cache stays removed, whatever its file does.
    index.Remove({2004, 5, 14});
    WriteFileBytes(path, Sjis("また雨"));
    // Refresh does not bring back a day that Remove dropped.
    index.Refresh();
    EXPECT_EQ(Keys(index.Search({"雨", false})), (std::vector<std::string>{"20040515"}));
}

TEST(SearchRules, countsDecodedCharactersWithoutLineBreaks) {
    const struct {
        const char* name;
        std::string cp932;
        std::size_t chars;
    } cases[] = {
        {"empty", "", 0},
        {"ascii", "abc", 3},
        {"double-byte characters count once", Sjis("日記"), 2},
        {"half-width kana and its mark count apart", Sjis("ｶﾞ"), 2},
        {"CR LF, lone LF and lone CR do not count", Sjis("朝\r\n夜\n昼\r"), 3},
        {"a lead byte at the end is one", "a\x82", 2},
        {"a lead byte with an invalid trail is two", "\x82\x20", 2},
    };
    // Counts are of decoded characters: a lone lead byte at the end counts as one, and a lead byte
    // with an invalid trail counts as two.
    for (const auto& c : cases) EXPECT_EQ(CountCp932Chars(c.cp932), c.chars) << c.name;
}

}  // namespace
}  // namespace kivor::test
