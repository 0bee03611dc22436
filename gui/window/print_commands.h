// Printing the open day: ファイル > 印刷 (only while the editor is the active
// pane) and ファイル > プリンタの設定, on one printer kept for the session. A
// printed day is headed by its date, weekday, 和暦 and holiday.
#pragma once

#include <QObject>
#include <QPrinter>
#include <QTextDocument>
#include <memory>

class CMainFrame;

namespace kivor {

class PrintCommands : public QObject {
    Q_OBJECT

  public:
    // Sets the frame's handlers of the print commands.
    explicit PrintCommands(CMainFrame& frame);
    ~PrintCommands() override;

    // The open day as printed: its heading, then its text.
    std::unique_ptr<QTextDocument> OpenDayPrintout() const;
    // Prints it (the command's work once the dialog was answered).
    void PrintOpenDay(QPrinter& printer);

  private:
    QPrinter& Printer();
    void Print();
    void PrintSetup();

    CMainFrame& m_frame;
    std::unique_ptr<QPrinter> m_printer;  // made on first use
};

}  // namespace kivor
