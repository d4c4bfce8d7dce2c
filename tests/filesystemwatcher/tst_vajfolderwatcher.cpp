#include "model/domainmodel.h"
#include "model/label.h"
#include "plugins/vaj.core.filesystemwatcher/reconciler.h"
#include "plugins/vaj.core.filesystemwatcher/vajfolderwatcher.h"
#include "watchertestbed.h"

#include <QtTest>
#include <fcntl.h>
#include <linux/capability.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

using vaj::fswatch::VajFolderWatcher;
using vaj::model::Folder;
using vaj::model::FolderPtr;

namespace {

void writeFile(const QString& path, const QByteArray& data = "content")
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    file.write(data);
}

// Every mark of the watcher's kind that source carries, as "cp -a" brings them along.
void copyMarks(const QString& source, int targetFd)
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

// Copies a tree with the marks of its files and folders, as "cp -a" does.
void copyTreeWithMarks(const QString& from, const QString& to)
{
    QVERIFY(QDir().mkpath(to));
    {
        const int fd = ::open(QFile::encodeName(to).constData(), O_RDONLY | O_DIRECTORY);
        QVERIFY(fd >= 0);
        copyMarks(from, fd);
        ::close(fd);
    }
    for (const QFileInfo& entry : QDir(from).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        const QString target = to + "/" + entry.fileName();
        if (entry.isDir()) {
            copyTreeWithMarks(entry.filePath(), target);
            continue;
        }
        QVERIFY(QFile::copy(entry.filePath(), target));
        const int fd = ::open(QFile::encodeName(target).constData(), O_WRONLY);
        QVERIFY(fd >= 0);
        copyMarks(entry.filePath(), fd);
        ::close(fd);
    }
}

// Takes away from the calling thread, and the threads it makes from now on, what lets it read any
// file whatever its permissions (the tests may run as root); for good, since the permitted set goes
// too (access() asks that set).
bool dropReadAnything()
{
    __user_cap_header_struct header { _LINUX_CAPABILITY_VERSION_3, 0 };
    __user_cap_data_struct data[2] {};
    if (::syscall(SYS_capget, &header, data) != 0)
        return false;
    for (const int cap : { CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH }) {
        data[cap / 32].effective &= ~(1u << (cap % 32));
        data[cap / 32].permitted &= ~(1u << (cap % 32));
    }
    return ::syscall(SYS_capset, &header, data) == 0;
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

private:
    void waitIfBlocked(const QString& path)
    {
        bool block = false;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            block = path == m_blockedPath;
            if (block)
                m_blockedPath.clear(); // once
        }
        if (block) {
            ++m_inside;
            m_letGo.acquire();
            --m_inside;
        }
    }

    std::mutex m_lock;
    QString m_blockedPath;
    QSemaphore m_letGo;
    std::atomic<int> m_inside { 0 };
    std::atomic<int> m_readers { 0 };
    std::atomic<int> m_mostReaders { 0 };
};

// Whether this process holds the file open.
bool isOpenHere(const QString& path)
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

// Tells when a reader of a file closes it, without this thread taking in any event meanwhile.
class ReaderCloses
{
public:
    explicit ReaderCloses(const QString& path)
        : m_fd(::inotify_init1(IN_CLOEXEC))
    {
        if (m_fd >= 0)
            ::inotify_add_watch(m_fd, QFile::encodeName(path).constData(), IN_CLOSE_NOWRITE);
    }
    ~ReaderCloses()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool wait(int timeoutMs)
    {
        pollfd ready { m_fd, POLLIN, 0 };
        if (m_fd < 0 || ::poll(&ready, 1, timeoutMs) != 1)
            return false;
        alignas(inotify_event) char events[4096];
        return ::read(m_fd, events, sizeof events) > 0;
    }

private:
    int m_fd;
};

// Grows a file by a hole (sparse: slow to read, nothing on the disk) and a piece of data.
void appendPiece(const QString& path, qint64 hole, const QByteArray& piece)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.resize(file.size() + hole));
    QVERIFY(file.seek(file.size()));
    QCOMPARE(file.write(piece), qint64(piece.size()));
}

// Whether the folder's last change lies more than a step of the clock that stamps changes behind.
bool isSettled(const QString& folder)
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

bool isTreeSettled(const QString& root)
{
    QDirIterator folders(
        root, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (folders.hasNext()) {
        if (!isSettled(folders.next()))
            return false;
    }
    return isSettled(root);
}

// Renames one file once while a rescan lists its folder: as the listing reaches the file's entry,
// before it looks at it. The old name is then gone when it is looked at, and the new one lands
// where the listing has passed (a small folder's entries are all read at its first look).
struct RenameWhileListed
{
    static inline QString from;
    static inline QString to;
    static inline std::atomic<bool> renamed { false };

    static void probe(const QString& folderPath, const QString& name)
    {
        if (folderPath + "/" + name == from && !renamed.load())
            renamed = ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
    }
};

// Changes a folder each time a listing of it reads an entry, with a hidden file the watcher ignores.
struct ChangeWhileListed
{
    static inline QString folder;

    static void probe(const QString& folderPath, const QString&)
    {
        if (folderPath != folder)
            return;
        const QByteArray busy = QFile::encodeName(folder + "/.busy");
        const int fd = ::open(busy.constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
        if (fd >= 0)
            ::close(fd);
        ::unlink(busy.constData());
    }
};

} // namespace

class tst_VajFolderWatcher : public QObject, private WatcherTestBed
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void newFileBecomesOneMarkedDocument();
    void filesCreatedTogether();
    void quickWritesCollapseIntoOneUpdate();
    void renamesAndMovesKeepTheDocument();
    void liveMovesKeepEachDocument_data();
    void liveMovesKeepEachDocument();
    void unsupportedExtensionAndBackKeepsTheId();
    void deletionsOfFilesAndFolders();
    void ignoredItems();
    void nameFiltersMatchWholeNamesIgnoringCase();
    void copiedFolderGetsNewRecords();
    void savesThatReplaceTheFileKeepTheDocument();
    void markedCopyBecomesANewDocument();
    void folderOnThePathOfADeletedFolder();
    void newTreeMeetsRecordsOfEarlierFolders();
    void offlineChanges_data();
    void offlineChanges();
    void fileAtADocumentsPathWithAnotherMark_data();
    void fileAtADocumentsPathWithAnotherMark();
    void swapsAndRotationsFollowTheBytes_data();
    void swapsAndRotationsFollowTheBytes();
    void twoDocumentsRecordedAtOnePath_data();
    void twoDocumentsRecordedAtOnePath();
    void stoppingWaitsForEveryTask();
    void stopGivesUpOnABlockedWriterAndTheNextWaits();
    void stopInterruptsHashingALargeFile();
    void onlyAHashOfAFileThatStoodStillIsKept();
    void sizeFollowsAWriteThatKeepsItsTime();
    void changesGoOnWhileALargeFileIsHashed();
    void rescanMeetsAMoveOfAFileBeingHashed_data();
    void rescanMeetsAMoveOfAFileBeingHashed();
    void deletionFollowedByLostChangesWaitsForTheRescan();
    void folderRenamedWhileARescanListsItsParent();
    void fileRenamedPastTheListingIsNeverDeleted();
    void folderThatNeverHoldsStillKeepsWhatItLacks();
    void folderTakenAtItsNewPathBeforeItsRenameArrives();
    void statusAndActivation();
    void changesWhileStartingAreNotLost();
    void floodPastThePendingLimitIsRescanned();
    void overflowsInARowQueueOneRescan();
    void changesWaitingForTheWriterApplyInOrder();
    void writerQueuePastItsBoundIsRescanned();
    void racesLeaveNoFileWithoutItsDocument_data();
    void racesLeaveNoFileWithoutItsDocument();
    void rootGoneAndBackKeepsEveryDocument_data();
    void rootGoneAndBackKeepsEveryDocument();
    void namesThatCannotBeStoredAndUnreadableItems();
    // After the test above: this process may no longer read every file.
    void itemsThatTurnReadable();

private:
    void startWatcher();
    // Activates a watcher of the root and waits until it has taken the activation.
    void startWatcherAs(int status);
    void waitIdle();
    // The watcher takes in every change made so far, without waiting until it has acted on them.
    void takeChanges();
    qulonglong documentId(const QString& path);
    int liveDocuments();
    // The documents with history events of the type written after the event id.
    QSet<qulonglong> historyDocuments(qulonglong since, const QString& type);
    QString root() const { return m_rootPath.isEmpty() ? m_tree->path() : m_rootPath; }
    QString at(const QString& relative) const { return root() + "/" + relative; }

    static constexpr int updateDelayMs = 300;
    std::unique_ptr<VajFolderWatcher> m_watcher;
    QString m_rootPath; // the watched root when not the tree itself
    int m_pendingLimit = 0;
    QStringList m_nameFilters; // none: every file
};

void tst_VajFolderWatcher::init()
{
    setUpBed();
}

void tst_VajFolderWatcher::cleanup()
{
    m_watcher.reset();
    m_rootPath.clear();
    m_pendingLimit = 50;
    m_nameFilters.clear();
    tearDownBed();
}

void tst_VajFolderWatcher::startWatcher()
{
    startWatcherAs(int(vaj::core::StorageLocation::Active));
}

void tst_VajFolderWatcher::startWatcherAs(int status)
{
    FolderPtr folder(new Folder(QFileInfo(root())));
    if (const FolderPtr known = m_fx->model->getFolderByFullPath(root()))
        folder = known;
    m_watcher = std::make_unique<VajFolderWatcher>(folder, m_fx->model.get(), m_identity, m_fx->logger,
        QSharedPointer<QStringList>::create(m_nameFilters), false);
    m_watcher->setUpdateDelay(updateDelayMs);
    m_watcher->setPendingChangesLimit(m_pendingLimit);
    m_watcher->activate();
    if (status != int(vaj::core::StorageLocation::Active)) {
        QTRY_VERIFY_WITH_TIMEOUT(m_watcher->isIdle(), 10000);
        QCOMPARE(m_watcher->status(), status);
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(m_watcher->status(), int(vaj::core::StorageLocation::Active), 20000);
    waitIdle();
}

void tst_VajFolderWatcher::takeChanges()
{
    // Called on the watcher's thread, it takes in what the monitor has read.
    QVERIFY(m_watcher->waitForChangesRead());
    (void)m_watcher->isIdle();
}

void tst_VajFolderWatcher::waitIdle()
{
    QTRY_VERIFY_WITH_TIMEOUT(m_watcher->isIdle(), 10000);
}

qulonglong tst_VajFolderWatcher::documentId(const QString& path)
{
    const auto document = m_fx->model->getDocumentByFullPath(path);
    return document && !document->deletedAt().isValid() ? document->id() : 0;
}

int tst_VajFolderWatcher::liveDocuments()
{
    return m_fx->scalar("SELECT count(*) FROM [Documents] WHERE [deletedAt] IS NULL").toInt();
}

QSet<qulonglong> tst_VajFolderWatcher::historyDocuments(qulonglong since, const QString& type)
{
    QSet<qulonglong> documents;
    for (const testing::HistoryRow& row : m_fx->historySince(since)) {
        if (row.type == type)
            documents.insert(row.documentId);
    }
    return documents;
}

void tst_VajFolderWatcher::newFileBecomesOneMarkedDocument()
{
    QDir().mkpath(at("sub"));
    writeFile(at("sub/early.pdf"));
    writeFile(at("sub/report.2023.PDF"), "a little longer");
    startWatcher();
    QVERIFY(documentId(at("sub/early.pdf")) != 0);
    QCOMPARE(m_identity->readId(at("sub/early.pdf")), documentId(at("sub/early.pdf")));
    // The scan makes a document from what its listing read: the same facts as one made from the
    // file itself.
    for (const char* name : { "sub/early.pdf", "sub/report.2023.PDF" }) {
        const auto found = m_fx->model->getDocumentById(documentId(at(name)));
        QVERIFY(found);
        const vaj::model::Document made { QFileInfo(at(name)) };
        for (const char* property : { "name", "fileName", "fileExtension", "fileModified", "fileCreated",
                 "documentDate", "fileSize", "sourcePath", "blobUrl", "language", "type" })
            QCOMPARE(found->property(property), made.property(property));
    }

    writeFile(at("sub/new.pdf"));
    QTRY_VERIFY(documentId(at("sub/new.pdf")) != 0);
    const qulonglong id = documentId(at("sub/new.pdf"));
    QTRY_COMPARE(m_identity->readId(at("sub/new.pdf")), id);
    const auto document = m_fx->model->getDocumentById(id);
    QCOMPARE(document->folderId().toULongLong(), m_fx->model->getFolderByFullPath(at("sub"))->id());
    QCOMPARE(document->name(), QString("new"));
    // A file type that no extractor handles is no document.
    writeFile(at("sub/notes.tmp"));
    waitIdle();
    QCOMPARE(liveDocuments(), 3);
}

// A burst of new files is added together: every file that is still there becomes one marked
// document holding what was written last; files gone or renamed away before that leave nothing.
void tst_VajFolderWatcher::filesCreatedTogether()
{
    QDir().mkpath(at("burst"));
    startWatcher();
    for (int i = 0; i < 30; ++i)
        writeFile(at(QString("burst/f%1.pdf").arg(i)));
    writeFile(at("burst/gone.pdf"));
    QVERIFY(QFile::remove(at("burst/gone.pdf")));
    writeFile(at("burst/tmp.pdf"));
    QVERIFY(QFile::rename(at("burst/tmp.pdf"), at("burst/final.pdf")));
    writeFile(at("burst/grow.pdf"), "");
    {
        QFile grow(at("burst/grow.pdf"));
        QVERIFY(grow.open(QIODevice::Append));
        grow.write("twelve bytes");
    }
    QTRY_COMPARE(liveDocuments(), 32);
    waitIdle();
    QCOMPARE(liveDocuments(), 32);
    QSet<qulonglong> ids;
    for (const QString& name : QDir(at("burst")).entryList(QDir::Files)) {
        const qulonglong id = documentId(at("burst/" + name));
        QVERIFY2(id != 0, qPrintable(name));
        QCOMPARE(m_identity->readId(at("burst/" + name)), id);
        ids.insert(id);
    }
    QCOMPARE(ids.size(), 32);
    QCOMPARE(documentId(at("burst/gone.pdf")), 0ull);
    QCOMPARE(documentId(at("burst/tmp.pdf")), 0ull);
    QTRY_COMPARE(
        m_fx->model->getDocumentById(documentId(at("burst/grow.pdf")))->fileSize().toLongLong(), 12ll);
}

void tst_VajFolderWatcher::quickWritesCollapseIntoOneUpdate()
{
    startWatcher();
    writeFile(at("a.pdf"), "one");
    QTRY_VERIFY(documentId(at("a.pdf")) != 0);
    const qulonglong id = documentId(at("a.pdf"));
    // The events of the write that finished the new file are taken in first.
    waitIdle();
    m_fx->signalLog->take();
    m_fx->logger->clear();
    QElapsedTimer sinceFirstWrite;
    sinceFirstWrite.start();
    for (const QByteArray& text : { QByteArray("two"), QByteArray("three!"), QByteArray("four!!!") }) {
        writeFile(at("a.pdf"), text);
        QVERIFY(m_watcher->waitForChangesRead());
        QCoreApplication::processEvents();
    }
    // Still collecting: nothing written yet (unless this thread was held up past the delay).
    const bool updated = m_fx->signalLog->lines().contains(QString("documentUpdated %1").arg(id));
    if (sinceFirstWrite.elapsed() < updateDelayMs)
        QVERIFY(!updated);
    QTRY_VERIFY(m_fx->signalLog->lines().contains(QString("documentUpdated %1").arg(id)));
    waitIdle();
    // One write of the document (the model may announce it more than once).
    QCOMPARE(m_fx->logger->matching("Updating document name: a.pdf").size(), 1);
    const auto document = m_fx->model->getDocumentById(id);
    QCOMPARE(document->fileSize().toLongLong(), qint64(7));
    QCOMPARE(document->hash(), QString::fromLatin1(VajFolderWatcher::hashFile(at("a.pdf"))));
    QCOMPARE(document->hash().size(), 128);
}

void tst_VajFolderWatcher::renamesAndMovesKeepTheDocument()
{
    QDir().mkpath(at("one"));
    QDir().mkpath(at("two"));
    writeFile(at("one/report.pdf"));
    writeFile(at("one/named.pdf"));
    startWatcher();
    const qulonglong report = documentId(at("one/report.pdf"));
    const qulonglong named = documentId(at("one/named.pdf"));
    QVERIFY(report && named);
    const auto document = m_fx->model->getDocumentById(named);
    QVERIFY(m_fx->model->updateDocument(document, { { "name", QString("My title") } }, {}));

    QVERIFY(QFile::rename(at("one/report.pdf"), at("one/renamed.pdf")));
    QVERIFY(QFile::rename(at("one/named.pdf"), at("one/other.pdf")));
    QTRY_COMPARE(documentId(at("one/renamed.pdf")), report);
    QTRY_COMPARE(documentId(at("one/other.pdf")), named);
    waitIdle();
    QCOMPARE(m_fx->model->getDocumentById(report)->name(), QString("renamed"));
    QCOMPARE(m_fx->model->getDocumentById(named)->name(), QString("My title"));
    QCOMPARE(m_fx->model->getDocumentById(named)->blobUrl(), QUrl::fromLocalFile(at("one/other.pdf")));

    QVERIFY(QFile::rename(at("one/renamed.pdf"), at("two/renamed.pdf")));
    QTRY_COMPARE(documentId(at("two/renamed.pdf")), report);
    QCOMPARE(m_fx->model->getDocumentById(report)->folderId().toULongLong(),
        m_fx->model->getFolderByFullPath(at("two"))->id());
    // A folder renamed: its documents follow without being re-hashed.
    QVERIFY(QDir().rename(at("two"), at("three")));
    QTRY_COMPARE(documentId(at("three/renamed.pdf")), report);
    QCOMPARE(liveDocuments(), 2);

    // Renamed over another document's file, which is gone with its content: one document is
    // left for the one file.
    QVERIFY(::rename(QFile::encodeName(at("three/renamed.pdf")).constData(),
                QFile::encodeName(at("one/other.pdf")).constData())
        == 0);
    QTRY_COMPARE(m_fx->model->getDocumentById(report)->blobUrl(), QUrl::fromLocalFile(at("one/other.pdf")));
    waitIdle();
    QCOMPARE(liveDocuments(), 1);
    QCOMPARE(documentId(at("one/other.pdf")), report);
    QVERIFY(m_fx->model->getDocumentById(named)->deletedAt().isValid());
}

// Moves that follow one another while watched, each before the document update of the one
// before: every file keeps its own document, and nothing is deleted on the way but what is
// removed at the end.
void tst_VajFolderWatcher::liveMovesKeepEachDocument_data()
{
    QTest::addColumn<QString>("moves"); // "from>to" renames, in order, separated by ","
    QTest::addColumn<QString>("removed"); // a folder or file removed after the moves
    QTest::newRow("file moved out, then its folder removed") << "dir/a.pdf>other/a.pdf"
                                                             << "dir";
    QTest::newRow("file moved to the root, then its folder removed") << "dir/a.pdf>a.pdf"
                                                                     << "dir";
    QTest::newRow("file moved in, then its folder renamed") << "b.pdf>dir/b.pdf,dir>dir2" << QString();
    QTest::newRow("file renamed twice") << "b.pdf>x.pdf,x.pdf>y.pdf" << QString();
    QTest::newRow("file moved, then deleted") << "b.pdf>dir/b.pdf"
                                              << "dir/b.pdf";
    QTest::newRow("chain of renames") << "b.pdf>moved.pdf,c.pdf>b.pdf" << QString();
    QTest::newRow("chain of renames across folders") << "dir/a.pdf>other/a.pdf,b.pdf>dir/a.pdf" << QString();
}

void tst_VajFolderWatcher::liveMovesKeepEachDocument()
{
    QFETCH(QString, moves);
    QFETCH(QString, removed);
    QDir().mkpath(at("dir"));
    QDir().mkpath(at("other"));
    writeFile(at("dir/a.pdf"), "a");
    writeFile(at("b.pdf"), "b");
    writeFile(at("c.pdf"), "c");
    startWatcher();
    // Where each document's file is.
    QMap<QString, qulonglong> files;
    for (const QString name : { "dir/a.pdf", "b.pdf", "c.pdf" })
        files.insert(name, documentId(at(name)));
    QSignalSpy gone(m_fx->model.get(), SIGNAL(documentRemoved(qulonglong)));
    QVERIFY(gone.isValid());
    const qulonglong historyBefore = m_fx->lastHistoryId();

    for (const QString& move : moves.split(',')) {
        const QString from = move.section('>', 0, 0);
        const QString to = move.section('>', 1, 1);
        QVERIFY(
            ::rename(QFile::encodeName(at(from)).constData(), QFile::encodeName(at(to)).constData()) == 0);
        QMap<QString, qulonglong> moved;
        for (auto it = files.cbegin(); it != files.cend(); ++it) {
            const bool below = it.key() == from || it.key().startsWith(from + "/");
            moved.insert(below ? to + it.key().mid(from.size()) : it.key(), it.value());
        }
        files = moved;
    }
    QSet<qulonglong> deleted;
    if (!removed.isEmpty()) {
        for (auto it = files.begin(); it != files.end();) {
            if (it.key() == removed || it.key().startsWith(removed + "/")) {
                deleted.insert(it.value());
                it = files.erase(it);
            } else {
                ++it;
            }
        }
        if (QFileInfo(at(removed)).isDir())
            QVERIFY(QDir(at(removed)).removeRecursively());
        else
            QVERIFY(QFile::remove(at(removed)));
    }
    QTRY_VERIFY_WITH_TIMEOUT(m_watcher->waitForChangesRead() && m_watcher->isIdle(), 20000);

    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        QCOMPARE(documentId(at(it.key())), it.value());
        QCOMPARE(m_identity->readId(at(it.key())), it.value());
    }
    QCOMPARE(liveDocuments(), files.size());
    QCoreApplication::sendPostedEvents();
    QSet<qulonglong> said;
    for (const QList<QVariant>& signal : qAsConst(gone))
        said.insert(signal.first().toULongLong());
    QCOMPARE(said, deleted);
    QCOMPARE(historyDocuments(historyBefore, "document/delete"), deleted);
    if (const auto folder = m_fx->model->getFolderByFullPath(at(removed)))
        QVERIFY(folder->deleted());
}

void tst_VajFolderWatcher::unsupportedExtensionAndBackKeepsTheId()
{
    writeFile(at("report.pdf"));
    startWatcher();
    const qulonglong id = documentId(at("report.pdf"));
    QVERIFY(QFile::rename(at("report.pdf"), at("report.tmp")));
    QTRY_VERIFY(m_fx->model->getDocumentById(id)->deletedAt().isValid());
    QVERIFY(QFile::rename(at("report.tmp"), at("report.pdf")));
    QTRY_COMPARE(documentId(at("report.pdf")), id);
    QCOMPARE(liveDocuments(), 1);
}

void tst_VajFolderWatcher::deletionsOfFilesAndFolders()
{
    QDir().mkpath(at("gone/deeper"));
    writeFile(at("gone/deeper/x.pdf"));
    writeFile(at("single.pdf"));
    startWatcher();
    const qulonglong single = documentId(at("single.pdf"));
    const qulonglong deep = documentId(at("gone/deeper/x.pdf"));
    QVERIFY(single && deep);
    QVERIFY(QFile::remove(at("single.pdf")));
    QTRY_VERIFY(m_fx->model->getDocumentById(single)->deletedAt().isValid());
    QVERIFY(QDir(at("gone")).removeRecursively());
    QTRY_VERIFY(m_fx->model->getFolderByFullPath(at("gone"))->deleted());
    QTRY_VERIFY(m_fx->model->getDocumentById(deep)->deletedAt().isValid());
}

void tst_VajFolderWatcher::ignoredItems()
{
    QDir().mkpath(at(".git/objects"));
    writeFile(at(".git/objects/a.pdf"));
    writeFile(at(".hidden.pdf"));
    QVERIFY(::mkfifo(at("pipe.pdf").toLocal8Bit().constData(), 0600) == 0);
    QVERIFY(QFile::link(root(), at("loop")));
    writeFile(at("real.pdf"));
    startWatcher();
    QCOMPARE(liveDocuments(), 1);
    QVERIFY(!m_fx->model->getFolderByFullPath(at(".git/objects")));
    QVERIFY(!m_fx->model->getFolderByFullPath(at("loop")));
    QDir().mkpath(at(".cache/deep"));
    writeFile(at(".cache/deep/b.pdf"));
    writeFile(at(".git/objects/c.pdf"));
    writeFile(at("visible.pdf"));
    QTRY_VERIFY(documentId(at("visible.pdf")) != 0);
    waitIdle();
    QCOMPARE(liveDocuments(), 2);
    QCOMPARE(m_fx->scalar("SELECT count(*) FROM [Folders]").toInt(), 1);
}

void tst_VajFolderWatcher::nameFiltersMatchWholeNamesIgnoringCase()
{
    m_nameFilters = QStringList { "*.pdf", "scan?.csv" };
    // Folders are walked whatever their names.
    QDir().mkpath(at("sub.pdf"));
    QDir().mkpath(at("plain"));
    for (const char* name :
        { "a.PDF", "sub.pdf/b.pdf", "plain/e.pdf", "scan1.csv", "scan12.csv", "c.csv", "d.pdf.doc" })
        writeFile(at(name));
    startWatcher();
    QVERIFY(documentId(at("a.PDF")) != 0);
    QVERIFY(documentId(at("sub.pdf/b.pdf")) != 0);
    QVERIFY(documentId(at("plain/e.pdf")) != 0);
    QVERIFY(documentId(at("scan1.csv")) != 0);
    QCOMPARE(liveDocuments(), 4);
}

void tst_VajFolderWatcher::copiedFolderGetsNewRecords()
{
    QDir().mkpath(at("src"));
    writeFile(at("src/a.pdf"));
    startWatcher();
    const qulonglong original = documentId(at("src/a.pdf"));
    const quint64 folderId = m_identity->readId(at("src"));
    QVERIFY(folderId);
    // A copy with the marks, as "cp -a" makes, built outside and moved in.
    QTemporaryDir outside(QDir::homePath() + "/outside-XXXXXX");
    QDir().mkpath(outside.path() + "/src");
    QVERIFY(QFile::copy(at("src/a.pdf"), outside.path() + "/src/a.pdf"));
    m_identity->writeId(outside.path() + "/src", folderId);
    m_identity->writeId(outside.path() + "/src/a.pdf", original);
    QVERIFY(QDir().rename(outside.path() + "/src", at("copy")));
    QTRY_VERIFY(documentId(at("copy/a.pdf")) != 0);
    waitIdle();
    QVERIFY(documentId(at("copy/a.pdf")) != original);
    QCOMPARE(documentId(at("src/a.pdf")), original);
    QVERIFY(m_identity->readId(at("copy")) != folderId);
    QCOMPARE(m_identity->readId(at("copy")), m_fx->model->getFolderByFullPath(at("copy"))->id());
    QCOMPARE(liveDocuments(), 2);
}

void tst_VajFolderWatcher::savesThatReplaceTheFileKeepTheDocument()
{
    writeFile(at("doc.pdf"), "v1");
    writeFile(at("vim.md"), "v1");
    startWatcher();
    const qulonglong id = documentId(at("doc.pdf"));
    const qulonglong vim = documentId(at("vim.md"));
    // Temporary file renamed over the document's file: the mark is lost.
    writeFile(at("doc.pdf.part"), "version two");
    QVERIFY(
        ::rename(at("doc.pdf.part").toLocal8Bit().constData(), at("doc.pdf").toLocal8Bit().constData()) == 0);
    QTRY_COMPARE(m_identity->readId(at("doc.pdf")), id);
    QTRY_COMPARE(m_fx->model->getDocumentById(id)->fileSize().toLongLong(), qint64(11));
    // The old file renamed away first, then a new one written.
    QVERIFY(QFile::rename(at("vim.md"), at("vim.md~")));
    QTRY_VERIFY(m_fx->model->getDocumentById(vim)->deletedAt().isValid());
    writeFile(at("vim.md"), "version two");
    QTRY_COMPARE(documentId(at("vim.md")), vim);
    QTRY_COMPARE(m_identity->readId(at("vim.md")), vim);
    waitIdle();
    QCOMPARE(m_fx->scalar("SELECT count(*) FROM [Documents]").toInt(), 2);
}

void tst_VajFolderWatcher::markedCopyBecomesANewDocument()
{
    writeFile(at("orig.pdf"));
    startWatcher();
    const qulonglong id = documentId(at("orig.pdf"));
    QTemporaryDir outside(QDir::homePath() + "/outside-XXXXXX");
    const QString staged = outside.path() + "/copy.pdf";
    QVERIFY(QFile::copy(at("orig.pdf"), staged));
    m_identity->writeId(staged, id);
    QVERIFY(::rename(staged.toLocal8Bit().constData(), at("copy.pdf").toLocal8Bit().constData()) == 0);
    QTRY_VERIFY(documentId(at("copy.pdf")) != 0);
    QVERIFY(documentId(at("copy.pdf")) != id);
    QCOMPARE(documentId(at("orig.pdf")), id);
    QTRY_COMPARE(m_identity->readId(at("copy.pdf")), documentId(at("copy.pdf")));
    waitIdle();
    QCOMPARE(m_fx->model->getDocumentById(id)->blobUrl(), QUrl::fromLocalFile(at("orig.pdf")));
}

void tst_VajFolderWatcher::folderOnThePathOfADeletedFolder()
{
    // The path's row, read while the writer may be between two writes: a row moved aside before
    // another takes the path leaves it without one for a moment.
    const auto folderAt = [this](const QString& path) { return m_fx->model->getFolderByFullPath(at(path)); };
    // Read once: a second read may find no row.
    const auto isDeleted = [&](const QString& path) {
        const FolderPtr folder = folderAt(path);
        return folder && folder->deleted();
    };
    const auto liveId = [&](const QString& path) {
        const FolderPtr folder = folderAt(path);
        return folder && !folder->deleted() ? folder->id() : 0;
    };
    const auto isLive = [&](const QString& path) { return liveId(path) != 0; };
    QDir().mkpath(at("reports"));
    QDir().mkpath(at("moving"));
    startWatcher();
    QVERIFY(QDir().rmdir(at("reports")));
    QTRY_VERIFY(isDeleted("reports"));
    // Created again at the same path.
    QDir().mkpath(at("reports"));
    QTRY_VERIFY(isLive("reports"));
    writeFile(at("reports/in.pdf"));
    QTRY_VERIFY(documentId(at("reports/in.pdf")) != 0);
    // Another folder renamed onto a deleted row's path.
    QDir().mkpath(at("Reports.2023"));
    QTRY_VERIFY(isLive("Reports.2023"));
    QCOMPARE(folderAt("Reports.2023")->name(), QString("Reports.2023"));
    QVERIFY(QDir(at("reports")).removeRecursively());
    QTRY_VERIFY(isDeleted("reports"));
    const quint64 moved = folderAt("Reports.2023")->id();
    QVERIFY(QDir().rename(at("Reports.2023"), at("reports")));
    QTRY_COMPARE(liveId("reports"), moved);
}

// A new folder's sub-folders get their records together, except where a record of an earlier
// folder (here a former watched root, deleted) holds the path: that record comes back.
void tst_VajFolderWatcher::newTreeMeetsRecordsOfEarlierFolders()
{
    FolderPtr earlier(new Folder);
    earlier->setName("old");
    earlier->setFullPath(at("new/old"));
    QVERIFY(m_fx->model->addFolder(*earlier, {}));
    QVERIFY(m_fx->model->deleteFolder(earlier->id(), {}));
    for (const char* file :
        { "new/old/a.pdf", "new/fresh/b.pdf", "new/fresh/deep/c.pdf", "new/.hidden/d.pdf" }) {
        QDir().mkpath(QFileInfo(at(file)).path());
        writeFile(at(file));
    }
    startWatcher();
    const FolderPtr old = m_fx->model->getFolderByFullPath(at("new/old"));
    QCOMPARE(old->id(), earlier->id());
    QVERIFY(!old->deleted());
    QCOMPARE(
        m_fx->model->getDocumentById(documentId(at("new/old/a.pdf")))->folderId().toULongLong(), old->id());
    const FolderPtr added = m_fx->model->getFolderByFullPath(at("new"));
    const FolderPtr fresh = m_fx->model->getFolderByFullPath(at("new/fresh"));
    const FolderPtr deep = m_fx->model->getFolderByFullPath(at("new/fresh/deep"));
    QVERIFY(added && fresh && deep);
    QCOMPARE(fresh->parentId().toULongLong(), added->id());
    QCOMPARE(deep->parentId().toULongLong(), fresh->id());
    QCOMPARE(m_identity->readId(at("new/fresh")), fresh->id());
    QCOMPARE(m_identity->readId(at("new/fresh/deep")), deep->id());
    QCOMPARE(m_fx->model->getDocumentById(documentId(at("new/fresh/deep/c.pdf")))->folderId().toULongLong(),
        deep->id());
    QVERIFY(!m_fx->model->getFolderByFullPath(at("new/.hidden")));
    QCOMPARE(liveDocuments(), 3);
}

// Changes made while nothing watched, found by the rescan at the next activation.
void tst_VajFolderWatcher::offlineChanges_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("file renamed") << "rename";
    QTest::newRow("file moved to another folder") << "move";
    QTest::newRow("file renamed over another") << "renameOver";
    QTest::newRow("marked copy") << "copy";
    QTest::newRow("file deleted") << "delete";
    QTest::newRow("folder renamed") << "folderRename";
    QTest::newRow("folder copied") << "folderCopy";
    QTest::newRow("folder removed") << "folderRemove";
    // The folder's deletion waits for the end of the walk, which finds what moved out of it.
    QTest::newRow("file moved to the root, its folder removed") << "moveUpRemove";
    QTest::newRow("file moved to a new folder, its folder removed") << "moveOutRemove";
    QTest::newRow("folder moved into a new folder") << "folderMoveDown";
    QTest::newRow("mark lost") << "markLost";
    QTest::newRow("rewritten at the same size") << "rewrite";
}

void tst_VajFolderWatcher::offlineChanges()
{
    QFETCH(QString, change);
    QDir().mkpath(at("dir"));
    writeFile(at("dir/a.pdf"));
    writeFile(at("b.pdf"));
    // A file that stays in a folder removed after another one moved out of it.
    const bool withGone = change.endsWith("Remove");
    if (withGone)
        writeFile(at("dir/gone.pdf"));
    startWatcher();
    const qulonglong a = documentId(at("dir/a.pdf"));
    const qulonglong b = documentId(at("b.pdf"));
    const qulonglong gone = withGone ? documentId(at("dir/gone.pdf")) : 0;
    const quint64 dir = m_identity->readId(at("dir"));
    QVERIFY(a && b && dir && (gone != 0) == withGone);
    m_watcher.reset();

    if (change == "rename") {
        QVERIFY(QFile::rename(at("b.pdf"), at("c.pdf")));
    } else if (change == "move") {
        QVERIFY(QFile::rename(at("b.pdf"), at("dir/b.pdf")));
    } else if (change == "renameOver") {
        QVERIFY(::rename(QFile::encodeName(at("b.pdf")), QFile::encodeName(at("dir/a.pdf"))) == 0);
    } else if (change == "copy") {
        QVERIFY(QFile::copy(at("b.pdf"), at("b2.pdf")));
        m_identity->writeId(at("b2.pdf"), b);
    } else if (change == "delete") {
        QVERIFY(QFile::remove(at("b.pdf")));
    } else if (change == "folderRename") {
        QVERIFY(QDir().rename(at("dir"), at("dir2")));
    } else if (change == "folderCopy") {
        QDir().mkpath(at("dircopy"));
        QVERIFY(QFile::copy(at("dir/a.pdf"), at("dircopy/a.pdf")));
        m_identity->writeId(at("dircopy"), dir);
        m_identity->writeId(at("dircopy/a.pdf"), a);
    } else if (change == "folderRemove") {
        QVERIFY(QDir(at("dir")).removeRecursively());
    } else if (change == "moveUpRemove") {
        QVERIFY(QFile::rename(at("dir/a.pdf"), at("a.pdf")));
        QVERIFY(QDir(at("dir")).removeRecursively());
    } else if (change == "moveOutRemove") {
        QVERIFY(QDir().mkpath(at("other")));
        QVERIFY(QFile::rename(at("dir/a.pdf"), at("other/a.pdf")));
        QVERIFY(QDir(at("dir")).removeRecursively());
    } else if (change == "folderMoveDown") {
        QVERIFY(QDir().mkpath(at("holder")));
        QVERIFY(QDir().rename(at("dir"), at("holder/dir")));
    } else if (change == "markLost") {
        m_identity->removeIds(at("b.pdf"));
    } else if (change == "rewrite") {
        writeFile(at("b.pdf"), "CONTENT");
        QFile file(at("b.pdf"));
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(
            file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(60), QFileDevice::FileModificationTime));
    }
    const QString hashBefore = m_fx->model->getDocumentById(b)->hash();
    const qulonglong historyBefore = m_fx->lastHistoryId();
    // As after a while: a folder that changed just before it is listed waits for a second look.
    QTRY_VERIFY(isTreeSettled(root()));
    QSignalSpy removed(m_fx->model.get(), SIGNAL(documentRemoved(qulonglong)));
    QVERIFY(removed.isValid());
    startWatcher();

    if (change == "rename") {
        QCOMPARE(documentId(at("c.pdf")), b);
        QCOMPARE(liveDocuments(), 2);
    } else if (change == "move") {
        QCOMPARE(documentId(at("dir/b.pdf")), b);
        QCOMPARE(m_identity->readId(at("dir/b.pdf")), b);
        QCOMPARE(liveDocuments(), 2);
    } else if (change == "renameOver") {
        // One document for the one file, and the file's mark names it.
        QVERIFY(documentId(at("dir/a.pdf")) != 0);
        QCOMPARE(m_identity->readId(at("dir/a.pdf")), documentId(at("dir/a.pdf")));
        QCOMPARE(liveDocuments(), 1);
    } else if (change == "copy") {
        QCOMPARE(documentId(at("b.pdf")), b);
        QVERIFY(documentId(at("b2.pdf")) != b && documentId(at("b2.pdf")) != 0);
        QCOMPARE(m_identity->readId(at("b2.pdf")), documentId(at("b2.pdf")));
        QCOMPARE(liveDocuments(), 3);
    } else if (change == "delete") {
        QVERIFY(m_fx->model->getDocumentById(b)->deletedAt().isValid());
        QCOMPARE(liveDocuments(), 1);
    } else if (change == "folderRename") {
        QCOMPARE(m_fx->model->getFolderByFullPath(at("dir2"))->id(), dir);
        QCOMPARE(documentId(at("dir2/a.pdf")), a);
        QCOMPARE(liveDocuments(), 2);
    } else if (change == "folderCopy") {
        QCOMPARE(documentId(at("dir/a.pdf")), a);
        const auto copy = m_fx->model->getFolderByFullPath(at("dircopy"));
        QVERIFY(copy && copy->id() != dir);
        QCOMPARE(m_identity->readId(at("dircopy")), copy->id());
        QVERIFY(documentId(at("dircopy/a.pdf")) != a);
        QCOMPARE(liveDocuments(), 3);
    } else if (change == "folderRemove") {
        QVERIFY(m_fx->model->getFolderByFullPath(at("dir"))->deleted());
        QVERIFY(m_fx->model->getDocumentById(a)->deletedAt().isValid());
        QCOMPARE(liveDocuments(), 1);
    } else if (change == "moveUpRemove" || change == "moveOutRemove") {
        const QString moved = at(change == "moveUpRemove" ? "a.pdf" : "other/a.pdf");
        QCOMPARE(documentId(moved), a);
        QCOMPARE(m_fx->model->getDocumentById(a)->folderId().toULongLong(),
            m_fx->model->getFolderByFullPath(QFileInfo(moved).path())->id());
        QVERIFY(m_fx->model->getFolderByFullPath(at("dir"))->deleted());
        QVERIFY(m_fx->model->getDocumentById(gone)->deletedAt().isValid());
        QCOMPARE(liveDocuments(), 2);
    } else if (change == "folderMoveDown") {
        QCOMPARE(m_fx->model->getFolderByFullPath(at("holder/dir"))->id(), dir);
        QCOMPARE(documentId(at("holder/dir/a.pdf")), a);
        QCOMPARE(liveDocuments(), 2);
    } else if (change == "markLost") {
        QCOMPARE(documentId(at("b.pdf")), b);
        QCOMPARE(m_identity->readId(at("b.pdf")), b);
        QCOMPARE(liveDocuments(), 2);
    } else if (change == "rewrite") {
        const auto document = m_fx->model->getDocumentById(b);
        QCOMPARE(document->fileModified(), QFileInfo(at("b.pdf")).lastModified().toUTC());
        QCOMPARE(document->hash(), QString::fromLatin1(VajFolderWatcher::hashFile(at("b.pdf"))));
        QVERIFY(document->hash() != hashBefore);
    }
    QCOMPARE(m_fx->scalar("SELECT count(*) FROM [Folders] WHERE [parentId] IS NULL").toInt(), 1);
    // A deletion for what is gone, and none (nor a restore, which is a creation) for what only
    // moved: neither in the history that other devices follow, nor said on the way.
    QSet<qulonglong> known { a, b };
    if (gone)
        known.insert(gone);
    QSet<qulonglong> deleted;
    for (const qulonglong id : qAsConst(known)) {
        if (m_fx->model->getDocumentById(id)->deletedAt().isValid())
            deleted.insert(id);
    }
    // Signals of writes made on other threads are posted to this one, all of them by now.
    QCoreApplication::sendPostedEvents();
    QSet<qulonglong> said;
    for (const QList<QVariant>& signal : qAsConst(removed))
        said.insert(signal.first().toULongLong());
    QCOMPARE(said, deleted);
    QCOMPARE(historyDocuments(historyBefore, "document/delete"), deleted);
    QVERIFY(!historyDocuments(historyBefore, "document/create").intersects(known));
}

// While not watched, the file at a document's path came to carry the mark of another document.
// Where the mark can mean only that the other document's file was renamed over it, that document
// takes the path; the one named follows its own file when that moved on first (a chain of renames),
// and goes to the trash otherwise, as with a live rename. A mark that may be a copy's, or names no
// live document, leaves the file to the document of its name, unless that document's own file moved
// on: then the file there is a new document.
void tst_VajFolderWatcher::fileAtADocumentsPathWithAnotherMark_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("from"); // the file of the document whose mark the file at over carries
    QTest::addColumn<QString>("over");
    QTest::addColumn<QString>("movedOn"); // where the file at over went first, if anywhere
    QTest::addColumn<bool>("markedTakesIt");
    // The rescan walks the root's files before the folder's.
    QTest::newRow("renamed over, from a folder walked before") << "rename"
                                                               << "b.pdf"
                                                               << "dir/a.pdf" << QString() << true;
    QTest::newRow("renamed over, from a folder walked after") << "rename"
                                                              << "dir/a.pdf"
                                                              << "b.pdf" << QString() << true;
    QTest::newRow("renamed over, in its folder") << "rename"
                                                 << "c.pdf"
                                                 << "b.pdf" << QString() << true;
    QTest::newRow("chain of renames, moved on to a folder walked after") << "rename"
                                                                         << "c.pdf"
                                                                         << "b.pdf"
                                                                         << "dir/b.pdf" << true;
    QTest::newRow("chain of renames, moved on to a folder walked before") << "rename"
                                                                          << "b.pdf"
                                                                          << "dir/a.pdf"
                                                                          << "moved.pdf" << true;
    QTest::newRow("chain of renames, in its folder") << "rename"
                                                     << "c.pdf"
                                                     << "b.pdf"
                                                     << "moved.pdf" << true;
    QTest::newRow("copied over with the mark") << "copy"
                                               << "c.pdf"
                                               << "b.pdf" << QString() << false;
    // The copy is no move of the document it names; the document named follows its own file.
    QTest::newRow("moved on, then copied over with a mark") << "copy"
                                                            << "c.pdf"
                                                            << "b.pdf"
                                                            << "moved.pdf" << false;
    QTest::newRow("mark of an unknown document") << "unknown" << QString() << "b.pdf" << QString() << false;
    QTest::newRow("renamed over, its document in the trash") << "trashed"
                                                             << "c.pdf"
                                                             << "b.pdf" << QString() << false;
}

void tst_VajFolderWatcher::fileAtADocumentsPathWithAnotherMark()
{
    QFETCH(QString, how);
    QFETCH(QString, from);
    QFETCH(QString, over);
    QFETCH(QString, movedOn);
    QFETCH(bool, markedTakesIt);
    QDir().mkpath(at("dir"));
    writeFile(at("dir/a.pdf"), "a");
    writeFile(at("b.pdf"), "b");
    writeFile(at("c.pdf"), "c");
    startWatcher();
    const qulonglong named = documentId(at(over));
    const qulonglong marked = from.isEmpty() ? 999999 : documentId(at(from));
    QVERIFY(named && marked);
    const auto addLabel = [this](qulonglong document, const QString& name) {
        vaj::model::Label label;
        label.setName(name);
        QVERIFY(m_fx->model->addLabel(label, vaj::model::Parameters {}, true));
        QVERIFY(m_fx->model->bindLabelToDocument(*m_fx->model->getDocumentById(document), label, {}));
    };
    addLabel(named, "named");
    if (!from.isEmpty())
        addLabel(marked, "kept");
    if (how == "trashed")
        QVERIFY(m_fx->model->deleteDocument(marked, {}));
    waitIdle();
    m_watcher.reset();

    if (!movedOn.isEmpty())
        QVERIFY(QFile::rename(at(over), at(movedOn)));
    if (how == "rename" || how == "trashed") {
        QVERIFY(
            ::rename(QFile::encodeName(at(from)).constData(), QFile::encodeName(at(over)).constData()) == 0);
    } else {
        // As "cp -a" over the file, which keeps the file and takes the mark along.
        writeFile(at(over), "copied");
        m_identity->writeId(at(over), marked);
    }
    // Changed long enough ago that the rescan can tell it did not change while it was listed (it
    // would wait for a second look at the folder).
    QTRY_VERIFY(isTreeSettled(root()));
    QSignalSpy removed(m_fx->model.get(), SIGNAL(documentAboutToBeRemoved(qulonglong)));
    QVERIFY(removed.isValid());
    m_fx->logger->clear();
    const qulonglong historyBefore = m_fx->lastHistoryId();
    startWatcher();

    const auto markedDocument = m_fx->model->getDocumentById(marked);
    const auto namedDocument = m_fx->model->getDocumentById(named);
    const bool trashesNamed = markedTakesIt && movedOn.isEmpty();
    if (markedTakesIt) {
        QCOMPARE(documentId(at(over)), marked);
        QCOMPARE(m_identity->readId(at(over)), marked);
        QCOMPARE(markedDocument->blobUrl(), QUrl::fromLocalFile(at(over)));
        QCOMPARE(m_fx->model->getLabelsForDocument(*markedDocument).size(), 1);
    } else if (!movedOn.isEmpty()) {
        const qulonglong copy = documentId(at(over));
        QVERIFY(copy != 0 && copy != named && copy != marked);
        QCOMPARE(m_identity->readId(at(over)), copy);
    } else {
        QCOMPARE(documentId(at(over)), named);
        QCOMPARE(m_identity->readId(at(over)), named);
    }
    if (!markedTakesIt) {
        if (how == "copy") {
            QCOMPARE(documentId(at(from)), marked);
            QCOMPARE(m_identity->readId(at(from)), marked);
        }
        if (how == "trashed")
            QVERIFY(markedDocument->deletedAt().isValid());
    }
    if (trashesNamed) {
        // The one replaced is in the trash, restorable, and said so.
        QVERIFY(namedDocument->deletedAt().isValid());
        QCOMPARE(removed.count(), 1);
        QCOMPARE(removed.first().first().toULongLong(), named);
        QCOMPARE(m_fx->logger
                     ->matching(QString("The file of document %1 was replaced by that of document %2")
                                    .arg(named)
                                    .arg(marked))
                     .size(),
            1);
        QCOMPARE(liveDocuments(), 2);
    } else {
        QCOMPARE(removed.count(), 0);
        QVERIFY(!namedDocument->deletedAt().isValid());
        QCOMPARE(m_fx->model->getLabelsForDocument(*namedDocument).size(), 1);
        if (!movedOn.isEmpty()) {
            // Each file took its own document along.
            QCOMPARE(documentId(at(movedOn)), named);
            QCOMPARE(m_identity->readId(at(movedOn)), named);
            QCOMPARE(namedDocument->blobUrl(), QUrl::fromLocalFile(at(movedOn)));
        }
        QCOMPARE(liveDocuments(), (how == "trashed" ? 2 : 3) + (markedTakesIt ? 0 : int(!movedOn.isEmpty())));
    }
    // Nothing deleted or restored on the way: the history holds only the one deletion meant.
    QCOMPARE(historyDocuments(historyBefore, "document/delete"),
        trashesNamed ? QSet<qulonglong> { named } : QSet<qulonglong>());
    const QSet<qulonglong> known { named, marked };
    QVERIFY(!historyDocuments(historyBefore, "document/create").intersects(known));
}

// Files swapped or rotated through a temporary name, as editors, scripts and log rotation do, live
// (with the given pause between renames) or while nothing watched: every document follows the
// bytes it was made for, with its id, label and flag, and one document is left for each file.
void tst_VajFolderWatcher::swapsAndRotationsFollowTheBytes_data()
{
    QTest::addColumn<int>("files");
    QTest::addColumn<int>("gapMs"); // between two renames
    QTest::addColumn<bool>("live");
    QTest::addColumn<bool>("acrossFolders"); // every other file in a sub-folder
    QTest::addColumn<QString>("temporary");
    for (const bool live : { true, false }) {
        for (const int files : { 2, 3, 5 }) {
            for (const int gapMs : { 0, 20 }) {
                QTest::addRow("%s, %d files, %d ms", live ? "live" : "stopped", files, gapMs)
                    << files << gapMs << live << false << "tmp.md";
            }
        }
        QTest::addRow("%s, 3 files across folders, 5 ms", live ? "live" : "stopped")
            << 3 << 5 << live << true << "tmp.md";
    }
    // A temporary name the watcher does not take as a document: the document goes to the trash on
    // the way and comes back with the file.
    QTest::newRow("live, 2 files through a hidden name") << 2 << 0 << true << false << ".f0.md.swp";
    QTest::newRow("live, 3 files through a name of another type") << 3 << 10 << true << false << "f0.md.1";
}

void tst_VajFolderWatcher::swapsAndRotationsFollowTheBytes()
{
    QFETCH(int, files);
    QFETCH(int, gapMs);
    QFETCH(bool, live);
    QFETCH(bool, acrossFolders);
    QFETCH(QString, temporary);
    QDir().mkpath(at("dir"));
    QStringList names;
    for (int i = 0; i < files; ++i) {
        names << QString(acrossFolders && i % 2 ? "dir/f%1.md" : "f%1.md").arg(i);
        // Sizes of their own, so the bytes can be told apart by their documents.
        writeFile(at(names.last()), QByteArray(10 + i, char('a' + i)));
    }
    startWatcher();
    // Each document with the bytes it was made for, its label and its flag.
    QMap<QByteArray, qulonglong> byBytes;
    QMap<qulonglong, int> flags;
    for (int i = 0; i < files; ++i) {
        const auto document = m_fx->model->getDocumentById(documentId(at(names.at(i))));
        QVERIFY(document);
        vaj::model::Label label;
        label.setName(QString("label %1").arg(document->id()));
        QVERIFY(m_fx->model->addLabel(label, vaj::model::Parameters {}, true));
        QVERIFY(m_fx->model->bindLabelToDocument(*document, label, {}));
        flags.insert(document->id(), 1 + i % 7);
        QVERIFY(m_fx->model->updateDocument(document->id(), { { "flag", flags.value(document->id()) } }, {}));
        QFile file(at(names.at(i)));
        QVERIFY(file.open(QIODevice::ReadOnly));
        byBytes.insert(file.readAll(), document->id());
    }
    waitIdle();
    if (!live)
        m_watcher.reset();
    const qulonglong historyBefore = m_fx->lastHistoryId();

    // The first file to a temporary name, each next one onto the one before, the first onto the last.
    const auto rename = [this](const QString& from, const QString& to) {
        QVERIFY(
            ::rename(QFile::encodeName(at(from)).constData(), QFile::encodeName(at(to)).constData()) == 0);
    };
    rename(names.first(), temporary);
    for (int i = 1; i < files; ++i) {
        QThread::msleep(gapMs);
        rename(names.at(i), names.at(i - 1));
    }
    QThread::msleep(gapMs);
    rename(temporary, names.last());

    const auto check = [&] {
        for (const QString& name : qAsConst(names)) {
            QFile file(at(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            const qulonglong id = byBytes.value(file.readAll());
            QVERIFY(id);
            QCOMPARE(documentId(at(name)), id);
            QCOMPARE(m_identity->readId(at(name)), id);
            const auto document = m_fx->model->getDocumentById(id);
            QCOMPARE(document->blobUrl(), QUrl::fromLocalFile(at(name)));
            QCOMPARE(document->fileSize().toLongLong(), QFileInfo(at(name)).size());
            QCOMPARE(int(document->flag()), flags.value(id));
            const auto labels = m_fx->model->getLabelsForDocument(*document);
            QCOMPARE(labels.size(), 1);
            QCOMPARE(labels.first()->name(), QString("label %1").arg(id));
        }
        QCOMPARE(documentId(at(temporary)), 0ull);
        QCOMPARE(liveDocuments(), files);
    };
    if (live) {
        QTRY_VERIFY_WITH_TIMEOUT(m_watcher->waitForChangesRead() && m_watcher->isIdle(), 20000);
        check();
        if (QTest::currentTestFailed())
            return;
        // What the rescan of the next start finds agrees.
        m_watcher.reset();
    }
    QTRY_VERIFY(isTreeSettled(root()));
    startWatcher();
    check();
    // Nothing was deleted or made on the way: every file only moved.
    if (temporary != "tmp.md")
        return;
    QVERIFY(historyDocuments(historyBefore, "document/delete").isEmpty());
    QVERIFY(historyDocuments(historyBefore, "document/create").isEmpty());
}

// Two live documents recorded at one path, as earlier runs could leave them after a rotation: the
// file's mark tells which one it is; the other follows its own file where it carries its mark, and
// goes to the trash when no file is left for it. One document is left for each file.
void tst_VajFolderWatcher::twoDocumentsRecordedAtOnePath_data()
{
    QTest::addColumn<bool>("otherKeepsItsMark");
    QTest::newRow("the other file carries its mark") << true;
    QTest::newRow("the other file lost its mark") << false;
}

void tst_VajFolderWatcher::twoDocumentsRecordedAtOnePath()
{
    QFETCH(bool, otherKeepsItsMark);
    writeFile(at("c.md"), "c");
    writeFile(at("d.md"), "dd");
    startWatcher();
    const qulonglong c = documentId(at("c.md"));
    const qulonglong d = documentId(at("d.md"));
    QVERIFY(c && d);
    waitIdle();
    m_watcher.reset();
    QVERIFY(m_fx->model->updateDocument(
        d, { { "fileName", QString("c") }, { "blobUrl", QUrl::fromLocalFile(at("c.md")) } }, {}));
    if (!otherKeepsItsMark)
        m_identity->removeIds(at("d.md"));
    QCOMPARE(liveDocuments(), 2);

    startWatcher();
    QCOMPARE(documentId(at("c.md")), c);
    QCOMPARE(m_identity->readId(at("c.md")), c);
    const qulonglong atD = documentId(at("d.md"));
    QVERIFY(atD != 0 && atD != c);
    QCOMPARE(m_identity->readId(at("d.md")), atD);
    QCOMPARE(atD == d, otherKeepsItsMark);
    QCOMPARE(m_fx->model->getDocumentById(d)->deletedAt().isValid(), !otherKeepsItsMark);
    QCOMPARE(liveDocuments(), 2);
}

void tst_VajFolderWatcher::stoppingWaitsForEveryTask()
{
    for (int i = 0; i < 40; ++i)
        writeFile(at(QString("f%1.pdf").arg(i)), QByteArray(200000, 'x'));
    startWatcher();
    for (int i = 0; i < 40; ++i)
        writeFile(at(QString("f%1.pdf").arg(i)), QByteArray(300000, 'y'));
    m_watcher->setUpdateDelay(0);
    QVERIFY(m_watcher->waitForChangesRead());
    QCoreApplication::processEvents();
    // Destroyed with updates running or queued: none may outlive it.
    m_watcher.reset();
    QVERIFY(QThreadPool::globalInstance()->waitForDone(30000));
}

void tst_VajFolderWatcher::stopGivesUpOnABlockedWriterAndTheNextWaits()
{
    auto identity = QSharedPointer<BlockingIdentity>::create();
    m_identity = identity;
    startWatcher();
    const QString stopWarning = "did not stop within";
    const qint64 bound = VajFolderWatcher::stopWaitMs + 5000; // the bound, and slack for a busy machine

    // Stopped (disconnected) while its writer is held: the stop gives up, and the writer of the
    // next activation starts only once the held one has ended, which writes nothing more.
    identity->blockOn(at("held.pdf"));
    writeFile(at("held.pdf"));
    QTRY_VERIFY_WITH_TIMEOUT(identity->isBlocking(), 20000);
    QElapsedTimer stopping;
    stopping.start();
    m_watcher->disconnect();
    QTRY_COMPARE_WITH_TIMEOUT(m_watcher->status(), int(vaj::core::StorageLocation::Disconnected), bound);
    QVERIFY(stopping.elapsed() < bound);
    QCOMPARE(m_fx->logger->matching(stopWarning).size(), 1);
    m_watcher->activate();
    QTRY_COMPARE_WITH_TIMEOUT(m_watcher->status(), int(vaj::core::StorageLocation::Active), 20000);
    QVERIFY(!m_watcher->isIdle());
    identity->release();
    waitIdle();
    QVERIFY(documentId(at("held.pdf")) != 0);
    QCOMPARE(m_identity->readId(at("held.pdf")), documentId(at("held.pdf")));
    QCOMPARE(m_fx->scalar("SELECT count(*) FROM [Documents]").toInt(), 1);
    QCOMPARE(identity->mostReadersAtOnce(), 1);

    // Destroyed while its writer is held: the writer outlives it, using nothing it freed, and its
    // task, which a shutdown waits for before the model goes, ends only once it is let go.
    identity->blockOn(at("late.pdf"));
    writeFile(at("late.pdf"));
    QTRY_VERIFY_WITH_TIMEOUT(identity->isBlocking(), 20000);
    const vaj::tasks::Task writer = m_watcher->writerTask();
    stopping.restart();
    m_watcher.reset();
    QVERIFY(stopping.elapsed() < bound);
    QCOMPARE(m_fx->logger->matching(stopWarning).size(), 2);
    QVERIFY(!writer.wait(0));
    identity->release();
    writer.wait();
    QVERIFY(QThreadPool::globalInstance()->waitForDone(30000));
    QCOMPARE(documentId(at("late.pdf")), 0u);
    QCOMPARE(m_fx->scalar("SELECT count(*) FROM [Documents]").toInt(), 1);
}

void tst_VajFolderWatcher::stopInterruptsHashingALargeFile()
{
    writeFile(at("large.pdf"));
    startWatcher();
    m_watcher->setUpdateDelay(0);
    // Far more than a stop may wait for, and nothing on the disk: a sparse file.
    QFile large(at("large.pdf"));
    QVERIFY(large.resize(qint64(64) << 30));
    QTRY_VERIFY_WITH_TIMEOUT(isOpenHere(QFileInfo(at("large.pdf")).canonicalFilePath()), 20000);
    QElapsedTimer stopping;
    stopping.start();
    m_watcher.reset();
    QVERIFY2(
        stopping.elapsed() < VajFolderWatcher::stopWaitMs, qPrintable(QString::number(stopping.elapsed())));
    QVERIFY(m_fx->logger->matching("did not stop within").isEmpty());
}

// A file read for its hash while it is still being written: that hash is never stored nor logged
// as the document's content; the file is read again once it is quiet, and the document ends with
// the hash and size of the whole file.
void tst_VajFolderWatcher::onlyAHashOfAFileThatStoodStillIsKept()
{
    startWatcher();
    const QString path = at("large.pdf");
    writeFile(path, "first piece");
    QTRY_VERIFY(documentId(path) != 0);
    const qulonglong id = documentId(path);
    waitIdle();
    const qulonglong historyBefore = m_fx->lastHistoryId();
    const QString canonical = QFileInfo(path).canonicalFilePath();
    constexpr qint64 hole = qint64(1) << 30;

    // Written to while it is read, its change not taken in until the read has ended: only the
    // file itself can tell the hash that it did not stand still.
    appendPiece(path, hole, "second piece");
    QTRY_VERIFY_WITH_TIMEOUT(isOpenHere(canonical), 20000);
    ReaderCloses readEnds(path);
    appendPiece(path, 0, "third piece");
    QVERIFY(readEnds.wait(120000));
    // Its change is still not taken in when the writer learns what the read found.
    const QString readAgain = "The file changed while it was read";
    QDeadlineTimer told(30000);
    while (m_fx->logger->matching(readAgain).isEmpty() && !told.hasExpired())
        QThread::yieldCurrentThread();
    QVERIFY(!m_fx->logger->matching(readAgain).isEmpty());
    // Written to while it is read again, its change taken in at once.
    QTRY_VERIFY_WITH_TIMEOUT(isOpenHere(canonical), 20000);
    appendPiece(path, hole, "last piece");
    QTRY_VERIFY_WITH_TIMEOUT(m_watcher->isIdle(), 120000);

    const QString whole = QString::fromLatin1(VajFolderWatcher::hashFile(path));
    const auto document = m_fx->model->getDocumentById(id);
    QCOMPARE(document->hash(), whole);
    QCOMPARE(document->fileSize().toLongLong(), QFileInfo(path).size());
    int hashEvents = 0;
    for (const testing::HistoryRow& row : m_fx->historySince(historyBefore)) {
        const QJsonObject data = QJsonDocument::fromJson(row.changeData.toUtf8()).object();
        if (!data.contains("hash"))
            continue;
        ++hashEvents;
        QCOMPARE(data.value("hash").toString(), whole);
    }
    QVERIFY(hashEvents > 0);
}

// One long write keeps the modification time it began with: the update after it ends still
// brings the size and the hash up to date.
void tst_VajFolderWatcher::sizeFollowsAWriteThatKeepsItsTime()
{
    writeFile(at("photo.pdf"), QByteArray(1000, 'a'));
    startWatcher();
    const qulonglong id = documentId(at("photo.pdf"));
    QVERIFY(id);
    const QByteArray name = QFile::encodeName(at("photo.pdf"));
    struct stat before
    {
    };
    QCOMPARE(::stat(name.constData(), &before), 0);
    appendPiece(at("photo.pdf"), 0, QByteArray(5000, 'b'));
    const timespec times[2] = { before.st_atim, before.st_mtim };
    QCOMPARE(::utimensat(AT_FDCWD, name.constData(), times, 0), 0);
    QTRY_COMPARE(m_fx->model->getDocumentById(id)->fileSize().toLongLong(), 6000ll);
    waitIdle();
    QCOMPARE(m_fx->model->getDocumentById(id)->hash(),
        QString::fromLatin1(VajFolderWatcher::hashFile(at("photo.pdf"))));
}

// While a large file is read for its hash, every other change is written; the changes of one path
// (its creation, writes and rename) stay in order, and the large file's own later changes replace
// the update of its long read, whose hash is never written.
void tst_VajFolderWatcher::changesGoOnWhileALargeFileIsHashed()
{
    // The program's own bound on waiting changes: this is about order beside a long read, and a
    // rescan for too many changes would take that order out of the writer's hands.
    m_pendingLimit = 0;
    writeFile(at("large.pdf"), "small at first");
    startWatcher();
    const qulonglong large = documentId(at("large.pdf"));
    QVERIFY(large);
    const qulonglong historyBefore = m_fx->lastHistoryId();
    const QString canonical = QFileInfo(at("large.pdf")).canonicalFilePath();
    // Far longer to read than this test takes: a sparse file.
    appendPiece(at("large.pdf"), qint64(64) << 30, "end");
    QTRY_VERIFY_WITH_TIMEOUT(isOpenHere(canonical), 20000);

    for (int i = 0; i < 20; ++i)
        writeFile(at(QString("small-%1.pdf").arg(i)));
    writeFile(at("grown.pdf"), "one");
    takeChanges();
    appendPiece(at("grown.pdf"), 0, " two");
    QVERIFY(QFile::rename(at("grown.pdf"), at("renamed.pdf")));
    appendPiece(at("renamed.pdf"), 0, " three");
    QTRY_COMPARE_WITH_TIMEOUT(liveDocuments(), 22, 20000);
    const auto sizeOf = [this](const QString& name) {
        const auto document = m_fx->model->getDocumentById(documentId(at(name)));
        return document ? document->fileSize().toLongLong() : -1;
    };
    QTRY_COMPARE(sizeOf("renamed.pdf"), 13ll);
    QVERIFY2(isOpenHere(canonical), "the large file was read to its end before the test ended");

    // Cut back and renamed while it is read: the long read ends unused.
    writeFile(at("large.pdf"), "small again");
    QVERIFY(QFile::rename(at("large.pdf"), at("moved.pdf")));
    QTRY_COMPARE(documentId(at("moved.pdf")), large);
    QTRY_VERIFY_WITH_TIMEOUT(m_watcher->isIdle(), 20000);
    QVERIFY(!isOpenHere(canonical));
    const auto document = m_fx->model->getDocumentById(large);
    const QString hash = QString::fromLatin1(VajFolderWatcher::hashFile(at("moved.pdf")));
    QCOMPARE(document->hash(), hash);
    QCOMPARE(document->fileSize().toLongLong(), 11ll);
    QCOMPARE(documentId(at("renamed.pdf")) != 0, true);
    QCOMPARE(documentId(at("grown.pdf")), 0ull);
    for (const testing::HistoryRow& row : m_fx->historySince(historyBefore)) {
        const QJsonObject data = QJsonDocument::fromJson(row.changeData.toUtf8()).object();
        if (row.documentId == large && data.contains("hash"))
            QCOMPARE(data.value("hash").toString(), hash);
    }
    QCOMPARE(liveDocuments(), 22);
}

void tst_VajFolderWatcher::rescanMeetsAMoveOfAFileBeingHashed_data()
{
    QTest::addColumn<QString>("listed");
    QTest::addColumn<bool>("liveChangesLost");
    // "name": the rescan lists the file by its recorded name. "passing": renamed while the writer
    // was held and its change lost, it is listed under a name no record has, which it leaves
    // again before the rescan writes what it found. "restart": the same, renamed while not
    // watched and listed by the start's rescan. The move's own change follows the rescan, or is
    // lost with a second overflow (the system's queue, the monitor's bound), whose rescan then
    // finds the file moved.
    for (const char* listed : { "name", "passing", "restart" }) {
        QTest::addRow("%s", listed) << QString(listed) << false;
        QTest::addRow("%s, changes lost", listed) << QString(listed) << true;
    }
}

// A rescan lists a folder, and before it writes what it found there, a file of it whose new
// content is being hashed is cut back and renamed: the file stays one document, never deleted on
// the way, with its id, its label and its new content, and nothing else is added.
void tst_VajFolderWatcher::rescanMeetsAMoveOfAFileBeingHashed()
{
    QFETCH(QString, listed);
    QFETCH(bool, liveChangesLost);
    auto identity = QSharedPointer<BlockingIdentity>::create();
    m_identity = identity;
    m_pendingLimit = 0;
    writeFile(at("anchor.pdf")); // unchanged: the rescan reads its mark between its look and its writes
    writeFile(at("large.pdf"), "small at first");
    startWatcher();
    const qulonglong large = documentId(at("large.pdf"));
    QVERIFY(large);
    vaj::model::Label label;
    label.setName("kept");
    QVERIFY(m_fx->model->addLabel(label, vaj::model::Parameters {}, true));
    QVERIFY(m_fx->model->bindLabelToDocument(*m_fx->model->getDocumentById(large), label, {}));
    QSignalSpy removed(m_fx->model.get(), SIGNAL(documentAboutToBeRemoved(qulonglong)));
    QVERIFY(removed.isValid());

    // Far longer to read than this test takes: a sparse file.
    const QString canonical = QFileInfo(at("large.pdf")).canonicalFilePath();
    appendPiece(at("large.pdf"), qint64(64) << 30, "end");
    QTRY_VERIFY_WITH_TIMEOUT(isOpenHere(canonical), 20000);
    QString current = at("large.pdf");
    identity->blockOn(at("anchor.pdf"));
    if (listed == "passing") {
        PoolHold pool;
        QVERIFY(pool.hold());
        m_watcher->systemBufferOverflow(root());
        current = at("passing.pdf");
        QVERIFY(QFile::rename(at("large.pdf"), current));
        takeChanges(); // dropped: the rescan on its way finds them
        pool.release();
    } else if (listed == "restart") {
        m_watcher.reset();
        current = at("passing.pdf");
        QVERIFY(QFile::rename(at("large.pdf"), current));
        m_watcher = std::make_unique<VajFolderWatcher>(m_fx->model->getFolderByFullPath(root()),
            m_fx->model.get(), m_identity, m_fx->logger, QSharedPointer<QStringList>::create(), false);
        m_watcher->setUpdateDelay(updateDelayMs);
        m_watcher->activate();
    } else {
        m_watcher->systemBufferOverflow(root());
    }
    QTRY_VERIFY_WITH_TIMEOUT(identity->isBlocking(), 20000);

    writeFile(current, "small again");
    QVERIFY(QFile::rename(current, at("moved.pdf")));
    if (liveChangesLost)
        m_watcher->systemBufferOverflow(root());
    takeChanges();
    identity->release();
    QTRY_VERIFY_WITH_TIMEOUT(m_watcher->isIdle(), 30000);

    QCOMPARE(documentId(at("moved.pdf")), large);
    QCOMPARE(m_fx->scalar("SELECT count(*) FROM [Documents]").toInt(), 2);
    QCOMPARE(liveDocuments(), 2);
    QCOMPARE(removed.count(), 0);
    const auto document = m_fx->model->getDocumentById(large);
    QCOMPARE(document->hash(), QString::fromLatin1(VajFolderWatcher::hashFile(at("moved.pdf"))));
    QCOMPARE(document->fileSize().toLongLong(), 11ll);
    QCOMPARE(m_identity->readId(at("moved.pdf")), large);
    const auto labels = m_fx->model->getLabelsForDocument(*document);
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.first()->name(), QString("kept"));
    QVERIFY(!isOpenHere(canonical));
}

// A file leaves the tree's view and comes back under another name, and the change of its return is
// lost (the system's queue overflowed, which also parts a rename into a deletion and a creation):
// the deletion is left to the rescan on its way, which finds the file moved. The document is never
// deleted on the way, and the long read of its earlier content ends unused.
void tst_VajFolderWatcher::deletionFollowedByLostChangesWaitsForTheRescan()
{
    m_pendingLimit = 0;
    writeFile(at("large.pdf"), "small at first");
    startWatcher();
    const qulonglong large = documentId(at("large.pdf"));
    QVERIFY(large);
    QSignalSpy removed(m_fx->model.get(), SIGNAL(documentAboutToBeRemoved(qulonglong)));
    QVERIFY(removed.isValid());
    const QString canonical = QFileInfo(at("large.pdf")).canonicalFilePath();
    appendPiece(at("large.pdf"), qint64(64) << 30, "end");
    QTRY_VERIFY_WITH_TIMEOUT(isOpenHere(canonical), 20000);

    PoolHold pool;
    QVERIFY(pool.hold());
    // Renamed to a hidden name: its document's file is gone as far as the watcher can tell.
    QVERIFY(QFile::rename(at("large.pdf"), at(".large.pdf")));
    takeChanges();
    m_watcher->systemBufferOverflow(root());
    writeFile(at(".large.pdf"), "small again");
    QVERIFY(QFile::rename(at(".large.pdf"), at("moved.pdf")));
    takeChanges(); // lost: the rescan finds them
    pool.release();
    QTRY_VERIFY_WITH_TIMEOUT(m_watcher->isIdle(), 30000);

    QCOMPARE(documentId(at("moved.pdf")), large);
    QCOMPARE(m_fx->scalar("SELECT count(*) FROM [Documents]").toInt(), 1);
    QCOMPARE(removed.count(), 0);
    QCOMPARE(m_fx->model->getDocumentById(large)->fileSize().toLongLong(), 11ll);
    QVERIFY(!isOpenHere(canonical));
}

// A rescan lists a folder, and a sub-folder of it is renamed before the rescan reads the sub-folder:
// the sub-folder and its documents keep their records, never deleted on the way.
void tst_VajFolderWatcher::folderRenamedWhileARescanListsItsParent()
{
    auto identity = QSharedPointer<BlockingIdentity>::create();
    m_identity = identity;
    m_pendingLimit = 0;
    writeFile(at("anchor.pdf"));
    QVERIFY(QDir().mkpath(at("sub")));
    writeFile(at("sub/inner.pdf"));
    startWatcher();
    const qulonglong inner = documentId(at("sub/inner.pdf"));
    const qulonglong folder = m_fx->model->getFolderByFullPath(at("sub"))->id();
    QVERIFY(inner && folder);
    QSignalSpy removed(m_fx->model.get(), SIGNAL(documentAboutToBeRemoved(qulonglong)));
    QSignalSpy folderDeleted(m_fx->model.get(), SIGNAL(folderDeleted(qulonglong)));
    QVERIFY(removed.isValid() && folderDeleted.isValid());

    identity->blockOn(at("anchor.pdf"));
    m_watcher->systemBufferOverflow(root());
    QTRY_VERIFY_WITH_TIMEOUT(identity->isBlocking(), 20000);
    QVERIFY(QDir().rename(at("sub"), at("renamed")));
    takeChanges();
    identity->release();
    QTRY_VERIFY_WITH_TIMEOUT(m_watcher->isIdle(), 30000);

    QCOMPARE(documentId(at("renamed/inner.pdf")), inner);
    const FolderPtr renamed = m_fx->model->getFolderByFullPath(at("renamed"));
    QVERIFY(renamed && !renamed->deleted());
    QCOMPARE(renamed->id(), folder);
    QCOMPARE(removed.count(), 0);
    QCOMPARE(folderDeleted.count(), 0);
    QCOMPARE(liveDocuments(), 2);
}

// A file is renamed while a rescan lists its folder, so that the listing holds neither name: its
// document is not taken as gone, but kept until a rescan of the folder finds the file, never
// deleted on the way, with its id and its label.
void tst_VajFolderWatcher::fileRenamedPastTheListingIsNeverDeleted()
{
    m_pendingLimit = 0;
    writeFile(at("anchor.pdf"));
    writeFile(at("a.pdf"));
    startWatcher();
    const qulonglong id = documentId(at("a.pdf"));
    QVERIFY(id);
    vaj::model::Label label;
    label.setName("kept");
    QVERIFY(m_fx->model->addLabel(label, vaj::model::Parameters {}, true));
    QVERIFY(m_fx->model->bindLabelToDocument(*m_fx->model->getDocumentById(id), label, {}));
    QSignalSpy removed(m_fx->model.get(), SIGNAL(documentAboutToBeRemoved(qulonglong)));
    QVERIFY(removed.isValid());

    RenameWhileListed::from = at("a.pdf");
    RenameWhileListed::to = at("moved.pdf");
    RenameWhileListed::renamed = false;
    vaj::fswatch::setListingProbe(&RenameWhileListed::probe);
    const auto unset = qScopeGuard([] { vaj::fswatch::setListingProbe(nullptr); });
    m_watcher->systemBufferOverflow(root());
    QTRY_VERIFY_WITH_TIMEOUT(RenameWhileListed::renamed.load(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(m_watcher->isIdle(), 30000);

    // The listing held neither name: the rescan said why it kept the document.
    QVERIFY(!m_fx->logger->matching("kept until it is rescanned: " + at("a.pdf")).isEmpty());
    QCOMPARE(documentId(at("moved.pdf")), id);
    QCOMPARE(removed.count(), 0);
    QCOMPARE(
        m_fx->scalar("SELECT count(*) FROM [HistoryEvents] WHERE [type] = 'document/delete'").toInt(), 0);
    QCOMPARE(liveDocuments(), 2);
    QCOMPARE(m_identity->readId(at("moved.pdf")), id);
    const auto labels = m_fx->model->getLabelsForDocument(*m_fx->model->getDocumentById(id));
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.first()->name(), QString("kept"));
}

// A folder that changes each time it is listed is listed again a few times, not forever: what it
// lacks is kept, said once, until a rescan finds it holding still.
void tst_VajFolderWatcher::folderThatNeverHoldsStillKeepsWhatItLacks()
{
    // The changes of every listing are events too: bounded as in use, they never flood the monitor.
    m_pendingLimit = 0;
    writeFile(at("anchor.pdf"));
    writeFile(at("gone.pdf"));
    startWatcher();
    const qulonglong gone = documentId(at("gone.pdf"));
    QVERIFY(gone);
    m_watcher.reset();
    QVERIFY(QFile::remove(at("gone.pdf")));

    ChangeWhileListed::folder = root();
    vaj::fswatch::setListingProbe(&ChangeWhileListed::probe);
    auto unset = qScopeGuard([] { vaj::fswatch::setListingProbe(nullptr); });
    startWatcher();
    QVERIFY(!m_fx->model->getDocumentById(gone)->deletedAt().isValid());
    QCOMPARE(m_fx->logger->matching("The folder changed each time it was listed").size(), 1);

    unset.dismiss();
    vaj::fswatch::setListingProbe(nullptr);
    // Its last change, made by the last listing, must lie far enough back for the next listing to
    // tell that it holds still (the watcher may be idle within the same step of the clock).
    QTRY_VERIFY(isSettled(root()));
    m_watcher->systemBufferOverflow(root());
    QTRY_VERIFY(m_fx->model->getDocumentById(gone)->deletedAt().isValid());
    QCOMPARE(liveDocuments(), 1);
}

// A rescan takes a renamed folder at its new path, as a new folder, before the rename's own change
// arrives, while the record of its old path is kept (its folder kept changing). The rename then
// leaves the new record with its documents; the old one goes with a later rescan.
void tst_VajFolderWatcher::folderTakenAtItsNewPathBeforeItsRenameArrives()
{
    auto identity = QSharedPointer<BlockingIdentity>::create();
    m_identity = identity;
    m_pendingLimit = 0;
    QDir().mkpath(at("p/old"));
    startWatcher();
    const FolderPtr old = m_fx->model->getFolderByFullPath(at("p/old"));
    QVERIFY(old);
    QSignalSpy removed(m_fx->model.get(), SIGNAL(documentRemoved(qulonglong)));
    QVERIFY(removed.isValid());

    // The writer held while a file arrives in the folder, the folder is rescanned and then renamed
    // without its mark: the changes wait in that order.
    identity->blockOn(at("held.pdf"));
    writeFile(at("held.pdf"));
    QTRY_VERIFY_WITH_TIMEOUT(identity->isBlocking(), 20000);
    writeFile(at("p/old/new.pdf"));
    takeChanges();
    m_watcher->systemBufferOverflow(at("p"));
    m_identity->removeIds(at("p/old"));
    QVERIFY(QDir().rename(at("p/old"), at("p/renamed")));
    takeChanges();
    ChangeWhileListed::folder = at("p");
    vaj::fswatch::setListingProbe(&ChangeWhileListed::probe);
    auto unset = qScopeGuard([] { vaj::fswatch::setListingProbe(nullptr); });
    identity->release();
    waitIdle();
    unset.dismiss();
    vaj::fswatch::setListingProbe(nullptr);
    QTRY_VERIFY(isSettled(at("p")));
    m_watcher->systemBufferOverflow(at("p"));
    waitIdle();

    // Nothing deleted on the way.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(removed.count(), 0);
    const qulonglong document = documentId(at("p/renamed/new.pdf"));
    QVERIFY(document);
    QCOMPARE(m_identity->readId(at("p/renamed/new.pdf")), document);
    const FolderPtr renamed = m_fx->model->getFolderByFullPath(at("p/renamed"));
    QVERIFY(renamed && !renamed->deleted());
    QCOMPARE(m_identity->readId(at("p/renamed")), renamed->id());
    QVERIFY(m_fx->model->getFolderById(old->id())->deleted());
    QCOMPARE(liveDocuments(), 2);
}

void tst_VajFolderWatcher::statusAndActivation()
{
    startWatcher();
    QSignalSpy disconnected(m_watcher.get(), &VajFolderWatcher::disconnected);
    // A second activation starts no second monitor: a new file is still one document.
    m_watcher->activate();
    waitIdle();
    writeFile(at("x.pdf"));
    QTRY_VERIFY(documentId(at("x.pdf")) != 0);
    waitIdle();
    QCOMPARE(liveDocuments(), 1);

    m_watcher->disconnect();
    QTRY_COMPARE_WITH_TIMEOUT(m_watcher->status(), int(vaj::core::StorageLocation::Disconnected), 20000);
    QCOMPARE(disconnected.count(), 1);
    QCOMPARE(m_identity->readId(at("x.pdf")), 0u);
    m_watcher->activate();
    QTRY_COMPARE_WITH_TIMEOUT(m_watcher->status(), int(vaj::core::StorageLocation::Active), 20000);
    waitIdle();
    QTRY_VERIFY(documentId(at("x.pdf")) != 0);
    writeFile(at("y.pdf"));
    QTRY_VERIFY(documentId(at("y.pdf")) != 0);
    m_watcher.reset();

    // A root missing on disk is erroneous and is not watched.
    const QString path = root();
    QVERIFY(QDir(path).removeRecursively());
    {
        FolderPtr folder = m_fx->model->getFolderByFullPath(path);
        VajFolderWatcher watcher(folder, m_fx->model.get(), m_identity, m_fx->logger, {}, false);
        QCOMPARE(watcher.status(), int(vaj::core::StorageLocation::Erroneous));
        watcher.activate();
        QTRY_VERIFY(!m_fx->logger->matching("Tried activating an erroneous folder: " + path).isEmpty());
    }
}

void tst_VajFolderWatcher::changesWhileStartingAreNotLost()
{
    // Enough folders that arming their watches takes a while.
    const int folders = 300;
    for (int i = 0; i < folders; ++i)
        QVERIFY(QDir().mkpath(at(QString("d%1/e").arg(i))));
    FolderPtr folder(new Folder(QFileInfo(root())));
    m_watcher = std::make_unique<VajFolderWatcher>(
        folder, m_fx->model.get(), m_identity, m_fx->logger, QSharedPointer<QStringList>::create(), false);
    m_watcher->activate();
    QTRY_COMPARE_WITH_TIMEOUT(m_watcher->status(), int(vaj::core::StorageLocation::Active), 20000);
    // Written while the first rescan runs: each file is seen by the rescan or by its watch.
    for (int i = folders - 1; i >= folders - 60; --i)
        writeFile(at(QString("d%1/e/late.pdf").arg(i)));
    waitIdle();
    QTRY_COMPARE_WITH_TIMEOUT(liveDocuments(), 60, 10000);
}

void tst_VajFolderWatcher::floodPastThePendingLimitIsRescanned()
{
    writeFile(at("old.pdf"));
    m_pendingLimit = 50;
    startWatcher();
    const qulonglong old = documentId(at("old.pdf"));
    QVERIFY(old);
    const int overflowsBefore = m_fx->logger->matching("Event buffer overflow").size();

    // Far more changes than may wait, made while this thread (the watcher's) takes none, in
    // folders new to the watcher; the old file is renamed in the same flood.
    const int folders = 4;
    const int perFolder = 60;
    for (int d = 0; d < folders; ++d) {
        QVERIFY(QDir().mkpath(at(QString("flood/d%1").arg(d))));
        for (int f = 0; f < perFolder; ++f)
            writeFile(at(QString("flood/d%1/f%2.pdf").arg(d).arg(f)));
    }
    QVERIFY(QFile::rename(at("old.pdf"), at("flood/old.pdf")));
    QVERIFY(m_watcher->waitForChangesRead());
    QTRY_COMPARE_WITH_TIMEOUT(liveDocuments(), folders * perFolder + 1, 20000);
    waitIdle();

    QCOMPARE(m_fx->logger->matching("Event buffer overflow").size() - overflowsBefore, 1);
    QCOMPARE(m_fx->scalar("SELECT count(*) FROM [Documents]").toInt(), folders * perFolder + 1);
    QCOMPARE(documentId(at("flood/old.pdf")), old);
    for (int d = 0; d < folders; ++d) {
        const QString folderPath = at(QString("flood/d%1").arg(d));
        const FolderPtr folder = m_fx->model->getFolderByFullPath(folderPath);
        QVERIFY2(folder && !folder->deleted(), qPrintable(folderPath));
        QCOMPARE(folder->parentId().toULongLong(), m_fx->model->getFolderByFullPath(at("flood"))->id());
        for (int f = 0; f < perFolder; ++f) {
            const QString file = QString("%1/f%2.pdf").arg(folderPath).arg(f);
            const qulonglong id = documentId(file);
            QVERIFY2(id != 0, qPrintable(file));
            QCOMPARE(m_identity->readId(file), id);
            QCOMPARE(m_fx->model->getDocumentById(id)->folderId().toULongLong(), folder->id());
        }
    }
}

void tst_VajFolderWatcher::overflowsInARowQueueOneRescan()
{
    writeFile(at("a.pdf"));
    startWatcher();
    const QString scanned = "DEBUG Scanning directory for changes: " + root();
    const int before = m_fx->logger->lines().count(scanned);
    // Asked for while the first cannot start yet (the pool's threads are held busy): the rest
    // find it waiting. On a busy machine this thread may otherwise be held up long enough between
    // two overflows for each rescan to start before the next comes.
    PoolHold pool;
    QVERIFY(pool.hold());
    for (int i = 0; i < 5; ++i)
        m_watcher->systemBufferOverflow(root());
    pool.release();
    waitIdle();
    QCOMPARE(m_fx->logger->lines().count(scanned) - before, 1);

    // Stopped with rescans asked for: the next activation still rescans.
    m_watcher->systemBufferOverflow(root());
    m_watcher->systemBufferOverflow(root());
    m_watcher->disconnect();
    QTRY_COMPARE(m_watcher->status(), int(vaj::core::StorageLocation::Disconnected));
    writeFile(at("b.pdf"));
    const int beforeRestart = m_fx->logger->lines().count(scanned);
    m_watcher->activate();
    QTRY_COMPARE(m_watcher->status(), int(vaj::core::StorageLocation::Active));
    waitIdle();
    QVERIFY(m_fx->logger->lines().count(scanned) > beforeRestart);
    QVERIFY(documentId(at("b.pdf")) != 0);
}

void tst_VajFolderWatcher::changesWaitingForTheWriterApplyInOrder()
{
    m_pendingLimit = 0;
    writeFile(at("kept.pdf"));
    startWatcher();
    const qulonglong kept = documentId(at("kept.pdf"));
    QVERIFY(kept);
    // Every change waits in the queue until the writer may start; it then applies them in the
    // order made, so each file ends as its last change left it.
    PoolHold pool;
    QVERIFY(pool.hold());
    writeFile(at("a.pdf"));
    QVERIFY(QFile::rename(at("a.pdf"), at("b.pdf")));
    writeFile(at("gone.pdf"));
    QVERIFY(QFile::remove(at("gone.pdf")));
    QVERIFY(QFile::rename(at("kept.pdf"), at("renamed.pdf")));
    QVERIFY(QDir().mkpath(at("d")));
    takeChanges(); // the folder is watched before its file is written
    writeFile(at("d/e.pdf"));
    QVERIFY(QDir().rename(at("d"), at("d2")));
    takeChanges();
    QVERIFY(!m_watcher->isIdle());
    pool.release();
    waitIdle();

    QCOMPARE(documentId(at("renamed.pdf")), kept);
    QVERIFY(documentId(at("b.pdf")) != 0);
    QVERIFY(documentId(at("d2/e.pdf")) != 0);
    QCOMPARE(m_identity->readId(at("d2/e.pdf")), documentId(at("d2/e.pdf")));
    QCOMPARE(liveDocuments(), 3);
    QVERIFY(!m_fx->model->getFolderByFullPath(at("d")));
}

void tst_VajFolderWatcher::writerQueuePastItsBoundIsRescanned()
{
    m_pendingLimit = 40;
    startWatcher();
    const int files = 200;
    PoolHold pool;
    QVERIFY(pool.hold());
    // Taken in a few at a time, so the directory monitor's own bound is never reached: the changes
    // pile up only in the writer's queue.
    for (int i = 0; i < files; ++i) {
        writeFile(at(QString("f%1.pdf").arg(i)));
        if (i % 10 == 9)
            takeChanges();
    }
    QCOMPARE(m_fx->logger->matching("More than 40 changes waiting to be written").size(), 1);
    pool.release();
    waitIdle();
    QTRY_COMPARE_WITH_TIMEOUT(liveDocuments(), files, 10000);
    for (int i = 0; i < files; ++i) {
        const QString file = at(QString("f%1.pdf").arg(i));
        QVERIFY2(documentId(file) != 0 && m_identity->readId(file) == documentId(file), qPrintable(file));
    }
}

void tst_VajFolderWatcher::racesLeaveNoFileWithoutItsDocument_data()
{
    QTest::addColumn<QString>("pattern");
    // Copies that carry the original's mark while the original stays: the mark is set on the open
    // copy just before it is closed.
    QTest::newRow("cp -a") << "cp -a";
    QTest::newRow("cp --preserve=xattr") << "cp --preserve=xattr";
    // Slower copies (large files): the mark arrives after the watcher took in the new file, or
    // only after the copy has become a document.
    QTest::newRow("mark set after the copy was seen") << "early mark";
    QTest::newRow("mark set after the copy became a document") << "late mark";
    // A download manager or an unpacker: a folder made, filled and renamed at once; also with the
    // new folder taken in before it is filled.
    QTest::newRow("folder made, filled and renamed") << "renamed folder";
    QTest::newRow("folder seen, then filled and renamed") << "renamed seen folder";
}

// Each pattern many times in a row, since the order in which the disk and the changes meet varies.
void tst_VajFolderWatcher::racesLeaveNoFileWithoutItsDocument()
{
    QFETCH(QString, pattern);
    writeFile(at("orig.pdf"), QByteArray(64 * 1024, 'o'));
    m_pendingLimit = 0; // the live changes, not a rescan after an overflow, are under test
    startWatcher();
    const qulonglong original = documentId(at("orig.pdf"));
    QVERIFY(original);
    QStringList expected;
    for (int round = 0; round < 20; ++round) {
        if (pattern.startsWith("renamed")) {
            const QString partial = at(QString("unpack-%1.part").arg(round));
            const QString final = at(QString("unpacked-%1").arg(round));
            QVERIFY(QDir().mkpath(partial + "/sub"));
            if (pattern == "renamed seen folder")
                takeChanges();
            QStringList names { "sub/deep.pdf" };
            for (int f = 0; f < 6; ++f)
                names << QString("f%1.pdf").arg(f);
            for (const QString& name : qAsConst(names))
                writeFile(partial + "/" + name);
            QVERIFY(QDir().rename(partial, final));
            for (const QString& name : qAsConst(names))
                expected << final + "/" + name;
        } else if (pattern.endsWith("mark")) {
            const QString copy = at(QString("copy-%1.pdf").arg(round));
            QFile file(copy);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(64 * 1024, 'o'));
            file.flush();
            if (pattern == "late mark")
                QTRY_VERIFY_WITH_TIMEOUT(documentId(copy) != 0, 20000);
            else
                takeChanges();
            copyMarks(at("orig.pdf"), file.handle());
            file.close();
            expected << copy;
        } else {
            const QString copy = at(QString("copy-%1.pdf").arg(round));
            QCOMPARE(QProcess::execute("cp", pattern.split(' ').mid(1) << at("orig.pdf") << copy), 0);
            expected << copy;
        }
    }
    QSet<qulonglong> ids { original };
    for (const QString& file : qAsConst(expected))
        QTRY_VERIFY2_WITH_TIMEOUT(documentId(file) != 0, qPrintable(file), 20000);
    waitIdle();
    for (const QString& file : qAsConst(expected)) {
        const qulonglong id = documentId(file);
        QVERIFY2(!ids.contains(id), qPrintable(file));
        ids.insert(id);
        QCOMPARE(m_identity->readId(file), id);
    }
    QCOMPARE(documentId(at("orig.pdf")), original);
    QCOMPARE(m_identity->readId(at("orig.pdf")), original);
    QCOMPARE(liveDocuments(), expected.size() + 1);
}

// Left out, each with one warning: a name no path of this program can hold, and items it may not
// read; found by the first scan or met while watched. Other names with non-ASCII characters are
// documents as any.
void tst_VajFolderWatcher::rootGoneAndBackKeepsEveryDocument_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("restart");
    QTest::newRow("renamed away and back") << "rename" << false;
    QTest::newRow("its parent renamed and back") << "parent" << false;
    QTest::newRow("deleted and made again") << "delete" << false;
    QTest::newRow("renamed away, restart, back") << "rename" << true;
}

// A watched folder that leaves its path (renamed, moved, deleted, a disk unmounted) keeps its
// location and every document; once a folder is back at its path it is watched again and its
// files meet their documents.
void tst_VajFolderWatcher::rootGoneAndBackKeepsEveryDocument()
{
    QFETCH(QString, how);
    QFETCH(bool, restart);
    using vaj::core::StorageLocation;
    const QString outer = m_tree->path() + "/outer";
    const QString away = m_tree->path() + "/away";
    m_rootPath = outer + "/docs";
    QVERIFY(QDir().mkpath(at("sub/deeper")));
    const QStringList files { "a.pdf", "sub/b.pdf", "sub/deeper/c.pdf" };
    for (const QString& file : files)
        writeFile(at(file));
    startWatcher();
    QMap<QString, qulonglong> ids;
    for (const QString& file : files)
        ids.insert(file, documentId(at(file)));
    QVERIFY(!ids.values().contains(0));
    const qulonglong rootId = m_fx->model->getFolderByFullPath(root())->id();
    const auto titled = m_fx->model->getDocumentById(ids.value("sub/b.pdf"));
    QVERIFY(m_fx->model->updateDocument(titled, { { "name", QString("My title") } }, {}));

    if (how == "rename") {
        QVERIFY(QDir().rename(root(), away));
    } else if (how == "parent") {
        // Nothing is reported for the root itself: its path is checked.
        QVERIFY(QDir().rename(outer, away));
    } else {
        copyTreeWithMarks(root(), away);
        QVERIFY(QDir(root()).removeRecursively());
    }
    QTRY_COMPARE_WITH_TIMEOUT(m_watcher->status(), int(StorageLocation::Erroneous), 20000);
    waitIdle();
    const auto kept = [&] {
        const FolderPtr folder = m_fx->model->getFolderById(rootId);
        QVERIFY(folder && !folder->deleted());
        // Files deleted one by one before their folder went may have taken their documents along;
        // the marks brought back revive them.
        if (how != "delete")
            QCOMPARE(m_watcher->documentCount(), 3);
    };
    kept();
    if (how != "delete") {
        for (const QString& file : files)
            QCOMPARE(documentId(at(file)), ids.value(file));
    }
    QVERIFY(m_fx->logger->matching("Did not encounter folder").isEmpty());
    QCOMPARE(m_fx->logger->matching("WARN The watched folder is gone").size(), 1);

    if (restart) {
        m_watcher.reset();
        bool known = false;
        for (const FolderPtr& folder : m_fx->model->getRootFolders())
            known = known || folder->id() == rootId;
        QVERIFY(known);
        startWatcherAs(int(StorageLocation::Erroneous));
        kept();
    }

    if (how == "rename") {
        // An empty folder at its path, without its mark, is not it (the mount point of a disk not
        // mounted looks like that).
        QVERIFY(QDir().mkpath(root()));
        QTRY_VERIFY_WITH_TIMEOUT(!m_fx->logger->matching("is empty and lacks its mark").isEmpty(), 20000);
        QCOMPARE(m_watcher->status(), int(StorageLocation::Erroneous));
        kept();
        QVERIFY(QDir().rmdir(root()));
        QVERIFY(QDir().rename(away, root()));
    } else if (how == "parent") {
        QVERIFY(QDir().rename(away, outer));
    } else {
        copyTreeWithMarks(away, root());
    }
    QTRY_COMPARE_WITH_TIMEOUT(m_watcher->status(), int(StorageLocation::Active), 20000);
    waitIdle();
    for (const QString& file : files)
        QCOMPARE(documentId(at(file)), ids.value(file));
    QCOMPARE(liveDocuments(), 3);
    QCOMPARE(m_fx->model->getDocumentById(ids.value("sub/b.pdf"))->name(), QString("My title"));
    QVERIFY(!m_fx->model->getFolderById(rootId)->deleted());
    // Watched again.
    writeFile(at("sub/new.pdf"));
    QTRY_VERIFY(documentId(at("sub/new.pdf")) != 0);
}

void tst_VajFolderWatcher::namesThatCannotBeStoredAndUnreadableItems()
{
    // Capabilities belong to threads: the pool's threads are made anew after the drop.
    QVERIFY(QThreadPool::globalInstance()->waitForDone(30000));
    QVERIFY2(dropReadAnything(), "cannot drop the capabilities that read any file");
    const QByteArray rootName = QFile::encodeName(root());
    const auto makeBadName = [&](const QByteArray& name) {
        const int fd = ::open((rootName + "/" + name).constData(), O_CREAT | O_WRONLY, 0644);
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, "data", 4), ssize_t(4));
        ::close(fd);
    };
    const auto makeUnreadable = [&](const QString& relative) {
        writeFile(at(relative));
        QVERIFY(QFile::setPermissions(at(relative), QFileDevice::WriteOwner));
    };
    const auto removeBadNames = qScopeGuard([&] {
        for (const char* name : { "/invalid \xff\xfe.pdf", "/later \xfe.pdf", "/renamed \xff.pdf",
                 "/twin \xff.pdf", "/twin \xfe.pdf" })
            ::unlink((rootName + name).constData());
        QFile::setPermissions(
            at("locked"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    });
    makeBadName("invalid \xff\xfe.pdf");
    // Two names that read alike once their bad bytes are replaced.
    makeBadName("twin \xff.pdf");
    makeBadName("twin \xfe.pdf");
    makeUnreadable("unreadable.pdf");
    QVERIFY(QDir().mkpath(at("locked")));
    writeFile(at("locked/inside.pdf"));
    QVERIFY(QFile::setPermissions(at("locked"), QFileDevice::WriteOwner));
    writeFile(at(QString::fromUtf8("Grüße ✓.pdf")));
    startWatcher();

    makeBadName("later \xfe.pdf");
    // A document whose file is renamed to such a name goes.
    writeFile(at("renamed.pdf"));
    QTRY_VERIFY(documentId(at("renamed.pdf")) != 0);
    const qulonglong renamed = documentId(at("renamed.pdf"));
    QCOMPARE(::rename(QFile::encodeName(at("renamed.pdf")).constData(),
                 (rootName + "/renamed \xff.pdf").constData()),
        0);
    QTRY_VERIFY(m_fx->model->getDocumentById(renamed)->deletedAt().isValid());
    // Renamed back: the same document, and nothing to report as an error.
    QCOMPARE(::rename((rootName + "/renamed \xff.pdf").constData(),
                 QFile::encodeName(at("renamed.pdf")).constData()),
        0);
    QTRY_COMPARE(documentId(at("renamed.pdf")), renamed);
    makeUnreadable("later-unreadable.pdf");
    writeFile(at(QString::fromUtf8("später ✓.pdf")));
    QTRY_VERIFY(documentId(at(QString::fromUtf8("später ✓.pdf"))) != 0);
    waitIdle();
    // Rescanned: no second warning.
    m_watcher->systemBufferOverflow(root());
    waitIdle();

    QVERIFY(documentId(at(QString::fromUtf8("Grüße ✓.pdf"))) != 0);
    QCOMPARE(liveDocuments(), 3);
    QCOMPARE(m_fx->scalar("SELECT count(*) FROM [Documents]").toInt(), 3);
    // One line for each item, named by its bytes.
    const QString skipped = "WARN Skipped an item whose name is not valid UTF-8: " + root() + "/";
    QCOMPARE(m_fx->logger->matching(skipped).size(), 5);
    for (const char* shown : { "invalid \\xff\\xfe.pdf", "twin \\xff.pdf", "twin \\xfe.pdf",
             "later \\xfe.pdf", "renamed \\xff.pdf" })
        QCOMPARE(m_fx->logger->matching(skipped + shown).size(), 1);
    QVERIFY(m_fx->logger->matching("ERROR").isEmpty());
    for (const QString& item : { QString("unreadable.pdf"), QString("later-unreadable.pdf") })
        QCOMPARE(m_fx->logger->matching("WARN Cannot read the file, left out: " + at(item)).size(), 1);
    QCOMPARE(m_fx->logger->matching("WARN Cannot read the folder, left out: " + at("locked")).size(), 1);
}

// A file or folder made readable is taken in at once; a file created unreadable, made readable
// and then written to ends as a document with the hash of all it holds.
void tst_VajFolderWatcher::itemsThatTurnReadable()
{
    QVERIFY(QThreadPool::globalInstance()->waitForDone(30000));
    QVERIFY2(dropReadAnything(), "cannot drop the capabilities that read any file");
    const auto readable = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    writeFile(at("before.pdf"));
    QVERIFY(QFile::setPermissions(at("before.pdf"), QFileDevice::WriteOwner));
    QVERIFY(QDir().mkpath(at("closed/deeper")));
    writeFile(at("closed/deeper/inside.pdf"));
    QVERIFY(QFile::setPermissions(at("closed"), QFileDevice::WriteOwner));
    const auto reopen
        = qScopeGuard([&] { QFile::setPermissions(at("closed"), readable | QFileDevice::ExeOwner); });
    startWatcher();
    QCOMPARE(liveDocuments(), 0);

    QVERIFY(QFile::setPermissions(at("before.pdf"), readable));
    QTRY_VERIFY(documentId(at("before.pdf")) != 0);
    QVERIFY(QFile::setPermissions(at("closed"), readable | QFileDevice::ExeOwner));
    QTRY_VERIFY(documentId(at("closed/deeper/inside.pdf")) != 0);
    QVERIFY(m_fx->model->getFolderByFullPath(at("closed/deeper")));

    const int fd = ::open(QFile::encodeName(at("late.pdf")).constData(), O_CREAT | O_WRONLY, 0);
    QVERIFY(fd >= 0);
    auto closeFd = qScopeGuard([fd] { ::close(fd); });
    QCOMPARE(::write(fd, "first", 5), ssize_t(5));
    QTRY_COMPARE(m_fx->logger->matching("WARN Cannot read the file, left out: " + at("late.pdf")).size(), 1);
    QCOMPARE(::fchmod(fd, 0600), 0);
    QTRY_VERIFY(documentId(at("late.pdf")) != 0);
    QCOMPARE(::write(fd, " and more", 9), ssize_t(9));
    closeFd.dismiss();
    QCOMPARE(::close(fd), 0);
    const qulonglong late = documentId(at("late.pdf"));
    QTRY_COMPARE(m_fx->model->getDocumentById(late)->fileSize().toLongLong(), 14ll);
    waitIdle();
    QCOMPARE(m_fx->model->getDocumentById(late)->hash(),
        QString::fromLatin1(VajFolderWatcher::hashFile(at("late.pdf"))));
    QCOMPARE(liveDocuments(), 3);
    QCOMPARE(m_identity->readId(at("late.pdf")), late);
}

QTEST_GUILESS_MAIN(tst_VajFolderWatcher)
#include "tst_vajfolderwatcher.moc"
