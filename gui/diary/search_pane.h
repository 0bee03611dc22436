// The diary search pane: a field, an option to treat hiragana and katakana
// alike, the count of matching days and the list of results, newest first
// (date and the first matching line, the match highlighted). The search runs
// off the GUI thread as the user types; a newer query cancels the older.
// Enter or a click asks to open the day at its match (openMatch).
#pragma once

#include <QAbstractListModel>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "diary/search_index.h"

// A day as lists of days show it: 2004年05月14日 金
QString ResultDateText(const kivor::EntryDate& date);

class CSearchResultModel : public QAbstractListModel {
    Q_OBJECT

  public:
    using QAbstractListModel::QAbstractListModel;
    void SetOutcome(kivor::SearchOutcome outcome);
    const kivor::SearchOutcome& Outcome() const { return m_outcome; }
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // The row's text as HTML, the matches in bold on a highlight.
    QString RowHtml(int row) const;
    // The first matching line of a row.
    kivor::MatchLine FirstLine(int row) const;

  private:
    kivor::SearchOutcome m_outcome;
};

class CSearchPane : public QWidget {
    Q_OBJECT

  public:
    CSearchPane(std::shared_ptr<kivor::SearchIndex> index, QWidget* parent = nullptr);
    ~CSearchPane() override;

    QLineEdit* Field() const { return m_field; }
    QCheckBox* KanaAlike() const { return m_kanaAlike; }
    QLabel* CountLabel() const { return m_count; }
    QListView* List() const { return m_list; }
    CSearchResultModel* Results() const { return m_model; }

    // Starts the search now (without waiting for the typing to pause).
    void SearchNow();
    // Opens the next / previous match: the next line of the current day,
    // then the next day (older days are next, as the list runs).
    void NextMatch();
    void PreviousMatch();

  signals:
    // The user chose a match: open the day and select the range in `line`.
    void openMatch(const kivor::EntryDate& date, int line, int start, int length);
    // A search starts: the cache may want the open day read again.
    void aboutToSearch();
    // A search finished (tests wait on it).
    void searchFinished(int days);

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void OpenRow(int row, int lineIndex, int rangeIndex);
    void Step(int direction);
    void ShowOutcome(std::uint64_t id, kivor::SearchOutcome outcome);

    std::shared_ptr<kivor::SearchIndex> m_index;
    std::shared_ptr<kivor::QuerySequence> m_sequence = std::make_shared<kivor::QuerySequence>();
    QLineEdit* m_field;
    QCheckBox* m_kanaAlike;
    QLabel* m_count;
    QListView* m_list;
    CSearchResultModel* m_model;
    QTimer m_debounce;
    // The match last opened: row, line of that day, range in the line.
    int m_row = -1, m_line = 0, m_range = 0;
};
