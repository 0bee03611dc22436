#include "gui/window/print_commands.h"

#include <QPageSetupDialog>
#include <QPrintDialog>

#include "calendar/calendar_settings.h"
#include "gui/diary/main_view.h"
#include "gui/platform/qt_text.h"
#include "gui/window/day_printout.h"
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
    PrintOpenDay(Printer());
}

std::unique_ptr<QTextDocument> PrintCommands::OpenDayPrintout() const {
    const CMainView& view = *m_frame.MainView();
    const QString heading = view.m_szDateKey.empty()
                                ? QString()
                                : FromCp932(DayHeadingText(
                                      view.Day().Date(), CalendarOptionsOf(m_frame.GetSettings())));
    return MakeDayPrintout(heading, view.toPlainText(), view.font());
}

void PrintCommands::PrintOpenDay(QPrinter& printer) {
    OpenDayPrintout()->print(&printer);
}

void PrintCommands::PrintSetup() {
    QPageSetupDialog dialog(&Printer(), &m_frame);
    dialog.exec();
}

}  // namespace kivor
