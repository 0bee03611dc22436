#include "gui/diary/find_bar.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QToolButton>

#include "diary/search_text.h"
#include "gui/diary/diary_gui_texts.h"
#include "gui/diary/editor_text.h"
#include "gui/platform/qt_text.h"

using namespace kivor;

CFindBar::CFindBar(QPlainTextEdit* editor, QWidget* parent) : QWidget(parent), m_editor(editor) {
    setObjectName(QStringLiteral("findBar"));
    m_field = new QLineEdit(this);
    m_field->setPlaceholderText(FindFieldPlaceholder());
    m_field->setClearButtonEnabled(true);
    auto* previous = m_previous = new QToolButton(this);
    previous->setText(FindPreviousText());
    previous->setToolTip(FindPreviousTip());
    previous->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto* next = m_next = new QToolButton(this);
    next->setText(FindNextText());
    next->setToolTip(FindNextTip());
    next->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_kanaAlike = new QCheckBox(FindKanaAlikeText(), this);
    m_status = new QLabel(this);
    // Room for the longest it says, so that no count or notice is cut.
    m_status->setMinimumWidth(m_status->fontMetrics().horizontalAdvance(FindNothingText()));
    auto* close = new QToolButton(this);
    close->setText(FindCloseText());
    close->setToolTip(FindCloseTip());
    close->setAutoRaise(true);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    m_label = new QLabel(FindLabelText(), this);
    layout->addWidget(m_label);
    layout->addWidget(m_field, 1);
    layout->addWidget(previous);
    layout->addWidget(next);
    layout->addWidget(m_kanaAlike);
    layout->addWidget(m_status);
    layout->addWidget(close);

    connect(next, &QToolButton::clicked, this, &CFindBar::FindNext);
    connect(previous, &QToolButton::clicked, this, &CFindBar::FindPrevious);
    connect(close, &QToolButton::clicked, this, &CFindBar::Close);
    connect(m_field, &QLineEdit::textEdited, this, [this] {
        // As the user types, the match at (or after) the selection's start
        // is selected.
        QTextCursor cursor = m_editor->textCursor();
        cursor.setPosition(cursor.selectionStart());
        m_editor->setTextCursor(cursor);
        if (m_field->text().trimmed().isEmpty()) {
            m_status->clear();
            return;
        }
        FindNext();
    });
    connect(m_editor, &QPlainTextEdit::textChanged, this, &CFindBar::Recount);
    connect(m_editor, &QPlainTextEdit::selectionChanged, this, &CFindBar::Recount);
    // Its width is what the editor has; its controls never push the window
    // or the tree.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    hide();
}

void CFindBar::Open() {
    show();
    emit used();
    Recount();  // the open day may have changed while the bar was closed
    m_field->setFocus(Qt::ShortcutFocusReason);
    m_field->selectAll();
}

void CFindBar::Close() {
    hide();
    m_status->clear();
    if (m_editor->isEnabled()) m_editor->setFocus(Qt::OtherFocusReason);
}

std::vector<CFindBar::Place> CFindBar::Places() const {
    const bool kana = m_kanaAlike->isChecked();
    const std::vector<std::string> words = QueryWords(m_field->text().toStdString(), kana);
    if (words.empty()) return {};
    // The text as it would be stored: the same decoding and folding as the
    // diary search sees in the entry file.
    const QString text = m_editor->toPlainText();
    const std::optional<std::string> stored = EditorTextToEntry(text);
    const FoldedText folded = FoldCp932(stored ? *stored : ToCp932Lossy(text));
    std::vector<Place> places;
    const QTextDocument* document = m_editor->document();
    for (const MatchLine& line : MatchText(folded, words, kana)) {
        const QTextBlock block = document->findBlockByNumber(line.line);
        if (!block.isValid()) continue;
        for (const MatchRange& range : line.ranges) {
            const int start = block.position() + range.start;
            places.push_back({start, start + range.length});
        }
    }
    return places;
}

bool CFindBar::Step(int direction) {
    emit used();
    const std::vector<Place> places = Places();
    if (places.empty()) {
        m_status->setText(m_field->text().trimmed().isEmpty() ? QString() : FindNothingText());
        return false;
    }
    const QTextCursor current = m_editor->textCursor();
    const int n = static_cast<int>(places.size());
    int index = -1;
    if (direction > 0) {
        // The first match that starts at or after the selection's end (a
        // bare cursor: at or after the cursor).
        const int from = current.hasSelection() ? current.selectionEnd() : current.position();
        for (int i = 0; i < n && index < 0; ++i)
            if (places[i].start >= from) index = i;
        if (index < 0) index = 0;
    } else {
        const int before = current.selectionStart();
        for (int i = n - 1; i >= 0 && index < 0; --i)
            if (places[i].start < before) index = i;
        if (index < 0) index = n - 1;
    }
    QTextCursor cursor(m_editor->document());
    cursor.setPosition(places[index].start);
    cursor.setPosition(places[index].end, QTextCursor::KeepAnchor);
    m_editor->setTextCursor(cursor);
    m_editor->ensureCursorVisible();
    m_status->setText(QStringLiteral("%1 / %2").arg(index + 1).arg(n));
    return true;
}

void CFindBar::Recount() {
    if (!isVisible() || m_field->text().trimmed().isEmpty()) return;
    const std::vector<Place> places = Places();
    if (places.empty()) {
        m_status->setText(FindNothingText());
        return;
    }
    const QTextCursor current = m_editor->textCursor();
    for (std::size_t i = 0; i < places.size(); ++i) {
        if (places[i].start == current.selectionStart() &&
            places[i].end == current.selectionEnd()) {
            m_status->setText(QStringLiteral("%1 / %2").arg(i + 1).arg(places.size()));
            return;
        }
    }
    m_status->setText(FindCountText(static_cast<int>(places.size())));
}

bool CFindBar::FindNext() {
    return Step(+1);
}

bool CFindBar::FindPrevious() {
    return Step(-1);
}

void CFindBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The room the bar needs with its long texts, against what it has.
    const bool wasCompact = m_label->isHidden();
    for (QWidget* part : std::initializer_list<QWidget*>{m_label, m_previous, m_next}) part->show();
    m_kanaAlike->setText(FindKanaAlikeText());
    const bool compact = layout()->sizeHint().width() > width();
    for (QWidget* part : std::initializer_list<QWidget*>{m_label, m_previous, m_next})
        part->setVisible(!compact);
    m_kanaAlike->setText(compact ? FindKanaAlikeShortText() : FindKanaAlikeText());
    m_kanaAlike->setToolTip(compact ? FindKanaAlikeText() : QString());
    if (compact != wasCompact) layout()->invalidate();
}

void CFindBar::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Escape:
            Close();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (event->modifiers() & Qt::ShiftModifier)
                FindPrevious();
            else
                FindNext();
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}
