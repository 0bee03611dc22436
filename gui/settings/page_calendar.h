// The calendar's options page (tab "カレンダー"): four boxes bound to
// settings.
#pragma once

#include <functional>

#include "gui/platform/property_sheet.h"
#include "settings/settings.h"

class QCheckBox;

namespace kivor {

class CPageCalendar : public PropertyPage {
    Q_OBJECT
  public:
    // `calendarChanged` lets the windows show the options; it runs after
    // every apply.
    CPageCalendar(Settings& settings, std::function<void()> calendarChanged);

    bool OnApply() override;

  protected:
    void OnInitDialog() override;

  private:
    Settings& m_settings;
    std::function<void()> m_calendarChanged;
    QCheckBox* m_colors = nullptr;
    QCheckBox* m_era = nullptr;
    QCheckBox* m_gannen = nullptr;
    QCheckBox* m_rokuyo = nullptr;
};

}  // namespace kivor
