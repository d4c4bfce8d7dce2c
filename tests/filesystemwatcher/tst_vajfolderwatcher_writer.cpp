#include "folderwatcherfixture.h"

#include <QtTest>
#include <poll.h>
#include <sqlite3.h>
#include <sys/inotify.h>

using vaj::fswatch::VajFolderWatcher;

namespace {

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

// Another program's connection that holds the database's write lock until it is released.
class OutsideWriteLock
{
public:
    explicit OutsideWriteLock(const QString& file)
    {
        m_ok = sqlite3_open(QFile::encodeName(file).constData(), &m_db) == SQLITE_OK
            && sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~OutsideWriteLock() { release(); }
    bool isHeld() const { return m_ok && m_db; }
    void release()
    {
        if (!m_db)
            return;
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(m_db);
        m_db = nullptr;
    }

private:
    sqlite3* m_db = nullptr;
    bool m_ok = false;
};

} // namespace

// The writer: stopping it, hashing large and changing files, and its order of changes.
class tst_VajFolderWatcherWriter : public QObject, private FolderWatcherFixture
{
    Q_OBJECT
private slots:
    void init() { setUpWatcherTest(); }
    void cleanup() { tearDownWatcherTest(); }

    void stoppingWaitsForEveryTask();
    void stopGivesUpOnABlockedWriterAndTheNextWaits();
    void stopInterruptsHashingALargeFile();
    void onlyAHashOfAFileThatStoodStillIsKept();
    void sizeFollowsAWriteThatKeepsItsTime();
    void changesGoOnWhileALargeFileIsHashed();
    void changesWaitingForTheWriterApplyInOrder();
    void newFilesWaitForADatabaseAnotherProgramHolds_data();
    void newFilesWaitForADatabaseAnotherProgramHolds();
    void changesWaitForADatabaseAnotherProgramHolds_data();
    void changesWaitForADatabaseAnotherProgramHolds();
    void aFolderConnectsOnceTheDatabaseIsFree_data();
    void aFolderConnectsOnceTheDatabaseIsFree();
    void aWatcherThatGoesEndsTheWaitOfItsRecord();

private:
    // Holds another program's write lock for as long as the watcher still tries to write (each of
    // its writes giving up after a while), at most until they have given up four times: an outside
    // write that outlasts them, as a long one does the program's twenty seconds.
    void holdWhileTheWriterTries(OutsideWriteLock& lock);
};

void tst_VajFolderWatcherWriter::holdWhileTheWriterTries(OutsideWriteLock& lock)
{
    const auto gaveUp = [this] { return m_fx->logger->matching(": given up after").size(); };
    QTRY_VERIFY_WITH_TIMEOUT(gaveUp() >= 4 || (gaveUp() >= 1 && m_watcher->isIdle()), 60000);
    lock.release();
}

void tst_VajFolderWatcherWriter::stoppingWaitsForEveryTask()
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

void tst_VajFolderWatcherWriter::stopGivesUpOnABlockedWriterAndTheNextWaits()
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

void tst_VajFolderWatcherWriter::stopInterruptsHashingALargeFile()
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
void tst_VajFolderWatcherWriter::onlyAHashOfAFileThatStoodStillIsKept()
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
void tst_VajFolderWatcherWriter::sizeFollowsAWriteThatKeepsItsTime()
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
void tst_VajFolderWatcherWriter::changesGoOnWhileALargeFileIsHashed()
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

void tst_VajFolderWatcherWriter::changesWaitingForTheWriterApplyInOrder()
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

void tst_VajFolderWatcherWriter::newFilesWaitForADatabaseAnotherProgramHolds_data()
{
    QTest::addColumn<bool>("live");
    QTest::newRow("found by the first scan") << false;
    QTest::newRow("created while watched") << true;
}

// Another program holds the database's write lock for longer than a write tries: the new files'
// documents and folders are written once it lets go, each file gets one document, and its mark.
void tst_VajFolderWatcherWriter::newFilesWaitForADatabaseAnotherProgramHolds()
{
    QFETCH(bool, live);
    // Each write gives up after a fraction of a second instead of the program's twenty.
    m_fx->model->setBusyAttempts(3);
    QVERIFY(m_fx->addFolder(root()));
    const auto makeFiles = [this] {
        // More than the scan's first batch in the root, and a folder of its own below it.
        QVERIFY(QDir(root()).mkdir("sub"));
        for (int i = 0; i < 300; ++i)
            writeFile(at(QString("f%1.pdf").arg(i)));
        for (int i = 0; i < 20; ++i)
            writeFile(at(QString("sub/g%1.pdf").arg(i)));
    };
    if (live) {
        m_pendingLimit = 0; // taken as live changes, not rescanned for being many
        startWatcher();
    } else {
        makeFiles();
    }
    OutsideWriteLock lock(m_fx->databasePath());
    QVERIFY(lock.isHeld());
    if (live) {
        makeFiles();
    } else {
        activateWatcher();
    }
    // Held until a write has given up; in the scan, the adding of documents (beside the walk) and
    // of the folder each.
    const auto gaveUp = [this](const QString& operation) {
        return !m_fx->logger->matching(operation + ": given up after").isEmpty();
    };
    if (live)
        QTRY_VERIFY_WITH_TIMEOUT(gaveUp(QString()), 60000);
    else
        QTRY_VERIFY_WITH_TIMEOUT(
            gaveUp("addDocuments") && (gaveUp("addFolders") || gaveUp("addFolder")), 60000);
    lock.release();
    QTRY_COMPARE_WITH_TIMEOUT(m_watcher->status(), int(vaj::core::StorageLocation::Active), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(m_watcher->isIdle(), 60000);

    QStringList missing;
    QDirIterator files(root(), { "*.pdf" }, QDir::Files, QDirIterator::Subdirectories);
    int found = 0;
    while (files.hasNext()) {
        const QString path = files.next();
        ++found;
        const qulonglong id = documentId(path);
        if (id == 0 || m_identity->readId(path) != id)
            missing << path;
    }
    QCOMPARE(found, 320);
    QVERIFY2(missing.isEmpty(),
        qPrintable(missing.mid(0, 5).join(", ") + QString(" and %1 more").arg(missing.size())));
    QCOMPARE(liveDocuments(), 320);
    QCOMPARE(m_fx->scalar("SELECT count(*) FROM [Documents]").toInt(), 320);
    QCOMPARE(m_fx->scalar("SELECT count(*) FROM [Folders] WHERE IFNULL([deleted], 0) = 0").toInt(), 2);
    QVERIFY(!m_fx->logger->matching("kept and written once it is free").isEmpty());
}

void tst_VajFolderWatcherWriter::changesWaitForADatabaseAnotherProgramHolds_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("update") << "update";
    QTest::newRow("move") << "move";
    QTest::newRow("move to another folder") << "move to sub";
    QTest::newRow("deletion") << "delete";
    QTest::newRow("folder deletion") << "delete sub";
    QTest::newRow("folder rename") << "rename sub";
    QTest::newRow("folder put back") << "put back sub";
    QTest::newRow("file put back") << "put back a";
}

// A change whose write gives up while another program holds the database's write lock is written
// once it lets go, in its order: each file ends with its own document (id, and so its labels), no
// document is left without its file, and nothing is written twice.
void tst_VajFolderWatcherWriter::changesWaitForADatabaseAnotherProgramHolds()
{
    QFETCH(QString, change);
    m_pendingLimit = 0; // each change taken as it comes, not rescanned for being many
    QVERIFY(QDir(root()).mkdir("sub"));
    writeFile(at("a.pdf"), "a");
    writeFile(at("sub/b.pdf"), "b");
    writeFile(at("sub/c.pdf"), "c");
    startWatcher();
    const qulonglong a = documentId(at("a.pdf"));
    const qulonglong b = documentId(at("sub/b.pdf"));
    const qulonglong c = documentId(at("sub/c.pdf"));
    QVERIFY(a && b && c);
    const vaj::model::FolderPtr sub = m_fx->model->getFolderByFullPath(at("sub"));
    QVERIFY(sub);
    // Taken out of the tree before, to come back while the database is held.
    QTemporaryDir away(QDir::homePath() + "/away-XXXXXX");
    const QString putBack = change == "put back sub" ? "sub" : "a.pdf";
    if (change.startsWith("put back")) {
        QVERIFY(QDir().rename(at(putBack), away.filePath(putBack)));
        QTRY_VERIFY_WITH_TIMEOUT(
            documentId(at(change == "put back sub" ? "sub/b.pdf" : "a.pdf")) == 0, 20000);
        waitIdle();
    }
    const qulonglong historyBefore = m_fx->lastHistoryId();
    // Each write gives up after a fraction of a second instead of the program's twenty.
    m_fx->model->setBusyAttempts(3);
    OutsideWriteLock lock(m_fx->databasePath());
    QVERIFY(lock.isHeld());
    if (change == "update")
        appendPiece(at("a.pdf"), 0, " more");
    else if (change == "move")
        QVERIFY(QFile::rename(at("a.pdf"), at("a2.pdf")));
    else if (change == "move to sub")
        QVERIFY(QFile::rename(at("a.pdf"), at("sub/a.pdf")));
    else if (change == "delete")
        QVERIFY(QFile::remove(at("a.pdf")));
    else if (change == "delete sub")
        QVERIFY(QDir(at("sub")).removeRecursively());
    else if (change == "rename sub")
        QVERIFY(QDir().rename(at("sub"), at("sub2")));
    else
        QVERIFY(QDir().rename(away.filePath(putBack), at(putBack)));
    holdWhileTheWriterTries(lock);
    QTRY_VERIFY_WITH_TIMEOUT(m_watcher->isIdle(), 60000);

    // As the database holds it, which the next start reads.
    const auto folderAt = [this](const QString& name) {
        return m_fx
            ->scalar(
                "SELECT [id] FROM [Folders] WHERE [fullPath] = ? AND IFNULL([deleted], 0) = 0", { at(name) })
            .toULongLong();
    };
    if (change == "update") {
        QCOMPARE(m_fx->model->getDocumentById(a)->hash(),
            QString::fromLatin1(VajFolderWatcher::hashFile(at("a.pdf"))));
        QCOMPARE(m_fx->model->getDocumentById(a)->fileSize().toLongLong(), 6ll);
    } else if (change == "move") {
        QCOMPARE(documentId(at("a2.pdf")), a);
    } else if (change == "move to sub") {
        QCOMPARE(documentId(at("sub/a.pdf")), a);
        QCOMPARE(m_fx->model->getDocumentById(a)->folderId().toULongLong(), sub->id());
    } else if (change == "delete sub") {
        QCOMPARE(folderAt("sub"), 0ull);
    } else if (change == "rename sub") {
        QCOMPARE(folderAt("sub2"), sub->id());
        QCOMPARE(documentId(at("sub2/b.pdf")), b);
        QCOMPARE(documentId(at("sub2/c.pdf")), c);
    } else if (change == "put back sub") {
        QCOMPARE(folderAt("sub"), sub->id());
        QCOMPARE(documentId(at("sub/b.pdf")), b);
        QCOMPARE(documentId(at("sub/c.pdf")), c);
    } else if (change == "put back a") {
        QCOMPARE(documentId(at("a.pdf")), a);
    }
    // Every file has one live document, which its mark names, and no other document is live.
    QDirIterator files(root(), { "*.pdf" }, QDir::Files, QDirIterator::Subdirectories);
    int found = 0;
    while (files.hasNext()) {
        const QString path = files.next();
        ++found;
        QVERIFY2(documentId(path) != 0, qPrintable(path));
        QCOMPARE(m_identity->readId(path), documentId(path));
    }
    QCOMPARE(liveDocuments(), found);
    QCOMPARE(m_fx->scalar("SELECT count(*) FROM [Documents]").toInt(), 3);
    QSet<QString> written;
    for (const testing::HistoryRow& row : m_fx->historySince(historyBefore)) {
        const QString event = QString("%1 %2 %3").arg(row.type).arg(row.documentId).arg(row.changeData);
        QVERIFY2(!written.contains(event), qPrintable("written twice: " + event));
        written.insert(event);
    }
    QVERIFY(!m_fx->logger->matching("kept and written once it is free").isEmpty());
}

void tst_VajFolderWatcherWriter::aFolderConnectsOnceTheDatabaseIsFree_data()
{
    QTest::addColumn<bool>("again");
    QTest::newRow("connected for the first time") << false;
    QTest::newRow("connected again after a disconnection") << true;
}

// The root's own record, added or brought back while another program holds the database's write
// lock, is written once it lets go, and only then is the folder watched: never a folder left
// unconnected, nor watched with its record deleted.
void tst_VajFolderWatcherWriter::aFolderConnectsOnceTheDatabaseIsFree()
{
    QFETCH(bool, again);
    writeFile(at("a.pdf"));
    if (again) {
        startWatcher();
        m_watcher->disconnect();
        QTRY_COMPARE_WITH_TIMEOUT(m_watcher->status(), int(vaj::core::StorageLocation::Disconnected), 20000);
    }
    m_fx->model->setBusyAttempts(3);
    OutsideWriteLock lock(m_fx->databasePath());
    QVERIFY(lock.isHeld());
    if (again)
        m_watcher->activate();
    else
        activateWatcher();
    holdWhileTheWriterTries(lock);
    QTRY_COMPARE_WITH_TIMEOUT(m_watcher->status(), int(vaj::core::StorageLocation::Active), 20000);
    waitIdle();
    const vaj::model::FolderPtr record = m_fx->model->getFolderByFullPath(root());
    QVERIFY(record);
    QCOMPARE(m_fx->scalar("SELECT count(*) FROM [Folders] WHERE IFNULL([deleted], 0) = 0").toInt(), 1);
    QVERIFY(documentId(at("a.pdf")) != 0);
    QCOMPARE(m_identity->readId(at("a.pdf")), documentId(at("a.pdf")));
    QCOMPARE(m_fx->model->getDocumentById(documentId(at("a.pdf")))->folderId().toULongLong(), record->id());
    QVERIFY(!m_fx->logger->matching("kept and written once it is free").isEmpty());
}

// A watcher that goes while its root's record waits for the database ends the wait with the write in
// hand, and leaves nothing written.
void tst_VajFolderWatcherWriter::aWatcherThatGoesEndsTheWaitOfItsRecord()
{
    writeFile(at("a.pdf"));
    m_fx->model->setBusyAttempts(3);
    OutsideWriteLock lock(m_fx->databasePath());
    QVERIFY(lock.isHeld());
    activateWatcher();
    QTRY_VERIFY_WITH_TIMEOUT(!m_fx->logger->matching(": given up after").isEmpty(), 60000);
    m_watcher.reset();
    lock.release();
    QCOMPARE(m_fx->scalar("SELECT count(*) FROM [Folders]").toInt(), 0);
    QCOMPARE(m_fx->scalar("SELECT count(*) FROM [Documents]").toInt(), 0);
}

QTEST_GUILESS_MAIN(tst_VajFolderWatcherWriter)
#include "tst_vajfolderwatcher_writer.moc"
