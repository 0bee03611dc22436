// The status bar's indicator panes after the message pane: カナ, CAP, NUM and
// SCRL, shown while the lock key is on. They are read again when a lock key
// is released or the window is activated.
#pragma once

#include <QLabel>
#include <QObject>

class QStatusBar;

namespace kivor {

class LockIndicators : public QObject {
    Q_OBJECT

  public:
    // Adds the four panes to the status bar of `window`.
    LockIndicators(QWidget* window, QStatusBar* bar);
    ~LockIndicators() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Update();

    QWidget* m_window;
    QLabel* m_panes[4] = {};
};

}  // namespace kivor
