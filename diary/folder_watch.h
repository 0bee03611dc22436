// Watches the diary folder and the open day's file for changes made by other
// programs (a sync tool, another editor), and tells of them once things have
// settled for a moment, so a burst of changes is one notice.
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <memory>
#include <string>

#include "platform/inotify_watch.h"

class DiaryFolderWatch : public QObject {
    Q_OBJECT

  public:
    // folder: the diary folder (CP932, ends in '/'); it is watched from now
    // on (a missing folder is not watched).
    explicit DiaryFolderWatch(const std::string& folder, QObject* parent = nullptr);
    // Takes over a watch set up elsewhere (on the thread that listed the
    // folder); changes it queued before are told too.
    explicit DiaryFolderWatch(kivor::InotifyWatch watch, QObject* parent = nullptr);

    // The file of the open day (CP932); empty when no day is open.
    void SetOpenDayFile(const std::string& path);

    // How long changes must be quiet before they are told.
    static constexpr int kSettleMs = 250;

  signals:
    // Files were added to, removed from or renamed in the folder.
    void folderChanged();
    // The open day's file was written, replaced or deleted.
    void openDayFileChanged();

  private:
    void ReadChanges();
    void WatchOpenDayFile();

    kivor::InotifyWatch m_watch;
    // Goes before the watch's descriptor is closed.
    std::unique_ptr<QSocketNotifier> m_notifier;
    QTimer m_folderTimer;
    QTimer m_fileTimer;
    std::string m_openDayFile;
};
