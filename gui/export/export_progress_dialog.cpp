#include "gui/export/export_progress_dialog.h"

#include <QApplication>
#include <QPushButton>
#include <algorithm>
#include <limits>

#include "gui/export/export_gui_texts.h"

namespace kivor {

namespace {
// Events are handled at most this often: often enough to repaint smoothly,
// rarely enough to cost the run nothing.
constexpr qint64 kEventIntervalMs = 40;
// A run shorter than this shows no dialog.
constexpr qint64 kShowAfterMs = 500;
}  // namespace

ExportProgressDialog::ExportProgressDialog(QWidget* parent) : m_dialog(parent) {
    m_dialog.setObjectName(QStringLiteral("exportProgress"));
    m_dialog.setWindowTitle(ExportCaption());
    m_dialog.setCancelButtonText(ExportStopButtonText());
    m_dialog.setWindowModality(Qt::WindowModal);
    // Shown from Update only: the dialog's own timer would show it after
    // the run when the run was quicker than the timer, over the closing box.
    m_dialog.setMinimumDuration(std::numeric_limits<int>::max());
    m_dialog.setAutoReset(false);
    m_dialog.setAutoClose(false);
    m_dialog.reset();  // stops the timer the dialog started when it was made
}

ExportProgressDialog::~ExportProgressDialog() {
    if (m_busy) QApplication::restoreOverrideCursor();
    m_dialog.close();
}

ExportProgressFn ExportProgressDialog::Callback() {
    return [this](std::size_t done, std::size_t total) { return Update(done, total); };
}

bool ExportProgressDialog::Update(std::size_t done, std::size_t total) {
    // The first call and then every interval: the dialog's value changes and
    // pending events (painting, the 中止 button) are handled.
    if (done != 0 && m_sinceEvents.isValid() && m_sinceEvents.elapsed() < kEventIntervalMs &&
        done != total)
        return !m_dialog.wasCanceled();
    m_sinceEvents.start();
    if (!m_busy) {  // the run has begun: questions before it had the usual cursor
        QApplication::setOverrideCursor(Qt::BusyCursor);
        m_busy = true;
        m_sinceStart.start();
    }
    // The bar ends full when the last day is done. A run without days is done
    // from its start: a range of 0 to 0 would show a busy bar instead.
    const std::size_t steps = std::max<std::size_t>(total, 1);
    const std::size_t value = done >= total ? steps : done;
    const int max = static_cast<int>(std::min<std::size_t>(steps, INT32_MAX));
    if (m_dialog.maximum() != max) m_dialog.setMaximum(max);
    m_dialog.setLabelText(ExportProgressLabelText(done, total));
    m_dialog.setValue(static_cast<int>(std::min<std::size_t>(value, INT32_MAX)));
    if (done < total && !m_dialog.isVisible() && m_sinceStart.elapsed() >= kShowAfterMs)
        m_dialog.show();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    const bool goOn = !m_dialog.wasCanceled();
    if (done == total) m_dialog.hide();  // the closing message stands alone
    return goOn;
}

}  // namespace kivor
