// Document and company events through the up-sync runner, the real blob uploader and the strict
// fake's blob and command routes.
#include "model/document.h"
#include "plugins/vaj.network.sync/requestfailure.h"
#include "tests/doccommands/documentupsyncfixture.h"
#include "util/hash/sha512.h"

#include <QSignalSpy>
#include <QtTest>

using namespace vaj::model;
using namespace vaj::network::sync;

class tst_DocumentUpSync : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void newDocumentGoesUpAfterItsBlob();
    void newFileVersionAfterRefusedPost();
    void eventsThatCanNeverBeSentAreSetAside();
    void updateWaitsForItsCreate();
    void deleteGoesUpWithoutFacts();
    void fileStillBeingWrittenWaitsWithoutFailure_data();
    void fileStillBeingWrittenWaitsWithoutFailure();
    void uploadThatStallsEndsTheRunAsAnOutage();

private:
    QString runUpSync() { return f.runUpSync(); }
    QString writeFile(const QString& name, const QByteArray& bytes);
    // A new document of that file as the folder watcher adds it, with its "document/create".
    qulonglong addDocument(const QString& path);
    QJsonObject lastAccepted() const
    {
        return f.commands->acceptedCommands().value(f.commands->acceptedCommands().size() - 1);
    }

    DocumentUpSyncFixture f;
};

void tst_DocumentUpSync::init()
{
    f.init();
    QVERIFY(f.valid());
}

void tst_DocumentUpSync::cleanup()
{
    QByteArray refusals;
    const bool clean = f.finish(&refusals);
    QVERIFY2(clean, refusals.constData());
}

QString tst_DocumentUpSync::writeFile(const QString& name, const QByteArray& bytes)
{
    const QString path = f.files->filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

qulonglong tst_DocumentUpSync::addDocument(const QString& path)
{
    Document document { QFileInfo(path) };
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        document.setHash(vaj::helper::sha512Hex(file));
    return f.model->model->addDocument(document, Parameters()) ? document.id() : 0;
}

void tst_DocumentUpSync::newDocumentGoesUpAfterItsBlob()
{
    const QByteArray bytes = "%PDF-1.4 an invoice";
    const QString hash = vaj::helper::sha512Hex(bytes);
    const qulonglong id = addDocument(writeFile("invoice.pdf", bytes));
    QVERIFY(id);

    // What the server holds, and what we recorded, when the command arrives.
    bool blobBeforeCommand = false;
    QString recordedBeforeAnswer = QStringLiteral("unread");
    connect(f.commands, &vaj::test::FakeCommands::commandReceived, this, [&](const QJsonObject& command) {
        blobBeforeCommand = f.blobs->holds(command.value("document/content").toString());
        recordedBeforeAnswer = f.model->model->getDocumentData(id, "lastUploadedHash");
    });
    QCOMPARE(runUpSync(), QString());
    QVERIFY(blobBeforeCommand);
    QCOMPARE(recordedBeforeAnswer, QString());
    QCOMPARE(f.blobs->content(hash), bytes);

    const QJsonObject create = lastAccepted();
    QCOMPARE(create.value("_command").toString(), QString("document/create"));
    QCOMPARE(create.value("_order").toInt(-1), 0);
    const QJsonObject signedId = create.value("_aggregate").toObject();
    QVERIFY(f.commands->isIssued(signedId.value("id").toString()));
    QVERIFY(!signedId.value("signature").toString().isEmpty());
    QCOMPARE(create.value("document/content").toString(), hash);
    QCOMPARE(create.value("file/name").toString(), QString("invoice"));
    QVERIFY(create.value("document/date").isDouble());
    QVERIFY(!create.contains("document/origin"));
    QCOMPARE(f.model->model->getDocumentData(id, "lastUploadedHash"), hash);
    QCOMPARE(f.aggregatePos(ModelType::Document, id), 0);

    // The next change on it follows the new aggregate's counter.
    QVERIFY(f.model->model->updateDocument(id, { { "flag", int(Document::green) } }, Parameters()));
    QCOMPARE(runUpSync(), QString());
    const QJsonObject flag = lastAccepted();
    QCOMPARE(flag.value("_command").toString(), QString("fact/assert"));
    QCOMPARE(flag.value("_aggregate").toString(), signedId.value("id").toString());
    QCOMPARE(flag.value("_order").toInt(), 1);
    QCOMPARE(flag.value("document/flag").toString(), QString("document.flag/green"));
    QCOMPARE(
        f.api.aggregates->aggregate(signedId.value("id").toString())->facts.value("document/flag").toString(),
        QString("document.flag/green"));
}

void tst_DocumentUpSync::newFileVersionAfterRefusedPost()
{
    const QString path = writeFile("contract.pdf", "first version");
    const qulonglong id = addDocument(path);
    QCOMPARE(runUpSync(), QString());
    const QString aggregate = lastAccepted().value("_aggregate").toObject().value("id").toString();
    const QString first = vaj::helper::sha512Hex(QByteArray("first version"));

    // The file changes; the watcher records its facts and logs the new version.
    writeFile("contract.pdf", "second version, longer");
    const QString second = vaj::helper::sha512Hex(QByteArray("second version, longer"));
    const QFileInfo info(path);
    Parameters quiet;
    quiet.noHistory = 1;
    QVERIFY(f.model->model->updateDocument(id,
        { { "hash", second }, { "fileSize", info.size() }, { "fileModified", info.lastModified().toUTC() } },
        quiet));
    f.addEvent("document/updateBlob", id, 0, { { "hash", second } });

    f.commands->planCommandAnswer(503, R"({"error":"busy"})");
    QVERIFY(!runUpSync().isEmpty());
    QCOMPARE(f.model->model->getDocumentData(id, "lastUploadedHash"), first);
    QCOMPARE(f.syncStates(), (QList<int> { 1, 0 }));

    QCOMPARE(runUpSync(), QString());
    const QJsonObject store = lastAccepted();
    QCOMPARE(store.value("_command").toString(), QString("document.content/store"));
    QCOMPARE(store.value("parent").toString(), first);
    QCOMPARE(store.value("content").toString(), second);
    QCOMPARE(store.value("_order").toInt(), 1);
    QCOMPARE(f.model->model->getDocumentData(id, "lastUploadedHash"), second);
    QCOMPARE(f.api.aggregates->aggregate(aggregate)->facts.value("document/content").toString(), second);

    // A version the file no longer has sends nothing.
    const int received = f.commands->receivedCommands().size();
    f.addEvent("document/updateBlob", id, 0, { { "hash", first } });
    QCOMPARE(runUpSync(), QString());
    QCOMPARE(f.commands->receivedCommands().size(), received);
    QCOMPARE(f.syncStates(), (QList<int> { 1, 1, 1 }));
    QCOMPARE(f.aggregatePos(ModelType::Document, id), 1);
}

void tst_DocumentUpSync::eventsThatCanNeverBeSentAreSetAside()
{
    // A company without name, a new document whose file is gone, a change the server refuses
    // because the other side deleted the document: each is set aside, and what follows goes.
    const qulonglong deleted = addDocument(writeFile("deleted.pdf", "deleted on the other side"));
    QCOMPARE(runUpSync(), QString());
    const QString deletedAggregate = lastAccepted().value("_aggregate").toObject().value("id").toString();
    f.api.aggregates->markDeleted(deletedAggregate);

    f.addEvent("company/create", 0, 5, { { "displayName", "no name" } });
    const QString gonePath = writeFile("gone.pdf", "gone");
    const qulonglong gone = addDocument(gonePath);
    QVERIFY(QFile::remove(gonePath));
    QVERIFY(f.model->model->updateDocument(deleted, { { "flag", int(Document::red) } }, Parameters()));
    f.addEvent("company/create", 0, 6, { { "name", "ACME GmbH" }, { "displayName", "ACME" } });

    // The refused change reads down first: only a second refusal sets it aside.
    QCOMPARE(runUpSync(), QStringLiteral("read down"));
    QCOMPARE(runUpSync(), QString());
    QCOMPARE(f.syncStates(), (QList<int> { 1, 2, 2, 2, 1 }));
    const QStringList refusals = f.api.fake->takeRefusals();
    QCOMPARE(refusals.size(), 2);
    QVERIFY2(refusals.first().startsWith("409 POST /command"), qPrintable(refusals.first()));
    const QJsonObject company = lastAccepted();
    QCOMPARE(company.value("_command").toString(), QString("company/create"));
    QCOMPARE(company.value("company/name").toString(), QString("ACME GmbH"));
    QCOMPARE(company.value("company.name/display").toString(), QString("ACME"));
    QCOMPARE(f.aggregatePos(ModelType::Company, 6), 0);
    QVERIFY(!f.model->model->getSyncInfoById(ModelType::Document, gone));
}

void tst_DocumentUpSync::updateWaitsForItsCreate()
{
    // The create fails for now: its update waits behind it, then both go in order.
    const qulonglong id = addDocument(writeFile("late.pdf", "late"));
    QVERIFY(f.model->model->updateDocument(id, { { "name", "Late letter" } }, Parameters()));
    f.commands->planCommandAnswer(503, R"({"error":"busy"})");
    QVERIFY(!runUpSync().isEmpty());
    QCOMPARE(f.syncStates(), (QList<int> { 0, 0 }));

    QCOMPARE(runUpSync(), QString());
    QCOMPARE(f.syncStates(), (QList<int> { 1, 1 }));
    const QJsonObject update = lastAccepted();
    QCOMPARE(update.value("document/name").toString(), QString("Late letter"));
    QCOMPARE(update.value("_order").toInt(), 1);

    // A delete of a document whose create was set aside can never be sent.
    const QString path = writeFile("never.pdf", "never");
    const qulonglong never = addDocument(path);
    QVERIFY(QFile::remove(path));
    QVERIFY(f.model->model->deleteDocument(never, Parameters()));
    QCOMPARE(runUpSync(), QString());
    const QList<int> states = f.syncStates();
    QCOMPARE(states.mid(2), (QList<int> { 2, 2 }));
}

void tst_DocumentUpSync::deleteGoesUpWithoutFacts()
{
    // A delete carries nothing but its envelope, yet it is the change: it must reach the server.
    const qulonglong id = addDocument(writeFile("old.pdf", "old"));
    QCOMPARE(runUpSync(), QString());
    const QString aggregate = lastAccepted().value("_aggregate").toObject().value("id").toString();
    QVERIFY(f.model->model->deleteDocument(id, Parameters()));
    QCOMPARE(runUpSync(), QString());
    QCOMPARE(f.syncStates(), (QList<int> { 1, 1 }));
    const QJsonObject remove = lastAccepted();
    QCOMPARE(remove.value("_command").toString(), QString("document/delete"));
    QCOMPARE(remove.value("_aggregate").toString(), aggregate);
    QCOMPARE(remove.value("_order").toInt(), 1);
    QVERIFY(f.api.aggregates->aggregate(aggregate)->deleted);
}

void tst_DocumentUpSync::fileStillBeingWrittenWaitsWithoutFailure_data()
{
    QTest::addColumn<bool>("newDocument");
    QTest::addColumn<bool>("otherRefused");
    // A new document whose file is written in pieces; a new version that another process still
    // holds open for writing; a refusal of another document's command in the same run.
    QTest::newRow("new document") << true << false;
    QTest::newRow("new version") << false << false;
    QTest::newRow("other refused") << true << true;
}

void tst_DocumentUpSync::fileStillBeingWrittenWaitsWithoutFailure()
{
    QFETCH(bool, newDocument);
    QFETCH(bool, otherRefused);
    const QByteArray start = "%PDF-1.4 first piece";
    const QByteArray whole = start + " and the rest";
    const QString path = writeFile("scan.pdf", newDocument ? start : QByteArray("old version"));
    QVERIFY(!path.isEmpty());
    qulonglong id = 0;
    if (newDocument) {
        // As the folder watcher adds a file being written: without a hash.
        Document document { QFileInfo(path) };
        QVERIFY(f.model->model->addDocument(document, Parameters()));
        id = document.id();
    } else {
        id = addDocument(path);
        QCOMPARE(runUpSync(), QString());
        QVERIFY(writeFile("scan.pdf", whole) == path);
        f.addEvent("document/updateBlob", id, 0, { { "hash", vaj::helper::sha512Hex(whole) } });
    }
    QFile writer(path);
    QVERIFY(writer.open(QIODevice::WriteOnly | QIODevice::Append));
    const int before = f.commands->acceptedCommands().size();
    // A later change of the same document must not overtake the event that waits.
    QVERIFY(f.model->model->updateDocument(id, { { "name", "Scan" } }, Parameters()));
    const qulonglong other = addDocument(writeFile("other.pdf", "another document"));
    const QList<int> statesBefore = f.syncStates();
    if (otherRefused)
        f.commands->planCommandAnswer(503, R"({"error":"busy"})");

    QSignalSpy sendLater(f.runner.get(), &UpSyncRunner::sendLater);
    const QString outcome = runUpSync();
    const QStringList waiting = f.api.log->matching(QStringLiteral("INFO History event"));
    QCOMPARE(waiting.size(), 1);
    QVERIFY2(waiting.first().contains("stays unsent until a later run") && waiting.first().contains(path),
        qPrintable(waiting.first()));
    QCOMPARE(f.syncStates().mid(0, statesBefore.size() - 3), statesBefore.mid(0, statesBefore.size() - 3));
    if (otherRefused) {
        // A real failure still ends the run as one.
        QVERIFY(outcome.contains("busy"));
        QVERIFY(sendLater.isEmpty());
        QCOMPARE(f.syncStates().mid(statesBefore.size() - 3), (QList<int> { 0, 0, 0 }));
    } else {
        QCOMPARE(outcome, QString());
        QCOMPARE(sendLater.size(), 1);
        QVERIFY2(f.api.log->matching("ERROR").isEmpty(), qPrintable(f.api.log->matching("ERROR").join('\n')));
        // The other document went; the waiting event and the change behind it stay unsent.
        QCOMPARE(f.syncStates().mid(statesBefore.size() - 3), (QList<int> { 0, 0, 1 }));
        QCOMPARE(f.commands->acceptedCommands().size(), before + 1);
        QCOMPARE(lastAccepted().value("file/name").toString(), QString("other"));
        QVERIFY(f.model->model->getSyncInfoById(ModelType::Document, other));
    }

    // Once the writer is done the next run sends the whole file, then the change behind it.
    if (newDocument)
        QCOMPARE(writer.write(whole.mid(start.size())), qint64(whole.size() - start.size()));
    writer.close();
    sendLater.clear();
    QCOMPARE(runUpSync(), QString());
    QVERIFY(sendLater.isEmpty());
    QVERIFY(!f.syncStates().contains(0));
    const QList<QJsonObject> sent = f.commands->acceptedCommands().mid(before);
    const QString hash = vaj::helper::sha512Hex(whole);
    const QJsonObject file = sent.at(sent.size() - (otherRefused ? 3 : 2));
    QCOMPARE(file.value(newDocument ? "document/content" : "content").toString(), hash);
    QCOMPARE(f.blobs->content(hash), whole);
    const QJsonObject rename = sent.at(sent.size() - (otherRefused ? 2 : 1));
    QCOMPARE(rename.value("document/name").toString(), QString("Scan"));
    QCOMPARE(rename.value("_order").toInt(), newDocument ? 1 : 2);
}

void tst_DocumentUpSync::uploadThatStallsEndsTheRunAsAnOutage()
{
    const QByteArray bytes = "%PDF-1.4 a scan";
    const QString hash = vaj::helper::sha512Hex(bytes);
    QVERIFY(addDocument(writeFile("scan.pdf", bytes)));
    f.blobs->setFault(hash, vaj::test::FakeBlobs::Fault::Stall);
    f.uploader->setStallLimit(300);
    QSignalSpy failed(f.runner.get(), &UpSyncRunner::error);
    QVERIFY(!runUpSync().isEmpty());
    // Ended as a run that met an outage, which the sync service tries again; no error of its own.
    QCOMPARE(failed.size(), 1);
    const auto failure = vaj::network::sync::classifyRequestFailure(
        failed.first().at(0).toString(), failed.first().at(1).toInt());
    QVERIFY2(failure.outage, qPrintable(failure.cause));
    QVERIFY2(f.api.log->matching(QStringLiteral("ERROR")).isEmpty(),
        qPrintable(f.api.log->matching(QStringLiteral("ERROR")).join('\n')));

    // The server is back: the next run sends the file and its document.
    f.blobs->setFault(hash, vaj::test::FakeBlobs::Fault::None);
    QCOMPARE(runUpSync(), QString());
    QCOMPARE(f.blobs->content(hash), bytes);
    QCOMPARE(lastAccepted().value("_command").toString(), QString("document/create"));
}

QTEST_GUILESS_MAIN(tst_DocumentUpSync)
#include "tst_documentupsync.moc"
