// The status bar's count of the open day: its characters and the sheets of
// 400-character manuscript paper they fill, following the text as it is
// typed. Empty while no day is open.
#pragma once

#include <QLabel>
#include <QTimer>

class CMainView;

class CDayCountLabel : public QLabel {
    Q_OBJECT

  public:
    CDayCountLabel(CMainView* editor, QWidget* parent = nullptr);

  private:
    void Update();

    CMainView* m_editor;
    QTimer m_pause;  // counts once the typing pauses
};
