// The export dialog on real widgets: what it shows, what Close, Cancel,
// Start, Preview, Browse and the reset store, and the limits of its boxes.
#include "gui/export/export_dialog.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

#include "diary/calendar_tree.h"
#include "gui/export/export_progress_dialog.h"
#include "gui/platform/folder_chooser.h"
#include "gui/platform/url_opener.h"
#include "platform/cp932.h"
#include "platform/recording_message_box.h"
#include "settings/settings.h"
#include "support/temp_dir.h"

namespace kivor {
namespace {

// Shorthand that turns the UTF-8 literals (Japanese captions and texts) into QString for
// comparison.
QString Q(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Types text that QTest's key tables do not know (Japanese), one key event
// per character.
void TypeText(QWidget* widget, const QString& text) {
    // Each event carries the character as its text with Key_unknown, which QLineEdit inserts as
    // typed input. Both press and release are sent, as a real key would send them.
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

// Controls carry their numeric id as their object name; the search covers all descendants. A
// missing control is recorded as a failure, naming the id.
template <typename Control>
Control* Find(const QWidget* parent, int id) {
    auto* control = parent->findChild<Control*>(QString::number(id));
    EXPECT_NE(control, nullptr) << "control " << id;
    return control;
}

// A diary of three days in two months, the settings of a fresh install for
// its folder, and the dialog over them.
struct ExportDialog {
    // Members are built in declaration order: the temporary folder first, then the default
    // settings for its path, then the tree over those settings. Moving a member would hand the
    // next one an unbuilt object.
    test::TempDir dir;
    Settings settings = DefaultSettings(dir.Path());
    CalendarTree tree{settings};
    RecordingMessageBox boxes;
    std::unique_ptr<CExportHtmlDlg> dialog;

    // Writes one Shift_JIS entry per date, named by its date key with .kv1, then builds the tree
    // from the same dates. Three days in two months give layout 3 two month pages (200404xx and
    // 200405xx).
    ExportDialog() {
        SetMessageBoxService(&boxes);
        const std::vector<EntryDate> dates = {{2004, 4, 1}, {2004, 4, 9}, {2004, 5, 3}};
        for (const EntryDate& date : dates) {
            test::WriteFileBytes(dir / (FormatDateKey(date) + ".kv1"),
                                 Sjis("日記 ") + FormatDateKey(date));
        }
        tree.Build(dates);
    }
    // The dialog is destroyed before the box service is cleared, so a box shown during teardown
    // still reaches the recorder.
    ~ExportDialog() {
        dialog.reset();
        SetMessageBoxService(nullptr);
    }
    // Each call makes a new dialog from the current settings and destroys the previous one. Tests
    // reopen to see what a close stored.
    void Open() {
        dialog = std::make_unique<CExportHtmlDlg>(settings, tree);
        dialog->show();
        // An opened dialog is the active window and holds the focus.
        QApplication::setActiveWindow(dialog.get());
        QCoreApplication::processEvents();
    }
    QLineEdit* Folder() { return Find<QLineEdit>(dialog.get(), 1037); }
    QLineEdit* MainFile() { return Find<QLineEdit>(dialog.get(), 1054); }
    QLineEdit* Title() { return Find<QLineEdit>(dialog.get(), 1062); }
    // The layout buttons have consecutive ids: layout 1 is 1016 and layout 3 is 1018.
    QRadioButton* Layout(int n) { return Find<QRadioButton>(dialog.get(), 1015 + n); }
    void Click(int id) { Find<QPushButton>(dialog.get(), id)->click(); }
    // The box is cleared by select-all and Delete, then refilled by key events, so the dialog sees
    // the change as a user's edit rather than a setText.
    void Retype(QLineEdit* box, const char* text) {
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        TypeText(box, QString::fromUtf8(text));
    }
};

// Answers the folder chooser and records how it was opened.
struct ScriptedFolderChooser {
    // An empty answer stands for a cancelled browse. prompt and start keep the arguments of the
    // last call, and calls counts the calls. The constructor installs the chooser and the
    // destructor removes it.
    std::optional<QString> answer;
    QString prompt, start;
    int calls = 0;
    ScriptedFolderChooser() {
        SetFolderChooser([this](const QString& p, const QString& s) {
            ++calls;
            prompt = p;
            start = s;
            return answer;
        });
    }
    ~ScriptedFolderChooser() { SetFolderChooser(nullptr); }
};

// ExportHtmlType 2 checks only the second layout button, and m_nLayout follows it. The check box
// 1053 is hidden and disabled.
TEST(ExportDialog, opensWithTheSettings) {
    ExportDialog e;
    e.settings.ExportHtmlType = 2;
    e.settings.HtmlTitle = Sjis("旅の記録");
    e.Open();
    EXPECT_EQ(e.dialog->windowTitle(), Q("日記を HTML ファイルへ書き出し"));
    EXPECT_EQ(e.Folder()->text(), QString::fromStdString(e.settings.ExportHtmlPath));
    EXPECT_EQ(e.MainFile()->text(), Q("index.html"));
    EXPECT_EQ(e.Title()->text(), Q("旅の記録"));
    EXPECT_FALSE(e.Layout(1)->isChecked());
    EXPECT_TRUE(e.Layout(2)->isChecked());
    EXPECT_FALSE(e.Layout(3)->isChecked());
    EXPECT_EQ(e.dialog->m_nLayout, 2);
    auto* compact = Find<QCheckBox>(e.dialog.get(), 1053);
    EXPECT_FALSE(compact->isVisible());
    EXPECT_FALSE(compact->isEnabled());
    // "閉じる" is the default button whenever the focus is not on a button.
    e.Title()->setFocus();
    EXPECT_TRUE(Find<QPushButton>(e.dialog.get(), 1)->isDefault());
    EXPECT_EQ(Find<QPushButton>(e.dialog.get(), 1)->text(), Q("閉じる"));
    EXPECT_EQ(Find<QPushButton>(e.dialog.get(), 2)->text(), Q("キャンセル"));
    // Each layout picture must be shown at 100 by 60.
    for (int sketch : {1058, 1059, 1061}) {
        const QLabel* picture = Find<QLabel>(e.dialog.get(), sketch);
        EXPECT_EQ(picture->pixmap().size(), QSize(100, 60)) << sketch;
    }
}

// A stored layout of 7 checks no button and is kept unchanged in m_nLayout, not clamped into 1 to
// 3.
TEST(ExportDialog, aLayoutOutsideOneToThree_selectsNoButton) {
    ExportDialog e;
    e.settings.ExportHtmlType = 7;
    e.Open();
    for (int n = 1; n <= 3; ++n) EXPECT_FALSE(e.Layout(n)->isChecked()) << n;
    EXPECT_EQ(e.dialog->m_nLayout, 7);
}

TEST(ExportDialog, closeStoresTheFourValues_cancelStoresNothing) {
    // The same edits are made, then closed with 閉じる (1) or cancelled (2). Only the close stores
    // all four values, the title converted to Shift_JIS; neither shows a message box.
    for (bool close : {true, false}) {
        ExportDialog e;
        const Settings before = e.settings;
        e.Open();
        e.Layout(3)->click();
        EXPECT_EQ(e.dialog->m_nLayout, 3);
        e.Retype(e.Folder(), "/srv/www/diary");
        e.Retype(e.MainFile(), "top.html");
        e.Retype(e.Title(), "");
        TypeText(e.Title(), Q("毎日"));
        e.Click(close ? 1 : 2);
        EXPECT_FALSE(e.dialog->isVisible());
        if (close) {
            EXPECT_EQ(e.dialog->result(), QDialog::Accepted);
            EXPECT_EQ(e.settings.ExportHtmlType, 3);
            EXPECT_EQ(e.settings.ExportHtmlPath, "/srv/www/diary");
            EXPECT_EQ(e.settings.HtmlTopFileName, "top.html");
            EXPECT_EQ(e.settings.HtmlTitle, Sjis("毎日"));
        } else {
            EXPECT_EQ(e.dialog->result(), QDialog::Rejected);
            EXPECT_EQ(e.settings.ExportHtmlType, before.ExportHtmlType);
            EXPECT_EQ(e.settings.ExportHtmlPath, before.ExportHtmlPath);
            EXPECT_EQ(e.settings.HtmlTopFileName, before.HtmlTopFileName);
            EXPECT_EQ(e.settings.HtmlTitle, before.HtmlTitle);
        }
        EXPECT_TRUE(e.boxes.m_shown.empty());
    }
}

// Escape cancels, so the stored layout stays at the default 1. Enter in a line edit presses the
// default button, 閉じる, which stores layout 2.
TEST(ExportDialog, escapeCancels_andEnterCloses) {
    ExportDialog e;
    e.Open();
    e.Layout(2)->click();
    QTest::keyClick(e.dialog.get(), Qt::Key_Escape);
    EXPECT_EQ(e.settings.ExportHtmlType, 1);
    e.Open();
    e.Layout(2)->click();
    e.Title()->setFocus();
    QTest::keyClick(e.Title(), Qt::Key_Return);
    EXPECT_EQ(e.dialog->result(), QDialog::Accepted);
    EXPECT_EQ(e.settings.ExportHtmlType, 2);
}

// The Start button, 1015, holds the focus on opening, so Enter starts a run. The recorder answers
// Yes to the question about the missing out folder, and the run ends with 成功 while the dialog
// stays open.
TEST(ExportDialog, opensWithTheFocusOnStart_soEnterStartsTheExport) {
    ExportDialog e;
    e.settings.ExportHtmlPath = e.dir.Path() + "out";
    e.Open();
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("1015"));
    e.boxes.Answer(MbAnswer::yes);  // create the missing folder
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_FALSE(e.boxes.m_shown.empty());
    EXPECT_EQ(e.boxes.m_shown.back().CaptionUtf8(), "成功");
    EXPECT_TRUE(test::FileExists(e.dir / "out/index.html"));
    EXPECT_TRUE(e.dialog->isVisible()) << "Start leaves the dialog open";
}

// Reset (1055) fills the folder, main file and title boxes with the defaults for this diary but
// leaves the layout button alone. Cancel afterwards keeps every stored setting.
TEST(ExportDialog, resetFillsTheBoxesOnly_andCancelKeepsTheSettings) {
    ExportDialog e;
    e.settings.ExportHtmlPath = "/elsewhere";
    e.settings.HtmlTopFileName = "top.html";
    e.settings.HtmlTitle = "x";
    e.settings.ExportHtmlType = 2;
    const Settings before = e.settings;
    e.Open();
    e.Click(1055);
    EXPECT_EQ(e.Folder()->text(), QString::fromStdString(e.dir.Path() + "html"));
    EXPECT_EQ(e.MainFile()->text(), Q("index.html"));
    EXPECT_EQ(e.Title()->text(), Q("私の日記"));
    EXPECT_TRUE(e.Layout(2)->isChecked());
    e.Click(2);
    EXPECT_EQ(e.settings.ExportHtmlPath, before.ExportHtmlPath);
    EXPECT_EQ(e.settings.HtmlTopFileName, before.HtmlTopFileName);
    EXPECT_EQ(e.settings.HtmlTitle, before.HtmlTitle);
    EXPECT_EQ(e.settings.ExportHtmlType, 2);
}

// The run uses the checked layout 3 and writes month pages, no day page, while the stored layout
// stays 1.
TEST(ExportDialog, startExportsTheChosenLayout_notTheStoredOne) {
    ExportDialog e;
    e.settings.ExportHtmlPath = e.dir.Path() + "out";
    e.settings.ExportHtmlType = 1;
    e.Open();
    e.Layout(3)->click();
    e.boxes.Answer(MbAnswer::yes);  // create the missing folder
    e.Click(1015);
    ASSERT_FALSE(e.boxes.m_shown.empty());
    EXPECT_EQ(e.boxes.m_shown.back().CaptionUtf8(), "成功");
    EXPECT_TRUE(test::FileExists(e.dir / "out/index.html"));
    // Layout 3 writes one page per month.
    EXPECT_TRUE(test::FileExists(e.dir / "out/200404xx.html"));
    EXPECT_TRUE(test::FileExists(e.dir / "out/200405xx.html"));
    EXPECT_FALSE(test::FileExists(e.dir / "out/20040401.html"));
    EXPECT_EQ(e.settings.ExportHtmlType, 1) << "Start does not store the layout";
    EXPECT_TRUE(e.dialog->isVisible()) << "the dialog stays open";
}

// The pages for today's web are chosen in the dialog itself: its box starts
// from the setting, Start exports what it says, 閉じる stores it and 中止
// of the dialog does not.
TEST(ExportDialog, theBoxForTodaysWebPages_choosesThePagesAndIsStoredOnClose) {
    // The check box 1090 starts from ExportModernHtml 0. Start with it checked writes feed.xml,
    // cancel leaves the setting at 0, and a later close with it checked stores 1, which the next
    // opening shows.
    ExportDialog e;
    e.settings.ExportHtmlPath = e.dir.Path() + "out";
    e.settings.ExportHtmlType = 2;
    e.Open();
    QCheckBox* modern = Find<QCheckBox>(e.dialog.get(), 1090);
    EXPECT_FALSE(modern->isChecked());
    modern->click();
    e.boxes.Answer(MbAnswer::yes);  // create the missing folder
    e.Click(1015);
    EXPECT_TRUE(test::FileExists(e.dir / "out/feed.xml")) << "the pages for today's web";
    e.Click(2);
    EXPECT_EQ(e.settings.ExportModernHtml, 0) << "cancel stores nothing";
    e.Open();
    Find<QCheckBox>(e.dialog.get(), 1090)->click();
    e.Click(1);
    EXPECT_EQ(e.settings.ExportModernHtml, 1);
    e.Open();
    EXPECT_TRUE(Find<QCheckBox>(e.dialog.get(), 1090)->isChecked());
}

// The run shows its progress and its 中止 button stops it: every page
// written is whole, the run says it stopped, the window stays usable.
TEST(ExportDialog, theProgressDialogsStopButtonStopsTheRun) {
    ExportDialog e;
    e.settings.ExportHtmlPath = e.dir.Path() + "out";
    std::filesystem::create_directory(e.dir / "out");
    e.Open();
    e.Layout(2)->click();
    bool sawProgress = false;
    // The zero-delay timer fires from the event loop that keeps running while the click on Start
    // runs the export, so the stop button is pressed mid-run. The bar's maximum of 3 is the three
    // days of the diary.
    QTimer::singleShot(0, [&] {
        auto* progress = e.dialog->findChild<QProgressDialog*>(QStringLiteral("exportProgress"));
        ASSERT_NE(progress, nullptr);
        sawProgress = true;
        EXPECT_EQ(progress->maximum(), 3);
        auto* stop = progress->findChild<QPushButton*>();
        ASSERT_NE(stop, nullptr);
        EXPECT_EQ(stop->text(), Q("中止"));
        stop->click();
    });
    e.Click(1015);
    EXPECT_TRUE(sawProgress);
    // A stopped run shows exactly one box, 中止, and resets the busy cursor. No temporary
    // .kivor-new- file is left in the output folder.
    ASSERT_EQ(e.boxes.m_shown.size(), 1u);
    EXPECT_EQ(e.boxes.m_shown[0].CaptionUtf8(), "中止");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(e.dialog->isVisible());
    for (const auto& entry : std::filesystem::directory_iterator(e.dir / "out"))
        EXPECT_EQ(entry.path().filename().string().find(".kivor-new-"), std::string::npos);
}

// The bar and its text end at all days done, a diary without days included
// (a range of 0 to 0 would leave a busy bar that never fills).
TEST(ExportProgressDialogTest, endsWithAFullBarAtAllDaysDone) {
    // Each total is reported from 0 done up to all done. Even a total of 0 must end with a maximum
    // above 0, the value at the maximum and the text "(0 / 0 日)".
    for (const std::size_t total : {std::size_t{3}, std::size_t{0}, std::size_t{250}}) {
        SCOPED_TRACE(total);
        QWidget window;
        ExportProgressDialog progress(&window);
        const ExportProgressFn callback = progress.Callback();
        auto* bar = window.findChild<QProgressDialog*>(QStringLiteral("exportProgress"));
        ASSERT_NE(bar, nullptr);
        for (std::size_t done = 0; done <= total; ++done) EXPECT_TRUE(callback(done, total));
        EXPECT_GT(bar->maximum(), 0);
        EXPECT_EQ(bar->value(), bar->maximum());
        EXPECT_TRUE(bar->labelText().contains(QString::fromUtf8("(%1 / %1 日)").arg(total)))
            << bar->labelText().toStdString();
    }
}

// The dialog shows only while a run lasts more than a moment, and never
// after the run: a run done at once, or one that ends before its first day,
// followed by its closing box left up for a while, keeps it hidden.
TEST(ExportProgressDialogTest, showsOnlyWhileALongRunLasts) {
    // Runs a local event loop for ms milliseconds, so the dialogs' timers can fire while the test
    // waits.
    const auto wait = [](int ms) {
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
    };
    QWidget window;
    window.show();
    struct Run {
        const char* name;
        int daysDone;  // -1: the run ends before it tells of any day
        int msPerDay;
        bool shows;
    } runs[] = {{"no day told", -1, 0, false}, {"quick", 4, 0, false}, {"slow", 4, 250, true}};
    std::vector<std::unique_ptr<ExportProgressDialog>> dialogs;
    std::vector<QProgressDialog*> bars;
    for (const Run& run : runs) {
        SCOPED_TRACE(run.name);
        dialogs.push_back(std::make_unique<ExportProgressDialog>(&window));
        const ExportProgressFn callback = dialogs.back()->Callback();
        const QList<QProgressDialog*> all =
            window.findChildren<QProgressDialog*>(QStringLiteral("exportProgress"));
        // Every dialog adds exactly one progress child to the window, and the newest is taken as
        // the last in the list.
        ASSERT_EQ(all.size(), static_cast<qsizetype>(dialogs.size()));
        QProgressDialog* bar = all.back();
        bars.push_back(bar);
        bool shownDuringTheRun = false;
        for (int done = 0; done <= run.daysDone; ++done) {
            EXPECT_TRUE(callback(static_cast<std::size_t>(done), 4));
            if (done < run.daysDone) wait(run.msPerDay);
            shownDuringTheRun = shownDuringTheRun || bar->isVisible();
        }
        EXPECT_EQ(shownDuringTheRun, run.shows);
    }
    // All dialogs are still alive here, so this checks that none appears after its run, whatever
    // its timer was set to.
    wait(4500);  // the closing boxes are up, longer than the dialog's own timer
    for (QProgressDialog* bar : bars) EXPECT_FALSE(bar->isVisible());
}

// After reset, Start asks about the reset folder and then stores the folder and main file it used,
// but not the title: the page carries the reset title 私の日記, and the stored title is unchanged.
TEST(ExportDialog, resetThenStart_exportsToTheResetFolderWithTheResetTitle) {
    ExportDialog e;
    e.settings.ExportHtmlPath = "/elsewhere";
    e.settings.HtmlTopFileName = "top.html";
    e.settings.HtmlTitle = Sjis("別の題");
    e.Open();
    e.Click(1055);
    e.boxes.Answer(MbAnswer::yes);
    e.Click(1015);
    ASSERT_EQ(e.boxes.m_shown.size(), 2u);
    EXPECT_EQ(e.boxes.m_shown[0].TextUtf8(),
              "フォルダ " + e.dir.Path() + "html は存在しません。作成しますか。");
    EXPECT_EQ(e.boxes.m_shown[1].CaptionUtf8(), "成功");
    EXPECT_EQ(e.settings.ExportHtmlPath, e.dir.Path() + "html");
    EXPECT_EQ(e.settings.HtmlTopFileName, "index.html");
    EXPECT_EQ(e.settings.HtmlTitle, Sjis("別の題")) << "Start does not store the title";
    const std::string page = test::ReadFileBytes(e.dir / "html/index.html");
    EXPECT_NE(page.find(Sjis("私の日記")), std::string::npos);
    EXPECT_EQ(page.find(Sjis("別の題")), std::string::npos);
    // Layout 1 is the stored one: everything on the main page.
    EXPECT_NE(page.find(Sjis("日記 20040409")), std::string::npos);
}

// An empty folder box gives a single 注意 box asking for a folder, with no question about creating
// one.
TEST(ExportDialog, startWithAnEmptyFolderBox_isStoppedByTheRun) {
    ExportDialog e;
    e.Open();
    e.Retype(e.Folder(), "");
    e.Click(1015);
    ASSERT_EQ(e.boxes.m_shown.size(), 1u);
    EXPECT_EQ(e.boxes.m_shown[0].CaptionUtf8(), "注意");
    EXPECT_EQ(e.boxes.m_shown[0].TextUtf8(), "HTML ファイルを書き出すフォルダを指定してください。");
}

// Browse (1036) opens on the stored folder, not the typed text. A chosen folder is stored in the
// settings and shown in the box at once, and a later cancel keeps it.
TEST(ExportDialog, browseOpensOnTheStoredFolder_andStoresTheChoiceAtOnce) {
    ExportDialog e;
    ScriptedFolderChooser chooser;
    e.settings.ExportHtmlPath = "/srv/stored";
    e.Open();
    e.Retype(e.Folder(), "/typed/not/stored");
    chooser.answer = QStringLiteral("/srv/chosen");
    e.Click(1036);
    EXPECT_EQ(chooser.calls, 1);
    EXPECT_EQ(chooser.prompt, Q("HTML ファイル書き出しフォルダを選択してください。"));
    EXPECT_EQ(chooser.start, Q("/srv/stored"));
    EXPECT_EQ(e.settings.ExportHtmlPath, "/srv/chosen");
    EXPECT_EQ(e.Folder()->text(), Q("/srv/chosen"));
    // The choice stays even when the dialog is then cancelled.
    e.Click(2);
    EXPECT_EQ(e.settings.ExportHtmlPath, "/srv/chosen");
}

// With no answer set, the chooser returns an empty optional, as a cancelled browse would. The
// typed text and the stored folder stay, and no box is shown.
TEST(ExportDialog, aCancelledBrowse_leavesTheFolderAsItWas) {
    ExportDialog e;
    ScriptedFolderChooser chooser;
    e.settings.ExportHtmlPath = "/srv/stored";
    e.Open();
    e.Retype(e.Folder(), "/typed");
    e.Click(1036);
    EXPECT_EQ(chooser.calls, 1);
    EXPECT_EQ(e.settings.ExportHtmlPath, "/srv/stored");
    EXPECT_EQ(e.Folder()->text(), Q("/typed"));
    EXPECT_TRUE(e.boxes.m_shown.empty());
}

// Refused choices: a character outside Shift_JIS, and a 301-character path, beyond the 259 the
// folder box holds. Each refusal shows one box and leaves the setting and the box as they were.
TEST(ExportDialog, aChosenFolderTheSettingCannotHold_isRefused) {
    ExportDialog e;
    ScriptedFolderChooser chooser;
    e.settings.ExportHtmlPath = "/srv/stored";
    e.Open();
    for (const QString& folder :
         {Q("/srv/😀"), QStringLiteral("/") + QString(300, QLatin1Char('d'))}) {
        chooser.answer = folder;
        e.Click(1036);
        EXPECT_EQ(e.settings.ExportHtmlPath, "/srv/stored");
        EXPECT_EQ(e.Folder()->text(), Q("/srv/stored"));
    }
    ASSERT_EQ(e.boxes.m_shown.size(), 2u);
    EXPECT_EQ(e.boxes.m_shown[0].CaptionUtf8(), "ケルノア");
}

// The opener fails on purpose, returning false. The path is the folder box, a slash and the main
// file, so a folder ending in a slash gives the double slash seen in both boxes. Preview stores
// nothing.
TEST(ExportDialog, previewConfirmsAndOpensThePathOfTheBoxes) {
    ExportDialog e;
    std::vector<QString> opened;
    SetUrlOpener([&](const QString& target) {
        opened.push_back(target);
        return false;  // nothing could open the page
    });
    e.Open();
    e.Retype(e.Folder(), "/srv/www/");
    e.Retype(e.MainFile(), "日記.html");
    e.Click(1056);
    SetUrlOpener(nullptr);
    ASSERT_EQ(e.boxes.m_shown.size(), 2u);
    const auto& box = e.boxes.m_shown[0];
    EXPECT_EQ(box.TextUtf8(), "/srv/www//日記.htmlをプレビューとして開きます。");
    EXPECT_EQ(box.CaptionUtf8(), "確認");
    EXPECT_EQ(box.buttons, MbButtons::ok);
    EXPECT_EQ(box.icon, MbIcon::information);
    EXPECT_EQ(opened, (std::vector<QString>{Q("/srv/www//日記.html")}));
    // The page that nothing opened is named in a second box.
    EXPECT_EQ(e.boxes.m_shown[1].TextUtf8().rfind("/srv/www//日記.html\nを開けませんでした。", 0),
              0u)
        << e.boxes.m_shown[1].TextUtf8();
    EXPECT_EQ(e.boxes.m_shown[1].CaptionUtf8(), "ケルノア");
    EXPECT_EQ(e.settings.HtmlTopFileName, "index.html") << "preview stores nothing";
}

// Stands in for the desktop's xdg-open: a script first in PATH that notes
// each URL it is given.
using test::FileExists;
using test::ReadFileBytes;
using test::TempDir;
using test::WriteFileBytes;
// Puts a temporary bin folder first in PATH, holding a script named xdg-open that appends each
// argument to a file named opened. The destructor restores the old PATH.
class UrlCatcher {
  public:
    UrlCatcher() : m_path(qgetenv("PATH")) {
        WriteFileBytes(m_bin / "xdg-open",
                       "#!/bin/sh\necho \"$1\" >> '" + m_bin / "opened" + "'\n");
        ::chmod((m_bin / "xdg-open").c_str(), 0755);
        qputenv("PATH", QByteArray::fromStdString(m_bin.Path()) + ":" + m_path);
    }
    ~UrlCatcher() { qputenv("PATH", m_path); }
    // The URLs opened, once the first has come.
    std::vector<std::string> Opened() const {
        const std::string file = m_bin / "opened";
        (void)QTest::qWaitFor([&] { return FileExists(file); }, 5000);
        std::vector<std::string> urls;
        std::istringstream lines(FileExists(file) ? ReadFileBytes(file) : std::string());
        for (std::string line; std::getline(lines, line);) urls.push_back(line);
        return urls;
    }

  private:
    TempDir m_bin;
    QByteArray m_path;
};

// The confirmation shows the relative folder as typed, but the URL opened is a file URL under the
// current folder, fully percent-encoded.
TEST(ExportDialog, previewOfAFolderGivenWithoutItsFullPath_opensTheFileInTheCurrentFolder) {
    ExportDialog e;
    UrlCatcher desktop;
    e.Open();
    e.Retype(e.Folder(), "html");
    e.Click(1056);
    ASSERT_EQ(e.boxes.m_shown.size(), 1u);
    EXPECT_EQ(e.boxes.m_shown[0].TextUtf8(), "html/index.htmlをプレビューとして開きます。");
    // Where the export writes such a folder's pages: below the current folder.
    const QUrl expected = QUrl::fromLocalFile(QDir::currentPath() + "/html/index.html");
    EXPECT_EQ(desktop.Opened(),
              (std::vector<std::string>{expected.toString(QUrl::FullyEncoded).toStdString()}));
}

TEST(ExportDialog, boxesHoldWhatTheirSettingsHold_cutBetweenCharacters) {
    ExportDialog e;
    e.Open();
    // The title holds 31 bytes: 15 double-byte characters and one more byte.
    e.Retype(e.Title(), "");
    QApplication::clipboard()->setText(QString(20, QChar(0x3042)));  // あ x 20
    e.Title()->paste();
    EXPECT_EQ(e.Title()->text(), QString(15, QChar(0x3042)));
    QTest::keyClicks(e.Title(), "xyz");
    EXPECT_EQ(e.Title()->text(), QString(15, QChar(0x3042)) + "x");

    e.Retype(e.Folder(), "");
    QApplication::clipboard()->setText(QString(300, QLatin1Char('f')));
    e.Folder()->paste();
    // The folder box holds 259 characters and the main file box 255, and close stores them at
    // exactly those lengths.
    EXPECT_EQ(e.Folder()->text().size(), 259);
    e.Retype(e.MainFile(), "");
    QApplication::clipboard()->setText(QString(300, QLatin1Char('m')));
    e.MainFile()->paste();
    EXPECT_EQ(e.MainFile()->text().size(), 255);

    e.Click(1);
    EXPECT_EQ(e.settings.HtmlTitle, Sjis("あああああああああああああああ") + "x");
    EXPECT_EQ(e.settings.HtmlTitle.size(), 31u);
    EXPECT_EQ(e.settings.ExportHtmlPath, std::string(259, 'f'));
    EXPECT_EQ(e.settings.HtmlTopFileName, std::string(255, 'm'));
}

TEST(ExportDialog, detailsButtonOpensTheSheetOnTheColourPage) {
    ExportDialog e;
    e.Open();
    QString caption;
    // The sheet is modal, so the click on 1027 does not return until it closes. The zero-delay
    // timer runs inside its event loop, reads its caption and rejects it.
    QTimer::singleShot(0, [&] {
        if (auto* sheet = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            caption = sheet->windowTitle();
            sheet->reject();
        }
    });
    e.Click(1027);
    EXPECT_EQ(caption, Q("細かい設定"));
}

// The dialog's Start and the headless command run the same export: the
// pages are the same bytes.
TEST(ExportDialog, startWritesTheSameBytesAsKivorExport) {
    ExportDialog e;
    // Settings that change the page's colour, font size, header placement and home-page link, plus
    // a header with markup, are loaded, so both paths have to honour them the same way.
    test::WriteFileBytes(e.dir / "kivor.ini",
                         "[ini]\r\nColorMainBackGround=8454143\r\nUseDefaultFontSizeMain=0\r\n"
                         "FontSizeMain=3\r\nWhereToWriteHeader=3\r\nAddHomePageLink=1\r\n");
    test::WriteFileBytes(e.dir / "header.txt", Sjis("ヘッダー\r\n<b>表</b>"));
    LoadSettings(e.settings, e.dir.Path());
    for (int layout = 1; layout <= 3; ++layout) {
        const std::string viaDialog = e.dir.Path() + "dialog" + std::to_string(layout);
        const std::string viaCommand = e.dir.Path() + "command" + std::to_string(layout);
        e.settings.ExportHtmlPath = viaDialog;
        e.Open();
        e.Layout(layout)->click();
        e.boxes.Answer(MbAnswer::yes);
        e.Click(1015);
        ASSERT_EQ(e.boxes.m_shown.back().CaptionUtf8(), "成功");

        // The command writes the same layout into its own folder, with --yes creating it and
        // standard error thrown away. It must exit 0.
        const std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY ") +
                                    KIVOR_BINARY + " export --folder '" + e.dir.Path() +
                                    "' --layout " + std::to_string(layout) + " --out '" +
                                    viaCommand + "' --yes 2>/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0);

        std::vector<std::string> pages;
        for (const auto& entry : std::filesystem::directory_iterator(viaDialog))
            pages.push_back(entry.path().filename().string());
        // Layout 1 needs at least index.html. The others need at least three files, such as the
        // two month pages and index.html of layout 3.
        EXPECT_GE(pages.size(), layout == 1 ? 1u : 3u);
        EXPECT_EQ(pages.size(),
                  std::size_t(std::distance(std::filesystem::directory_iterator(viaCommand),
                                            std::filesystem::directory_iterator())));
        for (const std::string& page : pages) {
            EXPECT_EQ(test::ReadFileBytes(viaDialog + "/" + page),
                      test::ReadFileBytes(viaCommand + "/" + page))
                << "layout " << layout << ": " << page;
        }
    }
}

}  // namespace
}  // namespace kivor
