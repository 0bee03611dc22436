// The application: loads the settings, makes sure only one copy runs on the
// diary folder, shows the main window, and at the end writes the settings
// back before it gives up the folder's lock.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/app_texts.h"
#include "gui/platform/raise_channel.h"
#include "platform/instance_lock.h"
#include "settings/settings.h"

class CMainFrame;
namespace kivor {
class TerminationSignals;
}

class CKivorApp {
  public:
    // folderOption: --folder (UTF-8). programPath: the running program's
    // path (UTF-8), "" when unknown.
    CKivorApp(std::optional<std::string> folderOption, std::string programPath);
    ~CKivorApp();
    CKivorApp(const CKivorApp&) = delete;
    CKivorApp& operator=(const CKivorApp&) = delete;

    // The whole life on the running QApplication: InitApplication,
    // InitInstance, the event loop, ExitInstance. Gives the exit code.
    int Run();

    // Resolves the diary folder and loads the settings. False (after the
    // message "exe 名,プログラム名が不正です。") when the folder's name
    // cannot be held: the program then ends with exit code 1.
    bool InitApplication();
    // Takes the diary folder's lock and shows the main window titled
    // "ケルノア". False when it shows no window: another copy runs on the
    // folder and was asked to show its own (exit code 0), or the lock cannot
    // be taken or the other copy does not answer, which a box says
    // (exit code 1).
    bool InitInstance();
    // Writes the settings, then releases the lock. Runs also after a false
    // InitInstance. Gives the exit code.
    int ExitInstance();

    // How long a second start waits for the running copy's answer.
    void SetRaiseTimeout(int milliseconds) { m_raiseTimeoutMs = milliseconds; }

    void OnAppAbout();

    // The session ends without a normal close (SIGTERM, SIGHUP, SIGINT, the
    // desktop's logout): the open day is saved as a close saves it, without
    // a question (a question that would be due is left to the next start
    // through the recovery journal), and the event loop ends, so that
    // ExitInstance writes the settings and the exit code is 0.
    void OnSessionEnd();
    bool SessionEnding() const { return m_sessionEnding; }

    kivor::Settings& GetSettings() { return m_settings; }
    CMainFrame* MainFrame() const { return m_frame.get(); }

  private:
    std::optional<std::string> m_folderOption;
    std::string m_programPath;
    std::string m_folderUtf8;
    kivor::Settings m_settings;
    bool m_settingsLoaded = false;
    std::unique_ptr<kivor::InstanceLock> m_lock;
    std::unique_ptr<kivor::RaiseServer> m_raiseServer;
    std::unique_ptr<CMainFrame> m_frame;
    int m_exitCode = 0;
    int m_raiseTimeoutMs = 5000;
    std::unique_ptr<kivor::TerminationSignals> m_signals;
    bool m_sessionEnding = false;
};
