// Printing the open day: ファイル > 印刷 (only while the editor is the active
// pane) and ファイル > プリンタの設定, on one printer kept for the session.
#pragma once

#include <QObject>
#include <QPrinter>
#include <memory>

class CMainFrame;

namespace kivor {

class PrintCommands : public QObject {
    Q_OBJECT

  public:
    // Sets the frame's handlers of the print commands.
    explicit PrintCommands(CMainFrame& frame);
    ~PrintCommands() override;

  private:
    QPrinter& Printer();
    void Print();
    void PrintSetup();

    CMainFrame& m_frame;
    std::unique_ptr<QPrinter> m_printer;  // made on first use
};

}  // namespace kivor
