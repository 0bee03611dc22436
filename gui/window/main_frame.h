// The main window: menu, tool bar, status bar and the three panes (the
// calendar tree on the left; the date banner above the entry editor on the
// right). It routes the commands of the menu, the tool bar and the tree's
// pop-up menu.
#pragma once

#include <QAction>
#include <QDate>
#include <QLabel>
#include <QMainWindow>
#include <QPrinter>
#include <QSplitter>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/app_texts.h"
#include "diary/entry_date.h"
#include "platform/cp932.h"
#include "settings/settings.h"

class CLeftView;
class CMainView;
class CSearchPane;
class CEditorArea;
class COnThisDayDlg;
class CStatsDlg;
class QDockWidget;
namespace kivor {
class SearchIndex;
struct ListedDiary;
}  // namespace kivor
class CTitleView;
class DiaryFolderWatch;
class QMenu;
class QToolBar;

// Command IDs of the menu, the tool bar and the tree's pop-up menu.
enum CommandId : int {
    ID_TREE_NEW_ENTRY = 1009,
    ID_TREE_DELETE_ENTRY = 1010,
    ID_EXPORT_HTML_MENU = 148,
    ID_OPTIONS = 32773,
    ID_HELP_FILE = 32775,
    ID_HOMEPAGE = 32776,
    ID_NEW_ENTRY = 32777,
    ID_DELETE_ENTRY = 32778,
    ID_EXPORT_HTML = 32779,
    ID_SAVE_ENTRY = 32784,
    ID_FILE_PRINT_SETUP = 57606,
    ID_FILE_PRINT = 57607,
    ID_EDIT_COPY = 57634,
    ID_EDIT_CUT = 57635,
    ID_EDIT_PASTE = 57637,
    ID_EDIT_UNDO = 57643,
    ID_APP_ABOUT = 57664,
    ID_APP_EXIT = 57665,
    ID_VIEW_STATUS_BAR = 59393,
    ID_SEARCH_DIARY = 32800,
    ID_TODAY_ENTRY = 32801,
    ID_FIND_IN_ENTRY = 32810,
    ID_ON_THIS_DAY = 32811,
    ID_STATISTICS = 32812,
};

class CMainFrame : public QMainWindow {
    Q_OBJECT

  public:
    explicit CMainFrame(kivor::Settings& settings, QWidget* parent = nullptr);
    ~CMainFrame() override;

    // Fills the tree (the initial update of the panes) and watches the
    // diary folder: listing the folder now, or taking over the tree and the
    // watch made while the window was built.
    void OnInitialUpdate();
    void OnInitialUpdate(kivor::ListedDiary& listed);

    // Runs the handler of a command, as its menu item or button would.
    void ExecuteCommand(int id);
    // The action of a command (nullptr for the tree's pop-up commands).
    QAction* Action(int id) const;

    // The entry commands.
    void OnNewEntry();
    bool AddNewEntry(const std::string& key);
    void OnDeleteEntry();
    void OnSaveEntry();
    // Export and options: run the dialogs installed in the hooks below.
    void OnExportHtml();
    void ShowOptionsSheet();
    void OnHomePage();
    void OnHelpFile();
    void OnFilePrint();
    void OnFilePrintSetup();
    void OnAppAbout();
    void OnViewStatusBar();
    // Search, today: show the search pane; open (or create) today's entry.
    void OnSearchDiary();
    void OnTodayEntry();
    // Opens the day through the tree and selects `length` characters at
    // `start` of the day's line `line` in the editor.
    void OpenMatch(const kivor::EntryDate& date, int line, int start, int length);
    CSearchPane* SearchPane() const { return m_searchPane; }

    // --- finding and browsing: the find bar, on this day, statistics,
    // the hint of an empty diary, today at start ---
    void OnFindInEntry();
    void OnOnThisDay();
    void OnStatistics();
    // Opens the day through the tree (the open day is left first).
    void OpenDay(const kivor::EntryDate& date);
    // Shows the hint over the editor while the diary has no entries and no
    // day is open.
    void UpdateEmptyHint();
    // After the window is shown: today's entry when the option asks for it.
    void OpenTodayAtStartIfAsked();
    CEditorArea* EditorArea() const { return m_editorArea; }
    COnThisDayDlg* OnThisDayDialog() const { return m_onThisDay; }
    CStatsDlg* StatsDialog() const { return m_stats; }
    // --- end of finding and browsing ---

    kivor::SearchIndex& GetSearchIndex() { return *m_searchIndex; }

    // The first pane of the status bar.
    void SetMessageText(const QString& text);
    QString MessageText() const;

    // The pane that last took the focus (the framework's active view).
    void SetActivePane(QWidget* pane);
    QWidget* ActivePane() const { return m_activePane; }
    // Whether the editor is the active pane; enables Print.
    bool EditorActive() const { return m_editorActive; }
    // Enables Print and the edit items as the active pane allows.
    void UpdateCommandUI();

    CLeftView* LeftView() const { return m_leftView; }
    CMainView* MainView() const { return m_mainView; }
    CTitleView* TitleView() const { return m_titleView; }
    QSplitter* OuterSplitter() const { return m_outerSplitter; }
    QSplitter* InnerSplitter() const { return m_innerSplitter; }
    QToolBar* ToolBar() const { return m_toolBar; }
    kivor::Settings& GetSettings() { return m_settings; }
    QPrinter& Printer();

    // Test seam: runs the new-entry dialog; by default it is shown modally.
    std::function<int(class CNewEntryDlg&)> m_runNewEntryDialog;

    QDate m_timeNewEntry;  // the date last picked in the new-entry dialog

    // The window closes: the editor saves a pending change first. False when
    // that save failed (the text is still in the editor).
    bool OnClose();

    // The tree's selection shows the day (empty: no day): the editor leaves
    // the open day first, and when that day's text could not be saved the
    // selection goes back to it.
    void OnDaySelected(const std::string& key);
    // Opens the day (adding it to the tree when it has no node) for a text
    // recovered after a crash; the open day is left first. False when it
    // could not be left (its text could not be saved).
    bool OpenDayForRecovery(const std::string& key);
    // Another program changed the diary folder or the open day's file.
    void OnFolderChanged();
    void OnOpenDayFileChanged();

  protected:
    void closeEvent(QCloseEvent* event) override;
    // The search cache starts filling a moment after the window is first
    // shown, so that it does not compete with the first paint.
    void showEvent(QShowEvent* event) override;
    QMenu* createPopupMenu() override { return nullptr; }

  private:
    void CreateClient();
    void CreateCommands();
    void CreateMenu();
    void CreateToolBar();
    void CreateStatusBar();
    void UpdateIndicators();
    bool eventFilter(QObject* watched, QEvent* event) override;

    kivor::Settings& m_settings;
    QSplitter* m_outerSplitter = nullptr;
    QSplitter* m_innerSplitter = nullptr;
    CLeftView* m_leftView = nullptr;
    CTitleView* m_titleView = nullptr;
    CMainView* m_mainView = nullptr;
    QToolBar* m_toolBar = nullptr;
    QLabel* m_idleLabel = nullptr;
    QLabel* m_indicators[4] = {};
    QWidget* m_activePane = nullptr;
    bool m_editorActive = false;
    DiaryFolderWatch* m_folderWatch = nullptr;
    std::map<int, QAction*> m_actions;
    std::unique_ptr<QPrinter> m_printer;
    std::shared_ptr<kivor::SearchIndex> m_searchIndex;
    CSearchPane* m_searchPane = nullptr;
    QDockWidget* m_searchDock = nullptr;
    // Finding and browsing.
    CEditorArea* m_editorArea = nullptr;
    COnThisDayDlg* m_onThisDay = nullptr;
    CStatsDlg* m_stats = nullptr;
    bool m_fillScheduled = false;
};
