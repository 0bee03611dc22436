// Watches the diary folder and the open day's file for changes made by other
// programs (a sync tool, another editor), and tells of them once things have
// settled for a moment, so a burst of changes is one notice.
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <future>
#include <memory>
#include <string>

#include "platform/inotify_watch.h"

class DiaryFolderWatch : public QObject {
    Q_OBJECT

  public:
    // Takes over the watch of the diary folder's names, set up before the
    // folder was listed (a missing folder is not watched); changes it
    // queued before are told too. Changes of the attributes of the
    // folder's files are watched from a moment later on (added on a thread
    // of their own, so the window does not wait for them).
    explicit DiaryFolderWatch(kivor::InotifyWatch watch, QObject* parent = nullptr);
    ~DiaryFolderWatch() override;

    // The file of the open day (CP932); empty when no day is open.
    void SetOpenDayFile(const std::string& path);

    // How long changes must be quiet before they are told.
    static constexpr int kSettleMs = 250;
    // When the attributes of the folder's files are added to the watch.
    static constexpr int kAttributesAfterMs = 250;

  signals:
    // Files were added to, removed from or renamed in the folder.
    void folderChanged();
    // The open day's file was written, replaced or deleted.
    void openDayFileChanged();

  private:
    void ReadChanges();
    void WatchOpenDayFile();

    kivor::InotifyWatch m_watch;
    std::future<void> m_addingAttributes;
    // Goes before the watch's descriptor is closed.
    std::unique_ptr<QSocketNotifier> m_notifier;
    QTimer m_folderTimer;
    QTimer m_fileTimer;
    std::string m_openDayFile;
};
