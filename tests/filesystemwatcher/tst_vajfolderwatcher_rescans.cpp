#include "folderwatcherfixture.h"
#include "model/label.h"
#include "plugins/vaj.core.filesystemwatcher/reconciler.h"

#include <QtTest>

using vaj::fswatch::VajFolderWatcher;
using vaj::model::FolderPtr;

namespace {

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

// Rescans while watched: after lost changes and floods, and changes that meet a rescan listing a folder.
class tst_VajFolderWatcherRescans : public QObject, private FolderWatcherFixture
{
    Q_OBJECT
private slots:
    void init() { setUpWatcherTest(); }
    void cleanup() { tearDownWatcherTest(); }

    void rescanMeetsAMoveOfAFileBeingHashed_data();
    void rescanMeetsAMoveOfAFileBeingHashed();
    void deletionFollowedByLostChangesWaitsForTheRescan();
    void folderRenamedWhileARescanListsItsParent();
    void fileRenamedPastTheListingIsNeverDeleted();
    void folderThatNeverHoldsStillKeepsWhatItLacks();
    void folderTakenAtItsNewPathBeforeItsRenameArrives();
    void floodPastThePendingLimitIsRescanned();
    void overflowsInARowQueueOneRescan();
    void writerQueuePastItsBoundIsRescanned();
};

void tst_VajFolderWatcherRescans::rescanMeetsAMoveOfAFileBeingHashed_data()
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
void tst_VajFolderWatcherRescans::rescanMeetsAMoveOfAFileBeingHashed()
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
void tst_VajFolderWatcherRescans::deletionFollowedByLostChangesWaitsForTheRescan()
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
void tst_VajFolderWatcherRescans::folderRenamedWhileARescanListsItsParent()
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
void tst_VajFolderWatcherRescans::fileRenamedPastTheListingIsNeverDeleted()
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
void tst_VajFolderWatcherRescans::folderThatNeverHoldsStillKeepsWhatItLacks()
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
void tst_VajFolderWatcherRescans::folderTakenAtItsNewPathBeforeItsRenameArrives()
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

void tst_VajFolderWatcherRescans::floodPastThePendingLimitIsRescanned()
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

void tst_VajFolderWatcherRescans::overflowsInARowQueueOneRescan()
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

void tst_VajFolderWatcherRescans::writerQueuePastItsBoundIsRescanned()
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

QTEST_GUILESS_MAIN(tst_VajFolderWatcherRescans)
#include "tst_vajfolderwatcher_rescans.moc"
