#include "app/kivor_app.h"

#include <QApplication>
#include <cstdio>
#include <future>

#include "diary/listed_diary.h"
#include "gui/diary/browsing_commands.h"
#include "gui/diary/entry_commands.h"
#include "gui/diary/finding_commands.h"
#include "gui/diary/left_view.h"
#include "gui/diary/main_view.h"
#include "gui/diary/recovery_offer.h"
#include "gui/help/about_dlg.h"
#include "gui/platform/qt_text.h"
#include "gui/platform/termination_signals.h"
#include "gui/window/main_frame.h"
#include "platform/diary_folder.h"
#include "platform/message_box.h"

using namespace kivor;

CKivorApp::CKivorApp(std::optional<std::string> folderOption, std::string programPath)
    : m_folderOption(std::move(folderOption)), m_programPath(std::move(programPath)) {}

CKivorApp::~CKivorApp() = default;

int CKivorApp::Run() {
    if (!InitApplication()) return 1;
    if (InitInstance() && !m_sessionEnding) QApplication::exec();
    return ExitInstance();
}

bool CKivorApp::InitApplication() {
    const DiaryFolderResult folder = ResolveDiaryFolder(m_folderOption, m_programPath);
    if (!folder.ok) {
        AppMessageBox(CurrentMessageBoxService(), kBadProgramNameMessage());
        return false;
    }
    m_folderUtf8 = folder.folderUtf8;
    LoadSettings(m_settings, folder.folderCp932);
    m_settingsLoaded = true;
    return true;
}

bool CKivorApp::InitInstance() {
    m_lock = std::make_unique<InstanceLock>(InstanceLockNameFor(m_folderUtf8));
    const QString socketPath = QString::fromStdString(m_lock->SocketPath());
    switch (m_lock->Acquire()) {
        case LockResult::acquired:
            break;
        case LockResult::heldElsewhere: {
            // Another copy has this diary open: it shows its window instead.
            const QString token = qEnvironmentVariable("XDG_ACTIVATION_TOKEN");
            if (AskRunningCopyToRaise(socketPath, token, m_raiseTimeoutMs)) return false;
            AppMessageBox(CurrentMessageBoxService(),
                          Utf8ToCp932Lossy(RunningCopyNotRaisedMessage(m_folderUtf8)));
            m_exitCode = 1;
            return false;
        }
        case LockResult::failed:
            AppMessageBox(CurrentMessageBoxService(),
                          Utf8ToCp932Lossy(CannotStartMessage(m_lock->ErrorText())));
            m_exitCode = 1;
            return false;
    }
    // The folder is ours now. It is watched, listed and its tree built on a
    // thread of their own from here until the windows are built: with a
    // diary of many years that takes about as long as the windows. The
    // listing takes away the temporary files that saves killed half-way left
    // behind (only the copy that holds the lock may). The thread builds the
    // tree with its own copy of the settings.
    std::future<std::unique_ptr<ListedDiary>> listing =
        std::async(std::launch::async,
                   [settings = m_settings] { return ListDiary(settings, StaleFiles::remove); });
    m_raiseServer = std::make_unique<RaiseServer>();
    if (!m_raiseServer->Listen(socketPath)) {
        // Not fatal: a second start then says that it could not reach us.
        qWarning("kivor: cannot listen on %s", qPrintable(socketPath));
    }
    m_frame = std::make_unique<CMainFrame>(m_settings);
    m_frame->OnInitialUpdate(*listing.get());
    m_frame->show();
    // The tree is the active pane at start.
    m_frame->LeftView()->setFocus(Qt::OtherFocusReason);
    QObject::connect(m_raiseServer.get(), &RaiseServer::raiseRequested, m_frame.get(),
                     [frame = m_frame.get()](const QString& token) {
                         // Wayland lets a window take the focus with the
                         // token the desktop gave the second start.
                         if (!token.isEmpty()) qputenv("XDG_ACTIVATION_TOKEN", token.toUtf8());
                         frame->setWindowState(frame->windowState() & ~Qt::WindowMinimized);
                         frame->show();
                         frame->raise();
                         // An open dialog keeps the focus above the window.
                         QWidget* active = QApplication::activeModalWidget();
                         if (active) {
                             active->raise();
                         } else {
                             active = frame;
                         }
                         active->activateWindow();
                     });
    // --- session end and crash recovery ---
    m_signals = std::make_unique<TerminationSignals>();
    QObject::connect(m_signals.get(), &TerminationSignals::received, m_frame.get(),
                     [this](int) { OnSessionEnd(); });
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, m_frame.get(),
                     [this](QSessionManager&) { m_frame->MainView()->SaveUnattended(); });
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, m_frame.get(), [this] {
        if (!m_sessionEnding) OnSessionEnd();
    });
    // Text a crash left is offered first, before any day opens by itself.
    OfferRecoveredTexts(*m_frame, CurrentMessageBoxService(), [this] { return m_sessionEnding; });
    // The option 起動時に今日の日記を開く: today's entry, as Ctrl+T opens it,
    // unless a restored day is open.
    if (!m_sessionEnding && !m_frame->MainView()->Day().IsOpen()) {
        m_frame->Entries().OpenTodayAtStartIfAsked();
    }
    return true;
}

void CKivorApp::OnSessionEnd() {
    if (m_sessionEnding) return;
    m_sessionEnding = true;
    if (m_frame) {
        m_frame->MainView()->SaveUnattended();
        m_frame->MainView()->FlushJournal();
        m_frame->MainView()->EndEditing();
    }
    // From now on a second signal ends the program at once: the text is on
    // disk by then.
    if (m_signals) m_signals->Uninstall();
    // Ends the event loop and any box or dialog that runs one of its own.
    QCoreApplication::exit(0);
}

int CKivorApp::ExitInstance() {
    // The windows go first (the editor has saved in the frame's close).
    m_raiseServer.reset();
    m_frame.reset();
    // Only the copy that holds the folder's lock writes the settings files: a
    // start that handed over to the running copy (or could not take the
    // lock) must not overwrite what that copy writes at its end.
    if (m_settingsLoaded && m_lock && m_lock->IsHeld()) {
        if (m_sessionEnding) {
            // Nobody answers a box while the session ends: the failure goes
            // to standard error and the program still ends.
            const SettingsSaveResult result = WriteSettings(m_settings);
            if (!result.Ok()) std::fputs("kivor: the settings could not all be saved\n", stderr);
        } else {
            SaveSettings(m_settings, CurrentMessageBoxService());
        }
    }
    m_signals.reset();
    if (m_lock) m_lock->Release();
    return m_exitCode;
}

void CKivorApp::OnAppAbout() {
    CAboutDlg dialog(m_frame.get());
    dialog.exec();
}
