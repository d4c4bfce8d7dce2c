#include "folderwatcherfixture.h"
#include "model/label.h"

#include <QtTest>

// Files and folders moved, renamed, swapped and copied with their marks while watched.
class tst_VajFolderWatcherMoves : public QObject, private FolderWatcherFixture
{
    Q_OBJECT
private slots:
    void init() { setUpWatcherTest(); }
    void cleanup() { tearDownWatcherTest(); }

    void renamesAndMovesKeepTheDocument();
    void liveMovesKeepEachDocument_data();
    void liveMovesKeepEachDocument();
    void copiedFolderGetsNewRecords();
    void markedCopyBecomesANewDocument();
    void swapsAndRotationsFollowTheBytes_data();
    void swapsAndRotationsFollowTheBytes();
    void racesLeaveNoFileWithoutItsDocument_data();
    void racesLeaveNoFileWithoutItsDocument();
    void filesRotatedBeforeTheyAreMarkedKeepTheirDocuments_data();
    void filesRotatedBeforeTheyAreMarkedKeepTheirDocuments();
    void renamesARescanAlreadySawKeepEachDocument_data();
    void renamesARescanAlreadySawKeepEachDocument();

private:
    // Each file has the document made for its bytes, and carries its mark.
    void verifyOwnDocuments(const QStringList& names, const QHash<QByteArray, qulonglong>& byContent);
};

void tst_VajFolderWatcherMoves::verifyOwnDocuments(
    const QStringList& names, const QHash<QByteArray, qulonglong>& byContent)
{
    for (const QString& name : qAsConst(names)) {
        QFile file(at(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const qulonglong own = byContent.value(file.readAll());
        QVERIFY(own != 0);
        QCOMPARE(documentId(at(name)), own);
        QCOMPARE(m_identity->readId(at(name)), own);
    }
}

void tst_VajFolderWatcherMoves::renamesAndMovesKeepTheDocument()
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
void tst_VajFolderWatcherMoves::liveMovesKeepEachDocument_data()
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

void tst_VajFolderWatcherMoves::liveMovesKeepEachDocument()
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

void tst_VajFolderWatcherMoves::copiedFolderGetsNewRecords()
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

void tst_VajFolderWatcherMoves::markedCopyBecomesANewDocument()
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

// Files swapped or rotated through a temporary name, as editors, scripts and log rotation do, live
// (with the given pause between renames) or while nothing watched: every document follows the
// bytes it was made for, with its id, label and flag, and one document is left for each file.
void tst_VajFolderWatcherMoves::swapsAndRotationsFollowTheBytes_data()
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

void tst_VajFolderWatcherMoves::swapsAndRotationsFollowTheBytes()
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

void tst_VajFolderWatcherMoves::racesLeaveNoFileWithoutItsDocument_data()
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
void tst_VajFolderWatcherMoves::racesLeaveNoFileWithoutItsDocument()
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

void tst_VajFolderWatcherMoves::filesRotatedBeforeTheyAreMarkedKeepTheirDocuments_data()
{
    QTest::addColumn<bool>("live");
    QTest::newRow("found by the first scan") << false;
    QTest::newRow("created while watched") << true;
}

// New documents are written before their files are marked: files renamed in between (a rotation
// just after they came) keep their own documents, and each carries its own document's mark, which
// is what a start goes by.
void tst_VajFolderWatcherMoves::filesRotatedBeforeTheyAreMarkedKeepTheirDocuments()
{
    QFETCH(bool, live);
    auto identity = QSharedPointer<BlockingIdentity>::create();
    m_identity = identity;
    const QStringList names { "r0.pdf", "r1.pdf", "r2.pdf" };
    if (live)
        startWatcher();
    identity->blockMarkOn(at("r1.pdf"));
    for (const QString& name : names)
        writeFile(at(name), name.toUtf8());
    if (!live)
        activateWatcher();
    QTRY_VERIFY_WITH_TIMEOUT(identity->isBlocking(), 20000);
    QCOMPARE(liveDocuments(), 3);
    QHash<QByteArray, qulonglong> byContent;
    for (const QString& name : names)
        byContent.insert(name.toUtf8(), documentId(at(name)));

    QVERIFY(QFile::rename(at("r0.pdf"), at("tmp.pdf")));
    QVERIFY(QFile::rename(at("r1.pdf"), at("r0.pdf")));
    QVERIFY(QFile::rename(at("r2.pdf"), at("r1.pdf")));
    QVERIFY(QFile::rename(at("tmp.pdf"), at("r2.pdf")));
    identity->release();
    waitIdle();
    QCOMPARE(liveDocuments(), 3);
    verifyOwnDocuments(names, byContent);
}

void tst_VajFolderWatcherMoves::renamesARescanAlreadySawKeepEachDocument_data()
{
    QTest::addColumn<int>("files");
    QTest::addColumn<QString>("temporary");
    QTest::newRow("2 files through a hidden name") << 2 << ".tmp.md";
    QTest::newRow("3 files through a hidden name") << 3 << ".f0.md.swp";
    QTest::newRow("3 files through a name of another type") << 3 << "f0.md.1";
    QTest::newRow("2 files through a name of the same type") << 2 << "tmp.md";
}

// A rotation while a rescan of its folder waits in the queue (as at a start): the rescan finds
// the files where the rotation left them, and the renames' own changes, taken after it, find
// their work done. None may take a document from the file that carries its mark.
void tst_VajFolderWatcherMoves::renamesARescanAlreadySawKeepEachDocument()
{
    QFETCH(int, files);
    QFETCH(QString, temporary);
    auto identity = QSharedPointer<BlockingIdentity>::create();
    m_identity = identity;
    QVERIFY(QDir(root()).mkdir("sub"));
    QStringList names;
    QList<QByteArray> contents;
    for (int i = 0; i < files; ++i) {
        names << QString("sub/f%1.md").arg(i);
        contents << QByteArray(10 + i, char('a' + i));
        writeFile(at(names.last()), contents.last());
    }
    startWatcher();
    QHash<QByteArray, qulonglong> byContent;
    for (int i = 0; i < files; ++i)
        byContent.insert(contents.at(i), documentId(at(names.at(i))));
    const qulonglong historyBefore = m_fx->lastHistoryId();

    // The writer held on a new file while the rescan and then the renames' changes queue behind it.
    identity->blockOn(at("held.md"));
    writeFile(at("held.md"));
    QTRY_VERIFY_WITH_TIMEOUT(identity->isBlocking(), 20000);
    m_watcher->systemBufferOverflow(at("sub"));
    QVERIFY(QFile::rename(at(names.first()), at("sub/" + temporary)));
    for (int i = 1; i < files; ++i)
        QVERIFY(QFile::rename(at(names.at(i)), at(names.at(i - 1))));
    QVERIFY(QFile::rename(at("sub/" + temporary), at(names.last())));
    QVERIFY(m_watcher->waitForChangesRead());
    identity->release();
    waitIdle();

    verifyOwnDocuments(names, byContent);
    QCOMPARE(liveDocuments(), files + 1);
    QVERIFY(historyDocuments(historyBefore, "document/delete").isEmpty());
}

QTEST_GUILESS_MAIN(tst_VajFolderWatcherMoves)
#include "tst_vajfolderwatcher_moves.moc"
