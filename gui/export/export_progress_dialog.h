// The progress of an export run in the program: a dialog with the days done
// of the days in all and a 中止 button, shown when the run takes a moment.
// The run stays on the GUI thread; the callback lets the window repaint and
// the button be pressed between days.
#pragma once

#include <QElapsedTimer>
#include <QProgressDialog>

#include "export/export_progress.h"

namespace kivor {

class ExportProgressDialog {
  public:
    // The dialog is window-modal over `parent`, so nothing else there can be
    // used while the run goes on; a busy cursor shows for the run's length.
    explicit ExportProgressDialog(QWidget* parent);
    ~ExportProgressDialog();
    ExportProgressDialog(const ExportProgressDialog&) = delete;
    ExportProgressDialog& operator=(const ExportProgressDialog&) = delete;

    // The callback for RunExport; valid while this object lives.
    ExportProgressFn Callback();

  private:
    bool Update(std::size_t done, std::size_t total);

    QProgressDialog m_dialog;
    QElapsedTimer m_sinceEvents;
    QElapsedTimer m_sinceStart;
    bool m_busy = false;  // the busy cursor is set
};

}  // namespace kivor
