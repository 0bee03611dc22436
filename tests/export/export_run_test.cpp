// The export run: its checks, the folder question, file failures and what
// they leave on disk.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <set>
#include <thread>

#include "export/export_record.h"
#include "export/export_texts.h"
#include "export_fixture.h"
#include "platform/cp932.h"
#include "platform/error_text.h"
#include "platform/file.h"
#include "support/file_faults.h"

namespace kivor::test {
namespace {

using Shown = RecordingMessageBox::Shown;

// The defaults with the fixture diary, newest first: 2004年 06月 01日,
// 05月 20日 03日, 2003年 05月 14日. The expected pages are those of settings A.
class ExportRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        f.AddFixtureEntries();
        f.BuildTree();
    }
    void TearDown() override { ClearFileFaults(); }

    static std::string Expected(int layout, const std::string& name) {
        return WithBuildHomePage(
            ReadFileBytes(ExportDataPath("configA/layout" + std::to_string(layout) + "/" + name)));
    }
    // The expected page as far as it was written when the fragment holding
    // `marker` (UTF-8) began: cut at the last `fragmentStart` before it.
    static std::string ExpectedBefore(int layout, const std::string& name,
                                      const std::string& marker, const std::string& fragmentStart) {
        std::string page = Expected(layout, name);
        std::size_t at = page.find(Sjis(marker));
        EXPECT_NE(at, std::string::npos) << marker;
        at = page.rfind(fragmentStart, at);
        EXPECT_NE(at, std::string::npos) << fragmentStart;
        return page.substr(0, at);
    }
    void ResetOutput() {
        std::filesystem::remove_all(f.out);
        std::filesystem::create_directory(f.out);
        f.boxes.m_shown.clear();
    }

    // The two boxes of a file failure: the system's text, then the message
    // with the file's name.
    void ExpectFailureBoxes(std::size_t first, int error, const std::string& message,
                            const std::string& file) {
        ASSERT_GE(f.boxes.m_shown.size(), first + 2);
        const Shown& errorBox = f.boxes.m_shown[first];
        EXPECT_EQ(errorBox.caption, "Error");
        EXPECT_EQ(errorBox.text, SystemErrorText(error));
        EXPECT_EQ(errorBox.buttons, MbButtons::ok);
        EXPECT_EQ(errorBox.icon, MbIcon::information);
        const Shown& box = f.boxes.m_shown[first + 1];
        EXPECT_EQ(box.caption, kAppTitle());
        EXPECT_EQ(box.text, message + file);
        EXPECT_EQ(box.buttons, MbButtons::ok);
        EXPECT_EQ(box.icon, MbIcon::exclamation);
    }
    void ExpectSuccessBox(const Shown& box) {
        EXPECT_EQ(box.text.rfind(kExportDone() + Sjis(" (書き出し "), 0), 0u) << box.TextUtf8();
        EXPECT_EQ(box.caption, kCaptionSuccess());
        EXPECT_EQ(box.buttons, MbButtons::ok);
        EXPECT_EQ(box.icon, MbIcon::information);
    }

    ExportFixture f;
};

using Files = std::map<std::string, std::string>;

// What a run leaves when it fails: every page is the old one or the new one,
// whole, and no temporary file is left. The old site is an export with
// another title, so every page differs from the new one.
class ExportFailureTest : public ExportRunTest {
  protected:
    Files OldSite(int layout) {
        ResetOutput();
        ExportInputs inputs = f.Inputs(layout);
        inputs.title = "old";
        EXPECT_EQ(RunExport(f.settings, f.tree, inputs, f.boxes), ExportResult::succeeded);
        f.boxes.m_shown.clear();
        return FilesIn(f.out);
    }
    static Files NewSite(int layout) {
        Files site = FilesIn(ExportDataPath("configA/layout" + std::to_string(layout)));
        for (auto& [name, bytes] : site) bytes = WithBuildHomePage(bytes);
        return site;
    }
    // Each page of the folder is its old or its new version; `fresh` names
    // the pages that must be new, every other page must be old.
    void ExpectPages(const Files& oldSite, int layout, const std::set<std::string>& fresh) {
        const Files newSite = NewSite(layout);
        const Files now = FilesIn(f.out);
        for (const auto& [name, bytes] : now) {
            SCOPED_TRACE(name);
            if (fresh.count(name)) {
                EXPECT_EQ(bytes, newSite.at(name));
            } else {
                ASSERT_TRUE(oldSite.count(name)) << "unexpected file";
                EXPECT_EQ(bytes, oldSite.at(name));
            }
        }
        for (const std::string& name : fresh) EXPECT_TRUE(now.count(name)) << name;
        EXPECT_EQ(now.size(), oldSite.size());
    }
};

TEST_F(ExportFailureTest, missingEntryFileEndsTheRunWithEveryPageWhole) {
    std::filesystem::remove(f.dir / "20040503.kv1");  // the tree still shows the day
    const std::string entry = f.dir / "20040503.kv1";
    struct Case {
        int layout;
        std::string message;
        std::set<std::string> fresh;  // the pages written before the failure
    } cases[] = {
        {1, kLayout1Failed044(), {}},
        {2, kLayout2Failed024(), {"20040601.html", "20040520.html"}},
        {3, kLayout3Failed049(), {"200406xx.html"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        WriteFileBytes(entry, "x");
        const Files old = OldSite(c.layout);
        std::filesystem::remove(entry);
        EXPECT_EQ(f.Run(c.layout), ExportResult::failed);
        ASSERT_EQ(f.boxes.m_shown.size(), 2u);
        ExpectFailureBoxes(0, ENOENT, c.message, entry);
        ExpectPages(old, c.layout, c.fresh);
    }
}

TEST_F(ExportFailureTest, pageThatCannotBeCreatedEndsTheRunAndKeepsItsOldPage) {
    struct Case {
        int layout;
        std::string page, message;
        std::set<std::string> fresh;
    } cases[] = {
        {1, "index.html", kLayout1Failed044(), {}},
        {2, "20040520.html", kLayout2Failed024(), {"20040601.html"}},
        {3, "200405xx.html", kLayout3Failed049(), {"200406xx.html"}},
        {3, "index.html", kLayout3Failed049(), {"200406xx.html", "200405xx.html", "200305xx.html"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.layout) + " " + c.page);
        const Files old = OldSite(c.layout);
        InjectFileFault(FaultOp::openWrite, c.page, EACCES);
        EXPECT_EQ(f.Run(c.layout), ExportResult::failed);
        ClearFileFaults();
        ASSERT_EQ(f.boxes.m_shown.size(), 2u);
        ExpectFailureBoxes(0, EACCES, c.message, f.out + "/" + c.page);
        ExpectPages(old, c.layout, c.fresh);
    }
}

// A disk that fills up at any point of any page: the run stops there, the
// pages finished before it are new, every other page stays as it was.
TEST_F(ExportFailureTest, diskFullAnywhereLeavesEveryPageWhole) {
    for (int layout = 1; layout <= 3; ++layout) {
        for (const auto& [page, bytes] : NewSite(layout)) {
            for (std::size_t allowed : {std::size_t{0}, std::size_t{100}, bytes.size() - 1}) {
                SCOPED_TRACE(std::to_string(layout) + " " + page + " " + std::to_string(allowed));
                const Files old = OldSite(layout);
                InjectFileFault(FaultOp::write, page, ENOSPC, allowed);
                const ExportResult result = f.Run(layout);
                ClearFileFaults();
                EXPECT_EQ(result, ExportResult::failed);
                ASSERT_GE(f.boxes.m_shown.size(), 2u);
                const std::string& named = f.boxes.m_shown[1].text;
                const std::string path = f.out + "/" + page;
                EXPECT_EQ(named.substr(named.size() - std::min(named.size(), path.size())), path);
                const Files now = FilesIn(f.out);
                EXPECT_EQ(now.at(page), old.at(page));
                for (const auto& [name, got] : now) {
                    SCOPED_TRACE(name);
                    ASSERT_TRUE(old.count(name)) << "unexpected file";
                    EXPECT_TRUE(got == old.at(name) || got == NewSite(layout).at(name));
                }
            }
        }
    }
}

TEST_F(ExportFailureTest, layout3FailureFinishingTheLastMonthPageCompletesTheMainPage) {
    f.settings.WhereToWriteFooter = 1;
    f.settings.FooterText = std::string(1000, 'f');
    const Files old = OldSite(3);
    InjectFileFault(FaultOp::write, "200305xx.html", ENOSPC, 600);
    EXPECT_EQ(f.Run(3), ExportResult::failed);
    ASSERT_EQ(f.boxes.m_shown.size(), 2u);  // no success after the failure
    ExpectFailureBoxes(0, ENOSPC, kLastMonthPageFailed021(), f.out + "/200305xx.html");
    EXPECT_EQ(ReadFileBytes(f.out + "/200305xx.html"), old.at("200305xx.html"));
    std::string mainPage = Expected(3, "index.html");
    mainPage.insert(mainPage.find(Sjis("<p><p>この日記は")), std::string(1000, 'f'));
    EXPECT_EQ(ReadFileBytes(f.out + "/index.html"), mainPage);
}

TEST_F(ExportRunTest, emptyBoxesStopTheRun) {
    f.settings.ExportHtmlPath = "/stored";
    f.settings.HtmlTopFileName = "stored.html";
    ExportInputs inputs = f.Inputs(1);
    inputs.folder.clear();
    EXPECT_EQ(RunExport(f.settings, f.tree, inputs, f.boxes), ExportResult::stopped);
    ASSERT_EQ(f.boxes.m_shown.size(), 1u);
    EXPECT_EQ(f.boxes.m_shown[0].text, kNoExportFolder());
    EXPECT_EQ(f.boxes.m_shown[0].CaptionUtf8(), "注意");
    EXPECT_EQ(f.boxes.m_shown[0].buttons, MbButtons::ok);
    EXPECT_EQ(f.boxes.m_shown[0].icon, MbIcon::exclamation);
    EXPECT_EQ(f.settings.ExportHtmlPath, "/stored");

    inputs = f.Inputs(1);
    inputs.mainFileName.clear();
    EXPECT_EQ(RunExport(f.settings, f.tree, inputs, f.boxes), ExportResult::refused);
    ASSERT_EQ(f.boxes.m_shown.size(), 2u);
    EXPECT_EQ(f.boxes.m_shown[1].text, kNoMainFileName());
    EXPECT_EQ(f.boxes.m_shown[1].CaptionUtf8(), "注意");
    EXPECT_EQ(f.settings.ExportHtmlPath, f.out);  // already stored
    EXPECT_EQ(f.settings.HtmlTopFileName, "stored.html");
    EXPECT_TRUE(FilesIn(f.out).empty());
}

TEST_F(ExportRunTest, mainPageNeverOverwritesTheDiarysOwnFiles) {
    // kivor.ini and header.txt exist; footer.txt and the last entry do not.
    WriteFileBytes(f.dir / "kivor.ini", "[ini]\r\n");
    WriteFileBytes(f.dir / "header.txt", "h");
    const std::string diaryFolder = f.dir.Path().substr(0, f.dir.Path().size() - 1);
    struct Case {
        std::string folder, name;
    } cases[] = {
        {diaryFolder, "20040503.kv1"}, {diaryFolder, "20040503.KV1"}, {diaryFolder, "20991231.kv1"},
        {f.dir.Path(), "notes.Kv1"},   {diaryFolder, "kivor.ini"},    {diaryFolder, "KIVOR.INI"},
        {diaryFolder, "header.txt"},   {diaryFolder, "footer.txt"},   {diaryFolder, "Footer.TXT"},
        {f.out + "/..", "header.txt"},
    };
    const Files before = FilesIn(f.dir.Path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder + " " + c.name);
        f.boxes.m_shown.clear();
        f.settings.HtmlTopFileName = "index.html";
        ExportInputs inputs{c.folder, c.name, "t", 1};
        EXPECT_EQ(RunExport(f.settings, f.tree, inputs, f.boxes), ExportResult::refused);
        ASSERT_EQ(f.boxes.m_shown.size(), 1u);
        EXPECT_EQ(f.boxes.m_shown[0].text, kMainFileIsDiaryFile());
        EXPECT_EQ(f.boxes.m_shown[0].CaptionUtf8(), "注意");
        EXPECT_EQ(f.settings.HtmlTopFileName, "index.html");
    }
    EXPECT_EQ(FilesIn(f.dir.Path()), before);

    // Pages beside the entries are fine, and those names elsewhere too.
    for (const Case& c : {Case{diaryFolder, "index.html"}, Case{f.out, "footer.txt"}}) {
        SCOPED_TRACE(c.folder + " " + c.name);
        f.boxes.m_shown.clear();
        ExportInputs inputs{c.folder, c.name, "t", 2};
        EXPECT_EQ(RunExport(f.settings, f.tree, inputs, f.boxes), ExportResult::succeeded);
        EXPECT_TRUE(FileExists(c.folder + "/" + c.name));
    }
    EXPECT_TRUE(FileExists(f.dir / "20040503.html"));
    EXPECT_EQ(ReadFileBytes(f.dir / "20040503.kv1"),
              ReadFileBytes(ExportDataPath("diary/20040503.kv1")));
    EXPECT_FALSE(FileExists(f.dir / "footer.txt"));
}

TEST_F(ExportRunTest, mainFileNameMustBeAPlainFileName) {
    struct Case {
        std::string name;  // CP932
        bool plain;
    } cases[] = {
        {"../escape.html", false},
        {"site/index.html", false},
        {"a\\b.html", false},
        {"/index.html", false},
        {".", false},
        {"..", false},
        {"index.html", true},
        {"..index.html", true},
        {Sjis("表ソ.html"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Cp932ToUtf8Lossy(c.name));
        EXPECT_EQ(IsPlainFileName(c.name), c.plain);
        if (c.plain) continue;
        f.boxes.m_shown.clear();
        f.settings.HtmlTopFileName = "index.html";
        ExportInputs inputs{f.out, c.name, "t", 1};
        EXPECT_EQ(RunExport(f.settings, f.tree, inputs, f.boxes), ExportResult::refused);
        ASSERT_EQ(f.boxes.m_shown.size(), 1u);
        EXPECT_EQ(f.boxes.m_shown[0].text, kMainFileNotPlain());
        EXPECT_EQ(f.boxes.m_shown[0].CaptionUtf8(), "注意");
        EXPECT_EQ(f.settings.HtmlTopFileName, "index.html");
    }
    EXPECT_TRUE(FilesIn(f.out).empty());
    EXPECT_FALSE(FileExists(f.dir / "escape.html"));
}

// The pages for today's web write feed.xml beside the main page: a main page
// of that name, in any case, is refused before anything is written. The
// described pages have no feed and take the name.
TEST_F(ExportRunTest, modernPagesRefuseAMainPageNamedLikeTheFeed) {
    WriteFileBytes(f.out + "/feed.xml", "published");
    for (int layout = 1; layout <= 3; ++layout) {
        for (const char* name : {"feed.xml", "FEED.XML", "Feed.Xml"}) {
            SCOPED_TRACE(std::to_string(layout) + " " + name);
            f.boxes.m_shown.clear();
            f.settings.HtmlTopFileName = "index.html";
            ExportInputs inputs{f.out, name, "t", layout, true};
            EXPECT_EQ(RunExport(f.settings, f.tree, inputs, f.boxes), ExportResult::refused);
            ASSERT_EQ(f.boxes.m_shown.size(), 1u);
            EXPECT_EQ(f.boxes.m_shown[0].text, kMainFileIsFeed());
            EXPECT_EQ(f.boxes.m_shown[0].CaptionUtf8(), "注意");
            EXPECT_EQ(f.boxes.m_shown[0].icon, MbIcon::exclamation);
            EXPECT_EQ(f.settings.HtmlTopFileName, "index.html");
        }
    }
    EXPECT_EQ(FilesIn(f.out), (Files{{"feed.xml", "published"}}));

    for (const char* name : {"feed.xml.html", "myfeed.xml"}) {
        SCOPED_TRACE(name);
        ResetOutput();
        ExportInputs inputs{f.out, name, "t", 2, true};
        EXPECT_EQ(RunExport(f.settings, f.tree, inputs, f.boxes), ExportResult::succeeded);
        EXPECT_TRUE(FileExists(f.out + "/" + name));
        EXPECT_TRUE(FileExists(f.out + "/feed.xml"));
    }
    ResetOutput();
    ExportInputs described{f.out, "feed.xml", "t", 1, false};
    EXPECT_EQ(RunExport(f.settings, f.tree, described, f.boxes), ExportResult::succeeded);
    EXPECT_EQ(ReadFileBytes(f.out + "/feed.xml").rfind("<html><head>", 0), 0u);
}

TEST_F(ExportRunTest, runStoresFolderAndMainFileButNotTheTitle) {
    f.settings.HtmlTitle = Sjis("私の日記");
    ExportInputs inputs{f.out, "top.htm", "other", 3};
    EXPECT_EQ(RunExport(f.settings, f.tree, inputs, f.boxes), ExportResult::succeeded);
    EXPECT_EQ(f.settings.ExportHtmlPath, f.out);
    EXPECT_EQ(f.settings.HtmlTopFileName, "top.htm");
    EXPECT_EQ(f.settings.HtmlTitle, Sjis("私の日記"));
    EXPECT_EQ(f.settings.ExportHtmlType, 1);
    EXPECT_EQ(ReadFileBytes(f.out + "/top.htm")
                  .rfind("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
                         "charset=Shift_JIS\"><title>other</title>",
                         0),
              0u);
}

TEST_F(ExportRunTest, missingFolderIsCreatedOnlyWhenTheUserSaysYes) {
    // A folder name whose characters end in a backslash byte in Shift-JIS.
    const std::string folder = f.dir.Path() + Sjis("表ソ");
    const std::string nativeFolder = f.dir / "表ソ";
    ExportInputs inputs = f.Inputs(1);
    inputs.folder = folder;
    const std::string question = kFolderQuestionStart() + folder + kFolderQuestionEnd();

    f.boxes.Answer(MbAnswer::no);
    EXPECT_EQ(RunExport(f.settings, f.tree, inputs, f.boxes), ExportResult::stopped);
    ASSERT_EQ(f.boxes.m_shown.size(), 1u);
    EXPECT_EQ(f.boxes.m_shown[0].text, question);
    EXPECT_EQ(f.boxes.m_shown[0].CaptionUtf8(), "確認");
    EXPECT_EQ(f.boxes.m_shown[0].buttons, MbButtons::yesNo);
    EXPECT_EQ(f.boxes.m_shown[0].icon, MbIcon::question);
    EXPECT_FALSE(FileExists(nativeFolder));

    f.boxes.m_shown.clear();
    f.boxes.Answer(MbAnswer::yes);
    EXPECT_EQ(RunExport(f.settings, f.tree, inputs, f.boxes), ExportResult::succeeded);
    ASSERT_EQ(f.boxes.m_shown.size(), 2u);
    EXPECT_EQ(f.boxes.m_shown[0].text, question);
    ExpectSuccessBox(f.boxes.m_shown[1]);
    EXPECT_EQ(ReadFileBytes(nativeFolder + "/index.html"), Expected(1, "index.html"));

    f.boxes.m_shown.clear();
    inputs.folder = f.dir / "missing/site";
    f.boxes.Answer(MbAnswer::yes);
    EXPECT_EQ(RunExport(f.settings, f.tree, inputs, f.boxes), ExportResult::stopped);
    ASSERT_EQ(f.boxes.m_shown.size(), 2u);
    EXPECT_EQ(f.boxes.m_shown[1].TextUtf8(), "フォルダの作成に失敗しました。");
    EXPECT_EQ(f.boxes.m_shown[1].caption, kAppTitle());
    EXPECT_EQ(f.boxes.m_shown[1].buttons, MbButtons::ok);
    EXPECT_FALSE(FileExists(f.dir / "missing"));
}

TEST_F(ExportRunTest, layoutOutsideOneToThreeWritesOnlyTheEmptyMainPage) {
    WriteFileBytes(f.out + "/index.html", "old");
    EXPECT_EQ(f.Run(7), ExportResult::succeeded);
    ASSERT_EQ(f.boxes.m_shown.size(), 1u);
    ExpectSuccessBox(f.boxes.m_shown[0]);
    EXPECT_EQ(FilesIn(f.out), (Files{{"index.html", ""}}));
}

TEST(ExportEmptyTree, mainPageWithoutEntries) {
    const std::string end =
        WithBuildHomePage(Sjis("<p><p>この日記は<a href=\"https://kivor.example.org/\">ケルノア</a>"
                               "で作成されました。</p><p>"));
    const std::string start = Sjis(
        "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\">"
        "<title>私の日記</title></head>\r\n"
        "<body bgcolor=\"ffffff\" text=\"000000\">\r\n");
    const std::string expected[] = {
        start + "<p>" + end + "\r\n</body></html>",
        start + "<p><p>\r\n" + end + "</body></html>",
        start + end + "\r\n</body></html>",
    };
    for (int layout = 1; layout <= 3; ++layout) {
        ExportFixture f;
        f.BuildTree();
        EXPECT_EQ(f.Run(layout), ExportResult::succeeded);
        EXPECT_EQ(FilesIn(f.out), (Files{{"index.html", expected[layout - 1]}}))
            << "layout " << layout;
    }
}

std::filesystem::file_time_type TimeOf(const std::string& path) {
    return std::filesystem::last_write_time(path);
}

// A page whose bytes did not change keeps its file and its time; the
// closing message counts the pages written and those left alone.
TEST_F(ExportRunTest, unchangedPagesAreNotRewritten) {
    const auto past = std::filesystem::file_time_type::clock::now() - std::chrono::hours(48);
    struct Case {
        int layout;
        std::size_t pages;
        std::set<std::string> changed;  // by the edit of 20040520
    } cases[] = {{1, 1, {"index.html"}}, {2, 5, {"20040520.html"}}, {3, 4, {"200405xx.html"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        ResetOutput();
        f.AddFixtureEntries();
        ASSERT_EQ(f.Run(c.layout), ExportResult::succeeded);
        EXPECT_EQ(f.boxes.m_shown.back().TextUtf8(),
                  "HTML ファイルの書き出しが完了しました。 (書き出し " + std::to_string(c.pages) +
                      " ページ、変更なし 0 ページ)");
        const Files first = FilesIn(f.out);
        for (const auto& [name, bytes] : first)
            std::filesystem::last_write_time(f.out + "/" + name, past);

        ASSERT_EQ(f.Run(c.layout), ExportResult::succeeded);
        EXPECT_EQ(f.boxes.m_shown.back().TextUtf8(),
                  "HTML ファイルの書き出しが完了しました。 (書き出し 0 ページ、変更なし " +
                      std::to_string(c.pages) + " ページ)");
        EXPECT_EQ(FilesIn(f.out), first);
        for (const auto& [name, bytes] : first) EXPECT_EQ(TimeOf(f.out + "/" + name), past) << name;

        WriteFileBytes(f.dir / "20040520.kv1", "changed");
        ASSERT_EQ(f.Run(c.layout), ExportResult::succeeded);
        for (const auto& [name, bytes] : FilesIn(f.out)) {
            SCOPED_TRACE(name);
            EXPECT_EQ(TimeOf(f.out + "/" + name) != past, c.changed.count(name) == 1);
            EXPECT_EQ(bytes != first.at(name), c.changed.count(name) == 1);
        }
    }
}

// Writes `bytes` over the start of the file, in place: same name, same file.
void OverwriteInPlace(const std::string& path, const std::string& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0) << path;
    ASSERT_EQ(::pwrite(fd, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
    ::close(fd);
}

// A run with nothing changed since the last run into the folder leaves every
// page alone without reading a single entry. Any change of what the pages are
// made of, or of a page, makes the run write what a run into an empty folder
// writes.
TEST_F(ExportRunTest, runWithNothingChangedSinceReadsNoEntry) {
    // Entries written in the last moments are always read again.
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    // The header and footer on every page, so that a change of their text
    // shows in the pages.
    f.settings.WhereToWriteHeader = 3;
    f.settings.WhereToWriteFooter = 3;
    struct Change {
        const char* name;
        std::function<void()> make;  // empty: nothing changes
    } changes[] = {
        {"nothing", {}},
        {"the record damaged",
         [&] { OverwriteInPlace(ExportRecord(f.settings).Path(), std::string(40, 'x')); }},
        {"a page edited in place", [&] { OverwriteInPlace(f.out + "/index.html", "<HTML>"); }},
        {"a page removed", [&] { std::filesystem::remove(f.out + "/index.html"); }},
        {"a colour", [&] { f.settings.ColorMainLetter = 0x123456; }},
        {"the header", [&] { f.settings.HeaderText = "header"; }},
        {"the footer", [&] { f.settings.FooterText = "footer"; }},
        {"the title", [&] { f.settings.HtmlTitle = "title"; }},
        // Last: an entry just written is read by every run after it.
        {"a new day",
         [&] {
             WriteFileBytes(f.dir / "20040521.kv1", "new");
             f.BuildTree();
         }},
    };
    for (const Change& change : changes) {
        for (int layout = 1; layout <= 3; ++layout) {
            SCOPED_TRACE(std::to_string(layout) + " " + change.name);
            ResetOutput();
            ASSERT_EQ(f.Run(layout), ExportResult::succeeded);
            const std::size_t pages = FilesIn(f.out).size();
            f.boxes.m_shown.clear();
            if (change.make) {
                change.make();
            } else {
                InjectFileFault(FaultOp::openRead, ".kv1", EIO);
            }
            ASSERT_EQ(f.Run(layout), ExportResult::succeeded);
            ClearFileFaults();
            ASSERT_EQ(f.boxes.m_shown.size(), 1u);
            if (!change.make) {
                EXPECT_EQ(f.boxes.m_shown[0].TextUtf8(),
                          "HTML ファイルの書き出しが完了しました。 (書き出し 0 ページ、変更なし " +
                              std::to_string(pages) + " ページ)");
            }
            // What a run into an empty folder writes now.
            ExportInputs fresh = f.Inputs(layout);
            fresh.folder = f.dir / "fresh";
            std::filesystem::remove_all(fresh.folder);
            std::filesystem::create_directory(fresh.folder);
            ASSERT_EQ(RunExport(f.settings, f.tree, fresh, f.boxes), ExportResult::succeeded);
            f.settings.ExportHtmlPath = f.out;
            EXPECT_EQ(FilesIn(f.out), FilesIn(fresh.folder));
            // Back to the fixture for the next change.
            f.settings.ColorMainLetter = ExportFixture().settings.ColorMainLetter;
            f.settings.HeaderText.clear();
            f.settings.FooterText.clear();
            f.settings.HtmlTitle = ExportFixture().settings.HtmlTitle;
        }
    }
}

// An entry changed where it is, to text of the same length, is read again.
TEST_F(ExportRunTest, runAfterAnEntryChangedInPlaceReadsIt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    ASSERT_EQ(f.Run(2), ExportResult::succeeded);
    const Files before = FilesIn(f.out);
    const std::string record = ExportRecord(f.settings).Path();
    EXPECT_TRUE(FileExists(record));
    OverwriteInPlace(f.dir / "20040520.kv1", "X");
    ASSERT_EQ(f.Run(2), ExportResult::succeeded);
    const Files after = FilesIn(f.out);
    EXPECT_NE(after.at("20040520.html"), before.at("20040520.html"));
    EXPECT_NE(after.at("20040520.html").find("X"), std::string::npos);
    // The entry may change again within the same tick of the file system's
    // clock: no record is kept of a run that read it.
    EXPECT_FALSE(FileExists(record));
}

// A symbolic link at a page's path is replaced by the page; the file it
// points to is not touched. Temporary files a killed run left are removed.
TEST_F(ExportRunTest, linkAtAPagePathIsReplacedNotFollowed) {
    const std::string outside = f.dir / "outside.html";
    WriteFileBytes(outside, "not a page");
    std::filesystem::create_symlink(outside, f.out + "/20040520.html");
    std::filesystem::create_symlink(f.dir / "missing-target", f.out + "/index.html");
    WriteFileBytes(f.out + "/.index.html.kivor-new-abc123", "left by a killed run");
    WriteFileBytes(f.out + "/.keep.kivor-new-toolong", "not ours");
    ASSERT_EQ(f.Run(2), ExportResult::succeeded);
    EXPECT_EQ(ReadFileBytes(outside), "not a page");
    EXPECT_FALSE(std::filesystem::is_symlink(f.out + "/20040520.html"));
    EXPECT_FALSE(std::filesystem::is_symlink(f.out + "/index.html"));
    EXPECT_EQ(ReadFileBytes(f.out + "/20040520.html"), Expected(2, "20040520.html"));
    EXPECT_EQ(ReadFileBytes(f.out + "/index.html"), Expected(2, "index.html"));
    EXPECT_FALSE(FileExists(f.out + "/.index.html.kivor-new-abc123"));
    EXPECT_TRUE(FileExists(f.out + "/.keep.kivor-new-toolong"));
}

// The progress callback hears every day and can stop the run; a stopped run
// says so and leaves every page whole.
TEST_F(ExportRunTest, progressCountsTheDaysAndCanStopTheRun) {
    for (int layout = 1; layout <= 3; ++layout) {
        SCOPED_TRACE(layout);
        ResetOutput();
        std::vector<std::pair<std::size_t, std::size_t>> heard;
        EXPECT_EQ(RunExport(f.settings, f.tree, f.Inputs(layout), f.boxes,
                            [&](std::size_t done, std::size_t total) {
                                heard.emplace_back(done, total);
                                return true;
                            }),
                  ExportResult::succeeded);
        const std::vector<std::pair<std::size_t, std::size_t>> all = {
            {0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}};
        EXPECT_EQ(heard, all);

        ResetOutput();
        EXPECT_EQ(RunExport(f.settings, f.tree, f.Inputs(layout), f.boxes,
                            [](std::size_t done, std::size_t) { return done < 2; }),
                  ExportResult::cancelled);
        ASSERT_EQ(f.boxes.m_shown.size(), 1u);
        EXPECT_EQ(f.boxes.m_shown[0].CaptionUtf8(), "中止");
        const Files now = FilesIn(f.out);
        for (const auto& [name, bytes] : now) EXPECT_EQ(bytes, Expected(layout, name)) << name;
        // Layout 2 finished the first two day pages, layout 3 the June page.
        const std::size_t finished[] = {0, 2, 1};
        EXPECT_EQ(now.size(), finished[layout - 1]);
    }
}

}  // namespace
}  // namespace kivor::test
