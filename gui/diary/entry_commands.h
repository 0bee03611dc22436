// The entry commands: a new day (ファイル > 新しい日記, the tree's 追加),
// today's entry, saving the open day and deleting the selected day.
#pragma once

#include <QDate>
#include <QObject>
#include <functional>
#include <string>

class CMainFrame;
class CNewEntryDlg;

namespace kivor {

class EntryCommands : public QObject {
    Q_OBJECT

  public:
    // Sets the frame's handlers of the entry commands.
    explicit EntryCommands(CMainFrame& frame);

    // Asks for a date and adds its day.
    void NewEntry();
    // Adds the day and opens it (the open day is left first): a day without
    // a file gets the placeholder. A day that exists is only shown, with a
    // box that says so. False when the open day could not be left.
    bool AddNewEntry(const std::string& key);
    // Asks, then deletes the day selected in the tree.
    void DeleteEntry();
    void SaveEntry();
    // Opens today's entry, creating it when needed.
    void TodayEntry();
    // After the window is shown: today's entry when the option asks for it.
    void OpenTodayAtStartIfAsked();

    // Test seam: runs the new-entry dialog; by default it is shown modally.
    std::function<int(CNewEntryDlg&)> m_runNewEntryDialog;
    QDate m_timeNewEntry;  // the date last picked in the new-entry dialog

  private:
    CMainFrame& m_frame;
};

}  // namespace kivor
