// The channel by which a second start on a diary folder asks the copy that
// already runs on it to show its window: a local socket beside the lock
// file, in the user's private runtime folder.
#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

namespace kivor {

// The running copy's end.
class RaiseServer : public QObject {
    Q_OBJECT
  public:
    explicit RaiseServer(QObject* parent = nullptr);

    // Listens on socketPath, replacing a socket that a copy which ended
    // without cleaning up left behind (the caller holds the folder's lock,
    // so no live copy listens there). False when it cannot listen.
    bool Listen(const QString& socketPath);

  signals:
    // A second start asked for the window. activationToken: the desktop's
    // token that lets the window take the focus, "" when it gave none.
    void raiseRequested(const QString& activationToken);

  private:
    void OnNewConnection();

    QLocalServer* m_server;
};

// The second start's end: asks the copy listening on socketPath to show its
// window and waits up to timeoutMs for its answer, retrying while the copy
// is still starting. True when the running copy answered.
bool AskRunningCopyToRaise(const QString& socketPath, const QString& activationToken,
                           int timeoutMs);

}  // namespace kivor
