#include "gui/diary/search_pane.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTextDocument>
#include <QThreadPool>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdint>

#include "gui/diary/diary_gui_texts.h"

using namespace kivor;

namespace {

constexpr int kDebounceMs = 150;

QString DateText(const EntryDate& date) {
    return ResultDateText(date);
}

// Draws a row's HTML (the highlighted match) in the list.
class HtmlDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        opt.text.clear();
        opt.widget->style()->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
        QTextDocument doc;
        doc.setDefaultFont(opt.font);
        doc.setDocumentMargin(1);
        doc.setHtml(index.data(Qt::UserRole).toString());
        painter->save();
        painter->translate(opt.rect.topLeft());
        painter->setClipRect(opt.rect.translated(-opt.rect.topLeft()));
        doc.drawContents(painter);
        painter->restore();
    }
};

}  // namespace

QString ResultDateText(const EntryDate& date) {
    return DayWithWeekdayText(date.year, date.month, date.day, date.Weekday());
}

void CSearchResultModel::SetOutcome(SearchOutcome outcome) {
    beginResetModel();
    m_outcome = std::move(outcome);
    endResetModel();
}

int CSearchResultModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_outcome.days.size());
}

MatchLine CSearchResultModel::FirstLine(int row) const {
    const auto lines = m_outcome.LinesOf(m_outcome.days.at(row));
    return lines.empty() ? MatchLine{} : lines.front();
}

QString CSearchResultModel::RowHtml(int row) const {
    const MatchLine line = FirstLine(row);
    const QString text = QString::fromUtf8(line.text);
    QString html = DateText(m_outcome.days.at(row).date).toHtmlEscaped() + "&nbsp;&nbsp;";
    int at = 0;
    for (const MatchRange& r : line.ranges) {
        html += text.mid(at, r.start - at).toHtmlEscaped();
        html += "<b style=\"background-color:#ffe680\">" +
                text.mid(r.start, r.length).toHtmlEscaped() + "</b>";
        at = r.start + r.length;
    }
    html += text.mid(at).toHtmlEscaped();
    return html;
}

QVariant CSearchResultModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    if (role == Qt::DisplayRole) {
        return DateText(m_outcome.days.at(index.row()).date) + "  " +
               QString::fromUtf8(FirstLine(index.row()).text);
    }
    if (role == Qt::UserRole) return RowHtml(index.row());
    return {};
}

CSearchPane::CSearchPane(std::shared_ptr<SearchIndex> index, QWidget* parent)
    : QWidget(parent), m_index(std::move(index)) {
    setObjectName(QStringLiteral("searchPane"));
    m_field = new QLineEdit(this);
    m_field->setPlaceholderText(SearchFieldPlaceholder());
    m_field->setClearButtonEnabled(true);
    m_kanaAlike = new QCheckBox(SearchKanaAlikeText(), this);
    m_count = new QLabel(this);
    m_list = new QListView(this);
    m_model = new CSearchResultModel(this);
    m_list->setModel(m_model);
    m_list->setItemDelegate(new HtmlDelegate(m_list));
    m_list->setUniformItemSizes(true);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_field);
    layout->addWidget(m_kanaAlike);
    layout->addWidget(m_count);
    layout->addWidget(m_list, 1);

    m_debounce.setSingleShot(true);
    m_debounce.setInterval(kDebounceMs);
    connect(&m_debounce, &QTimer::timeout, this, &CSearchPane::SearchNow);
    connect(m_field, &QLineEdit::textChanged, this, [this] { m_debounce.start(); });
    connect(m_kanaAlike, &QCheckBox::toggled, this, &CSearchPane::SearchNow);
    connect(m_field, &QLineEdit::returnPressed, this, [this] {
        if (m_debounce.isActive()) return;  // results still to come: Enter waits for them
        if (m_model->rowCount() > 0)
            OpenRow(m_list->currentIndex().isValid() ? m_list->currentIndex().row() : 0, 0, 0);
    });
    connect(m_list, &QListView::activated, this,
            [this](const QModelIndex& index) { OpenRow(index.row(), 0, 0); });
    connect(m_list, &QListView::clicked, this,
            [this](const QModelIndex& index) { OpenRow(index.row(), 0, 0); });
}

CSearchPane::~CSearchPane() {
    m_sequence->CancelAll();
}

void CSearchPane::SearchNow() {
    m_debounce.stop();
    const std::uint64_t id = m_sequence->Begin();
    SearchQuery query{m_field->text().toStdString(), m_kanaAlike->isChecked()};
    if (QueryWords(query.text).empty()) {
        ShowOutcome(id, {});
        return;
    }
    emit aboutToSearch();
    m_count->setText(SearchRunningText());
    QPointer<CSearchPane> self(this);
    std::shared_ptr<SearchIndex> index = m_index;
    std::shared_ptr<QuerySequence> sequence = m_sequence;
    QThreadPool::globalInstance()->start([self, index, sequence, id, query] {
        SearchOutcome outcome =
            index->Search(query, [&sequence, id] { return sequence->IsStale(id); });
        if (outcome.cancelled) return;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, id, outcome = std::move(outcome)]() mutable {
                if (self) self->ShowOutcome(id, std::move(outcome));
            },
            Qt::QueuedConnection);
    });
}

void CSearchPane::ShowOutcome(std::uint64_t id, SearchOutcome outcome) {
    if (m_sequence->IsStale(id)) return;  // a newer query is on its way
    const int days = static_cast<int>(outcome.days.size());
    m_model->SetOutcome(std::move(outcome));
    m_row = -1;
    m_count->setText(m_field->text().trimmed().isEmpty() ? QString() : SearchFoundText(days));
    if (days > 0) m_list->setCurrentIndex(m_model->index(0));
    emit searchFinished(days);
}

void CSearchPane::OpenRow(int row, int lineIndex, int rangeIndex) {
    if (row < 0 || row >= m_model->rowCount()) return;
    const SearchOutcome& outcome = m_model->Outcome();
    const auto lines = outcome.LinesOf(outcome.days[row]);
    if (lines.empty()) return;
    lineIndex = std::clamp(lineIndex, 0, static_cast<int>(lines.size()) - 1);
    const MatchLine& line = lines[lineIndex];
    if (line.ranges.empty()) return;
    rangeIndex = std::clamp(rangeIndex, 0, static_cast<int>(line.ranges.size()) - 1);
    m_row = row;
    m_line = lineIndex;
    m_range = rangeIndex;
    m_list->setCurrentIndex(m_model->index(row));
    const MatchRange& range = line.ranges[rangeIndex];
    emit openMatch(outcome.days[row].date, line.line, range.start, range.length);
}

void CSearchPane::Step(int direction) {
    const int rows = m_model->rowCount();
    if (rows == 0) return;
    if (m_row < 0) {
        OpenRow(direction > 0 ? 0 : rows - 1, direction > 0 ? 0 : INT32_MAX,
                direction > 0 ? 0 : INT32_MAX);
        return;
    }
    const SearchOutcome& outcome = m_model->Outcome();
    const auto lines = outcome.LinesOf(outcome.days[m_row]);
    int row = m_row, line = m_line, range = m_range + direction;
    if (range < 0 || range >= static_cast<int>(lines[line].ranges.size())) {
        line += direction;
        range = direction > 0 ? 0 : INT32_MAX;
        if (line < 0 || line >= static_cast<int>(lines.size())) {
            row = (row + direction + rows) % rows;  // round the list
            line = direction > 0 ? 0 : INT32_MAX;
        }
    }
    OpenRow(row, line, range);
}

void CSearchPane::NextMatch() {
    Step(+1);
}
void CSearchPane::PreviousMatch() {
    Step(-1);
}

void CSearchPane::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F3) {
        Step(event->modifiers() & Qt::ShiftModifier ? -1 : +1);
        return;
    }
    QWidget::keyPressEvent(event);
}
