// kivor export as the user runs it: the built program on a fixture folder,
// with no display, its exit status, its messages on standard error, and
// the settings files left as they were.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "export_fixture.h"
#include "platform/cp932.h"

namespace kivor::test {
namespace {

// Result of one run. status stays -1 when std::system could not start a shell or the program did
// not exit normally (for example, it was killed by a signal), so every expectation of 0, 1 or 2
// fails. out and err hold the bytes read back from the capture files.
struct Outcome {
    int status = -1;
    std::string out, err;  // UTF-8
};

// Wraps an argument in single quotes for /bin/sh, so spaces, Japanese text and the shell's special
// characters reach the program as one argument, unchanged. A quote inside is written as '\''
// (close the quoted part, an escaped quote, reopen), so it's becomes 'it'\''s'.
std::string Quoted(const std::string& arg) {
    std::string q = "'";
    for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Each test gets a fresh ExportFixture with its entries, a Shift_JIS kivor.ini that names layout
// 1, a title and the output folder, a header and an empty footer. ExpectSettingsFilesUntouched
// compares against exactly these bytes afterwards.
class ExportCommandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        f.AddFixtureEntries();
        // The comment line, the unknown key and the CRLF line ends are there so that any rewrite
        // of the file fails the byte comparison: one that drops, reorders or re-ends lines.
        ini = Sjis(
                  "; kept as it is\r\n[ini]\r\nExportHtmlType=1\r\nHtmlTitle=私の日記\r\n"
                  "ExportHtmlPath=") +
              f.out + "\r\nUnknownKey=1\r\n";
        WriteFileBytes(f.dir / "kivor.ini", ini);
        WriteFileBytes(f.dir / "header.txt", Sjis("ヘッダ\r\n"));
        WriteFileBytes(f.dir / "footer.txt", "");
    }

    // Runs the built program's export subcommand through the shell. The display variables are
    // unset so the program finds no display, and timeout bounds a hang at 60 seconds, giving
    // status 124. Both streams go to files in the fixture folder, which are read once the shell
    // has returned.
    Outcome Run(const std::vector<std::string>& args) {
        // A program that hangs ends with the status 124 of timeout.
        std::string command = "timeout 60 env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " +
                              Quoted(KIVOR_BINARY) + " export";
        for (const std::string& arg : args) command += " " + Quoted(arg);
        // Redirecting to files rather than pipes means nothing has to read while the program runs,
        // and both streams are read in full afterwards.
        command += " >" + Quoted(f.dir / "stdout.txt") + " 2>" + Quoted(f.dir / "stderr.txt");
        Outcome outcome;
        // std::system gives -1 when no shell could be started. Otherwise it gives the raw wait
        // status, from which WEXITSTATUS takes the exit code: a raw 256 gives status 1.
        const int raw = std::system(command.c_str());
        if (raw != -1 && WIFEXITED(raw)) outcome.status = WEXITSTATUS(raw);
        outcome.out = ReadFileBytes(f.dir / "stdout.txt");
        outcome.err = ReadFileBytes(f.dir / "stderr.txt");
        return outcome;
    }

    // Whatever the outcome of a run, the three settings files must still hold the bytes SetUp
    // wrote.
    void ExpectSettingsFilesUntouched() {
        EXPECT_EQ(ReadFileBytes(f.dir / "kivor.ini"), ini);
        EXPECT_EQ(ReadFileBytes(f.dir / "header.txt"), Sjis("ヘッダ\r\n"));
        EXPECT_EQ(ReadFileBytes(f.dir / "footer.txt"), "");
    }

    ExportFixture f;
    std::string ini;
};

// With only --folder, the layout, output folder and title come from kivor.ini. Layout 1 writes the
// single index.html, whose bytes must equal the stored expected page with the build's home-page
// link added.
TEST_F(ExportCommandTest, exportsWithTheStoredSettings) {
    Outcome o = Run({"--folder", f.dir.Path()});
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(
        o.err,
        "成功: HTML ファイルの書き出しが完了しました。 (書き出し 1 ページ、変更なし 0 ページ)\n");
    EXPECT_EQ(FilesIn(f.out), (std::map<std::string, std::string>{
                                  {"index.html", WithBuildHomePage(ReadFileBytes(ExportDataPath(
                                                     "configA/layout1/index.html")))}}));
    ExpectSettingsFilesUntouched();
}

// The options must override the ini: layout 3, a new folder, top.htm as the main page and their
// own title. Without --yes, the question about the missing folder is answered No on standard
// error, the run exits 1 and creates nothing. With --yes it is answered Yes and four pages are
// written.
TEST_F(ExportCommandTest, optionsReplaceTheRunInputsAndYesCreatesTheFolder) {
    const std::string site = f.dir / "site";
    const std::vector<std::string> args = {"--folder", f.dir.Path(), "--layout", "3",
                                           "--out",    site,         "--main",   "top.htm",
                                           "--title",  "タイトル"};
    Outcome no = Run(args);
    EXPECT_EQ(no.status, 1);
    EXPECT_EQ(no.err, "確認: フォルダ " + site + " は存在しません。作成しますか。 [No]\n");
    EXPECT_FALSE(FileExists(site));

    std::vector<std::string> withYes = args;
    withYes.push_back("--yes");
    Outcome yes = Run(withYes);
    EXPECT_EQ(yes.status, 0) << yes.err;
    EXPECT_EQ(yes.err, "確認: フォルダ " + site +
                           " は存在しません。作成しますか。 [Yes]\n"
                           "成功: HTML ファイルの書き出しが完了しました。 (書き出し 4 ページ、"
                           "変更なし 0 ページ)\n");
    const std::string top = ReadFileBytes(site + "/top.htm");
    // rfind(x, 0) == 0 checks that the page starts with x: the Shift_JIS head carrying the title
    // given by --title.
    EXPECT_EQ(top.rfind(Sjis("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
                             "charset=Shift_JIS\"><title>タイトル</title></head>\r\n"),
                        0),
              0u);
    EXPECT_NE(top.find("<a href=200405xx.html >"), std::string::npos);
    EXPECT_TRUE(FileExists(site + "/200305xx.html"));
    ExpectSettingsFilesUntouched();
}

TEST_F(ExportCommandTest, fileFailureExitsWithOne) {
    // A directory already stands at the name of the main page, so the page cannot be written there
    // and the run must fail.
    std::filesystem::create_directory(f.out + "/index.html");  // cannot be written as a page
    Outcome o = Run({"--folder", f.dir.Path()});
    EXPECT_EQ(o.status, 1);
    // Only the start ("Error: ") and the end (the failure line naming the path) of the message are
    // fixed. The guard below keeps substr from throwing when err is shorter than the expected
    // line.
    EXPECT_EQ(o.err.rfind("Error: ", 0), 0u) << o.err;
    const std::string failure =
        "ケルノア: ファイルの操作に失敗しました:044 " + f.out + "/index.html\n";
    ASSERT_GE(o.err.size(), failure.size());
    EXPECT_EQ(o.err.substr(o.err.size() - failure.size()), failure);
    EXPECT_EQ(o.err.find("成功"), std::string::npos);
    ExpectSettingsFilesUntouched();
}

TEST_F(ExportCommandTest, fifoInPlaceOfAnEntryStopsTheRunWithItsFailureInsteadOfHanging) {
    // The FIFO is named like a day entry. Opening it to read would block with no writer, so the
    // run must fail and name it; if it hung instead, Run's timeout would end it with 124.
    const std::string fifo = f.dir / "20990101.kv1";  // a day of its own
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    Outcome o = Run({"--folder", f.dir.Path(), "--layout", "2"});
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.err.find("ファイルの操作に失敗しました"), std::string::npos) << o.err;
    EXPECT_NE(o.err.find(fifo), std::string::npos) << o.err;
    EXPECT_EQ(o.err.find("成功"), std::string::npos);
}

// Usage errors exit 2 and name the option: a layout outside 1 to 3, and a title holding a
// four-byte UTF-8 character that Shift_JIS lacks. The refused title writes no page. --help prints
// the usage on standard output and exits 0.
TEST_F(ExportCommandTest, usageErrorsAndHelp) {
    Outcome bad = Run({"--folder", f.dir.Path(), "--layout", "4"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("--layout"), std::string::npos);

    Outcome title = Run({"--folder", f.dir.Path(), "--title", "\xF0\x9F\x98\x80"});
    EXPECT_EQ(title.status, 2);
    EXPECT_NE(title.err.find("--title"), std::string::npos);
    EXPECT_FALSE(FileExists(f.out + "/index.html"));

    Outcome help = Run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Usage: kivor export", 0), 0u) << help.out;
    ExpectSettingsFilesUntouched();
}

// A diary folder whose name cannot be held in Shift_JIS exits 1, not the usage status 2.
TEST_F(ExportCommandTest, folderNameOutsideShiftJisIsRefused) {
    const std::string folder = f.dir / "\xF0\x9F\x98\x80";
    std::filesystem::create_directory(folder);
    Outcome o = Run({"--folder", folder});
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.err, "ケルノア: exe 名,プログラム名が不正です。\n");
}

// The progress line appears on a terminal (here the pseudo-terminal of
// script(1)) and is cleared before the closing message; into a file
// nothing but the messages is written (the other tests).
TEST_F(ExportCommandTest, progressLineOnlyOnATerminal) {
    // script -qec runs the command on a pseudo-terminal, so standard error is a terminal, and
    // records everything in the typescript file. -e makes script return the command's exit status,
    // which must be 0.
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " +
                                Quoted(KIVOR_BINARY) + " export --folder " + Quoted(f.dir.Path()) +
                                " --layout 2";
    const std::string typescript = f.dir / "typescript";
    const std::string run =
        "script -qec " + Quoted(command) + " " + Quoted(typescript) + " </dev/null >/dev/null 2>&1";
    ASSERT_EQ(std::system(run.c_str()), 0);
    const std::string seen = ReadFileBytes(typescript);
    // Each progress line starts with a carriage return so it overwrites the last one. \033[K then
    // erases the line before the closing message, so no progress text is left in front of it.
    EXPECT_NE(seen.find("\r書き出し中 0 / 4 日"), std::string::npos) << seen;
    EXPECT_NE(seen.find("\r書き出し中 4 / 4 日"), std::string::npos) << seen;
    EXPECT_NE(seen.find("\r\033[K成功: "), std::string::npos) << seen;
}

// Both a folder that does not exist and a plain file given as the diary folder exit 1 and name the
// folder. Neither run creates any part of the missing path or touches the published index.html.
TEST_F(ExportCommandTest, missingDiaryFolderIsAnErrorAndWritesNothing) {
    WriteFileBytes(f.out + "/index.html", "published");
    const std::string missing = f.dir / "no/such/dir";
    WriteFileBytes(f.dir / "plain-file", "x");
    for (const std::string& folder : {missing, f.dir / "plain-file"}) {
        SCOPED_TRACE(folder);
        Outcome o = Run({"--folder", folder, "--out", f.out});
        EXPECT_EQ(o.status, 1);
        EXPECT_NE(o.err.find(folder), std::string::npos) << o.err;
        EXPECT_EQ(o.err.find("成功"), std::string::npos) << o.err;
    }
    EXPECT_FALSE(FileExists(missing));
    EXPECT_FALSE(FileExists(f.dir / "no"));
    EXPECT_EQ(FilesIn(f.out), (std::map<std::string, std::string>{{"index.html", "published"}}));
}

TEST_F(ExportCommandTest, mainNameThatIsNoPlainFileNameIsAUsageError) {
    // A --main that is not a plain name inside the output folder is a usage error: it escapes the
    // folder, has a subfolder, is .. or is empty. kivor.ini clashes only when the output is the
    // diary folder itself, hence the chosen folder.
    for (const char* name : {"../escape.html", "sub/index.html", "..", "kivor.ini", ""}) {
        SCOPED_TRACE(name);
        const std::string folder = std::string(name) == "kivor.ini" ? f.dir.Path() : f.out;
        Outcome o = Run({"--folder", f.dir.Path(), "--out", folder, "--main", name});
        EXPECT_EQ(o.status, 2) << o.err;
        EXPECT_EQ(o.err.rfind("注意: メインの HTML ファイル", 0), 0u) << o.err;
    }
    // The pages for today's web write their feed under this name.
    for (const char* name : {"feed.xml", "FEED.XML"}) {
        SCOPED_TRACE(name);
        Outcome o = Run({"--folder", f.dir.Path(), "--out", f.out, "--main", name, "--modern"});
        EXPECT_EQ(o.status, 2) << o.err;
        EXPECT_EQ(o.err.rfind("注意: メインの HTML ファイルに feed.xml", 0), 0u) << o.err;
    }
    // No refused run wrote anywhere: not outside the output folder, and nothing inside it.
    EXPECT_FALSE(FileExists(f.dir / "escape.html"));
    EXPECT_TRUE(FilesIn(f.out).empty());
    ExpectSettingsFilesUntouched();
}

}  // namespace
}  // namespace kivor::test
