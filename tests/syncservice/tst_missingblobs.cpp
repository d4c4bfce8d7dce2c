// Files of documents that came from the server: fetched once per hash, written into every
// document's own file, recorded, and asked for again after a failure.
#include "plugins/vaj.core.blobstorage/blobstorageimpl.h"
#include "plugins/vaj.network.sync/awaitedversion.h"
#include "tests/support/domainmodelfixture.h"
#include "tests/support/statementcounter.h"
#include "tests/syncservice/scriptedservice.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QtTest>

using namespace synctest;

namespace {

// Returns size random bytes, each drawn from 0 to 255. The contents differ on every run, so each
// test gets a hash no earlier run has stored. A size of 0 gives an empty array.
QByteArray someBytes(int size)
{
    // Qt::Uninitialized skips zero-filling, since the loop writes every byte.
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char(QRandomGenerator::global()->bounded(256));
    return bytes;
}

// Lowercase hex SHA-512 of the bytes. The tests use it both as a document's hash and as the key
// they pass to the storage's fileInfo to find the blob.
QString hashOf(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha512).toHex());
}

// The marker "<missing>" stands in for a file that cannot be opened. A comparison against expected
// bytes then fails instead of matching an empty file.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// True only when the file opened and every byte was written. WriteOnly truncates a file that
// already exists, so a shorter write leaves no old tail behind.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Blob storage whose every blob is a folder: found, but never readable.
class UnreadableBlobStorage : public QObject, public vaj::data::BlobStorage
{
    Q_OBJECT
    Q_INTERFACES(vaj::data::BlobStorage)
public:
    // Every fileInfo answer points at this folder.
    explicit UnreadableBlobStorage(const QString& folder)
        : m_folder(folder)
    {
    }
    // Whatever hash is asked for, the answer is the same existing folder, so the service sees the
    // blob as present.
    QFileInfo fileInfo(const QString&) override { return QFileInfo(m_folder); }
    // Removals are only counted; unreadableBlobLeavesTheFileAsItWas expects none.
    void remove(const QString&) override { ++removals; }
    // Both store calls fail and leave the out name as it was.
    bool storeFile(QFile&, QString&) override { return false; }
    bool storeData(const QByteArray&, QString&) override { return false; }
    int removals = 0;

private:
    QString m_folder;
};

} // namespace

// Each test gets a fresh fixture from init; the service exists only after the test calls start, so
// m_service is null before that.
class tst_MissingBlobs : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void documentWithoutFolderGetsItsBlob();
    void oneDownloadServesEveryDocumentOfTheHash_data();
    void oneDownloadServesEveryDocumentOfTheHash();
    void reportsWhilePendingAreServedByTheOneDownload();
    void unreadableBlobLeavesTheFileAsItWas();
    void fileChangedSinceLastSeenIsKeptAndGoesUp_data();
    void fileChangedSinceLastSeenIsKeptAndGoesUp();
    void cloudAndGoneDocumentsAreNeverFetched_data();
    void cloudAndGoneDocumentsAreNeverFetched();
    void failedDownloadsComeAgainAtTheNextEnable();
    void downloadsThatMetAnOutageComeAgainWhenTheServerAnswers();
    void outageOfTheTransfersAloneIsToldOnce();
    void downloadsEndedBySignOutComeAgainAtTheNextSignIn();
    void scanReadsTheOriginsOnce();

private:
    // Builds the service with the optional storage in place of m_storage and runs its init.
    void start(bool enabled, vaj::data::BlobStorage* storage = nullptr);
    // A folderId of 0 leaves the document without a folder, so its file is the blob in storage.
    qulonglong addDocument(const QString& name, const QString& hash, qulonglong folderId = 0);
    qulonglong addDocumentWithContent(const QString& name, const QString& hash, const QString& contentHash);
    void failOpenDownloads();
    QVariant column(qulonglong id, const QString& column);

    // cleanup destroys these in the order service, settings, storage, fixture. m_client and
    // m_downloader are replaced by the next init.
    std::unique_ptr<testing::ModelFixture> m_fixture;
    std::unique_ptr<vaj::data::BlobStorageImpl> m_storage;
    QSharedPointer<QSettings> m_settings;
    std::unique_ptr<FakeOAuthClient> m_client;
    std::unique_ptr<FakeBlobDownloader> m_downloader;
    std::unique_ptr<ScriptedService> m_service;
};

// Each test starts with a new database, a blob storage, an ini file of its own and a client
// already logged in.
void tst_MissingBlobs::init()
{
    m_fixture = std::make_unique<testing::ModelFixture>();
    QVERIFY(m_fixture->isOpen());
    // Blobs live in a "blobs" folder inside the fixture's directory, apart from the documents' own
    // files in that directory.
    m_storage = std::make_unique<vaj::data::BlobStorageImpl>(
        m_fixture->logger, m_fixture->dir.filePath(QStringLiteral("blobs")));
    m_settings.reset(
        new QSettings(m_fixture->dir.filePath(QStringLiteral("vaj.network.sync.ini")), QSettings::IniFormat));
    m_client = std::make_unique<FakeOAuthClient>();
    // The flag is set directly rather than through signIn, so no login signal fires before a
    // service exists to hear it.
    m_client->loggedInNow = true;
    m_downloader = std::make_unique<FakeBlobDownloader>();
}

// The service goes first, because start handed it raw pointers to the storage, client, downloader
// and the fixture's model and provider.
void tst_MissingBlobs::cleanup()
{
    m_service.reset();
    m_settings.reset();
    m_storage.reset();
    m_fixture.reset();
}

// The "enabled" value is written before the service is built. With it true, the tests expect
// downloads to be requested as soon as start returns (two right after start(true)).
void tst_MissingBlobs::start(bool enabled, vaj::data::BlobStorage* storage)
{
    m_settings->setValue(QStringLiteral("enabled"), enabled);
    vaj::network::sync::SyncDependencies dependencies;
    dependencies.logger = m_fixture->logger;
    dependencies.oauthClient = m_client.get();
    dependencies.dbConnectionProvider = m_fixture->provider();
    dependencies.domainModel = m_fixture->model.get();
    // A test-supplied storage, such as UnreadableBlobStorage, replaces the real one for this
    // service only.
    dependencies.blobStorage = storage ? storage : m_storage.get();
    m_service = std::make_unique<ScriptedService>(m_settings, dependencies);
    // The downloader is set before init, so the downloads that init starts already go to the fake.
    m_service->setBlobDownloader(m_downloader.get());
    m_service->init();
}

// Gives the document a server hash and clears downloaded. The tests below show that this is what
// makes downloadMissingBlobs request the file.
qulonglong tst_MissingBlobs::addDocument(const QString& name, const QString& hash, qulonglong folderId)
{
    const qulonglong id = m_fixture->addDocument(name, folderId);
    // The id is bound as qint64 because the query takes a signed value.
    m_fixture->exec(
        QStringLiteral("UPDATE Documents SET hash=?, downloaded=NULL WHERE id=?"), { hash, qint64(id) });
    return id;
}

// A document whose content blob is missing as well as its file.
qulonglong tst_MissingBlobs::addDocumentWithContent(
    const QString& name, const QString& hash, const QString& contentHash)
{
    // The document's own blob comes first; the content blob is added beside it.
    const qulonglong id = addDocument(name, hash);
    // The content hash is stored under the key 'document/content-ocr'. The tests expect it
    // requested as contentHash + ".pdf" next to the document's hash.
    m_fixture->exec(
        QStringLiteral(
            "INSERT INTO DocumentData (documentId, key, value) VALUES (?, 'document/content-ocr', ?)"),
        { qint64(id), contentHash });
    return id;
}

// Ends the downloads still open, so that the service lets them go.
void tst_MissingBlobs::failOpenDownloads()
{
    // Downloads are held by QPointer, so one already deleted reads as null and is skipped. fail()
    // reports ContentNotFoundError by default.
    for (const auto& download : m_downloader->downloads) {
        if (download)
            download->fail();
    }
}

// The column name goes into the SQL text through arg; only the id is bound.
QVariant tst_MissingBlobs::column(qulonglong id, const QString& column)
{
    // Constant column names of this test only.
    return m_fixture->scalar(
        QStringLiteral("SELECT %1 FROM Documents WHERE id=?").arg(column), { qint64(id) });
}

// With start(false) no sync run begins, so downloadMissingBlobs is the only source of requests. A
// document's blob is asked for as hash + ".pdf".
void tst_MissingBlobs::documentWithoutFolderGetsItsBlob()
{
    const QByteArray bytes = someBytes(70000);
    const QString hash = hashOf(bytes);
    const qulonglong id = addDocument(QStringLiteral("invoice"), hash);
    start(false);
    m_service->downloadMissingBlobs();
    QCOMPARE(m_downloader->requests, QStringList { hash + QStringLiteral(".pdf") });

    // The downloader's own handler stores the blob before the service hears of it.
    QString stored = hash;
    // The fake downloader stores nothing, so the blob is stored under its hash here, before
    // succeed tells the service.
    QVERIFY(m_storage->storeData(bytes, stored));
    m_downloader->downloads.at(0)->succeed();
    const auto document = m_fixture->model->getDocumentById(id);
    QVERIFY(document->downloaded().isValid());
    QCOMPARE(document->fileSize(), qint64(bytes.size()));
    // A document without a folder points straight at the blob's file in storage.
    QCOMPARE(document->blobUrl(), QUrl::fromLocalFile(m_storage->fileInfo(hash).absoluteFilePath()));
    QVERIFY(m_storage->fileInfo(hash).exists());

    // Requests are cleared so the second scan can be checked for an empty result.
    m_downloader->requests.clear();
    m_service->downloadMissingBlobs();
    QVERIFY2(m_downloader->requests.isEmpty(), "a downloaded document is not fetched again");
}

// Runs the test twice: once with both documents in one folder, once with the second document
// without a folder.
void tst_MissingBlobs::oneDownloadServesEveryDocumentOfTheHash_data()
{
    QTest::addColumn<bool>("oneWithoutFolder");
    QTest::newRow("both in folders") << false;
    QTest::newRow("one without folder") << true;
}

void tst_MissingBlobs::oneDownloadServesEveryDocumentOfTheHash()
{
    QFETCH(bool, oneWithoutFolder);
    // 3 × 1024 × 1024 + 17 = 3145745 bytes.
    const QByteArray bytes = someBytes(3 * 1024 * 1024 + 17);
    const QString hash = hashOf(bytes);
    // Documents in this folder get their file as name + ".pdf" in the fixture's directory, such as
    // first.pdf.
    const qulonglong folder = m_fixture->addFolder(m_fixture->dir.path());
    const qulonglong first = addDocument(QStringLiteral("first"), hash, folder);
    const qulonglong second = addDocument(QStringLiteral("second"), hash, oneWithoutFolder ? 0 : folder);
    // Not there yet: written.
    const QString firstFile = m_fixture->dir.filePath(QStringLiteral("first.pdf"));
    start(false);
    m_service->downloadMissingBlobs();
    // Two documents share one hash, so a single download serves both.
    QCOMPARE(m_downloader->requests.size(), 1);

    QString stored = hash;
    QVERIFY(m_storage->storeData(bytes, stored));
    m_downloader->downloads.at(0)->succeed();
    QCOMPARE(fileBytes(firstFile), bytes);
    QCOMPARE(m_fixture->model->getDocumentById(first)->blobUrl(), QUrl::fromLocalFile(firstFile));
    QVERIFY(!column(first, QStringLiteral("downloaded")).isNull());
    QVERIFY(!column(second, QStringLiteral("downloaded")).isNull());
    // The blob's fate depends on whether any document still points at it.
    if (oneWithoutFolder) {
        QVERIFY2(m_storage->fileInfo(hash).exists(), "the document without folder still uses the blob");
        QCOMPARE(m_fixture->model->getDocumentById(second)->blobUrl(),
            QUrl::fromLocalFile(m_storage->fileInfo(hash).absoluteFilePath()));
    } else {
        const QString secondFile = m_fixture->dir.filePath(QStringLiteral("second.pdf"));
        QCOMPARE(fileBytes(secondFile), bytes);
        QCOMPARE(m_fixture->model->getDocumentById(second)->blobUrl(), QUrl::fromLocalFile(secondFile));
        // Once every document holds its own copy in its folder, the blob no longer exists in
        // storage.
        QVERIFY2(!m_storage->fileInfo(hash).exists(), "every document has its own copy");
    }
}

// Three reports of the same hash arrive while its download is still open, and all three ride on
// that one download.
void tst_MissingBlobs::reportsWhilePendingAreServedByTheOneDownload()
{
    const QByteArray bytes = someBytes(5000);
    const QString hash = hashOf(bytes);
    const qulonglong first = addDocument(QStringLiteral("first"), hash);
    const qulonglong second = addDocument(QStringLiteral("second"), hash);
    const qulonglong changed = addDocument(QStringLiteral("changed meanwhile"), hash);
    start(false);
    for (const qulonglong id : { first, second, changed })
        m_service->onNewDocumentBlob(id, hash);
    QCOMPARE(m_downloader->requests.size(), 1);
    // A newer version arrived before this one's blob: it waits for that version's.
    m_fixture->exec(QStringLiteral("UPDATE Documents SET hash=? WHERE id=?"),
        { hashOf(QByteArrayLiteral("newer")), qint64(changed) });

    QString stored = hash;
    QVERIFY(m_storage->storeData(bytes, stored));
    m_downloader->downloads.at(0)->succeed();
    QVERIFY(!column(first, QStringLiteral("downloaded")).isNull());
    QVERIFY(!column(second, QStringLiteral("downloaded")).isNull());
    // The changed row's hash no longer matches the finished download, so it stays not downloaded.
    QVERIFY(column(changed, QStringLiteral("downloaded")).isNull());

    // Reported again after the end: a new download.
    m_service->onNewDocumentBlob(first, hash);
    QCOMPARE(m_downloader->requests.size(), 2);
    // Ended so that the second download is not left open.
    m_downloader->downloads.at(1)->succeed();
}

// The blob is "found" but is a folder, so the existing file is left as it was, downloaded stays
// NULL and nothing is removed from storage.
void tst_MissingBlobs::unreadableBlobLeavesTheFileAsItWas()
{
    const QString hash = hashOf("whatever");
    const qulonglong folder = m_fixture->addFolder(m_fixture->dir.path());
    const qulonglong id = addDocument(QStringLiteral("kept"), hash, folder);
    const QString file = m_fixture->dir.filePath(QStringLiteral("kept.pdf"));
    QVERIFY(writeFile(file, "the user's own content"));
    // As the library saw it last: the download may replace it.
    vaj::network::sync::AwaitedVersion awaited;
    awaited.version = hash;
    awaited.local.hash = hashOf("the user's own content");
    QVERIFY(m_fixture->model->setDocumentData(id, vaj::network::sync::AwaitedVersionKey, awaited.toText()));
    // Creates the folder that UnreadableBlobStorage answers with for every hash.
    QDir(m_fixture->dir.path()).mkdir(QStringLiteral("not-a-file"));
    UnreadableBlobStorage storage(m_fixture->dir.filePath(QStringLiteral("not-a-file")));
    start(false, &storage);
    m_service->downloadMissingBlobs();
    QCOMPARE(m_downloader->requests.size(), 1);
    m_downloader->downloads.at(0)->succeed();
    QCOMPARE(fileBytes(file), QByteArray("the user's own content"));
    QVERIFY(column(id, QStringLiteral("downloaded")).isNull());
    QCOMPARE(storage.removals, 0);
}

// Only the first two rows expect the file replaced. Any change on disk, an unsent local version or
// an open writer keeps the user's file.
void tst_MissingBlobs::fileChangedSinceLastSeenIsKeptAndGoesUp_data()
{
    QTest::addColumn<bool>("changedOnDisk");
    QTest::addColumn<bool>("knownTimeDiffers"); // the file's time is not the one recorded
    QTest::addColumn<bool>("unsent"); // what the library saw is a local version not yet sent
    QTest::addColumn<bool>("beingWritten"); // a writer holds the file open
    QTest::newRow("as last seen: replaced") << false << false << false << false;
    QTest::newRow("as last seen, times differ: replaced after a read") << false << true << false << false;
    QTest::newRow("changed since: kept") << true << true << false << false;
    QTest::newRow("as last seen but never sent: kept") << false << false << true << false;
    QTest::newRow("being written: left alone") << true << true << false << true;
}

// The row took the server's newer version while the file still held the one the library had
// seen (maybe a local one never sent); the user then wrote the file again, or goes on writing it,
// before the download came.
void tst_MissingBlobs::fileChangedSinceLastSeenIsKeptAndGoesUp()
{
    QFETCH(bool, changedOnDisk);
    QFETCH(bool, knownTimeDiffers);
    QFETCH(bool, unsent);
    QFETCH(bool, beingWritten);
    const QByteArray seen = "the version the library saw";
    const QByteArray server = someBytes(5000);
    const QByteArray newer = "the user's newer version!!!";
    // The two versions are the same size, so size alone cannot tell the changed file from the seen
    // one; only the content hash can.
    QCOMPARE(newer.size(), seen.size());
    const qulonglong folder = m_fixture->addFolder(m_fixture->dir.path());
    const qulonglong id = addDocument(QStringLiteral("letter"), hashOf(server), folder);
    const QString file = m_fixture->dir.filePath(QStringLiteral("letter.pdf"));
    QVERIFY(writeFile(file, seen));
    vaj::network::sync::AwaitedVersion awaited;
    awaited.version = hashOf(server);
    // The recorded local version is the seen content's hash, its size and the file's modification
    // time in UTC.
    awaited.local = { hashOf(seen), seen.size(), QFileInfo(file).lastModified().toUTC() };
    // Moves the recorded time back 60 seconds, so only reading the content can show whether the
    // file is as last seen.
    if (knownTimeDiffers)
        awaited.local.modified = awaited.local.modified.addSecs(-60);
    awaited.localUnsent = unsent;
    QVERIFY(m_fixture->model->setDocumentData(id, vaj::network::sync::AwaitedVersionKey, awaited.toText()));
    if (changedOnDisk)
        QVERIFY(writeFile(file, newer));
    // Declared outside the if, so an opened writer stays open until the test returns.
    QFile writer(file);
    if (beingWritten)
        QVERIFY(writer.open(QIODevice::Append));
    // Counts history events beforehand, so the test can tell whether the service added one.
    const int eventsBefore = m_fixture->scalar(QStringLiteral("SELECT count(*) FROM HistoryEvents")).toInt();
    start(false);
    m_service->downloadMissingBlobs();
    QCOMPARE(m_downloader->requests.size(), 1);
    QString stored = hashOf(server);
    QVERIFY(m_storage->storeData(server, stored));
    m_downloader->downloads.at(0)->succeed();

    const auto document = m_fixture->model->getDocumentById(id);
    // With a writer holding the file, nothing is settled yet: the file, the hash, the awaited
    // record and the history stay as they were, and the blob stays in storage.
    if (beingWritten) {
        // Neither written over nor taken in yet: once written the file's change goes up, or a
        // later try places the download.
        QCOMPARE(fileBytes(file), newer);
        QVERIFY(m_storage->fileInfo(hashOf(server)).exists());
        QCOMPARE(document->hash(), hashOf(server));
        QVERIFY(!m_fixture->model->getDocumentData(id, vaj::network::sync::AwaitedVersionKey).isEmpty());
        QVERIFY(!m_fixture->logger->matching(QStringLiteral("(%1) is being written").arg(file)).isEmpty());
        QCOMPARE(
            m_fixture->scalar(QStringLiteral("SELECT count(*) FROM HistoryEvents")).toInt(), eventsBefore);
        return;
    }
    // In every other row, the awaited record is consumed once the download is handled.
    QVERIFY(m_fixture->model->getDocumentData(id, vaj::network::sync::AwaitedVersionKey).isEmpty());
    const QByteArray local = changedOnDisk ? newer : seen;
    // Replaced rows: the file takes the server's bytes, and the blob is gone from storage once it
    // has been copied.
    if (!changedOnDisk && !unsent) {
        QCOMPARE(fileBytes(file), server);
        QCOMPARE(document->hash(), hashOf(server));
        QVERIFY(!m_storage->fileInfo(hashOf(server)).exists());
        return;
    }
    // Kept rows: the file keeps the local bytes, and the row takes the local hash and size as its
    // current version.
    QCOMPARE(fileBytes(file), local);
    QVERIFY2(m_storage->fileInfo(hashOf(server)).exists(), "the download stays in the blob storage");
    QCOMPARE(document->hash(), hashOf(local));
    QCOMPARE(document->fileSize().toLongLong(), qint64(local.size()));
    QVERIFY(document->downloaded().isValid());
    QVERIFY(!m_fixture->logger->matching(QStringLiteral("Kept the file of document %1").arg(id)).isEmpty());
    // The local version goes up as the next one.
    QCOMPARE(
        m_fixture
            ->scalar(QStringLiteral("SELECT count(*) FROM HistoryEvents WHERE type='document/updateBlob' "
                                    "AND documentId=? AND changeData LIKE ?"),
                { qint64(id), QStringLiteral("%") + hashOf(local) + QStringLiteral("%") })
            .toInt(),
        1);
    // The kept version adds history, the updateBlob event checked above among it.
    QVERIFY(m_fixture->scalar(QStringLiteral("SELECT count(*) FROM HistoryEvents")).toInt() > eventsBefore);
}

// The dropbox and gdrive rows set that origin on the document; the empty row stands for a document
// that no longer exists.
void tst_MissingBlobs::cloudAndGoneDocumentsAreNeverFetched_data()
{
    QTest::addColumn<QString>("origin");
    QTest::newRow("dropbox") << QStringLiteral("dropbox");
    QTest::newRow("gdrive") << QStringLiteral("gdrive");
    QTest::newRow("document gone") << QString();
}

void tst_MissingBlobs::cloudAndGoneDocumentsAreNeverFetched()
{
    QFETCH(QString, origin);
    // Each row gets its own hash; the empty origin hashes empty bytes.
    const QString hash = hashOf(origin.toUtf8());
    qulonglong id = addDocumentWithContent(QStringLiteral("cloud"), hash, hashOf("content"));
    // Adding 1000 gives an id with no document behind it.
    if (origin.isEmpty())
        id += 1000;
    else
        m_fixture->exec(QStringLiteral("UPDATE Documents SET origin=? WHERE id=?"), { origin, qint64(id) });
    start(false);
    // The scan runs only in the cloud rows; the gone row has nothing to scan.
    if (!origin.isEmpty())
        m_service->downloadMissingBlobs();
    m_service->onNewDocumentBlob(id, hash);
    // In every row the content report names an id that has no document. In the gone row the id was
    // already shifted; in the cloud rows 1000 is added here.
    m_service->onNewContentBlob(origin.isEmpty() ? id : id + 1000, hashOf("content"));
    QVERIFY2(m_downloader->requests.isEmpty(), qPrintable(m_downloader->requests.join(QLatin1Char(' '))));
}

void tst_MissingBlobs::failedDownloadsComeAgainAtTheNextEnable()
{
    const QString hash = hashOf("document");
    const QString contentHash = hashOf("content");
    const qulonglong id = addDocumentWithContent(QStringLiteral("later"), hash, contentHash);
    // Enabled at start, so both the document and content blobs are requested at once.
    start(true);
    QCOMPARE(m_downloader->requests.size(), 2);
    // Both fail with the default ContentNotFoundError.
    for (const auto& download : m_downloader->downloads)
        download->fail();
    // Ends the scripted run phase by phase, so disable meets an idle service.
    m_service->finishRun();
    m_service->disable();

    m_downloader->requests.clear();
    m_service->enable();
    QCOMPARE(m_downloader->requests.size(), 2);
    QVERIFY(m_downloader->requests.contains(hash + QStringLiteral(".pdf")));
    QVERIFY(m_downloader->requests.contains(contentHash + QStringLiteral(".pdf")));

    // A content blob that arrives is marked with its time and not asked for again.
    m_downloader->downloads.last()->succeed();
    m_downloader->downloads.at(m_downloader->downloads.size() - 2)->succeed();
    const qint64 at
        = m_fixture->model->getDocumentData(id, QStringLiteral("contentBlobDownloaded")).toLongLong();
    // A positive value shows the content blob's arrival was recorded.
    QVERIFY(at > 0);
    m_downloader->requests.clear();
    m_service->downloadMissingContentBlobs();
    QVERIFY(m_downloader->requests.isEmpty());
}

void tst_MissingBlobs::downloadsThatMetAnOutageComeAgainWhenTheServerAnswers()
{
    // A 20 ms back-off lets the retry come well within the QTRY timeout.
    m_settings->setValue(QStringLiteral("outageRetryDelayMs"), 20);
    const QString hash = hashOf("document");
    const QString contentHash = hashOf("content");
    addDocumentWithContent(QStringLiteral("stalled"), hash, contentHash);
    start(true);
    m_service->finishRun();
    QCOMPARE(m_downloader->requests.size(), 2);
    // The server stalls both transfers, and then a 401 after the one resend.
    m_downloader->downloads.at(0)->fail(QNetworkReply::TimeoutError);
    m_downloader->downloads.at(1)->fail(QNetworkReply::TemporaryNetworkFailureError);
    QVERIFY(m_service->isWaitingAfterOutage());
    QVERIFY(m_fixture->logger->matching(QStringLiteral("ERROR")).isEmpty());

    // No restart, no local change: the try after the back-off reaches the server, and the
    // missing files are asked for again.
    m_downloader->requests.clear();
    // Waits up to 10 s for the retry to start a run by itself.
    QTRY_VERIFY_WITH_TIMEOUT(m_service->isRunning(), 10000);
    m_service->finishRun();
    QCOMPARE(m_downloader->requests.size(), 2);
    QVERIFY(m_downloader->requests.contains(hash + QStringLiteral(".pdf")));
    QVERIFY(m_downloader->requests.contains(contentHash + QStringLiteral(".pdf")));
    QVERIFY(!m_service->isWaitingAfterOutage());
    // Ended, so the service lets them go.
    failOpenDownloads();
}

// The API answers every run, but every file transfer fails: one outage, told when it starts and
// when a file comes through again, not at every try.
void tst_MissingBlobs::outageOfTheTransfersAloneIsToldOnce()
{
    // A 20 ms back-off keeps the three retries short.
    m_settings->setValue(QStringLiteral("outageRetryDelayMs"), 20);
    const QByteArray bytes = someBytes(1000);
    const QString hash = hashOf(bytes);
    const qulonglong id = addDocument(QStringLiteral("stalled"), hash);
    start(true);
    m_service->finishRun();
    QCOMPARE(m_downloader->requests.size(), 1);
    const auto log = m_fixture->logger;
    // Three rounds of fail and retry: after each, one more request is made, so the count goes 2,
    // 3, 4.
    for (int i = 0; i < 3; ++i) {
        m_downloader->downloads.last()->fail(QNetworkReply::TimeoutError);
        QVERIFY(m_service->isWaitingAfterOutage());
        // The try after the back-off goes through and asks for the file again.
        QTRY_VERIFY_WITH_TIMEOUT(m_service->isRunning(), 10000);
        m_service->finishRun();
        QCOMPARE(m_downloader->requests.size(), i + 2);
    }
    // Three failures in a row still produce a single warning.
    QCOMPARE(log->matching(QStringLiteral("WARN Sync is waiting for the server")).size(), 1);
    QVERIFY(log->matching(QStringLiteral("Sync reaches the server again")).isEmpty());

    QString stored = hash;
    QVERIFY(m_storage->storeData(bytes, stored));
    m_downloader->downloads.last()->succeed();
    QVERIFY(!column(id, QStringLiteral("downloaded")).isNull());
    // The first success ends the outage with one message and leaves the warning count at one.
    QCOMPARE(log->matching(QStringLiteral("INFO Sync reaches the server again")).size(), 1);
    QCOMPARE(log->matching(QStringLiteral("WARN Sync is waiting for the server")).size(), 1);
    QVERIFY(!m_service->isWaitingAfterOutage());
    QVERIFY(log->matching(QStringLiteral("ERROR")).isEmpty());
}

void tst_MissingBlobs::downloadsEndedBySignOutComeAgainAtTheNextSignIn()
{
    const QString hash = hashOf("document");
    const QString contentHash = hashOf("content");
    addDocumentWithContent(QStringLiteral("signed out"), hash, contentHash);
    start(true);
    m_service->finishRun();
    QCOMPARE(m_downloader->requests.size(), 2);
    // Sets the logged-out state first, then emits both signals, so the service reads LoggedOut
    // when it reacts.
    m_client->loggedInNow = false;
    Q_EMIT m_client->loginStateChanged(vaj::network::LoggedOut);
    Q_EMIT m_client->loggedOut();
    // Without a user no address can be signed for: both end without a token.
    for (const auto& download : m_downloader->downloads)
        download->fail(QNetworkReply::AuthenticationRequiredError);
    // Authentication failures after sign-out do not count as an outage, and nothing is logged as
    // an error.
    QVERIFY(!m_service->isWaitingAfterOutage());
    QVERIFY2(m_fixture->logger->matching(QStringLiteral("ERROR")).isEmpty(),
        qPrintable(m_fixture->logger->matching(QStringLiteral("ERROR")).join('\n')));
    QVERIFY(m_fixture->logger->matching(QStringLiteral("waiting for the server")).isEmpty());

    m_downloader->requests.clear();
    // signIn sets the state and emits loggedIn, after which both missing files are requested
    // again.
    m_client->signIn();
    QCOMPARE(m_downloader->requests.size(), 2);
    QVERIFY(m_downloader->requests.contains(hash + QStringLiteral(".pdf")));
    QVERIFY(m_downloader->requests.contains(contentHash + QStringLiteral(".pdf")));
    m_service->finishRun();
    // Ended, so that no download is left open.
    failOpenDownloads();
}

// Three missing documents are scanned, but the statement testing for cloud origins must run only
// once for all of them.
void tst_MissingBlobs::scanReadsTheOriginsOnce()
{
    for (int i = 0; i < 3; ++i)
        addDocument(QStringLiteral("missing %1").arg(i), hashOf(QByteArray::number(i)));
    start(false);
    const auto db = m_fixture->provider()->connection("test");
    // Statements that test a document's origin for a cloud folder.
    test::StatementCounter originReads(*db, "'dropbox'");
    QVERIFY(originReads.isTracing());
    m_service->downloadMissingBlobs();
    QCOMPARE(m_downloader->requests.size(), 3);
    QCOMPARE(originReads.count(), 1);
    // These downloads were never ended, so they are deleted here.
    for (const auto& download : qAsConst(m_downloader->downloads))
        delete download.data();
}

// A main without a GUI application. Its event loop drives the back-off timers that the QTRY checks
// wait on.
QTEST_GUILESS_MAIN(tst_MissingBlobs)
#include "tst_missingblobs.moc"
