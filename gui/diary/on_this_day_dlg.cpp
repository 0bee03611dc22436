#include "gui/diary/on_this_day_dlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "diary/entry_store.h"
#include "diary/on_this_day.h"
#include "gui/diary/search_pane.h"
#include "gui/window/window_gui_texts.h"

using namespace kivor;

COnThisDayDlg::COnThisDayDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("onThisDay"));
    setWindowTitle(OnThisDayCaption());
    m_heading = new QLabel(this);
    m_list = new QListWidget(this);
    m_list->setUniformItemSizes(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(CloseButtonText());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_heading);
    layout->addWidget(m_list, 1);
    layout->addWidget(buttons);
    resize(480, 320);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto open = [this](QListWidgetItem* item) {
        const int row = m_list->row(item);
        if (row >= 0 && row < static_cast<int>(m_days.size())) emit openDay(m_days[row]);
    };
    connect(m_list, &QListWidget::itemClicked, this, open);
    connect(m_list, &QListWidget::itemActivated, this, open);
}

void COnThisDayDlg::Fill(const std::string& folder, const std::vector<EntryDate>& listed,
                         const EntryDate& today) {
    m_days = DaysOnThisDay(listed, today);
    m_list->clear();
    for (const EntryDate& date : m_days) {
        const std::optional<std::string> bytes = ReadEntry(folder, date);
        const QString line = bytes ? QString::fromStdString(FirstLineOf(*bytes)) : QString();
        m_list->addItem(ResultDateText(date) + QStringLiteral("  ") + line);
    }
    const QString day = MonthDayText(today.month, today.day);
    m_heading->setText(m_days.empty() ? OnThisDayNoneText(day)
                                      : OnThisDayCountText(day, m_days.size()));
    if (!m_days.empty()) m_list->setCurrentRow(0);
}
