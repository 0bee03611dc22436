#include "gui/diary/new_entry_dlg.h"

#include <QCalendarWidget>
#include <QTextCharFormat>

#include "diary/entry_date.h"
#include "gui/diary/day_colors.h"
#include "gui/diary/diary_gui_texts.h"
#include "gui/platform/dialog_units.h"
#include "gui/platform/qt_text.h"

using namespace kivor;

namespace {

QDate ToQDate(const EntryDate& date) {
    return QDate(date.year, date.month, date.day);
}

}  // namespace

CNewEntryDlg::CNewEntryDlg(const Settings* settings, QWidget* parent)
    : QDialog(parent), m_settings(settings) {
    setWindowTitle(NewEntryCaption());
    const QFont font = DialogFont(9);
    setFont(font);
    const DialogUnits units(font);

    // The picker first: it has the focus when the dialog opens.
    m_dateCtrl = new QDateEdit(this);
    m_dateCtrl->setObjectName(QStringLiteral("dateCtrl"));
    m_dateCtrl->setCalendarPopup(true);
    m_dateCtrl->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    m_dateCtrl->setDateRange(ToQDate(kFirstSupportedDate), ToQDate(kLastSupportedDate));
    m_dateCtrl->setGeometry(units.Rect(7, 26, 90, 14));

    m_labelHoliday = new QLabel(this);
    m_labelHoliday->setObjectName(QStringLiteral("labelHoliday"));
    m_labelHoliday->setGeometry(units.Rect(7, 43, 141, 10));

    m_buttonOk = new QPushButton(NewEntryOkText(), this);
    m_buttonOk->setDefault(true);
    m_buttonOk->setGeometry(units.Rect(44, 58, 50, 14));
    m_buttonCancel = new QPushButton(NewEntryCancelText(), this);
    m_buttonCancel->setGeometry(units.Rect(98, 58, 50, 14));

    m_editToday = new QLineEdit(this);
    m_editToday->setObjectName(QStringLiteral("editToday"));
    m_editToday->setReadOnly(true);
    m_editToday->setFocusPolicy(Qt::ClickFocus);
    m_editToday->setGeometry(units.Rect(7, 7, 141, 13));

    connect(m_buttonOk, &QPushButton::clicked, this, &CNewEntryDlg::accept);
    connect(m_buttonCancel, &QPushButton::clicked, this, &CNewEntryDlg::reject);
    setFixedSize(units.X(155), units.Y(79));

    connect(m_dateCtrl, &QDateEdit::dateChanged, this, &CNewEntryDlg::ShowHoliday);
    if (!m_settings || m_settings->CalendarColors != 0) {
        QCalendarWidget* calendar = m_dateCtrl->calendarWidget();
        QTextCharFormat saturday = calendar->weekdayTextFormat(Qt::Saturday);
        saturday.setForeground(SaturdayBlue());
        calendar->setWeekdayTextFormat(Qt::Saturday, saturday);
        QTextCharFormat sunday = calendar->weekdayTextFormat(Qt::Sunday);
        sunday.setForeground(HolidayRed());
        calendar->setWeekdayTextFormat(Qt::Sunday, sunday);
        connect(calendar, &QCalendarWidget::currentPageChanged, this, &CNewEntryDlg::ColorMonth);
        ColorMonth(calendar->yearShown(), calendar->monthShown());
    } else {
        // Without the colours the weekend looks like any other day.
        QCalendarWidget* calendar = m_dateCtrl->calendarWidget();
        const QTextCharFormat plain = calendar->weekdayTextFormat(Qt::Monday);
        calendar->setWeekdayTextFormat(Qt::Saturday, plain);
        calendar->setWeekdayTextFormat(Qt::Sunday, plain);
    }
    OnInitDialog();
}

bool CNewEntryDlg::OnInitDialog() {
    const EntryDate today = Today();
    EntryDate initial = today;
    if (m_settings && m_settings->SetDefaultDateYesterday != 0) initial = today.AddDays(-1);
    m_dateCtrl->setDate(ToQDate(initial));
    m_editToday->setText(TodayIsText(today.year, today.month, today.day));
    m_dateCtrl->setFocus(Qt::OtherFocusReason);
    return true;
}

void CNewEntryDlg::ColorMonth(int year, int month) {
    // The page shows up to a week of the months either side.
    QCalendarWidget* calendar = m_dateCtrl->calendarWidget();
    const QDate first = QDate(year, month, 1).addDays(-7);
    const QDate last = QDate(year, month, 1).addMonths(1).addDays(13);
    for (QDate day = first; day <= last; day = day.addDays(1)) {
        const EntryDate date{day.year(), day.month(), day.day()};
        if (!IsSupportedDate(date) || !m_holidays.NameOf(date)) continue;
        QTextCharFormat format = calendar->dateTextFormat(day);
        format.setForeground(HolidayRed());
        calendar->setDateTextFormat(day, format);
    }
}

void CNewEntryDlg::ShowHoliday(const QDate& day) {
    const EntryDate date{day.year(), day.month(), day.day()};
    const std::string* name = IsSupportedDate(date) ? m_holidays.NameOf(date) : nullptr;
    m_labelHoliday->setText(name ? FromCp932(*name) : QString());
}

void CNewEntryDlg::accept() {
    OnOK();
}

void CNewEntryDlg::OnOK() {
    emit datePicked(m_dateCtrl->date());
    QDialog::accept();
}
