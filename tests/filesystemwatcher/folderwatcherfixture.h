#pragma once

#include "model/domainmodel.h"
#include "plugins/vaj.core.filesystemwatcher/vajfolderwatcher.h"
#include "watchertestbed.h"

#include <QtTest>
#include <atomic>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

// What the scenario tests of the folder watcher share: a watcher of a tree on disk over the real
// domain model, and the helpers that make, copy, hold and inspect files and the writer.

inline void writeFile(const QString& path, const QByteArray& data = "content")
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    file.write(data);
}

// Every mark of the watcher's kind that source carries, as "cp -a" brings them along.
inline void copyMarks(const QString& source, int targetFd)
{
    const QByteArray from = QFile::encodeName(source);
    char names[1024];
    const ssize_t size = ::listxattr(from.constData(), names, sizeof names);
    QVERIFY(size > 0);
    for (const char* name = names; name < names + size; name += strlen(name) + 1) {
        if (strncmp(name, "user.vaj_", 9) != 0)
            continue;
        char value[64];
        const ssize_t length = ::getxattr(from.constData(), name, value, sizeof value);
        QVERIFY(length > 0);
        QCOMPARE(::fsetxattr(targetFd, name, value, size_t(length), 0), 0);
    }
}

// Keeps every thread of the global pool busy, so the watcher's writer cannot start until release().
class PoolHold
{
public:
    bool hold()
    {
        for (int i = 0; i < m_threads; ++i) {
            QThreadPool::globalInstance()->start([this] {
                m_busy.release();
                m_letGo.acquire();
            });
        }
        return m_busy.tryAcquire(m_threads, 30000);
    }
    void release()
    {
        m_letGo.release(m_threads);
        m_threads = 0;
    }
    ~PoolHold() { release(); }

private:
    int m_threads = QThreadPool::globalInstance()->maxThreadCount();
    QSemaphore m_busy;
    QSemaphore m_letGo;
};

// Marks on disk, whose reading of one chosen file blocks until released: a writer held in the
// middle of a change. Counts the readers at once, which one writer keeps at one.
class BlockingIdentity : public vaj::fswatch::internal::AlternateDataStreamIdentificationStrategy
{
public:
    BlockingIdentity()
        : AlternateDataStreamIdentificationStrategy(QUuid::createUuid())
    {
    }
    void blockOn(const QString& path)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_blockedPath = path;
    }
    // The mark written on path (once): a writer held between adding documents and marking them.
    void blockMarkOn(const QString& path)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_blockedMarkPath = path;
    }
    void release() { m_letGo.release(); }
    bool isBlocking() const { return m_inside.load() > 0; }
    int mostReadersAtOnce() const { return m_mostReaders.load(); }

    quint64 readId(const QString& path) override
    {
        const int readers = ++m_readers;
        m_mostReaders = std::max(m_mostReaders.load(), readers);
        waitIfBlocked(path);
        const quint64 id = AlternateDataStreamIdentificationStrategy::readId(path);
        --m_readers;
        return id;
    }
    // A rescan reads the marks of the files it lists here, once it has listed their folder and
    // before it writes any change of it: a block here holds it between its look and its writes.
    quint64 readIdAt(int dirFd, const char* entryName, const QString& path) override
    {
        waitIfBlocked(path);
        return AlternateDataStreamIdentificationStrategy::readIdAt(dirFd, entryName, path);
    }

    void writeId(const QString& path, quint64 id) override
    {
        waitIfBlocked(path, m_blockedMarkPath);
        AlternateDataStreamIdentificationStrategy::writeId(path, id);
    }
    bool writeIdIfSame(const QString& path, quint64 id, quint64 device, quint64 inode) override
    {
        waitIfBlocked(path, m_blockedMarkPath);
        return AlternateDataStreamIdentificationStrategy::writeIdIfSame(path, id, device, inode);
    }

private:
    void waitIfBlocked(const QString& path) { waitIfBlocked(path, m_blockedPath); }
    void waitIfBlocked(const QString& path, QString& blockedPath)
    {
        bool block = false;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            block = path == blockedPath;
            if (block)
                blockedPath.clear(); // once
        }
        if (block) {
            ++m_inside;
            m_letGo.acquire();
            --m_inside;
        }
    }

    std::mutex m_lock;
    QString m_blockedPath;
    QString m_blockedMarkPath;
    QSemaphore m_letGo;
    std::atomic<int> m_inside { 0 };
    std::atomic<int> m_readers { 0 };
    std::atomic<int> m_mostReaders { 0 };
};

// Whether this process holds the file open.
inline bool isOpenHere(const QString& path)
{
    const QDir fds("/proc/self/fd");
    for (const QString& fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        char target[4096];
        const ssize_t length
            = ::readlink(QFile::encodeName(fds.filePath(fd)).constData(), target, sizeof target);
        if (length > 0 && QFile::decodeName(QByteArray(target, int(length))) == path)
            return true;
    }
    return false;
}

// Grows a file by a hole (sparse: slow to read, nothing on the disk) and a piece of data.
inline void appendPiece(const QString& path, qint64 hole, const QByteArray& piece)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.resize(file.size() + hole));
    QVERIFY(file.seek(file.size()));
    QCOMPARE(file.write(piece), qint64(piece.size()));
}

// Whether the folder's last change lies more than a step of the clock that stamps changes behind.
inline bool isSettled(const QString& folder)
{
    struct stat st
    {
    };
    timespec now {};
    timespec step {};
    if (::stat(QFile::encodeName(folder).constData(), &st) != 0
        || ::clock_gettime(CLOCK_REALTIME_COARSE, &now) != 0
        || ::clock_getres(CLOCK_REALTIME_COARSE, &step) != 0)
        return false;
    const auto ns = [](const timespec& t) { return qint64(t.tv_sec) * 1000000000 + t.tv_nsec; };
    return ns(st.st_ctim) + 2 * ns(step) < ns(now);
}

inline bool isTreeSettled(const QString& root)
{
    QDirIterator folders(
        root, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (folders.hasNext()) {
        if (!isSettled(folders.next()))
            return false;
    }
    return isSettled(root);
}

// The fixture of each test class: a watcher of root() started on the test bed, and what the tests
// ask of the model. Each test starts with a bound of 50 waiting changes, so that a flood is
// rescanned; a test about the order of live changes sets 0, the program's own bound.
class FolderWatcherFixture : protected WatcherTestBed
{
protected:
    // For the test class's init() and cleanup().
    void setUpWatcherTest() { setUpBed(); }
    void tearDownWatcherTest()
    {
        m_watcher.reset();
        m_rootPath.clear();
        m_pendingLimit = 50;
        m_nameFilters.clear();
        tearDownBed();
    }

    void startWatcher() { startWatcherAs(int(vaj::core::StorageLocation::Active)); }

    // Activates a watcher of the root and waits until it has taken the activation.
    void startWatcherAs(int status)
    {
        activateWatcher();
        if (status != int(vaj::core::StorageLocation::Active)) {
            QTRY_VERIFY_WITH_TIMEOUT(m_watcher->isIdle(), 10000);
            QCOMPARE(m_watcher->status(), status);
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(m_watcher->status(), int(vaj::core::StorageLocation::Active), 20000);
        waitIdle();
    }

    // Activates a watcher of the root without waiting for anything.
    void activateWatcher()
    {
        vaj::model::FolderPtr folder(new vaj::model::Folder(QFileInfo(root())));
        if (const vaj::model::FolderPtr known = m_fx->model->getFolderByFullPath(root()))
            folder = known;
        m_watcher = std::make_unique<vaj::fswatch::VajFolderWatcher>(folder, m_fx->model.get(), m_identity,
            m_fx->logger, QSharedPointer<QStringList>::create(m_nameFilters), false);
        m_watcher->setUpdateDelay(updateDelayMs);
        m_watcher->setPendingChangesLimit(m_pendingLimit);
        m_watcher->activate();
    }

    void waitIdle() { QTRY_VERIFY_WITH_TIMEOUT(m_watcher->isIdle(), 10000); }

    // The watcher takes in every change made so far, without waiting until it has acted on them.
    void takeChanges()
    {
        // Called on the watcher's thread, it takes in what the monitor has read.
        QVERIFY(m_watcher->waitForChangesRead());
        (void)m_watcher->isIdle();
    }

    qulonglong documentId(const QString& path)
    {
        const auto document = m_fx->model->getDocumentByFullPath(path);
        return document && !document->deletedAt().isValid() ? document->id() : 0;
    }

    int liveDocuments()
    {
        return m_fx->scalar("SELECT count(*) FROM [Documents] WHERE [deletedAt] IS NULL").toInt();
    }

    // The documents with history events of the type written after the event id.
    QSet<qulonglong> historyDocuments(qulonglong since, const QString& type)
    {
        QSet<qulonglong> documents;
        for (const testing::HistoryRow& row : m_fx->historySince(since)) {
            if (row.type == type)
                documents.insert(row.documentId);
        }
        return documents;
    }

    QString root() const { return m_rootPath.isEmpty() ? m_tree->path() : m_rootPath; }
    QString at(const QString& relative) const { return root() + "/" + relative; }

    static constexpr int updateDelayMs = 300;
    std::unique_ptr<vaj::fswatch::VajFolderWatcher> m_watcher;
    QString m_rootPath; // the watched root when not the tree itself
    int m_pendingLimit = 50;
    QStringList m_nameFilters; // none: every file
};
