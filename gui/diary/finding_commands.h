// Finding: the search pane over every day (編集 > 日記を検索) and the find
// bar in the open day (編集 > この日記内を検索); F3 and Shift+F3 go to the next
// and previous hit of whichever of the two was used last.
#pragma once

#include <QObject>

#include "diary/entry_date.h"

class CMainFrame;
class CSearchPane;
class QDockWidget;

namespace kivor {

class FindingCommands : public QObject {
    Q_OBJECT

  public:
    // Sets the frame's handlers of the finding commands and the keys F3 and
    // Shift+F3.
    explicit FindingCommands(CMainFrame& frame);

    // Shows the search pane (made on first use) with its field focused.
    void SearchDiary();
    // Opens the find bar under the editor; a selection within one line is
    // what it finds.
    void FindInEntry();
    // Opens the day through the tree and selects `length` characters at
    // `start` of the day's line `line` in the editor.
    void OpenMatch(const EntryDate& date, int line, int start, int length);

    CSearchPane* SearchPane() const { return m_searchPane; }

  private:
    // F3 / Shift+F3 step through the hits of the finder used last.
    void Step(int direction);
    enum class Finder { none, bar, pane };
    Finder m_lastUsed = Finder::none;
    // The pane and its dock, made on first use.
    CSearchPane* m_searchPane = nullptr;
    QDockWidget* m_searchDock = nullptr;
    CMainFrame& m_frame;
};

}  // namespace kivor
