#include "gui/window/editor_area.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "gui/diary/find_bar.h"
#include "gui/window/window_gui_texts.h"

CEditorArea::CEditorArea(QPlainTextEdit* editor, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("editorArea"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The hint lies over the editor; the editor stays where it is (and keeps
    // its size), so nothing about it changes when the hint goes.
    auto* stack = new QStackedLayout;
    stack->setStackingMode(QStackedLayout::StackAll);
    m_hint = new QLabel(kivor::EmptyDiaryHint(), this);
    m_hint->setObjectName(QStringLiteral("emptyDiaryHint"));
    m_hint->setAlignment(Qt::AlignCenter);
    m_hint->setWordWrap(true);
    m_hint->setMargin(16);
    m_hint->setAutoFillBackground(true);
    QPalette palette = m_hint->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Base));
    m_hint->setPalette(palette);
    m_hint->hide();
    stack->addWidget(editor);
    stack->addWidget(m_hint);
    stack->setCurrentWidget(editor);
    layout->addLayout(stack, 1);
    m_findBar = new CFindBar(editor, this);
    layout->addWidget(m_findBar);
}

void CEditorArea::ShowHint(bool show) {
    m_hint->setVisible(show);
    if (show) m_hint->raise();
}
