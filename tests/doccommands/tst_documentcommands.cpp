// The document and company event processors and their replies against the real domain model, a
// stocked signed-id manager and an uploader double.
#include "model/company.h"
#include "model/document.h"
#include "model/historyevent.h"
#include "model/syncinfo.h"
#include "plugins/vaj.network.sync/contenthash.h"
#include "plugins/vaj.network.sync/documentcommandreplies.h"
#include "plugins/vaj.network.sync/documenteventprocessors.h"
#include "plugins/vaj.network.sync/signeduuidmanager.h"
#include "tests/doccommands/uploaderdouble.h"
#include "tests/support/domainmodelfixture.h"
#include "tests/support/forwardingoauth2client.h"
#include "util/db/util/helper.h"
#include "util/hash/sha512.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QtTest>
#include <future>
#include <memory>
#include <thread>

using namespace vaj::model;
using namespace vaj::network::sync;
using testing::ModelFixture;
using testing::UploaderDouble;

namespace {

// The only signed id that init stocks in PrefetchedUuids. Commands that open a new aggregate are
// expected to carry it with signature "sig-1".
const QString StockedId = QStringLiteral("6b1d3c52-8f0e-4c7a-9d55-0a1b2c3d4e5f");

// Text that is not a JSON object yields an empty object.
QJsonObject json(const QByteArray& text)
{
    return QJsonDocument::fromJson(text).object();
}

// QJsonObject keeps its keys sorted, so comparing compact texts ignores the order in which keys
// were inserted.
QByteArray compact(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// The answer of a reply: its command, or its error with whether it set the event aside.
struct Answer
{
    // Set only when the finished signal was seen; stays false on error or timeout.
    bool finished = false;
    QJsonObject command;
    QString error;
    // Read from the reply only on the error path.
    bool unsendable = false;
};

// Spies are attached right after process() returns. The default Answer (not finished, empty error)
// comes back when a signal already fired synchronously or nothing arrives within 20 s, so callers
// then fail on answer.finished or on the error text.
Answer waitForAnswer(HistoryEventProcessingReply* reply)
{
    QSignalSpy finished(reply, &HistoryEventProcessingReply::finished);
    QSignalSpy failed(reply, &HistoryEventProcessingReply::error);
    Answer answer;
    // A reply never answers before control is back in the event loop.
    if (finished.count() + failed.count() != 0)
        return answer;
    // qWaitFor spins the event loop, which lets queued work in the reply run and emit.
    if (!QTest::qWaitFor([&] { return finished.count() + failed.count() > 0; }, 20000))
        return answer;
    // When both signals fired, finished wins and the error is ignored.
    if (!finished.isEmpty()) {
        answer.finished = true;
        // The first argument of the first finished emission is the command object.
        answer.command = finished.first().first().toJsonObject();
    } else {
        answer.error = failed.first().first().toString();
        answer.unsendable = reply->unsendable();
    }
    return answer;
}

} // namespace

// init and cleanup run around every test function, so each gets a fresh database, signed-id stock,
// uploader double and processors.
class tst_DocumentCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void mapsChangesToFacts_data();
    void mapsChangesToFacts();
    void reusesKnownHashOnlyForUnchangedFile_data();
    void reusesKnownHashOnlyForUnchangedFile();
    void newDocumentGoesUpAfterItsFile();
    void newDocumentChangedBeforeStartSendsNewHash();
    void newDocumentIsHashedWithoutTheDatabase();
    void newDocumentFailures_data();
    void newDocumentFailures();
    void contentStore_data();
    void contentStore();
    void contentStoreUploadFailureKeepsRecord();
    void eventWithoutAggregate_data();
    void eventWithoutAggregate();
    void deleteNamesAggregate();
    void companyCreate_data();
    void companyCreate();

private:
    // Every event gets id 1000 and is parented to owner, so cleanup frees it.
    HistoryEvent* event(const QString& type, qulonglong documentId, const QJsonObject& changes = {});
    // A document whose file lies in the fixture's folder with these bytes, its hash known.
    qulonglong addDocumentWithFile(const QString& name, const QByteArray& bytes);
    // Local path of the document's blob URL; QUrl::toLocalFile gives an empty string for a
    // non-file URL.
    QString filePath(qulonglong documentId);
    void linkToAggregate(qulonglong documentId, const QUuid& aggregateId);
    // Processors are parented to owner, so they live until cleanup; the overload taking a pointer
    // allows a null uploader.
    template <class P> P* processor();
    template <class P> P* processor(BlobUploader* blobUploader);

    std::unique_ptr<ModelFixture> f;
    std::unique_ptr<vaj::test::ForwardingOAuth2Client> oauth;
    std::unique_ptr<SignedUuidManager> uuids;
    std::unique_ptr<UploaderDouble> uploader;
    // Parent of all events and processors made in a test; reset first in cleanup.
    std::unique_ptr<QObject> owner;
};

void tst_DocumentCommands::init()
{
    f = std::make_unique<ModelFixture>();
    QVERIFY(f->isOpen());
    // Logged out, so the signed-id manager cannot fetch more ids and must use the stock.
    oauth = std::make_unique<vaj::test::ForwardingOAuth2Client>(nullptr, QString());
    // Signed ids come from the stock only: an empty stock fails the request.
    oauth->setLoggedIn(false);
    // The manager needs no domain model or uploader, only database, logger and OAuth client.
    SyncDependencies dependencies;
    dependencies.dbConnectionProvider = f->provider();
    dependencies.logger = f->logger;
    dependencies.oauthClient = oauth.get();
    uuids = std::make_unique<SignedUuidManager>(dependencies);
    // Exactly one stocked row; companyCreate counts it afterwards to see whether an id was taken.
    QVERIFY(f->exec("INSERT INTO PrefetchedUuids (uuid, signature) VALUES (?, ?)", { StockedId, "sig-1" }));
    uploader = std::make_unique<UploaderDouble>();
    owner = std::make_unique<QObject>();
}

// Reverse order of init: processors and events under owner are deleted before the uploader, id
// manager, client and database they reference.
void tst_DocumentCommands::cleanup()
{
    owner.reset();
    uploader.reset();
    uuids.reset();
    oauth.reset();
    f.reset();
}

HistoryEvent* tst_DocumentCommands::event(
    const QString& type, qulonglong documentId, const QJsonObject& changes)
{
    auto* e = new HistoryEvent;
    e->setParent(owner.get());
    e->setId(1000);
    e->setType(type);
    e->setDocumentId(documentId);
    e->setChangeDataObject(changes);
    return e;
}

// Returns 0 when the file cannot be written in full or the update fails; callers QVERIFY the id or
// rely on later checks.
qulonglong tst_DocumentCommands::addDocumentWithFile(const QString& name, const QByteArray& bytes)
{
    const qulonglong id = f->addDocument(name);
    const QString path = filePath(id);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return 0;
    file.close();
    const QFileInfo info(path);
    // The hash, size and UTC modification time stored here are the known file state. A later
    // change of size or time makes the hash count for nothing, as
    // newDocumentChangedBeforeStartSendsNewHash relies on.
    const QMap<QString, QVariant> facts { { "hash", vaj::helper::sha512Hex(bytes) },
        { "fileSize", info.size() }, { "fileModified", info.lastModified().toUTC() } };
    Parameters quiet;
    // noHistory is set on this update.
    quiet.noHistory = 1;
    return f->model->updateDocument(id, facts, quiet) ? id : 0;
}

QString tst_DocumentCommands::filePath(qulonglong documentId)
{
    return f->model->getDocumentBlobUrlById(documentId).toLocalFile();
}

// Gives the document a SyncInfo row with an aggregate at position 0; update, blob and delete
// commands then name that aggregate as uuid text.
void tst_DocumentCommands::linkToAggregate(qulonglong documentId, const QUuid& aggregateId)
{
    SyncInfo info;
    info.setModelType(int(ModelType::Document));
    info.setModelId(documentId);
    info.setAggregateId(aggregateId);
    info.setAggregatePos(0);
    QVERIFY(f->model->saveSyncInfo(info));
}

// Filled the way the runner fills it; blobUploader may be nullptr, for the "no uploader" failure.
template <class P> P* tst_DocumentCommands::processor(BlobUploader* blobUploader)
{
    // Made as the runner makes it.
    SyncDependencies dependencies;
    dependencies.dbConnectionProvider = f->provider();
    dependencies.domainModel = f->model.get();
    dependencies.logger = f->logger;
    dependencies.signedUuidManager = uuids.get();
    dependencies.blobUploader = blobUploader;
    return new P(dependencies, owner.get());
}

template <class P> P* tst_DocumentCommands::processor()
{
    // The usual processor, wired to the fixture's uploader double.
    return processor<P>(uploader.get());
}

void tst_DocumentCommands::mapsChangesToFacts_data()
{
    QTest::addColumn<QByteArray>("changes");
    QTest::addColumn<QByteArray>("facts");
    // Number of "No converter function" trace lines expected for keys that have no mapping.
    QTest::addColumn<int>("traceLines");

    // Flag 3 becomes green and the unmapped type "unprocessed" becomes unknown; a null name is
    // dropped silently, while the unknown key colour costs one trace line.
    QTest::newRow("flag, type, null name, unknown key")
        << QByteArray(R"({"flag":3,"type":"unprocessed","name":null,"colour":"red"})")
        << QByteArray(R"({"document/flag":"document.flag/green","document/type":"document.type/unknown"})")
        << 1;
    // Dates become milliseconds since the epoch: 2024-03-01T10:00Z is 1709287200000, and
    // 12:00+02:00 is the same instant; 1.5 s after the epoch is 1500.
    QTest::newRow("dates as numbers")
        << QByteArray(
               R"({"documentDate":"2024-03-01T10:00:00.000Z","fileCreated":"1970-01-01T00:00:01.500Z",)"
               R"("importDate":"2024-03-01T12:00:00+02:00"})")
        << QByteArray(R"({"document/date":1709287200000,"document/created":1500,)"
                      R"("document/import-date":1709287200000})")
        << 0;
    // origin and an unparsable date are dropped without a trace line.
    QTest::newRow("origin dropped, unreadable date dropped")
        << QByteArray(R"({"origin":"mail","documentDate":"yesterday","name":"Bill"})")
        << QByteArray(R"({"document/name":"Bill"})") << 0;
    // These keys are renamed only, their values passed as they are; type alone gains the
    // "document.type/" prefix.
    QTest::newRow("unchanged facts")
        << QByteArray(R"({"author":"A","hash":"ab","description":"d","language":"deu","pageCount":4,)"
                      R"("fileExtension":"pdf","fileName":"bill","trashed":true,"type":"invoice"})")
        << QByteArray(R"({"document/author":"A","document/content":"ab","document/description":"d",)"
                      R"("document/language":"deu","document/number-of-pages":4,"file/extension":"pdf",)"
                      R"("file/name":"bill","trash/trashed":true,"document/type":"document.type/invoice"})")
        << 0;
    // A flag value with no name maps to none.
    QTest::newRow("flag beyond the names, fraction")
        << QByteArray(R"({"flag":42})") << QByteArray(R"({"document/flag":"document.flag/none"})") << 0;
    // 6.9 is truncated to 6, which maps to red.
    QTest::newRow("flag fraction truncated")
        << QByteArray(R"({"flag":6.9})") << QByteArray(R"({"document/flag":"document.flag/red"})") << 0;
    // An unknown key alone gives an empty fact set and one trace line; the fact/assert command is
    // still sent with just _command and _aggregate.
    QTest::newRow("nothing known") << QByteArray(R"({"id":7})") << QByteArray("{}") << 1;
}

void tst_DocumentCommands::mapsChangesToFacts()
{
    QFETCH(QByteArray, changes);
    QFETCH(QByteArray, facts);
    QFETCH(int, traceLines);

    const qulonglong id = f->addDocument("doc");
    const QUuid aggregate = QUuid::createUuid();
    linkToAggregate(id, aggregate);
    // Cleared after setup, so only the processor's trace lines are counted.
    f->logger->clear();

    auto* update = processor<DocumentUpdateEventProcessor>();
    const Answer answer = waitForAnswer(update->process(event("document/update", id, json(changes))));
    QVERIFY(answer.finished);
    QJsonObject expected = json(facts);
    expected.insert("_command", "fact/assert");
    // For an existing aggregate, _aggregate is plain uuid text, unlike create's object carrying a
    // signed id.
    expected.insert("_aggregate", vaj::helper::uuidText(aggregate));
    QCOMPARE(compact(answer.command), compact(expected));
    QCOMPARE(f->logger->matching("TRACE No converter function for document property ").size(), traceLines);
}

void tst_DocumentCommands::reusesKnownHashOnlyForUnchangedFile_data()
{
    QTest::addColumn<QString>("change");
    // Whether the task must read the file instead of taking the known hash.
    QTest::addColumn<bool>("reads");

    QTest::newRow("unchanged") << "" << false;
    QTest::newRow("other size") << "size" << true;
    QTest::newRow("other time") << "time" << true;
    QTest::newRow("no known hash") << "hash" << true;
}

// The file is left as written; only the known state is skewed per row. A size off by one, a time
// 60 s earlier, or an empty hash each force a read.
void tst_DocumentCommands::reusesKnownHashOnlyForUnchangedFile()
{
    QFETCH(QString, change);
    QFETCH(bool, reads);

    QTemporaryDir dir;
    const QString path = dir.filePath("a.pdf");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("bytes");
    file.close();
    const QFileInfo info(path);
    KnownFileState known { "stored", info.size(), info.lastModified() };
    if (change == "size")
        known.size += 1;
    else if (change == "time")
        known.modified = known.modified.addSecs(-60);
    else if (change == "hash")
        known.hash.clear();

    ContentHashTask task(path, known, nullptr);
    QSignalSpy done(&task, &ContentHashTask::finished);
    task.start();
    // start() never finishes synchronously; the result arrives through the event loop.
    QCOMPARE(done.count(), 0);
    QVERIFY(done.wait(20000));
    QCOMPARE(task.readFile(), reads);
    QCOMPARE(task.result().status, ContentHashResult::Hashed);
    // Without a read, the stored text "stored" is returned as the hash unchecked.
    QCOMPARE(task.result().hash, reads ? vaj::helper::sha512Hex(QByteArray("bytes")) : QString("stored"));
}

void tst_DocumentCommands::newDocumentGoesUpAfterItsFile()
{
    const QByteArray bytes = "%PDF-1.4 first version";
    const qulonglong id = addDocumentWithFile("new", bytes);
    QVERIFY(id);
    const QString hash = vaj::helper::sha512Hex(bytes);
    auto* create = processor<DocumentCreateEventProcessor>();

    // An empty origin is dropped and flag 0 maps to "document.flag/none".
    const QJsonObject changes { { "name", "new" }, { "hash", hash }, { "origin", "" }, { "flag", 0 } };
    const Answer answer = waitForAnswer(create->process(event("document/create", id, changes)));
    QVERIFY2(answer.finished, qPrintable(answer.error));
    // Exactly one upload, made before the command is answered.
    QCOMPARE(uploader->sent.size(), 1);
    QCOMPARE(uploader->sent.first().hash, hash);
    QCOMPARE(uploader->sent.first().bytesHash, hash);
    // A new document takes the stocked signed id as its aggregate, at _order 0.
    const QJsonObject expected { { "_command", "document/create" }, { "document/name", "new" },
        { "document/content", hash }, { "document/flag", "document.flag/none" },
        { "_aggregate", QJsonObject { { "signature", "sig-1" }, { "id", StockedId } } }, { "_order", 0 } };
    QCOMPARE(compact(answer.command), compact(expected));

    // Recorded as the server's version only once the command is accepted.
    QCOMPARE(f->model->getDocumentData(id, "lastUploadedHash"), QString());
    // lastUploadedHash stays empty until commandAccepted is called with the answered command.
    create->commandAccepted(answer.command);
    QCOMPARE(f->model->getDocumentData(id, "lastUploadedHash"), hash);
}

// The file is rewritten between process() and the first event-loop turn. Since the reply does no
// work before then, hashing sees the new bytes.
void tst_DocumentCommands::newDocumentChangedBeforeStartSendsNewHash()
{
    const qulonglong id = addDocumentWithFile("changing", "old bytes");
    const QString oldHash = vaj::helper::sha512Hex(QByteArray("old bytes"));
    auto* create = processor<DocumentCreateEventProcessor>();
    HistoryEventProcessingReply* reply
        = create->process(event("document/create", id, QJsonObject { { "hash", oldHash } }));
    auto* createReply = qobject_cast<DocumentCreateCommandReply*>(reply);
    QVERIFY(createReply);
    QSignalSpy updated(createReply, &DocumentCreateCommandReply::updatedHashFound);

    // Rewritten before the reply starts: other size, so the known hash no longer counts.
    QFile file(filePath(id));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("new bytes, longer");
    file.close();
    const QString newHash = vaj::helper::sha512Hex(QByteArray("new bytes, longer"));

    const Answer answer = waitForAnswer(reply);
    QVERIFY2(answer.finished, qPrintable(answer.error));
    // The reply reports the changed hash once; the new hash goes into both the upload and
    // document/content.
    QCOMPARE(updated.count(), 1);
    QCOMPARE(uploader->sent.first().hash, newHash);
    QCOMPARE(uploader->sent.first().bytesHash, newHash);
    QCOMPARE(answer.command.value("document/content").toString(), newHash);
    create->commandAccepted(answer.command);
    QCOMPARE(f->model->getDocumentData(id, "lastUploadedHash"), newHash);
}

void tst_DocumentCommands::newDocumentIsHashedWithoutTheDatabase()
{
    // A file changed since its hash was stored must be read; meanwhile another thread holds the
    // database, and the file still goes up: reading it never waits for the connection.
    const qulonglong id = addDocumentWithFile("held", "stored bytes");
    QFile file(filePath(id));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // 4 MiB of new bytes, so the stored hash no longer matches and the whole file must be read.
    file.write(QByteArray(4 * 1024 * 1024, 'x'));
    file.close();
    auto* create = processor<DocumentCreateEventProcessor>();
    HistoryEventProcessingReply* reply = create->process(event("document/create", id));

    std::promise<void> held;
    std::promise<void> uploadBegan;
    // Must fire at most once per test: a second set_value on the promise throws std::future_error.
    uploader->onUpload = [&uploadBegan] { uploadBegan.set_value(); };
    bool uploadedWhileHeld = false;
    // Holds a database connection until the upload starts or 30 s pass; uploadedWhileHeld is true
    // only if the upload began while the connection was held.
    std::thread holder([&] {
        const DbHandle db = f->provider()->connection("test holder");
        held.set_value();
        uploadedWhileHeld
            = uploadBegan.get_future().wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    });
    // The reply's work starts only once the holder owns the connection.
    held.get_future().wait();
    const Answer answer = waitForAnswer(reply);
    // Joined before reading uploadedWhileHeld, which the thread writes.
    holder.join();
    QVERIFY(uploadedWhileHeld);
    QVERIFY2(answer.finished, qPrintable(answer.error));
    QCOMPARE(uploader->sent.first().hash, vaj::helper::sha512Hex(QByteArray(4 * 1024 * 1024, 'x')));
}

void tst_DocumentCommands::newDocumentFailures_data()
{
    QTest::addColumn<QString>("situation");
    // Compared as a prefix, since some errors append a path or detail.
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("unsendable");
    // Entries in the double's sent list, failed attempts included.
    QTest::addColumn<int>("uploads");

    // A missing file or a non-local blob sets the event aside with no upload. A failed upload or a
    // missing signed id can be retried; in the id case the file has already gone up once.
    QTest::newRow("file gone") << "gone"
                               << "File of new document is gone: " << true << 0;
    QTest::newRow("not local") << "remote"
                               << "Invalid document blob" << true << 0;
    QTest::newRow("upload fails") << "upload"
                                  << "Could not upload blob" << false << 1;
    QTest::newRow("no signed id") << "uuid"
                                  << "Failed to request signed UUID" << false << 1;
    QTest::newRow("no uploader") << "uploader"
                                 << "Missing blob uploader dependency" << false << 0;
}

void tst_DocumentCommands::newDocumentFailures()
{
    QFETCH(QString, situation);
    QFETCH(QString, message);
    QFETCH(bool, unsendable);
    QFETCH(int, uploads);

    const qulonglong id = addDocumentWithFile("failing", "bytes");
    auto* create = situation == "uploader" ? processor<DocumentCreateEventProcessor>(nullptr)
                                           : processor<DocumentCreateEventProcessor>();
    // Each situation spoils one input after the document and processor exist.
    if (situation == "gone")
        QVERIFY(QFile::remove(filePath(id)));
    else if (situation == "remote")
        QVERIFY(
            f->exec("UPDATE Documents SET blobUrl = 'https://example.invalid/x.pdf' WHERE id = ?", { id }));
    else if (situation == "upload")
        uploader->failNext = true;
    else if (situation == "uuid")
        QVERIFY(f->exec("DELETE FROM PrefetchedUuids"));

    const Answer answer = waitForAnswer(create->process(event("document/create", id)));
    QVERIFY(!answer.finished);
    QVERIFY2(answer.error.startsWith(message), qPrintable(answer.error));
    QCOMPARE(answer.unsendable, unsendable);
    QCOMPARE(uploader->sent.size(), uploads);
    if (situation == "remote")
        QCOMPARE(f->logger->matching("ERROR Blob for new document is not local: https://").size(), 1);
    // Accepting an empty command after a failure must not record a hash.
    create->commandAccepted(QJsonObject());
    QCOMPARE(f->model->getDocumentData(id, "lastUploadedHash"), QString());
}

void tst_DocumentCommands::contentStore_data()
{
    QTest::addColumn<QString>("eventVersion");
    QTest::addColumn<QString>("lastUploaded");
    // Expected when the event's hash matches the file on disk and differs from the last uploaded
    // hash.
    QTest::addColumn<bool>("uploads");

    // "current" is the file's real hash. The event hash "first" no longer matches the file, so
    // nothing is sent; a matching lastUploaded is already on the server.
    QTest::newRow("new version") << "current"
                                 << "first" << true;
    QTest::newRow("never uploaded") << "current"
                                    << "" << true;
    QTest::newRow("file changed again") << "first"
                                        << "" << false;
    QTest::newRow("already on the server") << "current"
                                           << "current" << false;
}

void tst_DocumentCommands::contentStore()
{
    QFETCH(QString, eventVersion);
    QFETCH(QString, lastUploaded);
    QFETCH(bool, uploads);

    const qulonglong id = addDocumentWithFile("stored", "current bytes");
    const QUuid aggregate = QUuid::createUuid();
    linkToAggregate(id, aggregate);
    // "" maps to an empty QString, so the never-uploaded row gets an empty parent.
    const QHash<QString, QString> hashes { { "current", vaj::helper::sha512Hex(QByteArray("current bytes")) },
        { "first", vaj::helper::sha512Hex(QByteArray("first bytes")) }, { "", QString() } };
    // An empty lastUploaded leaves the document data unset rather than set to empty.
    if (!lastUploaded.isEmpty())
        QVERIFY(f->model->setDocumentData(id, "lastUploadedHash", hashes.value(lastUploaded)));

    auto* store = processor<DocumentBlobUpdateEventProcessor>();
    const Answer answer = waitForAnswer(store->process(
        event("document/updateBlob", id, QJsonObject { { "hash", hashes.value(eventVersion) } })));
    QVERIFY2(answer.finished, qPrintable(answer.error));
    QJsonObject expected { { "_command", "document.content/store" },
        { "_aggregate", vaj::helper::uuidText(aggregate) } };
    // Only an uploading command carries parent (the last uploaded hash) and content (the current
    // one); otherwise just _command and _aggregate.
    if (uploads) {
        expected.insert("parent", hashes.value(lastUploaded));
        expected.insert("content", hashes.value("current"));
    }
    QCOMPARE(compact(answer.command), compact(expected));
    QCOMPARE(uploader->sent.size(), uploads ? 1 : 0);

    store->commandAccepted(answer.command);
    // Accepting moves lastUploadedHash to the current hash only when an upload happened; otherwise
    // it stays as it was.
    QCOMPARE(
        f->model->getDocumentData(id, "lastUploadedHash"), hashes.value(uploads ? "current" : lastUploaded));
}

void tst_DocumentCommands::contentStoreUploadFailureKeepsRecord()
{
    const qulonglong id = addDocumentWithFile("stored", "current bytes");
    linkToAggregate(id, QUuid::createUuid());
    const QString first = vaj::helper::sha512Hex(QByteArray("first bytes"));
    QVERIFY(f->model->setDocumentData(id, "lastUploadedHash", first));
    // The failure is retryable, and the recorded server version stays "first".
    uploader->failNext = true;

    auto* store = processor<DocumentBlobUpdateEventProcessor>();
    const QString current = vaj::helper::sha512Hex(QByteArray("current bytes"));
    const Answer answer = waitForAnswer(
        store->process(event("document/updateBlob", id, QJsonObject { { "hash", current } })));
    QCOMPARE(answer.error, QString("Blob upload failed"));
    QVERIFY(!answer.unsendable);
    QCOMPARE(f->model->getDocumentData(id, "lastUploadedHash"), first);
}

void tst_DocumentCommands::eventWithoutAggregate_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("command");

    QTest::newRow("update") << "document/update"
                            << "fact/assert";
    QTest::newRow("new file version") << "document/updateBlob"
                                      << "document.content/store";
    QTest::newRow("delete") << "document/delete"
                            << "document/delete";
}

// The document is never linked to an aggregate, so each command carries only _command and no
// upload happens, even for a new blob.
void tst_DocumentCommands::eventWithoutAggregate()
{
    QFETCH(QString, type);
    QFETCH(QString, command);

    // The runner decides whether it waits for an earlier create or is set aside; nothing goes up.
    const qulonglong id = addDocumentWithFile("unlinked", "bytes");
    const QJsonObject changes { { "name", "x" }, { "hash", vaj::helper::sha512Hex(QByteArray("bytes")) } };
    HistoryEvent* e = event(type, id, changes);
    HistoryEventProcessingReply* reply = nullptr;
    if (type == "document/update")
        reply = processor<DocumentUpdateEventProcessor>()->process(e);
    else if (type == "document/updateBlob")
        reply = processor<DocumentBlobUpdateEventProcessor>()->process(e);
    else
        reply = processor<DocumentDeleteEventProcessor>()->process(e);
    const Answer answer = waitForAnswer(reply);
    QVERIFY(answer.finished);
    QCOMPARE(compact(answer.command), compact({ { "_command", command } }));
    QCOMPARE(uploader->sent.size(), 0);
}

void tst_DocumentCommands::deleteNamesAggregate()
{
    const qulonglong id = f->addDocument("gone");
    const QUuid aggregate = QUuid::createUuid();
    linkToAggregate(id, aggregate);
    const Answer answer
        = waitForAnswer(processor<DocumentDeleteEventProcessor>()->process(event("document/delete", id)));
    // With a linked aggregate, delete names it as uuid text and carries nothing else.
    QCOMPARE(compact(answer.command),
        compact({ { "_command", "document/delete" }, { "_aggregate", vaj::helper::uuidText(aggregate) } }));
}

void tst_DocumentCommands::companyCreate_data()
{
    QTest::addColumn<QByteArray>("changes");
    QTest::addColumn<QByteArray>("command");

    // originId is dropped and displayName becomes company.name/display.
    QTest::newRow("name and display name")
        << QByteArray(R"({"name":"ACME GmbH","displayName":"ACME","originId":3})")
        << QByteArray(
               R"({"_command":"company/create","company/name":"ACME GmbH","company.name/display":"ACME"})");
    QTest::newRow("name only") << QByteArray(R"({"name":"ACME"})")
                               << QByteArray(R"({"_command":"company/create","company/name":"ACME"})");
    // An empty command column means the event must fail for lack of a name, whether absent or
    // null.
    QTest::newRow("without name") << QByteArray(R"({"displayName":"ACME"})") << QByteArray();
    QTest::newRow("null name") << QByteArray(R"({"name":null})") << QByteArray();
}

void tst_DocumentCommands::companyCreate()
{
    QFETCH(QByteArray, changes);
    QFETCH(QByteArray, command);

    // Company events use document id 0; the tag id 77 shows up in the error text.
    HistoryEvent* e = event("company/create", 0, json(changes));
    e->setTagId(77);
    const Answer answer = waitForAnswer(processor<CompanyCreateEventProcessor>()->process(e));
    if (command.isEmpty()) {
        QCOMPARE(answer.error, QString("Company name is a mandatory attribute for #77"));
        QVERIFY(answer.unsendable);
        // No signed id was taken for it.
        QCOMPARE(f->scalar("SELECT COUNT(*) FROM PrefetchedUuids").toInt(), 1);
        return;
    }
    QJsonObject expected = json(command);
    // A new company takes the stocked signed id as its aggregate, at _order 0.
    expected.insert("_aggregate", QJsonObject { { "signature", "sig-1" }, { "id", StockedId } });
    expected.insert("_order", 0);
    QCOMPARE(compact(answer.command), compact(expected));
}

// Runs without a GUI application object.
QTEST_GUILESS_MAIN(tst_DocumentCommands)
#include "tst_documentcommands.moc"
