#pragma once

#include <QDateTime>
#include <QFutureWatcher>
#include <QObject>
#include <QString>

namespace vaj::network::sync {

// What the database knows of a document's file: its hash and the size and modification time it
// was taken at.
struct KnownFileState
{
    QString hash;
    qint64 size = -1;
    QDateTime modified;
};

struct ContentHashResult
{
    // Changing: written to while it was read; no hash of it goes up, it is tried again later.
    enum Status { Hashed, Missing, Unreadable, Changing };
    Status status = Unreadable;
    QString hash;
};

// The content hash of a local file, for up-sync: the known hash while the file still has the
// size and modification time it was taken at, otherwise the file read once on the global thread
// pool, so neither the sync thread nor the database lock waits for a large file. Reports once,
// through finished(), on a later pass of the event loop. Lives on the thread that made it.
class ContentHashTask : public QObject
{
    Q_OBJECT
public:
    ContentHashTask(const QString& path, const KnownFileState& known, QObject* parent);

    void start();
    ContentHashResult result() const { return m_result; }
    // Whether the last start() read the file rather than reusing the known hash.
    bool readFile() const { return m_readFile; }

    // Reads and hashes the file on the calling thread; a hash only of a file that stood still.
    static ContentHashResult hashFile(const QString& path);

Q_SIGNALS:
    void finished();

private Q_SLOTS:
    void onHashed();
    void report();

private:
    const QString m_path;
    const KnownFileState m_known;
    ContentHashResult m_result;
    bool m_readFile = false;
    QFutureWatcher<ContentHashResult> m_watcher;
};

} // namespace vaj::network::sync
