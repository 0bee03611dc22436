// Watches the diary folder and the open day's file for changes made by other
// programs (a sync tool, another editor), and tells of them once things have
// settled for a moment, so a burst of changes is one notice.
#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>
#include <string>

class DiaryFolderWatch : public QObject {
    Q_OBJECT

  public:
    // folder: the diary folder (CP932, ends in '/').
    explicit DiaryFolderWatch(const std::string& folder, QObject* parent = nullptr);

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
    void WatchOpenDayFile();

    QFileSystemWatcher m_watcher;
    QTimer m_folderTimer;
    QTimer m_fileTimer;
    QString m_openDayFile;
};
