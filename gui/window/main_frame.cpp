#include "gui/window/main_frame.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDockWidget>
#include <QFileInfo>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QStatusBar>
#include <QTextBlock>
#include <QThreadPool>
#include <QTimer>
#include <QToolBar>

#include "app/app_texts.h"
#include "diary/entry_date.h"
#include "diary/entry_store.h"
#include "diary/listed_diary.h"
#include "diary/search_index.h"
#include "gui/diary/find_bar.h"
#include "gui/diary/folder_watch.h"
#include "gui/diary/left_view.h"
#include "gui/diary/main_view.h"
#include "gui/diary/new_entry_dlg.h"
#include "gui/diary/on_this_day_dlg.h"
#include "gui/diary/search_pane.h"
#include "gui/diary/stats_dlg.h"
#include "gui/export/export_dialog.h"
#include "gui/help/about_dlg.h"
#include "gui/help/user_guide.h"
#include "gui/platform/qt_text.h"
#include "gui/platform/url_opener.h"
#include "gui/res/icons.h"
#include "gui/settings/options_sheet.h"
#include "gui/window/app_gui_texts.h"
#include "gui/window/editor_area.h"
#include "gui/window/lock_keys.h"
#include "gui/window/string_table.h"
#include "gui/window/title_view.h"
#include "platform/message_box.h"

using namespace kivor;

namespace {

// One command: its ID, its menu label (nullptr when no menu item shows it)
// and its handler. The prompt and the tool tip come from the string table,
// the button image from res/icons.
struct CommandDef {
    int id;
    const char* label;
    void (CMainFrame::*handler)();  // nullptr: handled in ExecuteCommand
};

const CommandDef kCommands[] = {
    {ID_NEW_ENTRY, kMenuNewEntry, &CMainFrame::OnNewEntry},
    {ID_SAVE_ENTRY, kMenuSaveEntry, &CMainFrame::OnSaveEntry},
    {ID_FILE_PRINT, kMenuPrint, &CMainFrame::OnFilePrint},
    {ID_FILE_PRINT_SETUP, kMenuPrintSetup, &CMainFrame::OnFilePrintSetup},
    {ID_APP_EXIT, kMenuExit, nullptr},
    {ID_EDIT_UNDO, kMenuUndo, nullptr},
    {ID_EDIT_CUT, kMenuCut, nullptr},
    {ID_EDIT_COPY, kMenuCopy, nullptr},
    {ID_EDIT_PASTE, kMenuPaste, nullptr},
    {ID_EXPORT_HTML_MENU, kMenuExportHtml, &CMainFrame::OnExportHtml},
    {ID_VIEW_STATUS_BAR, kMenuStatusBar, &CMainFrame::OnViewStatusBar},
    {ID_OPTIONS, kMenuOptions, &CMainFrame::ShowOptionsSheet},
    {ID_APP_ABOUT, kMenuAbout, &CMainFrame::OnAppAbout},
    {ID_HOMEPAGE, kMenuHomePage, &CMainFrame::OnHomePage},
    {ID_DELETE_ENTRY, nullptr, &CMainFrame::OnDeleteEntry},
    {ID_EXPORT_HTML, nullptr, &CMainFrame::OnExportHtml},
    {ID_HELP_FILE, kMenuHelp, &CMainFrame::OnHelpFile},
    {ID_TREE_NEW_ENTRY, nullptr, &CMainFrame::OnNewEntry},
    {ID_TREE_DELETE_ENTRY, nullptr, &CMainFrame::OnDeleteEntry},
    {ID_SEARCH_DIARY, kMenuSearchDiary, &CMainFrame::OnSearchDiary},
    {ID_TODAY_ENTRY, kMenuTodayEntry, &CMainFrame::OnTodayEntry},
    {ID_FIND_IN_ENTRY, kMenuFindInEntry, &CMainFrame::OnFindInEntry},
    {ID_ON_THIS_DAY, kMenuOnThisDay, &CMainFrame::OnOnThisDay},
    {ID_STATISTICS, kMenuStatistics, &CMainFrame::OnStatistics},
};

// The keys of the commands; the menus and tool tips show them.
struct ShortcutDef {
    int id;
    QKeySequence::StandardKey standard;
    const char* keys;
};
const ShortcutDef kShortcuts[] = {
    {ID_NEW_ENTRY, QKeySequence::UnknownKey, "Ctrl+N"},
    {ID_TODAY_ENTRY, QKeySequence::UnknownKey, "Ctrl+T"},
    {ID_SAVE_ENTRY, QKeySequence::UnknownKey, "Ctrl+S"},
    {ID_FILE_PRINT, QKeySequence::UnknownKey, "Ctrl+P"},
    {ID_APP_EXIT, QKeySequence::UnknownKey, "Ctrl+Q"},
    {ID_SEARCH_DIARY, QKeySequence::UnknownKey, "Ctrl+Shift+F"},
    {ID_FIND_IN_ENTRY, QKeySequence::UnknownKey, "Ctrl+F"},
    {ID_HELP_FILE, QKeySequence::UnknownKey, "F1"},
};

// The menu: per menu its title and its items (0 is a separator).
struct MenuDef {
    const char* title;
    std::initializer_list<int> items;
};

const MenuDef kMenus[] = {
    {kMenuTitleFile,
     {ID_NEW_ENTRY, ID_TODAY_ENTRY, ID_SAVE_ENTRY, 0, ID_FILE_PRINT, ID_FILE_PRINT_SETUP, 0,
      ID_APP_EXIT}},
    {kMenuTitleEdit,
     {ID_EDIT_UNDO, 0, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, 0, ID_FIND_IN_ENTRY,
      ID_SEARCH_DIARY}},
    {kMenuTitleTools, {ID_EXPORT_HTML_MENU}},
    {kMenuTitleView, {ID_VIEW_STATUS_BAR, ID_OPTIONS, 0, ID_ON_THIS_DAY, ID_STATISTICS}},
    {kMenuTitleHelp, {ID_HELP_FILE, 0, ID_APP_ABOUT, ID_HOMEPAGE}},
};

// The tool bar, left to right (0 is a separator).
const int kToolBarButtons[] = {ID_NEW_ENTRY,
                               ID_DELETE_ENTRY,
                               ID_SAVE_ENTRY,
                               0,
                               ID_EXPORT_HTML,
                               ID_OPTIONS,
                               0,
                               ID_FILE_PRINT,
                               ID_HOMEPAGE,
                               0,
                               ID_SEARCH_DIARY};

// The status bar's indicator panes after the message pane.
struct IndicatorDef {
    LockKey key;
    const char* text;
};
const IndicatorDef kIndicators[] = {{LockKey::kana, kIndicatorKana},
                                    {LockKey::caps, kIndicatorCaps},
                                    {LockKey::num, kIndicatorNum},
                                    {LockKey::scroll, kIndicatorScroll}};

}  // namespace

CMainFrame::CMainFrame(Settings& settings, QWidget* parent)
    : QMainWindow(parent), m_settings(settings) {
    setWindowIcon(AppIcon());
    CreateClient();
    CreateCommands();
    CreateMenu();
    CreateToolBar();
    CreateStatusBar();
    // The edit items follow the editor's selection, undo history and the
    // clipboard.
    connect(m_mainView, &QPlainTextEdit::selectionChanged, this, &CMainFrame::UpdateCommandUI);
    connect(m_mainView, &QPlainTextEdit::undoAvailable, this, &CMainFrame::UpdateCommandUI);
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this,
            &CMainFrame::UpdateCommandUI);
    // The panes talk to the frame through signals.
    connect(m_mainView, &CMainView::statusMessage, this, &CMainFrame::SetMessageText);
    connect(m_mainView, &CMainView::activated, this, [this] {
        m_editorActive = true;
        SetActivePane(m_mainView);
    });
    connect(m_mainView, &CMainView::deactivated, this, [this] {
        m_editorActive = false;
        UpdateCommandUI();
    });
    connect(m_mainView, &CMainView::dayDeletedElsewhere, this, [this](const EntryDate& date) {
        m_leftView->RemoveDay(date);
        m_searchIndex->Remove(date);
    });
    // The search cache follows every text the editor writes or reads again.
    connect(m_mainView, &CMainView::entryChanged, this,
            [this](const EntryDate& date) { m_searchIndex->Update(date); });
    connect(m_leftView, &CLeftView::daySelected, this, &CMainFrame::OnDaySelected);
    connect(m_leftView, &CLeftView::newEntryRequested, this,
            [this] { ExecuteCommand(ID_TREE_NEW_ENTRY); });
    connect(m_leftView, &CLeftView::deleteRequested, this,
            [this] { ExecuteCommand(ID_TREE_DELETE_ENTRY); });
    connect(m_leftView, &CLeftView::activated, this, [this] { SetActivePane(m_leftView); });
    // The product name; nothing changes the title later.
    setWindowTitle(QString::fromUtf8(kMainWindowTitle));
    resize(800, 600);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (!now) return;
        if (m_leftView && (now == m_leftView || m_leftView->isAncestorOf(now))) {
            SetActivePane(m_leftView);
        } else if (m_titleView && m_titleView->isAncestorOf(now)) {
            SetActivePane(m_titleView);
        } else if (now == m_mainView) {
            SetActivePane(m_mainView);
        }
    });
    qApp->installEventFilter(this);
}

CMainFrame::~CMainFrame() {
    qApp->removeEventFilter(this);
    // The panes go after the frame's own members: what they signal while
    // they are torn down (focus changes) must no longer reach the frame.
    for (QObject* sender :
         std::initializer_list<QObject*>{m_mainView, m_leftView, qApp, QApplication::clipboard()}) {
        disconnect(sender, nullptr, this, nullptr);
    }
}

void CMainFrame::CreateClient() {
    // The tree column is 160 pixels wide, the banner row 70 pixels high; the
    // editor takes the rest. Both bars can be dragged.
    m_outerSplitter = new QSplitter(Qt::Horizontal, this);
    m_leftView = new CLeftView(m_settings, m_outerSplitter);
    m_innerSplitter = new QSplitter(Qt::Vertical, m_outerSplitter);
    m_titleView = new CTitleView(m_innerSplitter);
    m_mainView = new CMainView(m_settings, m_innerSplitter);
    m_outerSplitter->addWidget(m_leftView);
    m_outerSplitter->addWidget(m_innerSplitter);
    m_innerSplitter->addWidget(m_titleView);
    m_editorArea = new CEditorArea(m_mainView, m_innerSplitter);
    m_innerSplitter->addWidget(m_editorArea);
    m_outerSplitter->setStretchFactor(0, 0);
    m_outerSplitter->setStretchFactor(1, 1);
    m_innerSplitter->setStretchFactor(0, 0);
    m_innerSplitter->setStretchFactor(1, 1);
    m_outerSplitter->setSizes({160, 640});
    m_searchIndex = std::make_shared<kivor::SearchIndex>(m_settings.ProgramFolder);
    m_innerSplitter->setSizes({70, 460});
    m_leftView->setMinimumWidth(0);
    m_titleView->setMinimumHeight(0);
    setCentralWidget(m_outerSplitter);
    m_activePane = m_leftView;
}

void CMainFrame::CreateCommands() {
    for (const CommandDef& def : kCommands) {
        const QString toolTip = CommandToolTip(def.id);
        auto* action = new QAction(this);
        action->setText(def.label ? QString::fromUtf8(def.label) : toolTip);
        action->setStatusTip(CommandPrompt(def.id));
        action->setToolTip(toolTip);
        const QPixmap image = ToolbarImage(def.id);
        if (!image.isNull()) action->setIcon(QIcon(image));
        action->setShortcutContext(Qt::WidgetShortcut);  // no accelerators
        const int id = def.id;
        connect(action, &QAction::triggered, this, [this, id] { ExecuteCommand(id); });
        m_actions[id] = action;
    }
    m_actions[ID_VIEW_STATUS_BAR]->setCheckable(true);
    m_actions[ID_VIEW_STATUS_BAR]->setChecked(true);
    for (const ShortcutDef& def : kShortcuts) {
        QAction* action = m_actions.at(def.id);
        const QKeySequence keys(QString::fromLatin1(def.keys));
        action->setText(action->text().section(QLatin1Char('\t'), 0, 0));
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        action->setToolTip(action->toolTip() + QStringLiteral(" (%1)").arg(keys.toString()));
    }
    // Delete works in the tree (its own key handling); the button says so.
    m_actions[ID_DELETE_ENTRY]->setToolTip(m_actions[ID_DELETE_ENTRY]->toolTip() +
                                           QStringLiteral(" (Delete)"));
    // F3 / Shift+F3: the next / previous match of the last search.
    auto* next = new QAction(this);
    next->setShortcut(QKeySequence(Qt::Key_F3));
    connect(next, &QAction::triggered, this, [this] {
        if (m_searchPane) m_searchPane->NextMatch();
    });
    auto* previous = new QAction(this);
    previous->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3));
    connect(previous, &QAction::triggered, this, [this] {
        if (m_searchPane) m_searchPane->PreviousMatch();
    });
    addAction(next);
    addAction(previous);
}

void CMainFrame::CreateMenu() {
    for (const MenuDef& def : kMenus) {
        QMenu* menu = menuBar()->addMenu(QString::fromUtf8(def.title));
        for (int id : def.items) {
            if (id == 0) {
                menu->addSeparator();
            } else {
                menu->addAction(m_actions.at(id));
            }
        }
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUI);
    }
}

void CMainFrame::CreateToolBar() {
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("toolBar"));
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_toolBar->setIconSize(QSize(kToolbarImageWidth, kToolbarImageHeight));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_toolBar->toggleViewAction()->setVisible(false);
    for (int id : kToolBarButtons) {
        if (id == 0) {
            m_toolBar->addSeparator();
        } else {
            m_toolBar->addAction(m_actions.at(id));
        }
    }
    addToolBar(Qt::TopToolBarArea, m_toolBar);
}

void CMainFrame::CreateStatusBar() {
    QStatusBar* bar = statusBar();
    m_idleLabel = new QLabel(LoadString(kIdsIdleMessage), bar);
    bar->addWidget(m_idleLabel, 1);
    const QFontMetrics metrics(bar->font());
    for (int i = 0; i < 4; ++i) {
        auto* pane = new QLabel(bar);
        pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        pane->setAlignment(Qt::AlignCenter);
        pane->setMinimumWidth(metrics.horizontalAdvance(QString::fromUtf8(kIndicators[i].text)) +
                              8);
        bar->addPermanentWidget(pane);
        m_indicators[i] = pane;
    }
    UpdateIndicators();
}

void CMainFrame::UpdateIndicators() {
    for (int i = 0; i < 4; ++i) {
        m_indicators[i]->setText(
            IsLockKeyOn(kIndicators[i].key) ? QString::fromUtf8(kIndicators[i].text) : QString());
    }
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_CapsLock || key == Qt::Key_NumLock || key == Qt::Key_ScrollLock ||
            key == Qt::Key_Kana_Lock || key == Qt::Key_Hiragana_Katakana ||
            key == Qt::Key_Katakana || key == Qt::Key_Hiragana) {
            UpdateIndicators();
        }
    } else if (event->type() == QEvent::WindowActivate && watched == this) {
        UpdateIndicators();
    }
    return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::OnInitialUpdate() {
    OnInitialUpdate(*ListDiary(m_settings, StaleFiles::keep));
}

void CMainFrame::OnInitialUpdate(ListedDiary& listed) {
    m_leftView->OnInitialUpdate(listed.tree);
    // Days that other programs add, change or remove while the window is
    // open show in the tree and the editor; the watch was set up before the
    // folder was listed, so none goes unseen.
    delete m_folderWatch;
    m_folderWatch = new DiaryFolderWatch(std::move(listed.watch), this);
    connect(m_folderWatch, &DiaryFolderWatch::folderChanged, this, &CMainFrame::OnFolderChanged);
    connect(m_folderWatch, &DiaryFolderWatch::openDayFileChanged, this,
            &CMainFrame::OnOpenDayFileChanged);
    // The tree is the active pane at start.
    m_activePane = m_leftView;
    UpdateCommandUI();
    UpdateEmptyHint();
}

QAction* CMainFrame::Action(int id) const {
    auto it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : it->second;
}

void CMainFrame::ExecuteCommand(int id) {
    switch (id) {
        case ID_APP_EXIT:
            close();
            return;
        case ID_EDIT_UNDO:
            if (m_activePane == m_mainView) m_mainView->undo();
            return;
        case ID_EDIT_CUT:
            if (m_activePane == m_mainView) m_mainView->cut();
            return;
        case ID_EDIT_COPY:
            if (m_activePane == m_mainView) m_mainView->copy();
            return;
        case ID_EDIT_PASTE:
            if (m_activePane == m_mainView) m_mainView->paste();
            return;
        default:
            break;
    }
    for (const CommandDef& def : kCommands) {
        if (def.id == id && def.handler) {
            (this->*def.handler)();
            return;
        }
    }
}

void CMainFrame::SetMessageText(const QString& text) {
    statusBar()->showMessage(text);
}

QString CMainFrame::MessageText() const {
    const QString message = statusBar()->currentMessage();
    return message.isEmpty() ? m_idleLabel->text() : message;
}

void CMainFrame::SetActivePane(QWidget* pane) {
    m_activePane = pane;
    UpdateCommandUI();
}

void CMainFrame::UpdateCommandUI() {
    m_actions[ID_FILE_PRINT]->setEnabled(m_editorActive);
    const bool editor = m_activePane == m_mainView && m_mainView->isEnabled();
    const bool writable = editor && !m_mainView->isReadOnly();
    const bool selection = editor && m_mainView->textCursor().hasSelection();
    m_actions[ID_EDIT_UNDO]->setEnabled(writable && m_mainView->document()->isUndoAvailable());
    m_actions[ID_EDIT_CUT]->setEnabled(writable && selection);
    m_actions[ID_EDIT_COPY]->setEnabled(selection);
    m_actions[ID_EDIT_PASTE]->setEnabled(writable && m_mainView->canPaste());
}

// --- entry commands ---------------------------------------------------------

void CMainFrame::OnNewEntry() {
    CNewEntryDlg dialog(&m_settings, this);
    connect(&dialog, &CNewEntryDlg::datePicked, this,
            [this](const QDate& date) { m_timeNewEntry = date; });
    const int result = m_runNewEntryDialog ? m_runNewEntryDialog(dialog) : dialog.exec();
    if (result != QDialog::Accepted) return;
    const std::string key =
        FormatDateKey(m_timeNewEntry.year(), m_timeNewEntry.month(), m_timeNewEntry.day());
    AddNewEntry(key);
}

bool CMainFrame::AddNewEntry(const std::string& key) {
    const EntryDate date = ParseDateKey(key);
    if (m_leftView->Model().FindDay(date)) {
        m_leftView->InsertDate(date, false);  // opens the way to it
        AppMessageBox(CurrentMessageBoxService(), kDayExistsMessage());
        return true;
    }
    // The open entry is written before the tree and the editor change; when
    // it cannot be, its text stays and no new day is made.
    if (!m_mainView->LeaveDay()) return false;
    m_leftView->InsertDate(date, true);
    if (m_mainView->m_szDateKey != key) OnDaySelected(key);
    // A day whose file exists without a node in the tree keeps its stored
    // text; only a day without a file gets the placeholder.
    if (m_mainView->GetLoadState() == CMainView::LoadState::missing) {
        m_mainView->SetWindowText(
            m_settings.ShowWriteHereMessage != 0 ? QString() : FromCp932(kWriteHerePlaceholder()));
    }
    m_mainView->setEnabled(true);
    m_mainView->setFocus(Qt::OtherFocusReason);
    m_titleView->SetDate(key);
    return true;
}

void CMainFrame::OnDeleteEntry() {
    const TreeNode* node = m_leftView->SelectedNode();
    const TreeNode* month = node ? node->parent : nullptr;
    const TreeNode* year = month ? month->parent : nullptr;
    const std::string dayLabel = node ? node->label : std::string();
    const std::string monthLabel = month ? month->label : std::string();
    const std::string yearLabel = year ? year->label : std::string();
    MessageBoxService& boxes = CurrentMessageBoxService();
    if (!ContainsMb(dayLabel, kDayMark()) || dayLabel.empty() || monthLabel.empty() ||
        yearLabel.empty()) {
        AppMessageBox(boxes, kSelectDayToDeleteMessage());
        return;
    }
    // The day asked about is taken now: while the question is open the
    // selection may move (another program may change the folder).
    const std::string key = GetSelectedDateKey(*node);
    const std::string question =
        yearLabel + "/" + monthLabel + "/" + dayLabel + kConfirmDeleteTail();
    if (AppMessageBox(boxes, question, MbButtons::yesNo, MbIcon::information) != MbAnswer::yes) {
        return;
    }
    TreeNode* day = m_leftView->Model().FindDay(ParseDateKey(key));
    if (!day) return;
    // The day goes with what the editor shows of it: nothing is written.
    if (m_mainView->m_szDateKey == key) m_mainView->CloseDay();
    m_leftView->DeleteDay(*day, key);
    m_searchIndex->Update(ParseDateKey(key));  // gone, or kept when it could not be deleted
    UpdateEmptyHint();
}

void CMainFrame::OnDaySelected(const std::string& key) {
    if (!key.empty() && key == m_mainView->m_szDateKey) return;
    if (!m_mainView->LeaveDay()) {
        // The open day's text could not be saved: it stays on its day.
        m_leftView->ReselectDay(m_mainView->Day().Date());
        m_mainView->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (key.empty()) {
        m_mainView->CloseDay();
        m_mainView->setEnabled(false);
        m_titleView->SetDate(std::string());
    } else {
        m_mainView->setEnabled(true);
        m_mainView->LoadEntry(ParseDateKey(key));
        m_titleView->SetDate(key);
    }
    if (m_folderWatch)
        m_folderWatch->SetOpenDayFile(key.empty() ? std::string() : m_mainView->Day().Path());
    UpdateEmptyHint();
}

bool CMainFrame::OpenDayForRecovery(const std::string& key) {
    if (m_mainView->m_szDateKey != key && !m_mainView->LeaveDay()) return false;
    const EntryDate date = ParseDateKey(key);
    if (const TreeNode* day = m_leftView->Model().FindDay(date)) {
        m_leftView->SelectNode(*day);
    } else {
        m_leftView->InsertDate(date, true);
    }
    if (m_mainView->m_szDateKey != key) OnDaySelected(key);
    return m_mainView->m_szDateKey == key;
}

void CMainFrame::OnFolderChanged() {
    const std::optional<EntryDate> keep = m_mainView->HasUnsavedText()
                                              ? std::optional<EntryDate>(m_mainView->Day().Date())
                                              : std::nullopt;
    const CLeftView::SyncResult sync =
        m_leftView->SyncWithListing(ListEntryDates(m_settings.ProgramFolder), keep);
    for (const EntryDate& date : sync.added) m_searchIndex->Update(date);
    for (const EntryDate& date : sync.removed) m_searchIndex->Remove(date);
    // Days changed in place or replaced under their own name (a sync tool):
    // the cache compares the files' metadata off the GUI thread.
    QThreadPool::globalInstance()->start([index = m_searchIndex] { index->Refresh(); });
    OnOpenDayFileChanged();
    UpdateEmptyHint();
}

void CMainFrame::OnOpenDayFileChanged() {
    m_mainView->CheckOpenDayOnDisk();
    if (m_folderWatch && m_mainView->Day().IsOpen()) {
        m_folderWatch->SetOpenDayFile(m_mainView->Day().Path());
    }
}

void CMainFrame::OnSaveEntry() {
    m_mainView->SaveEntry(true);
    m_mainView->m_bModified = 0;
}

// --- other commands ---------------------------------------------------------

void CMainFrame::OnExportHtml() {
    kivor::RunExportDialog(this, m_settings, m_leftView->Model());
}

void CMainFrame::ShowOptionsSheet() {
    kivor::RunOptionsSheet(this, m_settings, [this] { m_leftView->SortYearsAndMonths(); });
}

void CMainFrame::OnHomePage() {
    OpenUrlOrFileOrSay(QStringLiteral(KIVOR_HOMEPAGE_URL));
}

void CMainFrame::OnHelpFile() {
    const QString programDir = QCoreApplication::applicationDirPath();
    const QString guide = FindUserGuide(programDir);
    if (guide.isEmpty()) {
        AppMessageBox(CurrentMessageBoxService(),
                      ToCp932Lossy(GuideNotFoundMessage(
                          UserGuideCandidates(programDir).join(QLatin1Char('\n')))));
        return;
    }
    OpenUrlOrFileOrSay(guide);
}

QPrinter& CMainFrame::Printer() {
    if (!m_printer) m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

void CMainFrame::OnFilePrint() {
    if (!m_editorActive) return;
    QPrintDialog dialog(&Printer(), this);
    if (dialog.exec() != QDialog::Accepted) return;
    m_mainView->print(&Printer());
}

void CMainFrame::OnFilePrintSetup() {
    QPageSetupDialog dialog(&Printer(), this);
    dialog.exec();
}

void CMainFrame::OnAppAbout() {
    CAboutDlg dialog(this);
    dialog.exec();
}

void CMainFrame::OnViewStatusBar() {
    statusBar()->setVisible(m_actions[ID_VIEW_STATUS_BAR]->isChecked());
}

// --- closing ----------------------------------------------------------------

void CMainFrame::closeEvent(QCloseEvent* event) {
    if (OnClose()) {
        event->accept();
        return;
    }
    // The open day could not be saved: its text is still in the editor. The
    // window stays unless the user chooses to let the text go.
    if (AppMessageBox(CurrentMessageBoxService(), kUnsavedTextAtClose(), MbButtons::yesNo,
                      MbIcon::question) == MbAnswer::yes) {
        event->ignore();
        return;
    }
    m_mainView->EndEditing();
    event->accept();
}

bool CMainFrame::OnClose() {
    if (m_mainView->m_bModified == 1) {
        m_mainView->SaveEntry(false);
        m_mainView->m_bModified = 0;
        m_editorActive = false;
    } else if (m_mainView->hasFocus()) {
        // The focus loss of closing writes the open entry.
        m_mainView->SaveEntry(false);
    } else {
        // Text that came without a key press (a drop from another program).
        m_mainView->LeaveDay();
    }
    if (m_mainView->SaveFailed()) return false;
    // The entry is in its final state: the focus changes of tearing the
    // window down write nothing more (an answer No stays No).
    m_mainView->EndEditing();
    return true;
}

void CMainFrame::OnSearchDiary() {
    if (!m_searchPane) {
        m_searchPane = new CSearchPane(m_searchIndex, this);
        m_searchDock = new QDockWidget(SearchDockTitle(), this);
        m_searchDock->setObjectName(QStringLiteral("searchDock"));
        m_searchDock->setWidget(m_searchPane);
        addDockWidget(Qt::RightDockWidgetArea, m_searchDock);
        connect(m_searchPane, &CSearchPane::openMatch, this, &CMainFrame::OpenMatch);
        // The open day may have been saved since it was cached.
        connect(m_searchPane, &CSearchPane::aboutToSearch, this, [this] {
            if (auto date = ParseStrictDateKey(m_leftView->GetSelectedDateKey()))
                m_searchIndex->Update(*date);
        });
    }
    m_searchDock->show();
    m_searchDock->raise();
    m_searchPane->Field()->setFocus(Qt::ShortcutFocusReason);
    m_searchPane->Field()->selectAll();
}

void CMainFrame::OnTodayEntry() {
    const EntryDate today = Today();
    if (const TreeNode* day = m_leftView->Model().FindDay(today)) {
        m_leftView->SelectNode(*day);
        m_mainView->setFocus(Qt::OtherFocusReason);
        return;
    }
    AddNewEntry(FormatDateKey(today));
}

void CMainFrame::OpenMatch(const EntryDate& date, int line, int start, int length) {
    const TreeNode* day = m_leftView->Model().FindDay(date);
    if (!day) {
        SetMessageText(DayGoneNotice());
        return;
    }
    m_leftView->SelectNode(*day);
    // The day did not open (its save failed and the old day stays).
    if (m_leftView->GetSelectedDateKey() != FormatDateKey(date)) return;
    const QTextBlock block = m_mainView->document()->findBlockByNumber(line);
    if (!block.isValid()) return;
    QTextCursor cursor(block);
    const int from = block.position() + std::min(start, block.length() - 1);
    cursor.setPosition(from);
    cursor.setPosition(std::min(from + length, block.position() + block.length() - 1),
                       QTextCursor::KeepAnchor);
    m_mainView->setTextCursor(cursor);
    m_mainView->centerCursor();
}

// --- finding and browsing ----------------------------------------------------

void CMainFrame::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (m_fillScheduled) return;
    m_fillScheduled = true;
    // The first paint goes first; the fill itself runs at a low priority.
    constexpr int kFillDelayMs = 500;
    QTimer::singleShot(kFillDelayMs, this,
                       [index = m_searchIndex] { index->StartBackgroundFill(); });
}

void CMainFrame::OnFindInEntry() {
    if (!m_mainView->isEnabled() || m_mainView->m_szDateKey.empty()) {
        SetMessageText(OpenDayBeforeFindNotice());
        return;
    }
    // A selection within one line is what the user wants to find.
    const QString selected = m_mainView->textCursor().selectedText();
    if (!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator))
        m_editorArea->FindBar()->Field()->setText(selected);
    m_editorArea->FindBar()->Open();
}

void CMainFrame::OpenDay(const EntryDate& date) {
    const TreeNode* day = m_leftView->Model().FindDay(date);
    if (!day) {
        SetMessageText(DayGoneNotice());
        return;
    }
    m_leftView->SelectNode(*day);
}

void CMainFrame::OnOnThisDay() {
    if (!m_onThisDay) {
        m_onThisDay = new COnThisDayDlg(this);
        connect(m_onThisDay, &COnThisDayDlg::openDay, this, &CMainFrame::OpenDay);
    }
    m_onThisDay->Fill(m_settings.ProgramFolder, ListEntryDates(m_settings.ProgramFolder), Today());
    m_onThisDay->show();
    m_onThisDay->raise();
    m_onThisDay->activateWindow();
}

void CMainFrame::OnStatistics() {
    if (!m_stats) m_stats = new CStatsDlg(this);
    m_stats->Start(m_settings.ProgramFolder, Today());
    m_stats->show();
    m_stats->raise();
    m_stats->activateWindow();
}

void CMainFrame::UpdateEmptyHint() {
    if (!m_editorArea) return;
    m_editorArea->ShowHint(m_mainView->m_szDateKey.empty() &&
                           m_leftView->Model().Root().children.empty());
}

void CMainFrame::OpenTodayAtStartIfAsked() {
    if (m_settings.OpenTodayAtStart != 0) OnTodayEntry();
}
