#include "gui/settings/page_general.h"

#include <QCheckBox>

#include "gui/settings/page_controls.h"
#include "gui/settings/settings_gui_texts.h"

namespace kivor {

CPageGeneral::CPageGeneral(Settings& settings, std::function<void()> resortTree)
    : PropertyPage(GeneralPageTitle(), QSize(250, 127)),
      m_settings(settings),
      m_resortTree(std::move(resortTree)) {}

void CPageGeneral::OnInitDialog() {
    // Top to bottom.
    m_promptToSave = MakeCheckBox(this, 1013, PromptToSaveText(), Dlu(15, 15, 220, 10));
    m_showWriteHereMessage =
        MakeCheckBox(this, 1014, HideWriteHereMessageText(), Dlu(15, 32, 220, 10));
    m_yearOrderOlder = MakeCheckBox(this, 1063, YearOrderOlderText(), Dlu(15, 49, 220, 10));
    m_defaultDateYesterday =
        MakeCheckBox(this, 1068, DefaultDateYesterdayText(), Dlu(15, 66, 220, 10));
    m_newerIsUpper = MakeCheckBox(this, 1070, NewerIsUpperText(), Dlu(15, 83, 220, 10));
    m_openTodayAtStart = MakeCheckBox(this, 1071, OpenTodayAtStartText(), Dlu(15, 100, 220, 10));

    SetCheck(m_showWriteHereMessage, m_settings.ShowWriteHereMessage);
    SetCheck(m_yearOrderOlder, m_settings.YearOrderOlder);
    // Only exactly 1 asks before leaving an entry, so only 1 shows ticked.
    SetCheck(m_promptToSave, m_settings.PromptToSave == 1 ? 1 : 0);
    SetCheck(m_defaultDateYesterday, m_settings.SetDefaultDateYesterday);
    SetCheck(m_newerIsUpper, m_settings.NewerIsUpper);
    SetCheck(m_openTodayAtStart, m_settings.OpenTodayAtStart);

    // Only these boxes mark the page changed; 1063 and 1070 have no
    // handler, yet OK and Apply store them like the others.
    for (QCheckBox* box :
         {m_promptToSave, m_showWriteHereMessage, m_defaultDateYesterday, m_openTodayAtStart}) {
        connect(box, &QCheckBox::clicked, this, [this] { OnSettingChanged(); });
    }
}

bool CPageGeneral::OnApply() {
    m_settings.ShowWriteHereMessage = GetCheck(m_showWriteHereMessage);
    m_settings.YearOrderOlder = GetCheck(m_yearOrderOlder);
    m_settings.PromptToSave = GetCheck(m_promptToSave);
    m_settings.NewerIsUpper = GetCheck(m_newerIsUpper);
    m_settings.SetDefaultDateYesterday = GetCheck(m_defaultDateYesterday);
    m_settings.OpenTodayAtStart = GetCheck(m_openTodayAtStart);
    // The tree shows the order at once, on every apply.
    if (m_resortTree) m_resortTree();
    return true;
}

}  // namespace kivor
