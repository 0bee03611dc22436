// 表示 > 統計: days written and characters in all, per year and per month
// (a year opens to its months), the longest run of consecutive days and the
// current one. The counting reads every entry, so it runs off the GUI
// thread; closing the dialog stops it.
#pragma once

#include <QDialog>
#include <atomic>
#include <memory>
#include <string>

#include "diary/diary_stats.h"

class QLabel;
class QTreeWidget;

class CStatsDlg : public QDialog {
    Q_OBJECT

  public:
    explicit CStatsDlg(QWidget* parent = nullptr);
    ~CStatsDlg() override;

    // Counts the diary in the background; `ready` follows.
    void Start(const std::string& folder, const kivor::EntryDate& today);
    // Shows counted statistics.
    void Show(const kivor::DiaryStats& stats);

    QLabel* Summary() const { return m_summary; }
    QTreeWidget* Table() const { return m_table; }

  signals:
    void ready();

  private:
    QLabel* m_summary;
    QTreeWidget* m_table;
    std::shared_ptr<std::atomic<bool>> m_cancel;
};
