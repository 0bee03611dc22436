#include "gui/window/calendar_words_box.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyleOptionFrame>
#include <QToolTip>

CCalendarWordsBox::CCalendarWordsBox(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CCalendarWordsBox::setText(const QString& words) {
    if (words == m_words) return;
    m_words = words;
    update();
}

void CCalendarWordsBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, this);
    frame.state |= QStyle::State_Sunken | QStyle::State_ReadOnly;
    style()->drawPrimitive(QStyle::PE_FrameLineEdit, &frame, &painter, this);
    constexpr int kMargin = 4;
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(rect().adjusted(kMargin + frame.lineWidth, 0, -kMargin, 0),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_words);
}

bool CCalendarWordsBox::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), m_words, this);
        return true;
    }
    return QWidget::event(event);
}
