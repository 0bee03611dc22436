#include "gui/diary/stats_dlg.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QThreadPool>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "diary/manuscript_paper.h"
#include "gui/window/window_gui_texts.h"

using namespace kivor;

namespace {

QString Number(std::int64_t n) {
    return QLocale(QLocale::Japanese, QLocale::Japan).toString(static_cast<qlonglong>(n));
}

QString DateText(const EntryDate& date) {
    return StatsDateText(date.year, date.month, date.day);
}

QString RunText(const DayRun& run) {
    if (run.length == 0) return NoRunText();
    if (run.length == 1) return OneDayRunText(DateText(run.first));
    return RunLengthText(Number(run.length), DateText(run.first), DateText(run.last));
}

}  // namespace

CStatsDlg::CStatsDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("statistics"));
    setWindowTitle(StatsCaption());
    m_summary = new QLabel(this);
    m_summary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_table = new QTreeWidget(this);
    m_table->setColumnCount(4);
    m_table->setHeaderLabels(
        {StatsPeriodHeader(), StatsDaysHeader(), StatsCharsHeader(), StatsSheetsHeader()});
    m_table->header()->setStretchLastSection(false);
    m_table->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(CloseButtonText());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_summary);
    layout->addWidget(m_table, 1);
    layout->addWidget(buttons);
    resize(420, 420);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

CStatsDlg::~CStatsDlg() {
    if (m_cancel) *m_cancel = true;
}

void CStatsDlg::Start(const std::string& folder, const EntryDate& today) {
    if (m_cancel) *m_cancel = true;
    m_cancel = std::make_shared<std::atomic<bool>>(false);
    m_summary->setText(StatsRunningText());
    m_table->clear();
    QPointer<CStatsDlg> self(this);
    QThreadPool::globalInstance()->start([self, folder, today, cancel = m_cancel] {
        DiaryStats stats = ComputeDiaryStats(folder, today, [&cancel] { return cancel->load(); });
        if (*cancel) return;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, cancel, stats = std::move(stats)] {
                if (self && !*cancel) self->Show(stats);
            },
            Qt::QueuedConnection);
    });
}

void CStatsDlg::Show(const DiaryStats& stats) {
    m_summary->setText(StatsSummaryText(Number(stats.days), Number(stats.chars),
                                        Number(ManuscriptSheets(stats.rows)),
                                        RunText(stats.longest), RunText(stats.current)));
    m_table->clear();
    std::size_t month = 0;
    for (const PeriodStats& year : stats.years) {
        auto* yearItem =
            new QTreeWidgetItem(m_table, {StatsYearText(year.year), Number(year.days),
                                          Number(year.chars), Number(ManuscriptSheets(year.rows))});
        for (; month < stats.months.size() && stats.months[month].year == year.year; ++month) {
            const PeriodStats& m = stats.months[month];
            new QTreeWidgetItem(yearItem, {StatsMonthText(m.month), Number(m.days), Number(m.chars),
                                           Number(ManuscriptSheets(m.rows))});
        }
        for (int column = 1; column < 4; ++column)
            yearItem->setTextAlignment(column, Qt::AlignRight);
    }
    emit ready();
}
