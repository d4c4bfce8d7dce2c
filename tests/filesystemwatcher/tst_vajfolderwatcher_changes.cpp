#include "folderwatcherfixture.h"

#include <QtTest>

using vaj::fswatch::VajFolderWatcher;
using vaj::model::Folder;
using vaj::model::FolderPtr;

// Files and folders made, written, deleted and left out while watched.
class tst_VajFolderWatcherChanges : public QObject, private FolderWatcherFixture
{
    Q_OBJECT
private slots:
    void init() { setUpWatcherTest(); }
    void cleanup() { tearDownWatcherTest(); }

    void newFileBecomesOneMarkedDocument();
    void filesCreatedTogether();
    void quickWritesCollapseIntoOneUpdate();
    void unsupportedExtensionAndBackKeepsTheId();
    void deletionsOfFilesAndFolders();
    void ignoredItems();
    void nameFiltersMatchWholeNamesIgnoringCase();
    void savesThatReplaceTheFileKeepTheDocument();
    void folderOnThePathOfADeletedFolder();
    void newTreeMeetsRecordsOfEarlierFolders();
};

void tst_VajFolderWatcherChanges::newFileBecomesOneMarkedDocument()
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
void tst_VajFolderWatcherChanges::filesCreatedTogether()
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

void tst_VajFolderWatcherChanges::quickWritesCollapseIntoOneUpdate()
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

void tst_VajFolderWatcherChanges::unsupportedExtensionAndBackKeepsTheId()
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

void tst_VajFolderWatcherChanges::deletionsOfFilesAndFolders()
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

void tst_VajFolderWatcherChanges::ignoredItems()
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

void tst_VajFolderWatcherChanges::nameFiltersMatchWholeNamesIgnoringCase()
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

void tst_VajFolderWatcherChanges::savesThatReplaceTheFileKeepTheDocument()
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

void tst_VajFolderWatcherChanges::folderOnThePathOfADeletedFolder()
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
void tst_VajFolderWatcherChanges::newTreeMeetsRecordsOfEarlierFolders()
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

QTEST_GUILESS_MAIN(tst_VajFolderWatcherChanges)
#include "tst_vajfolderwatcher_changes.moc"
