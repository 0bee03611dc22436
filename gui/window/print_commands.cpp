#include "gui/window/print_commands.h"

#include <QPageSetupDialog>
#include <QPrintDialog>

#include "gui/diary/main_view.h"
#include "gui/window/main_frame.h"

namespace kivor {

PrintCommands::PrintCommands(CMainFrame& frame) : QObject(&frame), m_frame(frame) {
    m_frame.SetHandler(ID_FILE_PRINT, [this] { Print(); });
    m_frame.SetHandler(ID_FILE_PRINT_SETUP, [this] { PrintSetup(); });
}

PrintCommands::~PrintCommands() = default;

QPrinter& PrintCommands::Printer() {
    if (!m_printer) m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

void PrintCommands::Print() {
    if (!m_frame.EditorActive()) return;
    QPrintDialog dialog(&Printer(), &m_frame);
    if (dialog.exec() != QDialog::Accepted) return;
    m_frame.MainView()->print(&Printer());
}

void PrintCommands::PrintSetup() {
    QPageSetupDialog dialog(&Printer(), &m_frame);
    dialog.exec();
}

}  // namespace kivor
