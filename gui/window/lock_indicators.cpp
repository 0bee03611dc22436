#include "gui/window/lock_indicators.h"

#include <QApplication>
#include <QKeyEvent>
#include <QStatusBar>

#include "gui/window/lock_keys.h"
#include "gui/window/window_gui_texts.h"

namespace kivor {

namespace {

struct IndicatorDef {
    LockKey key;
    const char* text;
};
const IndicatorDef kIndicators[] = {{LockKey::kana, kIndicatorKana},
                                    {LockKey::caps, kIndicatorCaps},
                                    {LockKey::num, kIndicatorNum},
                                    {LockKey::scroll, kIndicatorScroll}};

}  // namespace

LockIndicators::LockIndicators(QWidget* window, QStatusBar* bar)
    : QObject(window), m_window(window) {
    const QFontMetrics metrics(bar->font());
    for (int i = 0; i < 4; ++i) {
        auto* pane = new QLabel(bar);
        pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        pane->setAlignment(Qt::AlignCenter);
        pane->setMinimumWidth(metrics.horizontalAdvance(QString::fromUtf8(kIndicators[i].text)) +
                              8);
        bar->addPermanentWidget(pane);
        m_panes[i] = pane;
    }
    Update();
    qApp->installEventFilter(this);
}

LockIndicators::~LockIndicators() {
    qApp->removeEventFilter(this);
}

void LockIndicators::Update() {
    for (int i = 0; i < 4; ++i) {
        m_panes[i]->setText(IsLockKeyOn(kIndicators[i].key) ? QString::fromUtf8(kIndicators[i].text)
                                                            : QString());
    }
}

bool LockIndicators::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_CapsLock || key == Qt::Key_NumLock || key == Qt::Key_ScrollLock ||
            key == Qt::Key_Kana_Lock || key == Qt::Key_Hiragana_Katakana ||
            key == Qt::Key_Katakana || key == Qt::Key_Hiragana) {
            Update();
        }
    } else if (event->type() == QEvent::WindowActivate && watched == m_window) {
        Update();
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace kivor
