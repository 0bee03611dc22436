// kivor search as the user runs it: the built program on a small diary,
// with no display; its output, exit status and usage errors.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>

#include "diary/entry_store.h"
#include "platform/cp932.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

namespace kivor::test {
namespace {

using Outcome = ProgramOutcome;

class SearchCommandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        WriteEntry(dir.Path(), "20040514", Sjis("朝は雨。\r\nＡＢＣの本を読んだ\r\n夜は晴れ"));
        WriteEntry(dir.Path(), "20040101", Sjis("元日\r\nabc"));
        WriteEntry(dir.Path(), "20050301", Sjis("表示を直した"));
    }

    Outcome Run(std::vector<std::string> args, const char* locale = "C.UTF-8") {
        args.insert(args.begin(), {"search"});
        return RunProgram(KIVOR_BINARY, args, out.Path(), locale);
    }

    TempDir dir, out;
};

TEST_F(SearchCommandTest, printsMatchingLinesNewestFirst) {
    Outcome o = Run({"--folder", dir.Path(), "abc"});
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, "2004-05-14: ＡＢＣの本を読んだ\n2004-01-01: abc\n");
    EXPECT_EQ(o.err, "");
}

TEST_F(SearchCommandTest, everyWordMustOccurAndEachMatchingLineIsPrinted) {
    Outcome o = Run({"--folder", dir.Path(), "雨", "晴れ"});
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, "2004-05-14: 朝は雨。\n2004-05-14: 夜は晴れ\n");
}

TEST_F(SearchCommandTest, countPrintsTheNumberOfDays) {
    Outcome o = Run({"--count", "--folder", dir.Path(), "ABC"});
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.out, "2\n");
}

TEST_F(SearchCommandTest, nothingFoundExitsWithOne) {
    // The trail byte of 表 is 0x5C, a backslash in ASCII: it must not match.
    Outcome o = Run({"--folder", dir.Path(), "\\"});
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(Run({"--count", "--folder", dir.Path(), "雪"}).out, "0\n");
}

TEST_F(SearchCommandTest, aTerminalThatCannotShowJapaneseGetsWhatItCanShow) {
    Outcome o = Run({"--folder", dir.Path(), "abc"}, "C");
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.out, "2004-05-14: ABC??????\n2004-01-01: abc\n");
    // Words typed in UTF-8 under the C locale (cron, a bare ssh) still search.
    EXPECT_EQ(Run({"--count", "--folder", dir.Path(), "雨"}, "C").out, "1\n");
}

TEST_F(SearchCommandTest, usageErrorsExitWithTwo) {
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--folder", dir.Path()}, {"--folder", dir.Path(), "--bogus", "abc"}, {"--folder"}}) {
        Outcome o = Run(args);
        EXPECT_EQ(o.status, 2) << args.back();
        EXPECT_NE(o.err.find("Usage: kivor search"), std::string::npos) << o.err;
        EXPECT_EQ(o.out, "");
    }
}

TEST_F(SearchCommandTest, aMissingFolderIsReported) {
    Outcome o = Run({"--folder", dir.Path() + "nowhere", "abc"});
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.err.find("does not exist"), std::string::npos) << o.err;
    EXPECT_FALSE(FileExists(dir.Path() + "nowhere")) << "a search creates no folder";
}

// The program's version names its licence, as the GNU programs do.
TEST(ProgramVersion, namesTheLicenceAndTheMissingWarranty) {
    FILE* pipe = popen((ShellQuoted(KIVOR_BINARY) + " --version").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    EXPECT_EQ(pclose(pipe), 0);
    EXPECT_EQ(out.rfind("kivor " KIVOR_VERSION_TEXT "\n", 0), 0u) << out;
    EXPECT_NE(out.find("License GPL-3.0-or-later"), std::string::npos) << out;
    EXPECT_NE(out.find("NO WARRANTY"), std::string::npos) << out;
}

}  // namespace
}  // namespace kivor::test
