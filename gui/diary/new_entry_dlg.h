// The dialog "新しい日記": picks the date of a new entry. Its calendar shows
// Sundays and holidays red and Saturdays blue (when the option asks), and
// the chosen day's holiday is named under the picker.
#pragma once

#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "calendar/holiday_book.h"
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
    QLabel* m_labelHoliday;  // the chosen day's holiday, empty when none
    QPushButton* m_buttonOk;
    QPushButton* m_buttonCancel;

  signals:
    void datePicked(const QDate& date);

  protected:
    bool OnInitDialog();
    void OnOK();

  private:
    const kivor::Settings* m_settings;
    kivor::HolidayBook m_holidays;

    // Colours the days of the calendar's page of the month shown.
    void ColorMonth(int year, int month);
    void ShowHoliday(const QDate& date);
};
