// Browsing the diary: the days of today's month and day in earlier years
// (表示 > 過去の今日) and the statistics (表示 > 統計).
#pragma once

#include <QObject>

class CMainFrame;
class COnThisDayDlg;
class CStatsDlg;

namespace kivor {

class BrowsingCommands : public QObject {
    Q_OBJECT

  public:
    // Sets the frame's handlers of the browsing commands.
    explicit BrowsingCommands(CMainFrame& frame);

    // Shows the window (made on first use), filled anew.
    void OnThisDay();
    void Statistics();

    // The windows; nullptr until first shown.
    COnThisDayDlg* OnThisDayDialog() const { return m_onThisDay; }
    CStatsDlg* StatsDialog() const { return m_stats; }

  private:
    CMainFrame& m_frame;
    COnThisDayDlg* m_onThisDay = nullptr;
    CStatsDlg* m_stats = nullptr;
};

}  // namespace kivor
