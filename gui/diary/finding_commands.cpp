#include "gui/diary/finding_commands.h"

#include <QAction>
#include <QDockWidget>
#include <QLineEdit>
#include <QTextBlock>
#include <algorithm>

#include "diary/search_index.h"
#include "gui/diary/find_bar.h"
#include "gui/diary/left_view.h"
#include "gui/diary/main_view.h"
#include "gui/diary/search_pane.h"
#include "gui/window/editor_area.h"
#include "gui/window/main_frame.h"
#include "gui/window/window_gui_texts.h"

namespace kivor {

FindingCommands::FindingCommands(CMainFrame& frame) : QObject(&frame), m_frame(frame) {
    m_frame.SetHandler(ID_SEARCH_DIARY, [this] { SearchDiary(); });
    m_frame.SetHandler(ID_FIND_IN_ENTRY, [this] { FindInEntry(); });
    // F3 / Shift+F3: the next / previous hit of the finder used last.
    auto* next = new QAction(&m_frame);
    next->setShortcut(QKeySequence(Qt::Key_F3));
    connect(next, &QAction::triggered, this, [this] { Step(+1); });
    auto* previous = new QAction(&m_frame);
    previous->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3));
    connect(previous, &QAction::triggered, this, [this] { Step(-1); });
    m_frame.addAction(next);
    m_frame.addAction(previous);
    connect(m_frame.EditorArea()->FindBar(), &CFindBar::used, this,
            [this] { m_lastUsed = Finder::bar; });
}

void FindingCommands::Step(int direction) {
    if (m_lastUsed == Finder::bar) {
        CFindBar* bar = m_frame.EditorArea()->FindBar();
        if (direction > 0)
            bar->FindNext();
        else
            bar->FindPrevious();
    } else if (m_lastUsed == Finder::pane && m_searchPane) {
        if (direction > 0)
            m_searchPane->NextMatch();
        else
            m_searchPane->PreviousMatch();
    }
}

void FindingCommands::SearchDiary() {
    if (!m_searchPane) {
        m_searchPane = new CSearchPane(m_frame.SearchIndexShared(), &m_frame);
        m_searchDock = new QDockWidget(SearchDockTitle(), &m_frame);
        m_searchDock->setObjectName(QStringLiteral("searchDock"));
        m_searchDock->setWidget(m_searchPane);
        m_frame.addDockWidget(Qt::RightDockWidgetArea, m_searchDock);
        // A third of the window, so the tree and the banner keep their room.
        constexpr int kLeastDockWidth = 220;
        m_frame.resizeDocks({m_searchDock}, {std::max(kLeastDockWidth, m_frame.width() / 3)},
                            Qt::Horizontal);
        connect(m_searchPane, &CSearchPane::openMatch, this,
                [this](const EntryDate& date, int line, int start, int length) {
                    m_lastUsed = Finder::pane;
                    OpenMatch(date, line, start, length);
                });
        // The open day may have been saved since it was cached.
        connect(m_searchPane, &CSearchPane::aboutToSearch, this, [this] {
            m_lastUsed = Finder::pane;
            if (auto date = ParseStrictDateKey(m_frame.LeftView()->GetSelectedDateKey()))
                m_frame.GetSearchIndex().Update(*date);
        });
    }
    m_searchDock->show();
    m_searchDock->raise();
    m_searchPane->Field()->setFocus(Qt::ShortcutFocusReason);
    m_searchPane->Field()->selectAll();
}

void FindingCommands::OpenMatch(const EntryDate& date, int line, int start, int length) {
    if (!m_frame.OpenDay(date)) return;
    CMainView* editor = m_frame.MainView();
    const QTextBlock block = editor->document()->findBlockByNumber(line);
    if (!block.isValid()) return;
    QTextCursor cursor(block);
    const int from = block.position() + std::min(start, block.length() - 1);
    cursor.setPosition(from);
    cursor.setPosition(std::min(from + length, block.position() + block.length() - 1),
                       QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
    editor->centerCursor();
}

void FindingCommands::FindInEntry() {
    CMainView* editor = m_frame.MainView();
    if (!editor->isEnabled() || editor->m_szDateKey.empty()) {
        m_frame.SetMessageText(OpenDayBeforeFindNotice());
        return;
    }
    // A selection within one line is what the user wants to find.
    CFindBar* bar = m_frame.EditorArea()->FindBar();
    const QString selected = editor->textCursor().selectedText();
    if (!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator))
        bar->Field()->setText(selected);
    bar->Open();
}

}  // namespace kivor
