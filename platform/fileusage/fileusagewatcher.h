#pragma once

#include <QObject>
#include <QString>

namespace vaj::util {

// Follows how many other processes hold one file (see FileUsageScan) and reports changes of the
// count. Watchers of one thread are polled together: one scan per poll, run on a thread of its
// own, serves all of them, at the shortest interval among them. Lives and is called in the
// thread that made it; usageCount() scans in the caller's thread.
class FileUsageWatcher : public QObject
{
    Q_OBJECT
    // Milliseconds between polls; 1000 at first.
    Q_PROPERTY(int interval READ interval WRITE setInterval)
public:
    explicit FileUsageWatcher(const QString& path, QObject* parent = nullptr);
    ~FileUsageWatcher() override;

    QString path() const { return m_path; }
    // Scans now: the number of other processes holding the file, or -1 when it cannot be told.
    int usageCount();
    int interval() const { return m_interval; }
    void setInterval(int milliseconds);

Q_SIGNALS:
    void fileUsageChanged(int usageCount);

private Q_SLOTS:
    void checkUsageCount();

private:
    friend class FileUsagePoller;
    void apply(int count);

    QString m_path;
    int m_interval = 1000;
    int m_lastCount = 0;
};

} // namespace vaj::util
