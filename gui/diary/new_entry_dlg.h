// The dialog "新しい日記": picks the date of a new entry.
#pragma once

#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include "settings/settings.h"

class CNewEntryDlg : public QDialog {
    Q_OBJECT

  public:
    // settings: SetDefaultDateYesterday picks the initial date.
    explicit CNewEntryDlg(const kivor::Settings* settings = nullptr, QWidget* parent = nullptr);

    // Tells the picked date, then closes with OK.
    void accept() override;

    QDateEdit* m_dateCtrl;   // control 1011
    QLineEdit* m_editToday;  // control 1045
    QPushButton* m_buttonOk;
    QPushButton* m_buttonCancel;

  signals:
    void datePicked(const QDate& date);

  protected:
    bool OnInitDialog();
    void OnOK();

  private:
    const kivor::Settings* m_settings;
};
