#include "platform/window_fit.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>

namespace kivor {

namespace {

constexpr char kFittedProperty[] = "kivorFittedToScreen";

class FirstShowFitter : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            const Qt::WindowType type = widget->windowType();
            if (widget->isWindow() && (type == Qt::Window || type == Qt::Dialog) &&
                !widget->property(kFittedProperty).toBool()) {
                widget->setProperty(kFittedProperty, true);
                FitWindowToScreen(widget);
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

QSize FitToArea(const QSize& wanted, const QRect& available) {
    if (available.isEmpty()) return wanted;
    return wanted.boundedTo(available.size());
}

void FitWindowToScreen(QWidget* window) {
    QScreen* screen = window->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect available = screen->availableGeometry();
    const QSize size = FitToArea(window->size(), available);
    if (size != window->size()) {
        // A fixed-size dialog gives up the part of its fixed size that the
        // screen cannot show.
        window->setMinimumSize(window->minimumSize().boundedTo(size));
        window->resize(size);
    }
    // A window placed by its parent can still lie partly off the area.
    if (window->testAttribute(Qt::WA_Moved) || window->parentWidget()) {
        QPoint topLeft = window->pos();
        topLeft.setX(qBound(available.left(), topLeft.x(), available.right() - size.width() + 1));
        topLeft.setY(qBound(available.top(), topLeft.y(), available.bottom() - size.height() + 1));
        if (topLeft != window->pos()) window->move(topLeft);
    }
}

void FitWindowsToScreenWhenFirstShown() {
    static FirstShowFitter* fitter = nullptr;
    if (fitter) return;
    fitter = new FirstShowFitter(qApp);
    qApp->installEventFilter(fitter);
}

}  // namespace kivor
