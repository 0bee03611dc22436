// 表示 > 過去の今日: the entries of today's month and day in earlier years,
// newest first, each as its date and first line. A click (or Enter) asks
// to open the day.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "diary/entry_date.h"

class QLabel;
class QListWidget;

class COnThisDayDlg : public QDialog {
    Q_OBJECT

  public:
    explicit COnThisDayDlg(QWidget* parent = nullptr);

    // Lists the days of `listed` on the month and day of `today` in earlier
    // years, reading their first lines from the diary folder.
    void Fill(const std::string& folder, const std::vector<kivor::EntryDate>& listed,
              const kivor::EntryDate& today);

    QListWidget* List() const { return m_list; }
    QLabel* Heading() const { return m_heading; }

  signals:
    void openDay(const kivor::EntryDate& date);

  private:
    QLabel* m_heading;
    QListWidget* m_list;
    std::vector<kivor::EntryDate> m_days;
};
