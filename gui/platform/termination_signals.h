// The signals that ask the program to end (SIGTERM from the session or a
// `kill`, SIGHUP when the terminal goes, SIGINT from Ctrl+C), turned into a
// Qt signal on the GUI thread. The handler only writes the signal's number
// into a pipe; everything else happens in the event loop.
#pragma once

#include <QObject>
#include <memory>

class QSocketNotifier;

namespace kivor {

class TerminationSignals : public QObject {
    Q_OBJECT

  public:
    // Installs the handlers; one object at a time.
    explicit TerminationSignals(QObject* parent = nullptr);
    // Gives the signals their default actions back.
    ~TerminationSignals() override;

    // Gives the signals their default actions back now: a second signal
    // ends the program at once.
    void Uninstall();
    bool IsInstalled() const { return m_installed; }

  signals:
    void received(int signalNumber);

  private:
    void OnReadable();

    bool m_installed = false;
    QSocketNotifier* m_notifier = nullptr;
};

}  // namespace kivor
