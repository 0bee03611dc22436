#include "gui/settings/page_calendar.h"

#include <QCheckBox>

#include "gui/settings/page_controls.h"
#include "gui/settings/settings_gui_texts.h"

namespace kivor {

CPageCalendar::CPageCalendar(Settings& settings, std::function<void()> calendarChanged)
    : PropertyPage(CalendarPageTitle(), QSize(250, 127)),
      m_settings(settings),
      m_calendarChanged(std::move(calendarChanged)) {}

void CPageCalendar::OnInitDialog() {
    m_colors = MakeCheckBox(this, 1081, CalendarColorsText(), Dlu(15, 15, 220, 10));
    m_era = MakeCheckBox(this, 1082, CalendarEraText(), Dlu(15, 32, 220, 10));
    // 元年 is a way of writing the 和暦: it sits under it, greyed without it.
    m_gannen = MakeCheckBox(this, 1083, CalendarGannenText(), Dlu(27, 49, 208, 10));
    m_rokuyo = MakeCheckBox(this, 1084, CalendarRokuyoText(), Dlu(15, 66, 220, 10));

    SetCheck(m_colors, m_settings.CalendarColors);
    SetCheck(m_era, m_settings.CalendarEra);
    SetCheck(m_gannen, m_settings.CalendarGannen);
    SetCheck(m_rokuyo, m_settings.CalendarRokuyo);
    m_gannen->setEnabled(m_era->isChecked());

    for (QCheckBox* box : {m_colors, m_era, m_gannen, m_rokuyo})
        connect(box, &QCheckBox::clicked, this, [this] { OnSettingChanged(); });
    connect(m_era, &QCheckBox::toggled, m_gannen, &QWidget::setEnabled);
}

bool CPageCalendar::OnApply() {
    m_settings.CalendarColors = GetCheck(m_colors);
    m_settings.CalendarEra = GetCheck(m_era);
    m_settings.CalendarGannen = GetCheck(m_gannen);
    m_settings.CalendarRokuyo = GetCheck(m_rokuyo);
    if (m_calendarChanged) m_calendarChanged();
    return true;
}

}  // namespace kivor
