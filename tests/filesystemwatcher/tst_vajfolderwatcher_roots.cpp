#include "folderwatcherfixture.h"

#include <QtTest>

using vaj::fswatch::VajFolderWatcher;
using vaj::model::Folder;
using vaj::model::FolderPtr;

namespace {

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

} // namespace

// The watched root: activation and status, its start, and the root going away and coming back.
class tst_VajFolderWatcherRoots : public QObject, private FolderWatcherFixture
{
    Q_OBJECT
private slots:
    void init() { setUpWatcherTest(); }
    void cleanup() { tearDownWatcherTest(); }

    void statusAndActivation();
    void changesWhileStartingAreNotLost();
    void rootGoneAndBackKeepsEveryDocument_data();
    void rootGoneAndBackKeepsEveryDocument();
};

void tst_VajFolderWatcherRoots::statusAndActivation()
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

void tst_VajFolderWatcherRoots::changesWhileStartingAreNotLost()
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

void tst_VajFolderWatcherRoots::rootGoneAndBackKeepsEveryDocument_data()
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
void tst_VajFolderWatcherRoots::rootGoneAndBackKeepsEveryDocument()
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

QTEST_GUILESS_MAIN(tst_VajFolderWatcherRoots)
#include "tst_vajfolderwatcher_roots.moc"
