#include "gui/diary/day_count_label.h"

#include "diary/diary_stats.h"
#include "diary/manuscript_paper.h"
#include "gui/diary/diary_gui_texts.h"
#include "gui/diary/editor_text.h"
#include "gui/diary/main_view.h"
#include "gui/platform/qt_text.h"

using namespace kivor;

CDayCountLabel::CDayCountLabel(CMainView* editor, QWidget* parent)
    : QLabel(parent), m_editor(editor) {
    setObjectName(QStringLiteral("dayCount"));
    constexpr int kPauseMs = 250;
    m_pause.setSingleShot(true);
    m_pause.setInterval(kPauseMs);
    connect(&m_pause, &QTimer::timeout, this, &CDayCountLabel::Update);
    connect(m_editor, &QPlainTextEdit::textChanged, &m_pause, qOverload<>(&QTimer::start));
}

void CDayCountLabel::Update() {
    if (m_editor->m_szDateKey.empty()) {
        clear();
        return;
    }
    // Counted as the text would be stored, as the statistics count it.
    const QString text = m_editor->toPlainText();
    const std::optional<std::string> stored = EditorTextToEntry(text);
    const std::string bytes = stored ? *stored : ToCp932Lossy(text);
    setText(DayCountText(CountEntryChars(bytes), ManuscriptSheets(ManuscriptRows(bytes))));
}
