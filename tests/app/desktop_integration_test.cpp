// The desktop around the window: the user's guide (F1), pages that nothing
// opens, and windows that fit the screen.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTest>

#include "app/desktop_main.h"
#include "gui/diary/left_view.h"
#include "gui/help/user_guide.h"
#include "gui/platform/url_opener.h"
#include "gui/platform/window_fit.h"
#include "gui_support/frame_fixture.h"

namespace kivor::test {
namespace {

TEST(UserGuide, foundInstalledBesideBinOrBesideTheProgramInABuildTree) {
    TempDir root;
    const QString top = QString::fromStdString(root.Path());
    ASSERT_TRUE(QDir(top).mkpath(QStringLiteral("usr/bin")));
    ASSERT_TRUE(QDir(top).mkpath(QStringLiteral("build/app/doc")));
    EXPECT_EQ(FindUserGuide(top + QStringLiteral("usr/bin")), QString());

    ASSERT_TRUE(QDir(top).mkpath(QStringLiteral("usr/share/doc/kivor")));
    WriteFileBytes(root / "usr/share/doc/kivor/guide.html", "<html>");
    EXPECT_EQ(FindUserGuide(top + QStringLiteral("usr/bin")),
              top + QStringLiteral("usr/share/doc/kivor/guide.html"));

    WriteFileBytes(root / "build/app/doc/guide.html", "<html>");
    EXPECT_EQ(FindUserGuide(top + QStringLiteral("build/app")),
              top + QStringLiteral("build/app/doc/guide.html"));
}

class HelpTest : public FrameFixture {
  protected:
    void TearDown() override {
        SetUrlOpener(nullptr);
        FrameFixture::TearDown();
    }
    // Places a guide where the running (test) program looks for it.
    void InstallGuideBesideTheProgram() {
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/doc");
        ASSERT_TRUE(QDir().mkpath(folder));
        m_guide = folder + QStringLiteral("/guide.html");
        WriteFileBytes(m_guide.toStdString(), "<html>");
    }
    void RemoveGuide() {
        if (!m_guide.isEmpty()) QDir(QFileInfo(m_guide).absolutePath()).removeRecursively();
    }
    QString m_guide;
};

TEST_F(HelpTest, f1AndTheMenuItemOpenTheGuideInTheBrowser) {
    InstallGuideBesideTheProgram();
    QStringList opened;
    SetUrlOpener([&](const QString& target) {
        opened << target;
        return true;
    });
    WriteDay("20040514", "十四日");
    Start();
    QTest::keyClick(m_frame->LeftView(), Qt::Key_F1);
    ClickDay("20040514");
    FocusEditor();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    m_frame->Action(ID_HELP_FILE)->trigger();
    RemoveGuide();
    EXPECT_EQ(opened, QStringList({m_guide, m_guide, m_guide}));
    EXPECT_TRUE(ShownTexts().empty());
}

TEST_F(HelpTest, missingGuide_orNothingToOpenIt_saysSo) {
    RemoveGuide();
    QStringList opened;
    SetUrlOpener([&](const QString& target) {
        opened << target;
        return false;
    });
    Start();
    m_frame->Action(ID_HELP_FILE)->trigger();
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_EQ(ShownTexts().size(), 1u);
    EXPECT_EQ(ShownTexts()[0].rfind("使い方 (guide.html) が見つかりません。", 0), 0u);
    EXPECT_NE(ShownTexts()[0].find("share/doc/kivor/guide.html"), std::string::npos);

    m_frame->Action(ID_HOMEPAGE)->trigger();
    ASSERT_EQ(ShownTexts().size(), 2u);
    EXPECT_EQ(ShownTexts()[1],
              std::string(KIVOR_HOMEPAGE_URL) +
                  "\nを開けませんでした。開くプログラムがないか、開けない場所です。");
}

// xdg-open starts, then finds no browser (it exits 3) or no program for the
// file: the box names the guide, so the user can open it by hand. When it
// opens the guide, nothing is said.
TEST_F(HelpTest, xdgOpenThatFailsAfterItStarted_saysSoNamingTheGuide) {
    InstallGuideBesideTheProgram();
    TempDir bin;
    const std::string script = bin / "xdg-open";
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QByteArray::fromStdString(bin.Path()) + ":" + path);
    Start();
    for (const int status : {3, 0}) {
        const std::string opened = bin / ("opened" + std::to_string(status));
        WriteFileBytes(script, "#!/bin/sh\necho \"$1\" > '" + opened + "'\nexit " +
                                   std::to_string(status) + "\n");
        ::chmod(script.c_str(), 0755);
        const std::size_t before = ShownTexts().size();
        m_frame->Action(ID_HELP_FILE)->trigger();
        ASSERT_TRUE(QTest::qWaitFor([&] { return FileExists(opened); }, 5000));
        if (status != 0) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return ShownTexts().size() > before; }, 5000));
            EXPECT_EQ(ShownTexts().back(),
                      m_guide.toStdString() +
                          "\nを開けませんでした。開くプログラムがないか、開けない場所です。");
        } else {
            QTest::qWait(300);  // the end of the script is heard
            EXPECT_EQ(ShownTexts().size(), before);
        }
    }
    qputenv("PATH", path);
    RemoveGuide();
}

// The desktop matches a running window to its menu entry by the entry's
// file name (Wayland) and by StartupWMClass (X11, the application name).
TEST(DesktopEntry, namesTheRunningWindowsClassAndFile) {
    ConfigureApplication();
    const QString res =
        QString::fromLocal8Bit(qgetenv("KIVOR_TEST_DATA")) + QStringLiteral("/../../res/");
    const QString entryPath = res + QGuiApplication::desktopFileName() + QStringLiteral(".desktop");
    ASSERT_TRUE(QFileInfo::exists(entryPath)) << entryPath.toStdString();
    const QString entry = QString::fromStdString(ReadFileBytes(entryPath.toStdString()));
    EXPECT_TRUE(entry.contains(QStringLiteral("\nStartupWMClass=") +
                               QGuiApplication::applicationName() + QStringLiteral("\n")));
    EXPECT_TRUE(entry.contains(QStringLiteral("\nExec=kivor\n")));
}

TEST(WindowFit, sizeIsCutToTheAvailableArea) {
    const QRect area(0, 30, 1280, 870);
    EXPECT_EQ(FitToArea(QSize(800, 600), area), QSize(800, 600));
    EXPECT_EQ(FitToArea(QSize(1600, 1200), area), QSize(1280, 870));
    EXPECT_EQ(FitToArea(QSize(1000, 1200), area), QSize(1000, 870));
    EXPECT_EQ(FitToArea(QSize(800, 600), QRect()), QSize(800, 600));
}

TEST(WindowFit, windowsAndFixedDialogsFitWhenFirstShown) {
    FitWindowsToScreenWhenFirstShown();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize tooLarge = area.size() + QSize(400, 300);

    QWidget window;
    window.resize(tooLarge);
    window.show();
    EXPECT_EQ(window.size(), area.size());

    // A dialog that places its controls itself keeps every control
    // reachable: they scroll inside the smaller window.
    QDialog dialog;
    dialog.setFixedSize(tooLarge);
    auto* corner = new QPushButton(QStringLiteral("OK"), &dialog);
    corner->setGeometry(tooLarge.width() - 80, tooLarge.height() - 30, 70, 24);
    dialog.show();
    EXPECT_EQ(dialog.size(), area.size());
    auto* scroll = dialog.findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(corner->geometry(), QRect(tooLarge.width() - 80, tooLarge.height() - 30, 70, 24));
    EXPECT_TRUE(corner->isVisible());
    scroll->ensureWidgetVisible(corner);
    EXPECT_TRUE(scroll->viewport()->rect().contains(
        QRect(corner->mapTo(scroll->viewport(), QPoint(0, 0)), corner->size())));

    // A window that fits is left as it is.
    QDialog small;
    small.setFixedSize(200, 100);
    small.show();
    EXPECT_EQ(small.size(), QSize(200, 100));
    EXPECT_EQ(small.findChild<QScrollArea*>(), nullptr);

    // Only the first size is cut: the user may make it larger later.
    window.hide();
    window.resize(tooLarge);
    window.show();
    EXPECT_EQ(window.size(), tooLarge);
}

}  // namespace
}  // namespace kivor::test
