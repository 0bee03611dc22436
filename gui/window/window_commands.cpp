#include "gui/window/window_commands.h"

#include <QStatusBar>

#include "gui/diary/main_view.h"
#include "gui/window/main_frame.h"

namespace kivor {

namespace {

// The edit items act on the editor only while it is the active pane.
void BindEditCommand(CMainFrame& frame, int id, void (QPlainTextEdit::*edit)()) {
    frame.SetHandler(id, [&frame, edit] {
        if (frame.ActivePane() == frame.MainView()) (frame.MainView()->*edit)();
    });
}

}  // namespace

void BindWindowCommands(CMainFrame& frame) {
    BindEditCommand(frame, ID_EDIT_UNDO, &QPlainTextEdit::undo);
    BindEditCommand(frame, ID_EDIT_CUT, &QPlainTextEdit::cut);
    BindEditCommand(frame, ID_EDIT_COPY, &QPlainTextEdit::copy);
    BindEditCommand(frame, ID_EDIT_PASTE, &QPlainTextEdit::paste);
    frame.SetHandler(ID_APP_EXIT, [&frame] { frame.close(); });
    QAction* statusBar = frame.Action(ID_VIEW_STATUS_BAR);
    statusBar->setCheckable(true);
    statusBar->setChecked(true);
    frame.SetHandler(ID_VIEW_STATUS_BAR, [&frame, statusBar] {
        frame.statusBar()->setVisible(statusBar->isChecked());
    });
}

}  // namespace kivor
