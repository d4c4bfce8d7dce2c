// The aggregate processors of the six model kinds against the real domain model.
#include "model/company.h"
#include "model/document.h"
#include "model/label.h"
#include "model/location.h"
#include "model/person.h"
#include "model/project.h"
#include "plugins/vaj.network.sync/awaitedversion.h"
#include "plugins/vaj.network.sync/documentaggregateprocessor.h"
#include "plugins/vaj.network.sync/locationaggregateprocessor.h"
#include "plugins/vaj.network.sync/tagaggregateprocessors.h"
#include "tests/support/domainmodelfixture.h"
#include "util/db/util/helper.h"
#include "util/hash/sha512.h"

#include <QSignalSpy>
#include <QtTest>
#include <sys/inotify.h>
#include <unistd.h>

using namespace vaj::model;
using namespace vaj::network::sync;
using testing::ModelFixture;

namespace {

// The six domains, in the order their data rows appear in kinds_data; modelTypeOf maps each of
// these names to its ModelType.
const QStringList Domains { "document", "company", "label", "person", "project", "location" };

ModelType modelTypeOf(const QString& domain)
{
    // The static hash is built once, on the first call. An unknown domain yields a
    // value-initialized ModelType, which need not be one of the six.
    static const QHash<QString, ModelType> types { { "document", ModelType::Document },
        { "company", ModelType::Company }, { "label", ModelType::Label }, { "person", ModelType::Person },
        { "project", ModelType::Project }, { "location", ModelType::Location } };
    return types.value(domain);
}

QString nameFact(const QString& domain)
{
    // The fact that each processor maps to its row's name, e.g. "person" gives "person/name", as
    // createsThenUpdates reads back through the name property.
    return domain + "/name";
}

QString newId()
{
    // A fresh UUID in the brace-less text form that aggregates carry as "_id"; syncInfoOf parses
    // it back with QUuid(id).
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QString hashOf(const QByteArray& bytes)
{
    // Hex SHA-512 of the bytes, the form the document/content facts carry; hashOf(QByteArray()) is
    // also what fileHash is expected to give for a missing file.
    return vaj::helper::sha512Hex(bytes);
}

// facts arrives by value, so the caller's object is not changed. "_id" and "_domain" overwrite any
// the caller put in. For example, aggregate("document", id, {}) gives {"file/name": "file.pdf",
// "_id": id, "_domain": "document"}. Tests that need a document without a file name, or a bad
// "_id", build the object themselves and call process directly.
QJsonObject aggregate(const QString& domain, const QString& id, QJsonObject facts)
{
    // The server names every document's file.
    if (domain == "document" && !facts.contains("file/name"))
        facts.insert("file/name", "file.pdf");
    facts.insert("_id", id);
    facts.insert("_domain", domain);
    return facts;
}

// A processor made as the runner makes it: its collaborators handed to its constructor.
struct Processors
{
    // Only a reference to the fixture is kept, so the fixture must outlive this object and every
    // processor made through it.
    explicit Processors(ModelFixture& fixture)
        : f(fixture)
    {
    }

    // Makes at most one processor per domain and reuses it after that, so signal spies set up
    // before process() watch the same object that process() uses. A null processor, or one that
    // reports another domain, stops the whole test run through qFatal instead of failing a single
    // test.
    ModelAggregateProcessor* get(const QString& domain)
    {
        if (!made.contains(domain)) {
            // Only the domain model and the logger are filled in; every other dependency keeps its
            // default.
            SyncDependencies dependencies;
            dependencies.domainModel = f.model.get();
            dependencies.logger = f.logger;
            ModelAggregateProcessor* processor = nullptr;
            if (domain == "document")
                processor = new DocumentAggregateProcessor(dependencies, &owner);
            else if (domain == "location")
                processor = new LocationAggregateProcessor(dependencies, &owner);
            else
                processor = createTagAggregateProcessor(modelTypeOf(domain), dependencies, &owner);
            if (!processor)
                qFatal("no processor for %s", qPrintable(domain));
            // The check confirms the factory chose the processor for the type it was asked for,
            // and did not just return some processor.
            if (processor->domain() != domain)
                qFatal("no %s processor", qPrintable(domain));
            made.insert(domain, processor);
        }
        return made.value(domain);
    }
    // The static_cast holds because get("document") only ever stores a DocumentAggregateProcessor
    // under that key. Calling this also creates the document processor, which is why spies on it
    // work for every kind.
    DocumentAggregateProcessor* documents()
    {
        return static_cast<DocumentAggregateProcessor*>(get("document"));
    }
    bool process(const QString& domain, const QString& id, const QJsonObject& facts)
    {
        return get(domain)->process(aggregate(domain, id, facts));
    }

    ModelFixture& f;
    // Every processor is handed &owner as its last constructor argument.
    QObject owner;
    QHash<QString, ModelAggregateProcessor*> made;
};

SyncInfoPtr syncInfoOf(ModelFixture& f, const QString& id)
{
    // Null when no sync info exists for the aggregate id.
    return f.model->getSyncInfoByAggregateId(QUuid(id));
}

qulonglong rowIdOf(ModelFixture& f, const QString& id)
{
    const SyncInfoPtr syncInfo = syncInfoOf(f, id);
    // Zero when the aggregate has no sync info, so record() is then asked for row 0.
    return syncInfo ? syncInfo->modelId() : 0;
}

// The record of a row of any kind, for its property values; null when there is none.
QSharedPointer<QObject> record(ModelFixture& f, ModelType type, qulonglong id)
{
    // Each kind is read through its own getter; a ModelType outside the six gives a null record.
    switch (type) {
    case ModelType::Document:
        return f.model->getDocumentById(id);
    case ModelType::Company:
        return f.model->getCompanyById(id);
    case ModelType::Label:
        return f.model->getLabelById(id);
    case ModelType::Person:
        return f.model->getPersonById(id);
    case ModelType::Project:
        return f.model->getProjectById(id);
    case ModelType::Location:
        return f.model->getLocationById(id);
    default:
        return {};
    }
}

// The property is read through Qt's property system, so the same name (e.g. "name" or "trashedAt")
// works for each kind. An invalid QVariant means there is no sync info or no row.
QVariant valueOf(ModelFixture& f, const QString& domain, const QString& id, const char* property)
{
    const QSharedPointer<QObject> row = record(f, modelTypeOf(domain), rowIdOf(f, id));
    return row ? row->property(property) : QVariant();
}

int rowCount(ModelFixture& f, const QString& domain)
{
    // The table comes from the kind. Kinds that share a table, such as label and person, which
    // both live in Tags (see trashKeepsItsFirstDate), count each other's rows as well.
    return f.scalar("SELECT count(*) FROM [" + kindTable(modelKind(modelTypeOf(domain))) + "]").toInt();
}

int syncInfoCount(ModelFixture& f)
{
    return f.scalar("SELECT count(*) FROM SyncInfo").toInt();
}

bool failWritesTo(ModelFixture& f, const QString& table, const QString& event)
{
    // For example, failWritesTo(f, "SyncInfo", "INSERT") creates fail_SyncInfo_INSERT, the name
    // failedSyncInfoWriteLeavesNoRow later drops.
    const QString trigger = "fail_" + table + "_" + event;
    // RAISE(ABORT) makes each matching statement fail in SQLite, so the processor sees a failed
    // write instead of a silent skip.
    return f.exec("CREATE TRIGGER [" + trigger + "] BEFORE " + event + " ON [" + table
        + "] BEGIN SELECT RAISE(ABORT, 'refused by the test'); END");
}

// Counts the opens of a file as the kernel reports them (queued by the time open returns).
class OpenCounter
{
public:
    // With IN_NONBLOCK, read() returns at once when no event is queued, which lets take() stop
    // after draining the queue.
    explicit OpenCounter(const QString& path)
        : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        // False if inotify_init1 failed or the watch could not be added, for example because the
        // file is missing; take() then has no events to count.
        m_watching = m_fd >= 0 && inotify_add_watch(m_fd, QFile::encodeName(path).constData(), IN_OPEN) >= 0;
    }
    ~OpenCounter()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool isWatching() const { return m_watching; }
    // Drains every queued event and counts the IN_OPEN ones. The loop ends when read() reports
    // nothing more, which the non-blocking descriptor makes happen at once.
    int take()
    {
        int opens = 0;
        // The buffer is aligned for inotify_event so that the reinterpret_cast below reads a
        // properly aligned header.
        alignas(inotify_event) char buffer[4096];
        qint64 length;
        while ((length = ::read(m_fd, buffer, sizeof buffer)) > 0) {
            for (char* at = buffer; at < buffer + length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                opens += (event->mask & IN_OPEN) ? 1 : 0;
                // Each record is a header followed by len bytes of name; for a watch on a single
                // file len is 0, so records follow each other at header-size steps.
                at += sizeof(inotify_event) + event->len;
            }
        }
        return opens;
    }

private:
    int m_fd;
    bool m_watching = false;
};

} // namespace

class tst_AggregateProcessors : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void kinds_data();
    void createsThenUpdates_data() { kinds_data(); }
    void createsThenUpdates();
    void deletedAggregatesDeleteNothing_data() { kinds_data(); }
    void deletedAggregatesDeleteNothing();
    void idOfAnotherKindIsRefused_data() { kinds_data(); }
    void idOfAnotherKindIsRefused();
    void idThatIsNoUuidIsRefused_data() { kinds_data(); }
    void idThatIsNoUuidIsRefused();
    void failedSyncInfoWriteLeavesNoRow_data() { kinds_data(); }
    void failedSyncInfoWriteLeavesNoRow();
    void failedUpdateFails_data() { kinds_data(); }
    void failedUpdateFails();
    void trashKeepsItsFirstDate_data();
    void trashKeepsItsFirstDate();

    void documentAnnouncesItsBlobs();
    void documentAnnouncesItsTextBlobOnce();
    void documentStoredHashEmptyComparesTheLocalFile();
    void folderDocumentRemembersItsFileUntilTheVersionComes();
    void versionOlderThanTheLocalOneLeavesTheRow();
    void documentFlag_data();
    void documentFlag();
    void documentWithUnsafeFileFactsIsRefused_data();
    void documentWithUnsafeFileFactsIsRefused();
    void documentNamedByItsFileOrRefused();
    void documentWhoseRowIsGoneFails();
    void companyDisplayName();
    void companiesOfOneNameStayApart();
    void locationName_data();
    void locationName();
    void locationCoordinatesAndZipCode();
};

// One data row per domain; every test whose _data slot calls this runs once for each of the six
// kinds.
void tst_AggregateProcessors::kinds_data()
{
    QTest::addColumn<QString>("domain");
    for (const QString& domain : Domains)
        QTest::newRow(qPrintable(domain)) << domain;
}

void tst_AggregateProcessors::createsThenUpdates()
{
    QFETCH(QString, domain);
    ModelFixture f;
    QVERIFY(f.isOpen());
    Processors processors(f);
    const QString id = newId();
    const int rowsBefore = rowCount(f, domain);
    // Discards the signals emitted while the fixture was set up, so only the signals from the
    // create below are checked.
    f.signalLog->take();

    // "_pos" 4 must land in the sync info's aggregatePos, and the unknown "zzz/other" must only be
    // traced as unmapped, not refused.
    QVERIFY(
        processors.process(domain, id, { { nameFact(domain), "First" }, { "_pos", 4 }, { "zzz/other", 1 } }));
    const SyncInfoPtr created = syncInfoOf(f, id);
    QVERIFY(created);
    QCOMPARE(created->modelType(), int(modelTypeOf(domain)));
    QCOMPARE(created->aggregatePos(), 4);
    QVERIFY(!created->deleted());
    QCOMPARE(valueOf(f, domain, id, "name").toString(), QString("First"));
    QCOMPARE(rowCount(f, domain), rowsBefore + 1);
    QVERIFY(!f.logger->matching("TRACE Unmapped property in JSON: zzz/other").isEmpty());
    QStringList sent = f.signalLog->take();
    QVERIFY2(sent.contains("domainModelUpdated"), qPrintable(sent.join(", ")));
    if (domain == "document")
        QVERIFY(sent.contains("documentCreated " + QString::number(created->modelId())));

    // The same id again updates the row the first call made: modelId is unchanged and the row
    // count stays at rowsBefore + 1.
    QVERIFY(processors.process(domain, id, { { nameFact(domain), "Second" }, { "_pos", 5 } }));
    const SyncInfoPtr updated = syncInfoOf(f, id);
    QCOMPARE(updated->modelId(), created->modelId());
    QCOMPARE(updated->aggregatePos(), 5);
    QCOMPARE(valueOf(f, domain, id, "name").toString(), QString("Second"));
    QCOMPARE(rowCount(f, domain), rowsBefore + 1);
    sent = f.signalLog->take();
    QVERIFY2(sent.contains("domainModelUpdated"), qPrintable(sent.join(", ")));
    if (domain == "document")
        QVERIFY(sent.contains("documentUpdated " + QString::number(created->modelId())));

    // Only the position moved: nothing else to write, and the position is kept without "_pos".
    QVERIFY(processors.process(domain, id, { { "_pos", 6 } }));
    QCOMPARE(syncInfoOf(f, id)->aggregatePos(), 6);
    // Without "_pos" the stored position stays at 6 rather than being reset.
    QVERIFY(processors.process(domain, id, { { nameFact(domain), "Third" } }));
    QCOMPARE(syncInfoOf(f, id)->aggregatePos(), 6);

    // Writes coming from sync must record no history events.
    QCOMPARE(f.scalar("SELECT count(*) FROM HistoryEvents").toInt(), 0);
    QVERIFY2(f.logger->matching("ERROR").isEmpty(), qPrintable(f.logger->lines().join('\n')));
}

void tst_AggregateProcessors::deletedAggregatesDeleteNothing()
{
    QFETCH(QString, domain);
    ModelFixture f;
    QVERIFY(f.isOpen());
    Processors processors(f);

    const int rowsBefore = rowCount(f, domain);
    const QString unknown = newId();
    // A deleted aggregate that is unknown here still succeeds, but creates neither a row nor sync
    // info.
    QVERIFY(processors.process(domain, unknown, { { nameFact(domain), "Gone" }, { "_deleted", true } }));
    QVERIFY(!syncInfoOf(f, unknown));
    QCOMPARE(rowCount(f, domain), rowsBefore);

    // Deleted on another device: its facts are applied, the row stays.
    const QString known = newId();
    QVERIFY(processors.process(domain, known, { { nameFact(domain), "Kept" } }));
    QVERIFY(processors.process(domain, known, { { nameFact(domain), "Renamed" }, { "_deleted", true } }));
    QCOMPARE(valueOf(f, domain, known, "name").toString(), QString("Renamed"));
    QCOMPARE(rowCount(f, domain), rowsBefore + 1);
    // A deletion from elsewhere does not mark the local sync info as deleted either.
    QVERIFY(!syncInfoOf(f, known)->deleted());
    QCOMPARE(f.scalar("SELECT count(*) FROM HistoryEvents").toInt(), 0);
}

void tst_AggregateProcessors::idOfAnotherKindIsRefused()
{
    QFETCH(QString, domain);
    ModelFixture f;
    QVERIFY(f.isOpen());
    Processors processors(f);
    // The other kind is label, except when testing label, so the id always belongs to a different
    // kind.
    const QString other = domain == "label" ? "person" : "label";
    const QString id = newId();
    QVERIFY(processors.process(other, id, { { nameFact(other), "Theirs" } }));
    const int rowsBefore = rowCount(f, domain);
    const int otherRowsBefore = rowCount(f, other);

    // Processing as the wrong kind fails and leaves the other kind's row, name and sync info as
    // they were.
    QVERIFY(!processors.process(domain, id, { { nameFact(domain), "Mine" } }));
    QCOMPARE(valueOf(f, other, id, "name").toString(), QString("Theirs"));
    QCOMPARE(syncInfoOf(f, id)->modelType(), int(modelTypeOf(other)));
    QCOMPARE(rowCount(f, domain), rowsBefore);
    QCOMPARE(rowCount(f, other), otherRowsBefore);
    // Exactly one ERROR line is expected, with the kind it was sent as and the local kind's name.
    const QString message = "ERROR UUID received as " + domain + ", but it's a "
        + modelTypeName(modelTypeOf(other)) + " locally!";
    QCOMPARE(f.logger->matching("ERROR"), QStringList { message });
}

void tst_AggregateProcessors::idThatIsNoUuidIsRefused()
{
    QFETCH(QString, domain);
    ModelFixture f;
    QVERIFY(f.isOpen());
    Processors processors(f);
    const int rowsBefore = rowCount(f, domain);
    // A non-UUID string, a number, a missing "_id" (the null entry skips the insert) and the nil
    // UUID. The objects are built here because aggregate() would always insert an "_id".
    const QList<QJsonValue> badIds { "not-a-uuid", 42, QJsonValue(), "00000000-0000-0000-0000-000000000000" };
    for (const QJsonValue& badId : badIds) {
        QJsonObject bad { { "_domain", domain }, { nameFact(domain), "Bad" } };
        if (!badId.isNull())
            bad.insert("_id", badId);
        QVERIFY(!processors.get(domain)->process(bad));
    }
    QCOMPARE(rowCount(f, domain), rowsBefore);
    QCOMPARE(syncInfoCount(f), 0);
    // One refusal is logged for each bad id, and none of them leaves a row or sync info.
    QCOMPARE(f.logger->matching("ERROR Refused " + domain + " aggregate whose \"_id\" is no UUID").size(),
        badIds.size());
}

void tst_AggregateProcessors::failedSyncInfoWriteLeavesNoRow()
{
    QFETCH(QString, domain);
    ModelFixture f;
    QVERIFY(f.isOpen());
    Processors processors(f);
    // The spy is on the document processor even for the other kinds; for them the count must stay
    // 0.
    QSignalSpy blobs(processors.documents(), &DocumentAggregateProcessor::newDocumentBlob);
    const int rowsBefore = rowCount(f, domain);
    const QString id = newId();
    // The document/content fact is a valid hash; for the tag kinds it is only an unmapped fact.
    const QJsonObject facts { { nameFact(domain), "Once" },
        { "document/content", hashOf("x") } /* unmapped for the tag kinds */ };

    // With the SyncInfo insert refused, the test requires that no model row, no DocumentData and
    // no blob announcement be left behind.
    QVERIFY(failWritesTo(f, "SyncInfo", "INSERT"));
    QVERIFY(!processors.process(domain, id, facts));
    QCOMPARE(rowCount(f, domain), rowsBefore);
    QCOMPARE(syncInfoCount(f), 0);
    QCOMPARE(f.scalar("SELECT count(*) FROM DocumentData").toInt(), 0);
    QCOMPARE(blobs.count(), 0);

    QVERIFY(f.exec("DROP TRIGGER [fail_SyncInfo_INSERT]"));
    // Once the trigger is gone, the first call creates the row. The second, with the same facts,
    // updates it without adding a row or a second blob announcement.
    QVERIFY(processors.process(domain, id, facts));
    QVERIFY(processors.process(domain, id, facts));
    QCOMPARE(rowCount(f, domain), rowsBefore + 1);
    QCOMPARE(syncInfoCount(f), 1);
    QCOMPARE(blobs.count(), domain == "document" ? 1 : 0);
}

void tst_AggregateProcessors::failedUpdateFails()
{
    QFETCH(QString, domain);
    ModelFixture f;
    QVERIFY(f.isOpen());
    Processors processors(f);
    const QString id = newId();
    QVERIFY(processors.process(domain, id, { { nameFact(domain), "Before" }, { "_pos", 1 } }));

    const QString table = kindTable(modelKind(modelTypeOf(domain)));
    QVERIFY(failWritesTo(f, table, "UPDATE"));
    // Non-document kinds whose own table is not Tags also get Tags updates refused, so the update
    // fails whichever of the two tables it writes.
    if (table != "Tags" && domain != "document")
        QVERIFY(failWritesTo(f, "Tags", "UPDATE"));
    QVERIFY(!processors.process(domain, id, { { nameFact(domain), "After" }, { "_pos", 2 } }));
    QCOMPARE(valueOf(f, domain, id, "name").toString(), QString("Before"));
    // A failed update must not move the stored position forward either.
    QCOMPARE(syncInfoOf(f, id)->aggregatePos(), 1);
}

void tst_AggregateProcessors::trashKeepsItsFirstDate_data()
{
    QTest::addColumn<QString>("domain");
    QTest::newRow("label") << "label";
    QTest::newRow("person") << "person";
}

void tst_AggregateProcessors::trashKeepsItsFirstDate()
{
    QFETCH(QString, domain);
    ModelFixture f;
    QVERIFY(f.isOpen());
    Processors processors(f);
    const QString id = newId();
    // One second earlier than now, so a trashedAt stored at whole-second precision still counts as
    // not before the call.
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
    QVERIFY(processors.process(domain, id, { { nameFact(domain), "Old" }, { "trash/trashed", true } }));
    QVERIFY(valueOf(f, domain, id, "trashedAt").toDateTime() >= before);

    const QDateTime first(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC);
    // There is no WHERE clause, so all rows in Tags get this date; the test only reads its own
    // row.
    QVERIFY(f.exec("UPDATE Tags SET trashedAt = ?", { first.toMSecsSinceEpoch() }));
    QCOMPARE(valueOf(f, domain, id, "trashedAt").toDateTime(), first);
    // Trashing something already trashed keeps the first date instead of taking a new one.
    QVERIFY(processors.process(domain, id, { { "trash/trashed", true } }));
    QCOMPARE(valueOf(f, domain, id, "trashedAt").toDateTime(), first);

    // Untrashing clears the date, so the next trash takes the current time again.
    QVERIFY(processors.process(domain, id, { { "trash/trashed", false } }));
    QVERIFY(!valueOf(f, domain, id, "trashedAt").toDateTime().isValid());
    QVERIFY(processors.process(domain, id, { { "trash/trashed", true } }));
    QVERIFY(valueOf(f, domain, id, "trashedAt").toDateTime() >= before);
}

void tst_AggregateProcessors::documentAnnouncesItsBlobs()
{
    ModelFixture f;
    QVERIFY(f.isOpen());
    Processors processors(f);
    QSignalSpy blobs(processors.documents(), &DocumentAggregateProcessor::newDocumentBlob);
    const QString id = newId();
    const QString first = hashOf("first");
    const QString second = hashOf("second");
    const QJsonObject facts { { "document/name", "Scan" }, { "file/extension", "pdf" },
        { "document/content", first } };

    QVERIFY(processors.process("document", id, facts));
    const qulonglong documentId = rowIdOf(f, id);
    QCOMPARE(blobs.count(), 1);
    // The announcement carries the row id and the content hash, and the same hash is kept as
    // lastUploadedHash.
    QCOMPARE(blobs.takeFirst(), (QVariantList { documentId, first }));
    QCOMPARE(f.model->getDocumentData(documentId, "lastUploadedHash"), first);
    const DocumentPtr document = f.model->getDocumentById(documentId);
    QCOMPARE(document->hash(), first);
    QCOMPARE(document->keloKitStatus(), Document::Success);

    // The same facts again announce nothing, because the hash has not changed.
    QVERIFY(processors.process("document", id, facts));
    QCOMPARE(blobs.count(), 0);

    QVERIFY(processors.process("document", id, { { "document/content", second } }));
    QCOMPARE(blobs.count(), 1);
    QCOMPARE(blobs.takeFirst(), (QVariantList { documentId, second }));
    QCOMPARE(f.model->getDocumentData(documentId, "lastUploadedHash"), second);
    QCOMPARE(f.scalar("SELECT count(*) FROM HistoryEvents").toInt(), 0);

    // A document whose file the server does not name yet still announces itself.
    QVERIFY(processors.process("document", newId(), { { "document/name", "Empty" } }));
    QCOMPARE(blobs.count(), 1);
    // first() and not takeFirst(): the earlier takeFirst calls left exactly this one entry in the
    // spy.
    QCOMPARE(blobs.first().at(1).toString(), QString());
}

void tst_AggregateProcessors::documentAnnouncesItsTextBlobOnce()
{
    ModelFixture f;
    QVERIFY(f.isOpen());
    Processors processors(f);
    QSignalSpy texts(processors.documents(), &DocumentAggregateProcessor::newContentBlob);
    const QString id = newId();
    const QString file = hashOf("file");
    const QString text = hashOf("text");
    // content-ocr maps file hashes to text hashes; only the entry for the current content hash
    // counts, so the "older" entry is ignored.
    const QJsonObject facts { { "document/name", "Scan" }, { "document/content", file },
        { "document/content-ocr", QJsonObject { { file, text }, { hashOf("older"), hashOf("old text") } } } };

    QVERIFY(processors.process("document", id, facts));
    QCOMPARE(texts.count(), 1);
    QCOMPARE(texts.takeFirst(), (QVariantList { rowIdOf(f, id), text }));
    // The same text hash again is announced no more, since the stored document/content-ocr value
    // already equals it.
    QVERIFY(processors.process("document", id, facts));
    QCOMPARE(texts.count(), 0);
    QCOMPARE(f.model->getDocumentData(rowIdOf(f, id), "document/content-ocr"), text);

    // Text of another version of the file only, or a text hash that cannot name a file: nothing.
    QVERIFY(processors.process("document", id,
        { { "document/content-ocr", QJsonObject { { hashOf("other"), hashOf("other text") } } } }));
    // "../t" cannot name a file, so the stored text hash stays as it was.
    QVERIFY(
        processors.process("document", id, { { "document/content-ocr", QJsonObject { { file, "../t" } } } }));
    QCOMPARE(texts.count(), 0);
    QCOMPARE(f.model->getDocumentData(rowIdOf(f, id), "document/content-ocr"), text);
}

void tst_AggregateProcessors::documentStoredHashEmptyComparesTheLocalFile()
{
    ModelFixture f;
    QVERIFY(f.isOpen());
    Processors processors(f);
    QSignalSpy blobs(processors.documents(), &DocumentAggregateProcessor::newDocumentBlob);
    const QString id = newId();
    QVERIFY(processors.process("document", id, { { "document/name", "Local" } }));
    blobs.clear();

    // The file on disk is what the server names: nothing to fetch.
    const QString path = f.dir.filePath("local.pdf");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("content") == 7);
    file.close();
    // The document's blobUrl points at the file written above, whose contents hash to
    // hashOf("content").
    QVERIFY(
        f.model->updateDocument(rowIdOf(f, id), { { "blobUrl", QUrl::fromLocalFile(path) } }, Parameters()));
    OpenCounter opens(path);
    QVERIFY(opens.isWatching());
    // Without a file version in the aggregate the local file is not read at all.
    QVERIFY(processors.process("document", id, { { "document/name", "Renamed" } }));
    QCOMPARE(opens.take(), 0);
    // A version equal to the local file's hash opens the file exactly once to compare, and fetches
    // nothing.
    QVERIFY(processors.process("document", id, { { "document/content", hashOf("content") } }));
    QCOMPARE(opens.take(), 1);
    QCOMPARE(blobs.count(), 0);
    // A missing file hashes like empty content.
    QCOMPARE(DocumentAggregateProcessor::fileHash(f.dir.filePath("missing")), hashOf(QByteArray()));
}

void tst_AggregateProcessors::folderDocumentRemembersItsFileUntilTheVersionComes()
{
    ModelFixture f;
    QVERIFY(f.isOpen());
    Processors processors(f);
    const QString id = newId();
    const QString seen = hashOf("seen");
    QVERIFY(
        processors.process("document", id, { { "document/name", "Letter" }, { "document/content", seen } }));
    const qulonglong documentId = rowIdOf(f, id);
    const QDateTime modified = QDateTime::fromMSecsSinceEpoch(1700000000123, Qt::UTC);
    // The folder and the file size are set directly in SQL, and the modification time through
    // updateDocument, so the row looks like a file in a watched folder.
    QVERIFY(f.exec("UPDATE Documents SET folderId=?, fileSize=4 WHERE id=?",
        { qint64(f.addFolder(f.dir.path())), qint64(documentId) }));
    QVERIFY(f.model->updateDocument(documentId, { { "fileModified", modified } }, Parameters { 1 }));
    // Reads the awaited-version record the processor keeps in the document data under
    // AwaitedVersionKey.
    const auto awaited
        = [&] { return AwaitedVersion::fromText(f.model->getDocumentData(documentId, AwaitedVersionKey)); };

    // Two versions before the first came down: the file is still the one seen before both.
    for (const QString& version : { hashOf("second"), hashOf("third") }) {
        QVERIFY(processors.process("document", id, { { "document/content", version } }));
        QCOMPARE(awaited().version, version);
        QCOMPARE(awaited().local.hash, seen);
        QCOMPARE(awaited().local.size, qint64(4));
        QCOMPARE(awaited().local.modified, modified);
    }
    // The file came down meanwhile (the record is gone); the next version remembers that one.
    QVERIFY(f.model->setDocumentData(documentId, AwaitedVersionKey, QString()));
    QVERIFY(processors.process("document", id, { { "document/content", hashOf("fourth") } }));
    // The new record remembers the row's hash at that time, the "third" version, not the one first
    // seen.
    QCOMPARE(awaited().local.hash, hashOf("third"));
}

// The server still holds the version this device sent or took last, while the user has written
// a newer one that is not sent yet: the row keeps the newer one, and nothing is downloaded.
void tst_AggregateProcessors::versionOlderThanTheLocalOneLeavesTheRow()
{
    ModelFixture f;
    QVERIFY(f.isOpen());
    Processors processors(f);
    QSignalSpy blobs(processors.documents(), &DocumentAggregateProcessor::newDocumentBlob);
    const QString id = newId();
    const QString sent = hashOf("sent");
    QVERIFY(
        processors.process("document", id, { { "document/name", "Photo" }, { "document/content", sent } }));
    const qulonglong documentId = rowIdOf(f, id);
    // The local row now holds a hash the server has not seen.
    QVERIFY(f.model->updateDocument(documentId, { { "hash", hashOf("newer") } }, Parameters()));
    blobs.clear();

    // The server repeats the version already sent; the row keeps the newer hash but still takes
    // the new name.
    QVERIFY(
        processors.process("document", id, { { "document/content", sent }, { "document/name", "Photo 2" } }));
    const DocumentPtr document = f.model->getDocumentById(documentId);
    QCOMPARE(document->hash(), hashOf("newer"));
    QCOMPARE(document->name(), QString("Photo 2"));
    QCOMPARE(blobs.count(), 0);
    // A version from elsewhere still comes down.
    QVERIFY(processors.process("document", id, { { "document/content", hashOf("other") } }));
    QCOMPARE(blobs.count(), 1);
    QCOMPARE(f.model->getDocumentById(documentId)->hash(), hashOf("other"));
}

void tst_AggregateProcessors::documentFlag_data()
{
    QTest::addColumn<QString>("flag");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("logLine");
    // An empty logLine means the test expects no ERROR line.
    QTest::newRow("as sent up") << "document.flag/red" << int(Document::red) << "";
    QTest::newRow("without slash") << "blue" << int(Document::none) << "ERROR Invalid flag from sync: blue";
}

void tst_AggregateProcessors::documentFlag()
{
    QFETCH(QString, flag);
    QFETCH(int, stored);
    QFETCH(QString, logLine);
    ModelFixture f;
    QVERIFY(f.isOpen());
    Processors processors(f);
    const QString id = newId();
    QVERIFY(
        processors.process("document", id, { { "document/name", "Flagged" }, { "document/flag", flag } }));
    QCOMPARE(int(f.model->getDocumentById(rowIdOf(f, id))->flag()), stored);
    QCOMPARE(f.logger->matching("ERROR"), logLine.isEmpty() ? QStringList() : QStringList { logLine });
}

void tst_AggregateProcessors::documentWithUnsafeFileFactsIsRefused_data()
{
    QTest::addColumn<QString>("fact");
    QTest::addColumn<QJsonValue>("value");
    // Each row is a fact value that cannot serve as part of a file name: a path, capital hex, a
    // non-string, an extension with a slash or a dot, an empty one, or one 17 characters long.
    QTest::newRow("hash climbing out") << "document/content" << QJsonValue("../x");
    QTest::newRow("hash in capitals") << "document/content" << QJsonValue(hashOf("x").toUpper());
    QTest::newRow("hash as number") << "document/content" << QJsonValue(12);
    QTest::newRow("extension with a path") << "file/extension" << QJsonValue("pdf/../../a");
    QTest::newRow("extension too long") << "file/extension" << QJsonValue(QString(17, 'a'));
    QTest::newRow("extension empty") << "file/extension" << QJsonValue("");
    QTest::newRow("extension with a dot") << "file/extension" << QJsonValue("tar.gz");
}

void tst_AggregateProcessors::documentWithUnsafeFileFactsIsRefused()
{
    QFETCH(QString, fact);
    QFETCH(QJsonValue, value);
    ModelFixture f;
    QVERIFY(f.isOpen());
    Processors processors(f);
    QSignalSpy blobs(processors.documents(), &DocumentAggregateProcessor::newDocumentBlob);

    // Refused on creation: no document row is made.
    QVERIFY(!processors.process("document", newId(), { { "document/name", "New" }, { fact, value } }));
    QCOMPARE(rowCount(f, "document"), 0);

    const QString id = newId();
    const QString hash = hashOf("safe");
    QVERIFY(processors.process("document", id,
        { { "document/name", "Known" }, { "document/content", hash }, { "file/extension", "pdf" } }));
    // Refused on update: the known document keeps its hash and extension. The one blob counted is
    // from its creation.
    QVERIFY(!processors.process("document", id, { { fact, value } }));
    const DocumentPtr document = f.model->getDocumentById(rowIdOf(f, id));
    QCOMPARE(document->hash(), hash);
    QCOMPARE(document->fileExtension(), QString("pdf"));
    QCOMPARE(blobs.count(), 1);
    // Two refusals, each logged once with "cannot name a file".
    QCOMPARE(f.logger->matching("cannot name a file").size(), 2);
}

void tst_AggregateProcessors::documentNamedByItsFileOrRefused()
{
    ModelFixture f;
    QVERIFY(f.isOpen());
    Processors processors(f);
    const QString named = newId();
    // With no document/name, the file name becomes the document's name.
    QVERIFY(processors.process("document", named, { { "file/name", "scan.pdf" } }));
    QCOMPARE(valueOf(f, "document", named, "name").toString(), QString("scan.pdf"));

    // Built by hand so that aggregate() adds no file/name and the document has no name at all.
    const QJsonObject nameless { { "_id", newId() }, { "_domain", "document" },
        { "document/type", "document.type/invoice" } };
    QVERIFY(!processors.get("document")->process(nameless));
    // Only the named document exists; the nameless one was refused.
    QCOMPARE(rowCount(f, "document"), 1);
    QCOMPARE(f.logger
                 ->matching("ERROR Both document name and fileName are empty. Cannot process document: "
                     + QJsonDocument(nameless).toJson(QJsonDocument::Compact))
                 .size(),
        1);
}

void tst_AggregateProcessors::documentWhoseRowIsGoneFails()
{
    ModelFixture f;
    QVERIFY(f.isOpen());
    Processors processors(f);
    const QString id = newId();
    QVERIFY(processors.process("document", id, { { "document/name", "Doomed" } }));
    // The row is removed behind the processor's back, while its sync info stays.
    QVERIFY(f.exec("DELETE FROM Documents WHERE id = ?", { qint64(rowIdOf(f, id)) }));

    // The update fails and does not recreate the row; one ERROR line starting "Document " is
    // logged.
    QVERIFY(!processors.process("document", id, { { "document/name", "Back" } }));
    QCOMPARE(rowCount(f, "document"), 0);
    QCOMPARE(f.logger->matching("ERROR Document ").size(), 1);
}

void tst_AggregateProcessors::companyDisplayName()
{
    ModelFixture f;
    QVERIFY(f.isOpen());
    Processors processors(f);
    const QString nameOnly = newId();
    const QString emptyDisplay = newId();
    const QString nullDisplay = newId();
    QVERIFY(processors.process("company", nameOnly, { { "company/name", "Acme" } }));
    QVERIFY(processors.process(
        "company", emptyDisplay, { { "company/name", "Bolt" }, { "company.name/display", "" } }));
    QVERIFY(processors.process(
        "company", nullDisplay, { { "company/name", "Cord" }, { "company.name/display", QJsonValue() } }));
    QCOMPARE(valueOf(f, "company", nameOnly, "displayName").toString(), QString("Acme"));
    // An explicit empty display name is kept as empty. A null one falls back to the company name,
    // as does a missing one.
    QCOMPARE(valueOf(f, "company", emptyDisplay, "displayName").toString(), QString(""));
    QCOMPARE(valueOf(f, "company", nullDisplay, "displayName").toString(), QString("Cord"));
}

void tst_AggregateProcessors::companiesOfOneNameStayApart()
{
    ModelFixture f;
    QVERIFY(f.isOpen());
    Processors processors(f);
    const QString first = newId();
    const QString second = newId();
    // Two aggregates with one company name get separate rows; the name does not merge them.
    QVERIFY(processors.process("company", first, { { "company/name", "Twin" } }));
    QVERIFY(processors.process("company", second, { { "company/name", "Twin" } }));
    QCOMPARE(rowCount(f, "company"), 2);
    QVERIFY(rowIdOf(f, first) != rowIdOf(f, second));
}

void tst_AggregateProcessors::locationName_data()
{
    QTest::addColumn<QByteArray>("facts");
    QTest::addColumn<QString>("name");
    // The name falls back from the own name to the city, state and country, in that order. An
    // empty city or a non-string state (5) is skipped, and with none of them the location is
    // refused.
    QTest::newRow("own name") << QByteArray(R"({"location/name": "Home", "location/city": "Bern"})")
                              << "Home";
    QTest::newRow("city") << QByteArray(R"({"location/city": "Bern", "location/country": "CH"})") << "Bern";
    QTest::newRow("state") << QByteArray(R"({"location/city": "", "location/state": "BE"})") << "BE";
    QTest::newRow("country") << QByteArray(R"({"location/country": "CH", "location/state": 5})") << "CH";
    QTest::newRow("none") << QByteArray(R"({"location/population": 5})") << "";
}

void tst_AggregateProcessors::locationName()
{
    QFETCH(QByteArray, facts);
    QFETCH(QString, name);
    ModelFixture f;
    QVERIFY(f.isOpen());
    Processors processors(f);
    const QString id = newId();
    const bool ok = processors.process("location", id, QJsonDocument::fromJson(facts).object());
    // Success is expected exactly when a name is expected.
    QCOMPARE(ok, !name.isEmpty());
    if (ok) {
        QCOMPARE(valueOf(f, "location", id, "name").toString(), name);
    } else {
        QCOMPARE(rowCount(f, "location"), 0);
        QCOMPARE(f.logger->matching("ERROR"), QStringList { "ERROR No name for location " + id });
    }
}

void tst_AggregateProcessors::locationCoordinatesAndZipCode()
{
    ModelFixture f;
    QVERIFY(f.isOpen());
    Processors processors(f);
    const QString id = newId();
    QVERIFY(processors.process("location", id,
        { { "location/name", "Office" }, { "location/zip-code", "3011" },
            { "location/coordinates", QJsonObject { { "lat", 46.95 }, { "lon", 7.45 } } } }));
    LocationPtr location = f.model->getLocationById(rowIdOf(f, id));
    QCOMPARE(location->latitude().toDouble(), 46.95);
    QCOMPARE(location->longitude().toDouble(), 7.45);
    QCOMPARE(location->zipCode(), QString("3011"));

    // A later update changes the zip code but not the coordinates: latitude and longitude keep the
    // values first stored.
    QVERIFY(processors.process("location", id,
        { { "location/zip-code", "3012" },
            { "location/coordinates", QJsonObject { { "lat", 1 }, { "lon", 2 } } } }));
    location = f.model->getLocationById(rowIdOf(f, id));
    QCOMPARE(location->latitude().toDouble(), 46.95);
    QCOMPARE(location->longitude().toDouble(), 7.45);
    QCOMPARE(location->zipCode(), QString("3012"));
}

QTEST_GUILESS_MAIN(tst_AggregateProcessors)
#include "tst_aggregateprocessors.moc"
