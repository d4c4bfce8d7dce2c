#include "folderwatcherfixture.h"
#include "model/label.h"

#include <QtTest>

using vaj::fswatch::VajFolderWatcher;

// Changes made while nothing watched, found by the scan of the next start.
class tst_VajFolderWatcherOffline : public QObject, private FolderWatcherFixture
{
    Q_OBJECT
private slots:
    void init() { setUpWatcherTest(); }
    void cleanup() { tearDownWatcherTest(); }

    void offlineChanges_data();
    void offlineChanges();
    void fileAtADocumentsPathWithAnotherMark_data();
    void fileAtADocumentsPathWithAnotherMark();
    void twoDocumentsRecordedAtOnePath_data();
    void twoDocumentsRecordedAtOnePath();
};

// Changes made while nothing watched, found by the rescan at the next activation.
void tst_VajFolderWatcherOffline::offlineChanges_data()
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

void tst_VajFolderWatcherOffline::offlineChanges()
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
// on: then the file there is the document in the trash whose mark it carries, or a new document.
void tst_VajFolderWatcherOffline::fileAtADocumentsPathWithAnotherMark_data()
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
    // As when the program ended after taking the first rename of a rotation through a hidden name.
    QTest::newRow("renamed over a file that moved on, its document in the trash") << "trashed"
                                                                                  << "c.pdf"
                                                                                  << "b.pdf"
                                                                                  << "moved.pdf" << true;
}

void tst_VajFolderWatcherOffline::fileAtADocumentsPathWithAnotherMark()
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
        QCOMPARE(liveDocuments(),
            (how == "trashed" && !markedTakesIt ? 2 : 3) + (markedTakesIt ? 0 : int(!movedOn.isEmpty())));
    }
    // Nothing deleted or restored on the way: the history holds only the one deletion meant.
    QCOMPARE(historyDocuments(historyBefore, "document/delete"),
        trashesNamed ? QSet<qulonglong> { named } : QSet<qulonglong>());
    const QSet<qulonglong> known { named, marked };
    QVERIFY(!historyDocuments(historyBefore, "document/create").intersects(known));
}

// Two live documents recorded at one path, as earlier runs could leave them after a rotation: the
// file's mark tells which one it is; the other follows its own file where it carries its mark, and
// goes to the trash when no file is left for it. One document is left for each file.
void tst_VajFolderWatcherOffline::twoDocumentsRecordedAtOnePath_data()
{
    QTest::addColumn<bool>("otherKeepsItsMark");
    QTest::newRow("the other file carries its mark") << true;
    QTest::newRow("the other file lost its mark") << false;
}

void tst_VajFolderWatcherOffline::twoDocumentsRecordedAtOnePath()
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

QTEST_GUILESS_MAIN(tst_VajFolderWatcherOffline)
#include "tst_vajfolderwatcher_offline.moc"
