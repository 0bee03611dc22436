#include "gui/settings/page_link.h"

#include <QCheckBox>
#include <QLineEdit>

#include "gui/settings/cp932_line_edit.h"
#include "gui/settings/page_controls.h"
#include "gui/settings/settings_gui_texts.h"

namespace kivor {

CPageLink::CPageLink(Settings& settings)
    : PropertyPage(LinkPageTitle(), QSize(280, 185)), m_settings(settings) {}

void CPageLink::OnInitDialog() {
    MakeGroupBox(this, QString(), Dlu(7, 7, 266, 62));
    m_addHomePageLink = MakeCheckBox(this, 1067, AddHomePageLinkText(), Dlu(15, 20, 200, 10));
    MakeLabel(this, UrlLabel(), Dlu(15, 42, 20, 8));
    m_url = MakeLineEdit(this, 1066, Dlu(40, 40, 225, 12));

    m_modern = MakeCheckBox(this, 1090, ModernHtmlText(), Dlu(15, 80, 258, 10));

    SetCheck(m_addHomePageLink, m_settings.AddHomePageLink);
    SetCheck(m_modern, m_settings.ExportModernHtml);
    // The address is held in a field of 255 bytes: the box takes no more.
    LimitBox(m_url, kRoomUrlToHomePage);
    SetBoxBytes(m_url, m_settings.UrlToHomePage);
    m_url->setEnabled(m_settings.AddHomePageLink != 0);

    // The page never marks itself changed.
    connect(m_addHomePageLink, &QCheckBox::clicked, this, &CPageLink::OnAddHomePageLink);
}

void CPageLink::OnAddHomePageLink() {
    m_url->setEnabled(m_addHomePageLink->isChecked());
}

bool CPageLink::OnApply() {
    m_settings.AddHomePageLink = GetCheck(m_addHomePageLink);
    m_settings.ExportModernHtml = GetCheck(m_modern);
    // Also while the box is greyed out.
    m_settings.UrlToHomePage = BoxBytes(m_url);
    return true;
}

}  // namespace kivor
