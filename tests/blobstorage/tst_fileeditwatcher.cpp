// Opening documents of the blob storage: the private edit copy, saves of every kind stored as
// new versions through the domain model, saves held back while a program holds the copy, and
// removal of the copy only once it is idle and stored.
#include "fileholder.h"
#include "model/document.h"
#include "model/fileurl.h"
#include "platform/fileusage/fileusagewatcher.h"
#include "plugins/vaj.core.blobstorage/blobstorageimpl.h"
#include "plugins/vaj.core.blobstorage/blobstoragelocationfactory.h"
#include "plugins/vaj.core.blobstorage/fileeditwatcher.h"
#include "plugins/vaj.core.filesystemwatcher/storagelocationfactory.h"
#include "tests/support/domainmodelfixture.h"
#include "vaj/core/services.h"
#include "vaj/host/plugincontextimpl.h"
#include "vaj/host/serviceregistry.h"

#include <QCryptographicHash>
#include <QSignalSpy>
#include <QTranslator>
#include <QtTest>
#include <cstdio>
#include <sys/stat.h>

using namespace vaj;
using data::BlobStorageLocationFactory;
using data::FileEditWatcher;

namespace {

// Hex SHA-512 of the bytes, the form the tests compare document hashes with after each store.
QString sha512(const QByteArray& data)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha512).toHex());
}

// Opens the existing file and truncates it, so the copy keeps its inode, unlike the rename used in
// renameOverSaves; true only if every byte was written.
bool writeFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data) == data.size();
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Only the permission bits, e.g. 0700 for an owner-only folder, or -1 when stat fails.
int mode(const QString& path)
{
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
}

// Records every handed-over path and failure callback and answers with result; tests set result to
// false for a refused hand-over and call the last callback to act as the desktop reporting that no
// program took the file.
class RecordingOpener : public data::FileOpener
{
public:
    bool open(const QString& path, std::function<void()> failed) override
    {
        opened.append(path);
        failures.append(failed);
        return result;
    }
    QStringList opened;
    // What the desktop calls back later when no program took a file.
    QList<std::function<void()>> failures;
    bool result = true;
};

// The desktop of the watched-folder plug-in, which tells the user of every file no program took.
class Desktop : public fswatch::Desktop
{
public:
    QString chooseFolder(QWidget*, const QString&, const QString&) override { return QString(); }
    // Records "title: text" so failedOpenIsTold can compare the exact message.
    void showError(QWidget*, const QString& title, const QString& text) override
    {
        errors << title + ": " + text;
    }
    void openFile(const QString&, std::function<void()>) override { }
    QStringList errors;
};

// The real storage, with stores that fail on demand.
class FlakyBlobStorage : public QObject, public data::BlobStorage
{
public:
    explicit FlakyBlobStorage(data::BlobStorage* real)
        : m_real(real)
    {
    }
    QFileInfo fileInfo(const QString& hash) override { return m_real->fileInfo(hash); }
    void remove(const QString& hash) override { m_real->remove(hash); }
    bool storeFile(QFile& file, QString& hash) override
    {
        // Short-circuit: while failing, the real storage is never called, so no blob is written.
        return !failStores && m_real->storeFile(file, hash);
    }
    bool storeData(const QByteArray& data, QString& hash) override
    {
        return !failStores && m_real->storeData(data, hash);
    }
    bool failStores = false;

private:
    data::BlobStorage* m_real;
};

// Fixed UTC modification time given to every added document; the copy's time is compared against
// it.
const QDateTime stored = QDateTime::fromMSecsSinceEpoch(1700000000000LL, Qt::UTC);

} // namespace

class tst_FileEditWatcher : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void safeFileNames_data();
    void safeFileNames();
    void openMakesPrivateCopy();
    void documentOfWatchedFolderIsNotOurs();
    void inPlaceSave();
    void renameOverSaves();
    void saveWhileInUseIsDeferred();
    void unchangedContentStoresNothing();
    void failedStoreKeepsCopyAndDocument();
    void idleCopyIsRemoved();
    void missingCopy();
    void failedOpen();
    void failedOpenIsTold();
    void existingCopies();

private:
    qulonglong addDocument(const QString& fileName, const QByteArray& content, const QVariant& folderId = {});
    void makeFactory();
    FileEditWatcher* open(qulonglong id);
    // Reads the document from the model on each call, so tests see what a watcher has stored
    // since.
    model::DocumentPtr document(qulonglong id) { return m_fixture->model->getDocumentById(id); }

    std::unique_ptr<testing::ModelFixture> m_fixture;
    QSharedPointer<test::RecordingLogger> m_logger;
    std::unique_ptr<data::BlobStorageImpl> m_blobs;
    std::unique_ptr<FlakyBlobStorage> m_flaky;
    std::unique_ptr<BlobStorageLocationFactory> m_factory;
    // Not owned: the factory owns the opener, and makeFactory replaces both.
    RecordingOpener* m_opener = nullptr;
    QString m_editFolder;
    // Stays installed for the whole run; it supplies the English text failedOpenIsTold compares.
    QTranslator m_translator;
};

void tst_FileEditWatcher::initTestCase()
{
    QVERIFY(m_translator.load(":/vaj.core.filesystemwatcher/plugin_en.qm"));
    QCoreApplication::installTranslator(&m_translator);
}

void tst_FileEditWatcher::init()
{
    // Fresh model and temporary folder for each test; blobs go in "blobs" and edit copies under
    // "cache/edit" inside it.
    m_fixture.reset(new testing::ModelFixture);
    QVERIFY(m_fixture->isOpen());
    m_logger.reset(new test::RecordingLogger);
    m_blobs.reset(new data::BlobStorageImpl(m_logger, m_fixture->dir.filePath("blobs")));
    m_flaky.reset(new FlakyBlobStorage(m_blobs.get()));
    m_editFolder = m_fixture->dir.filePath("cache/edit");
    makeFactory();
}

void tst_FileEditWatcher::cleanup()
{
    // The factory holds pointers to the flaky storage and the model, so it goes first, then the
    // storages, then the fixture.
    m_factory.reset();
    m_flaky.reset();
    m_blobs.reset();
    m_fixture.reset();
}

void tst_FileEditWatcher::makeFactory()
{
    // Called again mid-test to act as a restarted program: the old factory goes, copies stay on
    // disk.
    m_factory.reset(new BlobStorageLocationFactory(nullptr, m_editFolder));
    auto opener = std::make_unique<RecordingOpener>();
    // Kept before the move, which leaves opener empty.
    m_opener = opener.get();
    m_factory->setOpener(std::move(opener));
    // Services are given by property name, as the host injects them.
    m_factory->setProperty("domainModel", QVariant::fromValue<model::DomainModel*>(m_fixture->model.get()));
    m_factory->setProperty("blobStorage", QVariant::fromValue<data::BlobStorage*>(m_flaky.get()));
    m_factory->setProperty("logger", QVariant::fromValue<core::logging::LoggerPtr>(m_logger));
}

// Stores the content first so the document's hash and blob URL name an existing blob; returns 0 on
// any failure, which the tests check.
qulonglong tst_FileEditWatcher::addDocument(
    const QString& fileName, const QByteArray& content, const QVariant& folderId)
{
    QString hash;
    if (!m_blobs->storeData(content, hash))
        return 0;
    model::Document document;
    testing::fillDocument(document, fileName);
    document.setFileExtension("txt");
    document.setHash(hash);
    document.setBlobUrl(model::fileUrl(m_blobs->fileInfo(hash).absoluteFilePath()));
    document.setFileModified(stored);
    // An empty folderId makes the blob storage's own document; a set one makes a watched folder's.
    document.setFolderId(folderId);
    return m_fixture->model->addDocument(document, model::Parameters()) ? document.id() : 0;
}

// Opens the document and makes its watcher quick.
FileEditWatcher* tst_FileEditWatcher::open(qulonglong id)
{
    const model::DocumentPtr doc = document(id);
    // Returns nullptr when the document is gone or the factory refuses it; after a successful open
    // an editor is taken to exist.
    if (!doc || !m_factory->openDocument(*doc))
        return nullptr;
    FileEditWatcher* watcher = m_factory->editor(id);
    // All times are in milliseconds, short so the tests run quickly; idleTimeout 60000 keeps the
    // copy unless a test lowers it.
    watcher->setSettleDelay(50);
    watcher->setMissingTimeout(400);
    watcher->setCheckInterval(50);
    watcher->setProperty("idleTimeout", 60000);
    watcher->usageWatcher()->setInterval(30);
    return watcher;
}

void tst_FileEditWatcher::safeFileNames_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "Invoice 2024"
                           << "pdf"
                           << "Invoice 2024.pdf";
    QTest::newRow("no extension") << "README"
                                  << ""
                                  << "README";
    QTest::newRow("climbing out") << "../../.bashrc"
                                  << ""
                                  << ".._.._.bashrc";
    QTest::newRow("separator in the extension") << "a"
                                                << "pdf/../../x"
                                                << "a.pdf_.._.._x";
    QTest::newRow("parent folder alone") << ".."
                                         << ""
                                         << "document";
    QTest::newRow("empty name") << ""
                                << "pdf"
                                << "document.pdf";
    QTest::newRow("control characters") << "a\nb\tc\x7f"
                                        << "p\rdf"
                                        << "abc.pdf";
    QTest::newRow("backslashes") << "C:\\Users\\x"
                                 << "doc"
                                 << "C:_Users_x.doc";
    // 300 "ä" are 600 bytes in UTF-8; 125 of them are 250 bytes, plus ".pdf" makes 254, within the
    // 255-byte limit.
    QTest::newRow("too long") << QString(300, QChar(0x00e4)) << "pdf" << QString(125, QChar(0x00e4)) + ".pdf";
}

void tst_FileEditWatcher::safeFileNames()
{
    QFETCH(QString, fileName);
    QFETCH(QString, extension);
    QFETCH(QString, expected);
    const QString name = FileEditWatcher::safeFileName(fileName, extension);
    QCOMPARE(name, expected);
    // The limit holds on the encoded bytes, not on the count of characters.
    QVERIFY(QFile::encodeName(name).size() <= 255);
}

void tst_FileEditWatcher::openMakesPrivateCopy()
{
    const qulonglong id = addDocument("../Report", "version 1");
    QVERIFY(id);
    FileEditWatcher* watcher = open(id);
    QVERIFY(watcher);
    // Each document gets its own folder named by its id; "../Report" with extension txt becomes
    // ".._Report.txt".
    const QString copy = m_editFolder + '/' + QString::number(id) + "/.._Report.txt";
    QCOMPARE(m_opener->opened, QStringList { copy });
    QCOMPARE(watcher->editPath(), copy);
    QCOMPARE(readFile(copy), QByteArray("version 1"));
    // The copy takes the document's stored time, which later checks use to tell whether it was
    // edited.
    QCOMPARE(QFileInfo(copy).lastModified().toUTC(), stored);
    QCOMPARE(mode(m_editFolder), 0700);
    QCOMPARE(mode(QFileInfo(copy).absolutePath()), 0700);

    // Opened again while in use: the same copy, no second watcher.
    QVERIFY(m_factory->openDocument(*document(id)));
    QCOMPARE(m_opener->opened, QStringList({ copy, copy }));
    QCOMPARE(m_factory->editor(id), watcher);
    QCOMPARE(m_factory->findChildren<FileEditWatcher*>().size(), 1);

    // A document that is gone cannot be prepared.
    model::Document ghost;
    // Id + 100 is not in the model, so there is nothing to copy and one error is logged.
    ghost.setId(id + 100);
    QVERIFY(!m_factory->openDocument(ghost));
    QCOMPARE(
        m_logger->matching(QString("ERROR Could not prepare document %1 for editing").arg(id + 100)).size(),
        1);
}

void tst_FileEditWatcher::documentOfWatchedFolderIsNotOurs()
{
    const qulonglong folder = m_fixture->addFolder("/home/user/Documents");
    const qulonglong id = addDocument("Report", "content", folder);
    QVERIFY(id);
    QVERIFY(!m_factory->openDocument(*document(id)));
    QVERIFY(m_opener->opened.isEmpty());
    // Refused before anything is made: not even the edit folder exists.
    QVERIFY(!QFileInfo::exists(m_editFolder));
    // Through the domain model, which asks the factories in turn.
    QVERIFY(QMetaObject::invokeMethod(m_fixture->model.get(), "onStorageLocationFactoryRegistered",
        Q_ARG(const char*, "vaj.core.StorageLocationFactory"), Q_ARG(QObject*, m_factory.get())));
    QVERIFY(!m_fixture->model->openDocument(*document(id)));
    const qulonglong own = addDocument("Own", "own content");
    QVERIFY(m_fixture->model->openDocument(*document(own)));
    // Only the model's open of "Own" reached the opener.
    QCOMPARE(m_opener->opened.size(), 1);
}

void tst_FileEditWatcher::inPlaceSave()
{
    const qulonglong id = addDocument("Report", "version 1");
    const QString firstBlob = document(id)->blobUrl().toLocalFile();
    FileEditWatcher* watcher = open(id);
    QVERIFY(watcher);
    QSignalSpy updated(watcher, &FileEditWatcher::documentUpdated);
    QVERIFY(writeFile(watcher->editPath(), "version 2, longer"));
    // One store per save after the settle delay.
    QVERIFY(updated.wait(5000));

    const model::DocumentPtr now = document(id);
    QCOMPARE(now->hash(), sha512("version 2, longer"));
    const QString blob = m_blobs->fileInfo(now->hash()).absoluteFilePath();
    // The new blob is named by its hash and keeps the extension, under the folder of the hash's
    // first two characters.
    QCOMPARE(blob, m_fixture->dir.filePath("blobs") + '/' + now->hash().left(2) + '/' + now->hash() + ".txt");
    QCOMPARE(now->blobUrl(), model::fileUrl(blob));
    QCOMPARE(readFile(blob), QByteArray("version 2, longer"));
    QCOMPARE(now->fileModified(), QFileInfo(watcher->editPath()).lastModified().toUTC());
    // 17 is the length of "version 2, longer".
    QCOMPARE(now->fileSize().toLongLong(), 17);
    // The earlier version's blob is kept.
    QCOMPARE(readFile(firstBlob), QByteArray("version 1"));
    QCOMPARE(updated.count(), 1);
}

void tst_FileEditWatcher::renameOverSaves()
{
    const qulonglong id = addDocument("Letter", "draft");
    FileEditWatcher* watcher = open(id);
    QVERIFY(watcher);
    QSignalSpy updated(watcher, &FileEditWatcher::documentUpdated);
    const QString copy = watcher->editPath();
    // Each rename puts a new file at the copy's path, so the watcher must follow the path, not the
    // old file; each save is awaited before the next.
    for (int save = 1; save <= 3; ++save) {
        // As editors save: a new file beside the copy, renamed over it.
        const QByteArray content = "save " + QByteArray::number(save);
        const QString temporary = copy + ".swp";
        QVERIFY(writeFile(temporary, content));
        QVERIFY(
            std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(copy).constData()) == 0);
        QTRY_COMPARE_WITH_TIMEOUT(updated.count(), save, 5000);
        QCOMPARE(document(id)->hash(), sha512(content));
    }
    QCOMPARE(readFile(document(id)->blobUrl().toLocalFile()), QByteArray("save 3"));
}

void tst_FileEditWatcher::saveWhileInUseIsDeferred()
{
    const qulonglong id = addDocument("Sheet", "cells");
    FileEditWatcher* watcher = open(id);
    QVERIFY(watcher);
    QSignalSpy updated(watcher, &FileEditWatcher::documentUpdated);
    {
        // Keeps the copy open for the lifetime of this scope.
        test::FileHolder program(watcher->editPath(), test::FileHolder::Open);
        QVERIFY(program.isHolding());
        // Waits for the usage watcher's next poll (30 ms) to see the holder.
        QTRY_COMPARE(watcher->usageWatcher()->usageCount(), 1);
        QVERIFY(writeFile(watcher->editPath(), "cells, changed"));
        // 400 ms spans several settle and check intervals, yet nothing is stored while the file is
        // held.
        QTest::qWait(400);
        QCOMPARE(updated.count(), 0);
        QCOMPARE(document(id)->hash(), sha512("cells"));
    }
    // Stored once the program lets go.
    QVERIFY(updated.wait(5000));
    QCOMPARE(document(id)->hash(), sha512("cells, changed"));
}

void tst_FileEditWatcher::unchangedContentStoresNothing()
{
    const qulonglong id = addDocument("Note", "same");
    FileEditWatcher* watcher = open(id);
    QVERIFY(watcher);
    QSignalSpy updated(watcher, &FileEditWatcher::documentUpdated);
    QVERIFY(writeFile(watcher->editPath(), "same"));
    // The bytes match but the time moved on, so only the content decides whether to store.
    QVERIFY(QFileInfo(watcher->editPath()).lastModified().toUTC() > stored);
    QTest::qWait(400);
    QCOMPARE(updated.count(), 0);
    QCOMPARE(document(id)->fileModified(), stored);
    // Still a single hash subfolder: no new blob was written.
    QCOMPARE(QDir(m_fixture->dir.filePath("blobs")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);
}

void tst_FileEditWatcher::failedStoreKeepsCopyAndDocument()
{
    const qulonglong id = addDocument("Thesis", "chapter 1");
    FileEditWatcher* watcher = open(id);
    QVERIFY(watcher);
    // Zero would let an idle copy go at once; the unstored edit must keep it anyway.
    watcher->setProperty("idleTimeout", 0);
    QSignalSpy updated(watcher, &FileEditWatcher::documentUpdated);
    QSignalSpy done(watcher, &FileEditWatcher::done);
    m_flaky->failStores = true;
    QVERIFY(writeFile(watcher->editPath(), "chapter 1 and 2"));
    QTRY_VERIFY(!m_logger->matching("Could not store the edited copy").isEmpty());
    // The checks keep trying, but never remove the only copy of the edit.
    QTest::qWait(400);
    QCOMPARE(done.count(), 0);
    QCOMPARE(readFile(watcher->editPath()), QByteArray("chapter 1 and 2"));
    QCOMPARE(document(id)->hash(), sha512("chapter 1"));
    QCOMPARE(updated.count(), 0);

    // Once storing works again, a check stores the edit, and a later one removes the idle copy.
    m_flaky->failStores = false;
    const QString copy = watcher->editPath();
    QVERIFY(updated.wait(5000));
    QCOMPARE(document(id)->hash(), sha512("chapter 1 and 2"));
    // Removal comes at a later check than the store.
    QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, 5000);
    QVERIFY(!QFileInfo::exists(copy));
    // The document's own folder goes with its copy.
    QVERIFY(!QFileInfo::exists(QFileInfo(copy).absolutePath()));
}

void tst_FileEditWatcher::idleCopyIsRemoved()
{
    const qulonglong id = addDocument("Photo", "pixels");
    FileEditWatcher* watcher = open(id);
    QVERIFY(watcher);
    const QString copy = watcher->editPath();
    QSignalSpy done(watcher, &FileEditWatcher::done);
    {
        // Held by a program: kept however long it is idle.
        test::FileHolder program(copy, test::FileHolder::Map);
        QVERIFY(program.isHolding());
        watcher->setProperty("idleTimeout", 100);
        QTest::qWait(500);
        QCOMPARE(done.count(), 0);
    }
    QVERIFY(done.wait(5000));
    QVERIFY(!QFileInfo::exists(copy));
    // QTRY because the factory drops the editor only after done is emitted.
    QTRY_VERIFY(!m_factory->editor(id));
    QCOMPARE(document(id)->hash(), sha512("pixels"));

    // Opening again prepares a new watcher and a fresh copy.
    QVERIFY(open(id));
    QVERIFY(m_factory->editor(id) != nullptr);
    // Reopening recreates the copy at the same path from the stored version.
    QCOMPARE(readFile(copy), QByteArray("pixels"));
}

void tst_FileEditWatcher::missingCopy()
{
    const qulonglong id = addDocument("Memo", "text");
    FileEditWatcher* watcher = open(id);
    QVERIFY(watcher);
    QSignalSpy done(watcher, &FileEditWatcher::done);
    QSignalSpy updated(watcher, &FileEditWatcher::documentUpdated);
    const QString copy = watcher->editPath();

    // Removed for a moment by a save: editing goes on and the new content is stored.
    QVERIFY(QFile::remove(copy));
    // 150 ms is below the 400 ms missing timeout, so the watcher keeps going.
    QTest::qWait(150);
    QVERIFY(writeFile(copy, "text, saved"));
    QVERIFY(updated.wait(5000));
    QCOMPARE(document(id)->hash(), sha512("text, saved"));
    QCOMPARE(done.count(), 0);

    // Deleted for good: editing ends, the document stays as it was.
    QVERIFY(QFile::remove(copy));
    // Gone for longer than the missing timeout, editing ends.
    QVERIFY(done.wait(5000));
    QCOMPARE(document(id)->hash(), sha512("text, saved"));
    QTRY_VERIFY(!m_factory->editor(id));
}

void tst_FileEditWatcher::failedOpen()
{
    const qulonglong id = addDocument("Slides", "slides");
    m_opener->result = false;
    // The copy is made before the hand-over, so a refused hand-over leaves it on disk.
    QVERIFY(!m_factory->openDocument(*document(id)));
    QVERIFY(!m_factory->editor(id));
    const QString copy = m_opener->opened.value(0);
    QVERIFY(QFileInfo::exists(copy));

    m_opener->result = true;
    FileEditWatcher* watcher = open(id);
    QVERIFY(watcher);
    // Handed over, but no program took it: that session ends, the copy stays.
    m_opener->failures.last()();
    QVERIFY(!m_factory->editor(id));
    QVERIFY(QFileInfo::exists(copy));
    watcher = open(id);
    QVERIFY(watcher);
    QCOMPARE(watcher->editPath(), copy);
    // A failing second open leaves the running session alone.
    m_opener->result = false;
    // A refusal while a session runs must not end it.
    QVERIFY(!m_factory->openDocument(*document(id)));
    QCOMPARE(m_factory->editor(id), watcher);
    // So does a later answer that no program took it.
    m_opener->failures.last()();
    QCOMPARE(m_factory->editor(id), watcher);
    QSignalSpy updated(watcher, &FileEditWatcher::documentUpdated);
    QVERIFY(writeFile(copy, "slides, edited"));
    QVERIFY(updated.wait(5000));
}

void tst_FileEditWatcher::failedOpenIsTold()
{
    // Both plug-ins as the host starts them, on one registry.
    const auto registry = QSharedPointer<detail::ServiceRegistry>::create();
    QObject root;
    const auto blobContext = QSharedPointer<detail::PluginContextImpl>::create(
        registry, &root, QStringLiteral("/opt/vaj/plugins/vaj.core.blobstorage"));
    const auto folderContext = QSharedPointer<detail::PluginContextImpl>::create(
        registry, &root, QStringLiteral("/opt/vaj/plugins/vaj.core.filesystemwatcher"));
    m_factory->setPluginContext(blobContext);
    const qulonglong id = addDocument("Minutes", "minutes");

    // Before the plug-in that shows it is there, the failure is only logged.
    QVERIFY(open(id));
    // With no failure reporter registered, the failure is only logged.
    m_opener->failures.last()();
    QVERIFY(!m_factory->editor(id));

    fswatch::StorageLocationFactory folders(folderContext);
    auto desktop = std::make_unique<Desktop>();
    Desktop* shown = desktop.get();
    folders.setDesktop(std::move(desktop));
    // From here the factory finds the reporter through the shared registry and the desktop shows
    // the message.
    core::registerService<core::OpenFailureReporter>(*folderContext, &folders);
    QVERIFY(open(id));
    const QString copyName = QFileInfo(m_factory->editor(id)->editPath()).fileName();
    const QString told
        = QStringLiteral("Could not open the document: No program on this computer opens \"%1\". "
                         "Install one for files of this kind, or open the file from its folder.")
              .arg(copyName);
    m_opener->failures.last()();
    QCOMPARE(shown->errors, QStringList { told });
    QVERIFY(!m_factory->editor(id));
    // A copy that could not be handed over at all is told alike.
    m_opener->result = false;
    QVERIFY(!m_factory->openDocument(*document(id)));
    // A refused hand-over produces the same message as a late failure.
    QCOMPARE(shown->errors, (QStringList { told, told }));
}

void tst_FileEditWatcher::existingCopies()
{
    const qulonglong id = addDocument("Plan", "plan");
    QVERIFY(open(id));
    const QString copy = m_factory->editor(id)->editPath();
    // The program ends without cleaning up (a crash); the user's last edit is in the copy.
    makeFactory();
    QVERIFY(writeFile(copy, "plan, my edit"));
    QFile file(copy);
    QVERIFY(file.open(QIODevice::ReadWrite));
    // Opened for writing because setFileTime needs an open file; the time equals the document's.
    QVERIFY(file.setFileTime(stored, QFileDevice::FileModificationTime));
    file.close();

    // A copy as new as the document is reused as it is.
    QVERIFY(open(id));
    QCOMPARE(readFile(copy), QByteArray("plan, my edit"));
    makeFactory();

    // An older one is replaced by the current version, its bytes kept as a blob.
    QVERIFY(file.open(QIODevice::ReadWrite));
    // An hour older than the document, so the copy counts as outdated.
    QVERIFY(file.setFileTime(stored.addSecs(-3600), QFileDevice::FileModificationTime));
    file.close();
    QVERIFY(open(id));
    QCOMPARE(readFile(copy), QByteArray("plan"));
    // The discarded edit survives as a blob found by its hash.
    QVERIFY(m_blobs->fileInfo(sha512("plan, my edit")).exists());
    makeFactory();

    // Copies left behind are taken up again, and an edit in them gets stored.
    QVERIFY(writeFile(copy, "plan, edited after the crash"));
    // Finds copies in the edit folder and starts watchers without any open call.
    m_factory->resumeWatchingFiles();
    FileEditWatcher* watcher = m_factory->editor(id);
    QVERIFY(watcher);
    // This watcher did not come through open(), so its timings are set here.
    watcher->setCheckInterval(50);
    watcher->setProperty("idleTimeout", 0);
    QSignalSpy updated(watcher, &FileEditWatcher::documentUpdated);
    QVERIFY(updated.wait(5000));
    QCOMPARE(document(id)->hash(), sha512("plan, edited after the crash"));
}

// Runs with a QCoreApplication and no widgets, so the desktop's QWidget arguments stay null.
QTEST_GUILESS_MAIN(tst_FileEditWatcher)

#include "tst_fileeditwatcher.moc"
