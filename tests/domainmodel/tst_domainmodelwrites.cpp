// What every kind of write leaves behind: its history rows and its signals, in order.
#include "model/company.h"
#include "model/document.h"
#include "model/folder.h"
#include "model/label.h"
#include "model/location.h"
#include "model/person.h"
#include "model/project.h"
#include "model/syncinfo.h"
#include "plugins/vaj.core.domainModel/historyevents.h"
#include "tests/support/domainmodelfixture.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using namespace vaj::model;
using testing::ModelFixture;

namespace {

// Checks, for each kind of domain model write, the exact history rows it appends and the exact
// signals it emits, in order, along with its result. Each golden case gets a fresh ModelFixture,
// does its own set-up, and runs the write through observe. observe drains the fixture's signal
// log, notes the last history id, runs the action, processes queued events, then renders every
// newer history row and takes the signal lines. The case fills in the expected result, rows and
// signals, and golden compares all three. Cases that check more append a message to the rows, so
// any extra finding shows up as a row mismatch. The remaining test functions each build their own
// fixture and check one rule directly.
struct Golden
{
    bool result = false;
    // Defaults to success, so only failing cases set it; the expected lists left empty mean no
    // rows and no signals at all.
    bool expectedResult = true;
    QStringList rows;
    QStringList expectedRows;
    QStringList signalLines;
    QStringList expectedSignals;
};

using GoldenCase = Golden (*)(ModelFixture&);

// Renders a row as "type d=documentId t=tagId data". Change data with more than two JSON keys is
// shortened to its key count, so a document create shows "<29 keys>", while "{}" or {"name":"N"}
// stays verbatim. Text that is not a JSON object parses to an empty object of size 0, so it also
// stays verbatim.
QString render(const testing::HistoryRow& row)
{
    const QJsonObject data = QJsonDocument::fromJson(row.changeData.toUtf8()).object();
    const QString shown = data.size() > 2 ? QStringLiteral("<%1 keys>").arg(data.size()) : row.changeData;
    return QStringLiteral("%1 d=%2 t=%3 %4").arg(row.type).arg(row.documentId).arg(row.tagId).arg(shown);
}

// Gives the write the issuer "test.user", leaving the other fields at their defaults; cases use it
// for writes that must be recorded.
Parameters user()
{
    Parameters p;
    p.issuer = "test.user";
    return p;
}

// Runs the action after the set-up and gathers what it wrote and sent.
template <class Action> Golden observe(ModelFixture& f, Action action)
{
    // Drops the signals sent during the case's set-up, so only the action's own signals are
    // compared.
    f.signalLog->take();
    // Rows are read from this id on, so set-up rows never reach the comparison.
    const qulonglong since = f.lastHistoryId();
    Golden g;
    g.result = action();
    QCoreApplication::processEvents(); // queued emitSignals of pool writes
    for (const auto& row : f.historySince(since))
        g.rows.append(render(row));
    g.signalLines = f.signalLog->take();
    return g;
}

QString n(qulonglong id)
{
    return QString::number(id);
}

Golden addDocument(ModelFixture& f)
{
    Document document;
    testing::fillDocument(document);
    document.setName("Invoice");
    // A plain add records one create row, and historyEventLogged comes before documentCreated.
    Golden g = observe(f, [&] { return f.model->addDocument(document, user()); });
    g.expectedRows = QStringList { "document/create d=" + n(document.id()) + " t=0 <29 keys>" };
    g.expectedSignals
        = QStringList { "historyEventLogged", "documentCreated " + n(document.id()), "domainModelUpdated" };
    return g;
}

Golden addDocumentWithoutHistory(ModelFixture& f)
{
    Document document;
    testing::fillDocument(document);
    Parameters p;
    // With noHistory set, neither the row nor historyEventLogged appears, yet documentCreated and
    // domainModelUpdated still go out.
    p.noHistory = 1;
    Golden g = observe(f, [&] { return f.model->addDocument(document, p); });
    g.expectedSignals = QStringList { "documentCreated " + n(document.id()), "domainModelUpdated" };
    return g;
}

Golden addDocuments(ModelFixture& f)
{
    QList<DocumentPtr> documents { testing::newDocument(), testing::newDocument() };
    Golden g = observe(f, [&] { return f.model->addDocuments(documents, user()); });
    const QString a = n(documents[0]->id()), b = n(documents[1]->id());
    g.expectedRows = QStringList { "document/create d=" + a + " t=0 <29 keys>",
        "document/create d=" + b + " t=0 <29 keys>" };
    // Each document gets its own event and created signal in list order, and the batch ends with a
    // single domainModelUpdated.
    g.expectedSignals = QStringList { "historyEventLogged", "documentCreated " + a, "historyEventLogged",
        "documentCreated " + b, "domainModelUpdated" };
    return g;
}

// A scan's batch that comes once the program stops is left to the next start's scan.
Golden addDocumentsOnceStopping(ModelFixture& f)
{
    QList<DocumentPtr> documents { testing::newDocument(), testing::newDocument() };
    // The stop is requested before the batch arrives; the add must fail, send nothing, write no
    // document row and leave both ids at 0.
    f.model->requestStop();
    Golden g = observe(f, [&] { return f.model->addDocuments(documents, user()); });
    g.expectedResult = false;
    if (f.scalar("SELECT count(*) FROM Documents").toInt() != 0)
        g.rows.append("document rows written");
    for (const DocumentPtr& document : documents) {
        if (document->id() != 0)
            g.rows.append("id left in document");
    }
    return g;
}

Golden addDocumentsOneBad(ModelFixture& f)
{
    // The bare Document in the middle fails the whole batch; only domainModelUpdated is sent, and
    // no document keeps an id.
    QList<DocumentPtr> documents { testing::newDocument(), DocumentPtr(new Document),
        testing::newDocument() };
    Golden g = observe(f, [&] { return f.model->addDocuments(documents, user()); });
    g.expectedResult = false;
    g.expectedSignals = QStringList { "domainModelUpdated" };
    // No caller keeps the id of a row that was rolled back.
    for (const DocumentPtr& document : documents) {
        if (document->id() != 0)
            g.rows.append("id left in document");
    }
    return g;
}

Golden addFolder(ModelFixture& f)
{
    Folder folder;
    folder.setFullPath(f.dir.filePath("inbox"));
    folder.setName("inbox");
    Golden g = observe(f, [&] { return f.model->addFolder(folder, user()); });
    // Adding a folder writes no history row; only folderAdded and domainModelUpdated are sent.
    g.expectedSignals = QStringList { "folderAdded " + n(folder.id()), "domainModelUpdated" };
    return g;
}

Golden moveDocumentToFolder(ModelFixture& f)
{
    const DocumentPtr document = f.model->getDocumentById(f.addDocument("a"));
    const FolderPtr folder = f.model->getFolderById(f.addFolder(f.dir.filePath("inbox")));
    // Moving a document into a folder is not recorded in history either.
    Golden g = observe(f, [&] { return f.model->moveDocumentToFolder(*document, *folder, user()); });
    g.expectedSignals = QStringList { "documentMovedToFolder " + n(document->id()) + ' ' + n(folder->id()),
        "domainModelUpdated" };
    return g;
}

Golden deleteDocument(ModelFixture& f)
{
    const qulonglong id = f.addDocument("a");
    Golden g = observe(f, [&] { return f.model->deleteDocument(id, user()); });
    g.expectedRows = QStringList { "document/delete d=" + n(id) + " t=0 {}" };
    // A delete row has "{}" as change data; documentAboutToBeRemoved is sent before the event is
    // logged and documentRemoved after it.
    g.expectedSignals = QStringList { "documentAboutToBeRemoved " + n(id), "historyEventLogged",
        "documentRemoved " + n(id), "domainModelUpdated" };
    return g;
}

Golden deleteDeletedDocument(ModelFixture& f)
{
    const qulonglong id = f.addDocument("a");
    f.model->deleteDocument(id, user());
    // Deleting an already deleted document succeeds without a row or documentRemoved, though
    // documentAboutToBeRemoved is still sent.
    Golden g = observe(f, [&] { return f.model->deleteDocument(id, user()); });
    g.expectedSignals = QStringList { "documentAboutToBeRemoved " + n(id), "domainModelUpdated" };
    return g;
}

Golden deleteMissingDocument(ModelFixture& f)
{
    // An unknown id fails, yet documentAboutToBeRemoved, domainModelUpdated and documentUpdated
    // are still sent, in that order.
    Golden g = observe(f, [&] { return f.model->deleteDocument(4242, user()); });
    g.expectedResult = false;
    g.expectedSignals
        = QStringList { "documentAboutToBeRemoved 4242", "domainModelUpdated", "documentUpdated 4242" };
    return g;
}

Golden restoreUnsyncedDeletion(ModelFixture& f)
{
    const qulonglong id = f.addDocument("a");
    // An older unsynced delete event, as a database from before single deletes would hold.
    f.exec("INSERT INTO HistoryEvents (type, timestamp, documentId, tagId, folderId, changeData, synced, "
           "issuer) "
           "VALUES ('document/delete', 1, ?, 0, 0, '{}', 0, '')",
        { qint64(id) });
    // This delete adds a newer pending event alongside the inserted one with timestamp 1.
    f.model->deleteDocument(id, user());
    Golden g = observe(f, [&] { return f.model->restoreDocument(id, user()); });
    // Undoing an unsynced deletion writes no history and announces the document as updated.
    g.expectedSignals = QStringList { "documentUpdated " + n(id), "domainModelUpdated" };
    // Only the newest, pending deletion is taken back; the old event stays.
    const QVariant left = f.scalar(
        "SELECT group_concat(timestamp) FROM HistoryEvents WHERE type = 'document/delete' AND documentId = ?",
        { qint64(id) });
    // group_concat gives "1" only when the timestamp-1 event is the sole delete event left.
    if (left.toString() != "1")
        g.rows.append("delete events left: " + left.toString());
    return g;
}

Golden restoreSyncedDeletion(ModelFixture& f)
{
    const DocumentPtr document = f.model->getDocumentById(f.addDocument("a"));
    Label label;
    label.setName("Tax");
    f.model->bindLabelToDocument(*document, label, user());
    f.model->deleteDocument(document->id(), user());
    // Marks the bind and the delete as synced, so the restore must tell the server about the
    // document again.
    f.exec("UPDATE HistoryEvents SET synced = 1");
    Golden g = observe(f, [&] { return f.model->restoreDocument(document->id(), user()); });
    const QString d = n(document->id());
    // The restore records a fresh create event and then re-records the label binding, announcing
    // the document with resurrectDocument.
    g.expectedRows = QStringList { "document/create d=" + d + " t=0 <29 keys>",
        "document/bindLabel d=" + d + " t=" + n(label.id()) + " {}" };
    g.expectedSignals = QStringList { "historyEventLogged", "resurrectDocument " + d, "historyEventLogged",
        "tagBoundToDocument " + n(label.id()) + " Label " + d, "domainModelUpdated" };
    return g;
}

Golden restoreSetAsideDeletion(ModelFixture& f)
{
    // The sync set the deletion aside (2): the server never heard of it, so the restore must not
    // send the document up again as if it were new there.
    const DocumentPtr document = f.model->getDocumentById(f.addDocument("a"));
    Label label;
    label.setName("Tax");
    f.model->bindLabelToDocument(*document, label, user());
    // Only the create and the binding count as synced here; the deletion is recorded afterwards
    // and then set aside below.
    f.exec("UPDATE HistoryEvents SET synced = 1");
    f.model->deleteDocument(document->id(), user());
    f.exec("UPDATE HistoryEvents SET synced = 2 WHERE type = 'document/delete'");
    Golden g = observe(f, [&] { return f.model->restoreDocument(document->id(), user()); });
    g.expectedSignals = QStringList { "documentUpdated " + n(document->id()), "domainModelUpdated" };
    // The restore must remove the set-aside delete event instead of recording a new create.
    if (f.scalar("SELECT count(*) FROM HistoryEvents WHERE type = 'document/delete'").toInt() != 0)
        g.rows.append("set-aside deletion kept");
    return g;
}

Golden restoreDeletionWithoutEvent(ModelFixture& f)
{
    // Deleted from the server's side: no event, so a local restore would never reach the
    // server, which keeps it deleted. The restore fails and the document stays deleted.
    const qulonglong id = f.addDocument("a");
    Parameters fromServer;
    fromServer.noHistory = 1;
    // With noHistory set, the deletion leaves no delete event for the restore to find.
    f.model->deleteDocument(id, fromServer);
    Golden g = observe(f, [&] { return f.model->restoreDocument(id, user()); });
    g.expectedResult = false;
    g.expectedSignals = QStringList { "domainModelUpdated" };
    // deletedAt must still be valid after the failed restore.
    if (!f.model->getDocumentById(id)->deletedAt().isValid())
        g.rows.append("document restored");
    if (f.logger->matching("ERROR Could not find document/delete event for document " + n(id)).isEmpty())
        g.rows.append("missing event not logged");
    return g;
}

Golden deleteFolderTree(ModelFixture& f)
{
    const qulonglong root = f.addFolder(f.dir.filePath("root"));
    const qulonglong sub = f.addFolder(f.dir.filePath("root/sub"), root);
    const qulonglong live = f.addDocument("live", root);
    // These three documents lie directly in root; deep lies in sub; gone is deleted before the
    // observed run and must produce no second row.
    const qulonglong trashed = f.addDocument("trashed", root, true);
    const qulonglong duplicate = f.addDocument("duplicate", root, false, true);
    const qulonglong deep = f.addDocument("deep", sub);
    const qulonglong gone = f.addDocument("gone", root);
    f.model->deleteDocument(gone, user());
    // result() blocks until the asynchronous deletion is done, so its rows and queued signals are
    // in place for observe.
    Golden g = observe(f, [&] { return f.model->deleteFolderAsync(root).result(); });
    // The subfolder's document is deleted first, and sub is announced with its own
    // domainModelUpdated before root's documents follow; the trashed and duplicate documents are
    // deleted like the live one.
    g.expectedRows = QStringList { "document/delete d=" + n(deep) + " t=0 {}",
        "document/delete d=" + n(live) + " t=0 {}", "document/delete d=" + n(trashed) + " t=0 {}",
        "document/delete d=" + n(duplicate) + " t=0 {}" };
    g.expectedSignals = QStringList { "historyEventLogged", "documentRemoved " + n(deep),
        "folderDeleted " + n(sub), "domainModelUpdated", "historyEventLogged", "documentRemoved " + n(live),
        "historyEventLogged", "documentRemoved " + n(trashed), "historyEventLogged",
        "documentRemoved " + n(duplicate), "folderDeleted " + n(root), "domainModelUpdated" };
    return g;
}

// A tree deleted again after an earlier try deleted part of it and then met a busy database (the
// folder writer makes it again): the part already deleted is neither written nor announced again.
Golden deleteFolderTreeAgain(ModelFixture& f)
{
    const qulonglong root = f.addFolder(f.dir.filePath("root"));
    const qulonglong sub = f.addFolder(f.dir.filePath("root/sub"), root);
    f.addDocument("deep", sub);
    const qulonglong live = f.addDocument("live", root);
    // Deletes the subfolder and its document ahead of the observed run, standing in for the
    // earlier partial attempt.
    f.model->deleteFolderTree(sub);
    Golden g = observe(f, [&] { return f.model->deleteFolderTree(root); });
    // Only the document still live under root gets a row, and sub is not announced again.
    g.expectedRows = QStringList { "document/delete d=" + n(live) + " t=0 {}" };
    g.expectedSignals = QStringList { "historyEventLogged", "documentRemoved " + n(live),
        "folderDeleted " + n(root), "domainModelUpdated" };
    return g;
}

Golden deleteFolderAlone(ModelFixture& f)
{
    const qulonglong folder = f.addFolder(f.dir.filePath("inbox"));
    f.addDocument("stays", folder);
    // deleteFolder on its own writes no row and sends no document signal for the document inside.
    Golden g = observe(f, [&] { return f.model->deleteFolder(folder, user()); });
    g.expectedSignals = QStringList { "folderDeleted " + n(folder), "domainModelUpdated" };
    return g;
}

Golden addPerson(ModelFixture& f)
{
    Person person;
    person.setName("Ann Smith");
    person.setFirstName("Ann");
    Golden g = observe(f, [&] { return f.model->addPerson(person, user(), false); });
    // A tag create row carries d=0, and the new person's id goes in the t column.
    g.expectedRows = QStringList { "person/create d=0 t=" + n(person.id()) + " <14 keys>" };
    g.expectedSignals = QStringList { "historyEventLogged", "domainModelUpdated" };
    return g;
}

Golden addExistingLabel(ModelFixture& f)
{
    Label stored;
    stored.setName("Tax");
    f.model->addLabel(stored, user(), false);
    Label label;
    label.setName("Tax");
    Golden g
        = observe(f, [&] { return f.model->addLabel(label, user(), false) && label.id() == stored.id(); });
    g.expectedSignals = QStringList { "domainModelUpdated" };
    return g;
}

Golden addProvisionedCompany(ModelFixture& f)
{
    Company company;
    company.setDisplayName("nordlicht versicherung ag");
    // The display name matches the fixture's provisioned data, so besides the create row the
    // company's public aggregate is queued.
    Golden g = observe(f, [&] { return f.model->addCompany(company, user(), false); });
    g.expectedRows = QStringList { "company/create d=0 t=" + n(company.id()) + " <13 keys>" };
    g.expectedSignals = QStringList { "historyEventLogged", "publicAggregateQueued", "domainModelUpdated" };
    // The queued aggregate id is read from the table and must match the one given.
    if (f.scalar("SELECT aggregateId FROM PublicAggregateQueue").toString()
        != "00000000-0000-4000-8000-000000000001")
        g.rows.append("aggregate not queued");
    return g;
}

Golden adaptKnownCompany(ModelFixture& f)
{
    // The first call adapts the company; the observed second call uses the same id wrapped in
    // braces.
    f.model->adaptCompanyBySyncAggregateId("00000000-0000-4000-8000-000000000002");
    CompanyPtr company;
    Golden g = observe(f, [&] {
        company = f.model->adaptCompanyBySyncAggregateId("{00000000-0000-4000-8000-000000000002}");
        // It must find the same company again without writing a row.
        return !company.isNull();
    });
    g.expectedSignals = QStringList { "domainModelUpdated" };
    return g;
}

Golden bindNewPerson(ModelFixture& f)
{
    const DocumentPtr document = f.model->getDocumentById(f.addDocument("a"));
    Person person;
    person.setName("Bob");
    // The new person is created first, then bound: two logged events come before
    // tagBoundToDocument.
    Golden g = observe(f, [&] { return f.model->bindPersonToDocument(*document, person, user()); });
    const QString d = n(document->id()), p = n(person.id());
    g.expectedRows = QStringList { "person/create d=0 t=" + p + " <14 keys>",
        "document/bindPerson d=" + d + " t=" + p + " {}" };
    g.expectedSignals = QStringList { "historyEventLogged", "historyEventLogged",
        "tagBoundToDocument " + p + " Person " + d, "domainModelUpdated" };
    return g;
}

Golden bindBoundPerson(ModelFixture& f)
{
    const DocumentPtr document = f.model->getDocumentById(f.addDocument("a"));
    Person person;
    person.setName("Bob");
    f.model->bindPersonToDocument(*document, person, user());
    // Binding a person that is already bound succeeds without a row or a bound signal.
    Golden g = observe(f, [&] { return f.model->bindPersonToDocument(*document, person, user()); });
    g.expectedSignals = QStringList { "domainModelUpdated" };
    return g;
}

Golden bindZeroTag(ModelFixture& f)
{
    const qulonglong id = f.addDocument("a");
    // A tag id of 0 fails before anything is written or sent, so both expected lists stay empty.
    Golden g = observe(f, [&] { return f.model->bindTagToDocument(id, TagType::Person, 0, user()); });
    g.expectedResult = false;
    return g;
}

Golden unbindPerson(ModelFixture& f)
{
    const DocumentPtr document = f.model->getDocumentById(f.addDocument("a"));
    Person person;
    person.setName("Bob");
    f.model->bindPersonToDocument(*document, person, user());
    Golden g = observe(f,
        [&] { return f.model->unbindTagFromDocument(document->id(), TagType::Person, person.id(), user()); });
    const QString d = n(document->id()), p = n(person.id());
    g.expectedRows = QStringList { "document/unbindPerson d=" + d + " t=" + p + " {}" };
    g.expectedSignals = QStringList { "historyEventLogged", "tagUnboundFromDocument " + p + " Person " + d,
        "domainModelUpdated" };
    return g;
}

Golden updateDocumentHashAndName(ModelFixture& f)
{
    const qulonglong id = f.addDocument("a");
    Golden g = observe(f, [&] {
        // Name and hash end up in two rows: an update row carrying the name and an updateBlob row
        // carrying the hash, each followed by its own documentUpdated.
        return f.model->updateDocument(id, { { "hash", "abc" }, { "name", "N" } }, user());
    });
    g.expectedRows = QStringList { "document/update d=" + n(id) + " t=0 {\"name\":\"N\"}",
        "document/updateBlob d=" + n(id) + " t=0 {\"hash\":\"abc\"}" };
    g.expectedSignals = QStringList { "historyEventLogged", "documentUpdated " + n(id), "historyEventLogged",
        "documentUpdated " + n(id), "domainModelUpdated" };
    return g;
}

Golden updateDocumentUnknownKey(ModelFixture& f)
{
    const qulonglong id = f.addDocument("a");
    Golden g = observe(f, [&] {
        // One unknown key fails the whole update: the known flag key must not reach the stored row
        // either.
        return f.model->updateDocument(id, { { "flag", 3 }, { "noSuchColumn", 1 } }, user());
    });
    g.expectedResult = false;
    if (f.scalar("SELECT flag FROM Documents WHERE id = ?", { qint64(id) }).toInt() != 0)
        g.rows.append("flag written");
    return g;
}

Golden adoptProvisionedCompanyUnderOtherName(ModelFixture& f)
{
    // Provisioned row 1 is "Nordlicht Versicherung AG" by display name and "... AG 1" by name:
    // the second name finds no local duplicate and adopts the same aggregate again.
    Company first;
    first.setDisplayName("Nordlicht Versicherung AG");
    f.model->addCompany(first, user(), false);
    Company second;
    second.setDisplayName("Nordlicht Versicherung AG 1");
    Golden g = observe(f, [&] { return f.model->addCompany(second, user(), false); });
    g.expectedRows = QStringList { "company/create d=0 t=" + n(second.id()) + " <13 keys>" };
    g.expectedSignals = QStringList { "historyEventLogged", "publicAggregateQueued", "domainModelUpdated" };
    // The aggregate's sync info must now point at the second company, which must have a row of its
    // own.
    const SyncInfoPtr info = f.model->getSyncInfoByAggregateId(QUuid("00000000-0000-4000-8000-000000000001"));
    if (!info || info->modelId() != second.id() || first.id() == second.id())
        g.rows.append("aggregate not moved to the company adopted last");
    return g;
}

Golden updatePerson(ModelFixture& f)
{
    Person person;
    person.setName("Ann");
    f.model->addPerson(person, user(), false);
    Golden g = observe(f, [&] {
        return f.model->updatePerson(person.id(), { { "firstName", "Anna" } }, user());
    });
    // Only the changed key appears in the update row's change data.
    g.expectedRows = QStringList { "person/update d=0 t=" + n(person.id()) + " {\"firstName\":\"Anna\"}" };
    g.expectedSignals = QStringList { "historyEventLogged", "domainModelUpdated" };
    return g;
}

// Builds a public Company sync info for the given company with a fixed aggregate id and an
// aggregate position of -1.
SyncInfo publicSyncInfo(qulonglong companyId)
{
    SyncInfo info;
    info.setModelType(int(ModelType::Company));
    info.setModelId(companyId);
    info.setAggregateId(QUuid("{00000000-0000-4000-8000-000000000003}"));
    info.setAggregatePos(-1);
    info.setIsPublic(true);
    return info;
}

Golden saveQueuedSyncInfo(ModelFixture& f)
{
    Company company;
    company.setDisplayName("Own Company");
    f.model->addCompany(company, user(), true);
    // Saving a public sync info queues its aggregate without writing a history row.
    Golden g = observe(f, [&] { return f.model->saveSyncInfo(publicSyncInfo(company.id())); });
    g.expectedSignals = QStringList { "publicAggregateQueued", "domainModelUpdated" };
    return g;
}

Golden resaveQueuedSyncInfo(ModelFixture& f)
{
    Company company;
    company.setDisplayName("Own Company");
    f.model->addCompany(company, user(), true);
    f.model->saveSyncInfo(publicSyncInfo(company.id()));
    SyncInfo moved = publicSyncInfo(company.id());
    moved.setDeleted(true);
    // A second save of the same aggregate stores the changed deleted flag, which is read back, but
    // queues nothing again.
    Golden g = observe(f, [&] {
        return f.model->saveSyncInfo(moved)
            && f.model->getSyncInfoById(ModelType::Company, company.id())->deleted();
    });
    g.expectedSignals = QStringList { "domainModelUpdated" };
    return g;
}

Golden addLabel(ModelFixture& f)
{
    Label label;
    label.setName("Tax");
    Golden g = observe(f, [&] { return f.model->addLabel(label, user(), false); });
    // A new label writes one create row and one logged event.
    g.expectedRows = QStringList { "label/create d=0 t=" + n(label.id()) + " <9 keys>" };
    g.expectedSignals = QStringList { "historyEventLogged", "domainModelUpdated" };
    return g;
}

Golden bindNewCompany(ModelFixture& f)
{
    Label first; // takes the first "Tags" row, so the company's own id and its tag id differ
    first.setName("first");
    f.model->addLabel(first, user(), false);
    const DocumentPtr document = f.model->getDocumentById(f.addDocument("a"));
    Company company;
    company.setDisplayName("Own Company");
    Golden g = observe(f, [&] {
        // The t column of both rows must hold the company's own id, which by then differs from its
        // tag id.
        return f.model->bindCompanyToDocument(*document, company, user()) && company.id() != company.tagId();
    });
    const QString d = n(document->id()), c = n(company.id());
    g.expectedRows = QStringList { "company/create d=0 t=" + c + " <13 keys>",
        "document/bindCompany d=" + d + " t=" + c + " {}" };
    g.expectedSignals = QStringList { "historyEventLogged", "historyEventLogged",
        "tagBoundToDocument " + c + " Company " + d, "domainModelUpdated" };
    return g;
}

Golden bindStoredLabelById(ModelFixture& f)
{
    const qulonglong id = f.addDocument("a");
    Label label;
    label.setName("Tax");
    f.model->addLabel(label, user(), false);
    // Binding an already stored label by its id writes one bindLabel row.
    Golden g = observe(f, [&] { return f.model->bindTagToDocument(id, TagType::Label, label.id(), user()); });
    g.expectedRows = QStringList { "document/bindLabel d=" + n(id) + " t=" + n(label.id()) + " {}" };
    g.expectedSignals = QStringList { "historyEventLogged",
        "tagBoundToDocument " + n(label.id()) + " Label " + n(id), "domainModelUpdated" };
    return g;
}

Golden updateDocumentHashOnly(ModelFixture& f)
{
    const qulonglong id = f.addDocument("a");
    Golden g = observe(f, [&] { return f.model->updateDocument(id, { { "hash", "abc" } }, user()); });
    // Even with only the hash changed, an update row with "{}" is written before the updateBlob
    // row, each with its own documentUpdated.
    g.expectedRows = QStringList { "document/update d=" + n(id) + " t=0 {}",
        "document/updateBlob d=" + n(id) + " t=0 {\"hash\":\"abc\"}" };
    g.expectedSignals = QStringList { "historyEventLogged", "documentUpdated " + n(id), "historyEventLogged",
        "documentUpdated " + n(id), "domainModelUpdated" };
    return g;
}

Golden updateProject(ModelFixture& f)
{
    Project project;
    project.setName("Build");
    f.model->addProject(project, user(), false);
    Golden g = observe(f, [&] { return f.model->updateProject(project.id(), { { "icon", "x" } }, user()); });
    // A project update records only the changed icon key.
    g.expectedRows = QStringList { "project/update d=0 t=" + n(project.id()) + " {\"icon\":\"x\"}" };
    g.expectedSignals = QStringList { "historyEventLogged", "domainModelUpdated" };
    return g;
}

Golden updatePersonEmpty(ModelFixture& f)
{
    Person person;
    person.setName("Ann");
    f.model->addPerson(person, user(), false);
    // An empty change map succeeds while writing and sending nothing.
    Golden g = observe(f, [&] { return f.model->updatePerson(person.id(), {}, user()); });
    return g;
}

Golden localOnlyWrites(ModelFixture& f)
{
    const qulonglong id = f.addDocument("a");
    Golden g = observe(
        f, [&] { return f.model->setDocumentData(id, "keloCrashCount", "1") && f.model->rewireTag(1, 2); });
    g.expectedSignals = QStringList { "domainModelUpdated", "domainModelUpdated" };
    return g;
}

} // namespace

// Registers the function pointer type so it can serve as a QTest data column.
Q_DECLARE_METATYPE(GoldenCase)

class tst_DomainModelWrites : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void golden_data();
    void golden();
    void tagUpdateWithUnknownKeyWritesNothing_data();
    void tagUpdateWithUnknownKeyWritesNothing();
    void rolledBackAttemptLeavesNoIdInCallersTag();
    void asyncBindHandsResultBackToOwner();
    void recursiveDeletionHasEmptyIssuer();
    void renameKeepsDottedName();
    void changeDataOfStoredAndFreshRecordsAgree();
    void addedDocumentsChangeDataIsTheirStoredRecord();
    void documentsAddedTogetherStoreWhatOneAddStores();
    void changeDataDatesAreQtIsoTextInUtc_data();
    void changeDataDatesAreQtIsoTextInUtc();
    void changeDataTextIsQtsJsonText_data();
    void changeDataTextIsQtsJsonText();
    void pointerUpdateStopsAtUnknownProperty();
    void pointerUpdateKeepsHashOfOriginatedDocument();
    void restoreFolderAsRoot();
    void foldersAddedTogetherAndPathsBelow();
    void blobUsageCountTellsFailureFromZero();
    void bindByAggregateIdOnlyForCompanies();
};

void tst_DomainModelWrites::golden_data()
{
    QTest::addColumn<GoldenCase>("run");
    QTest::newRow("addDocument") << &addDocument;
    QTest::newRow("addDocument noHistory") << &addDocumentWithoutHistory;
    QTest::newRow("addDocuments") << &addDocuments;
    QTest::newRow("addDocuments one bad") << &addDocumentsOneBad;
    QTest::newRow("addDocuments once the program stops") << &addDocumentsOnceStopping;
    QTest::newRow("addFolder") << &addFolder;
    QTest::newRow("moveDocumentToFolder") << &moveDocumentToFolder;
    QTest::newRow("deleteDocument") << &deleteDocument;
    QTest::newRow("deleteDocument already deleted") << &deleteDeletedDocument;
    QTest::newRow("deleteDocument missing") << &deleteMissingDocument;
    QTest::newRow("restoreDocument unsynced deletion") << &restoreUnsyncedDeletion;
    QTest::newRow("restoreDocument synced deletion") << &restoreSyncedDeletion;
    QTest::newRow("restoreDocument without delete event") << &restoreDeletionWithoutEvent;
    QTest::newRow("restoreDocument set-aside deletion") << &restoreSetAsideDeletion;
    QTest::newRow("deleteFolderAsync tree") << &deleteFolderTree;
    QTest::newRow("deleteFolderTree again") << &deleteFolderTreeAgain;
    QTest::newRow("deleteFolder") << &deleteFolderAlone;
    QTest::newRow("addPerson") << &addPerson;
    QTest::newRow("addLabel existing") << &addExistingLabel;
    QTest::newRow("addCompany provisioned") << &addProvisionedCompany;
    QTest::newRow("adaptCompanyBySyncAggregateId known") << &adaptKnownCompany;
    QTest::newRow("bindPersonToDocument new") << &bindNewPerson;
    QTest::newRow("bindPersonToDocument bound") << &bindBoundPerson;
    QTest::newRow("bindTagToDocument zero id") << &bindZeroTag;
    QTest::newRow("unbindTagFromDocument") << &unbindPerson;
    QTest::newRow("updateDocument hash and name") << &updateDocumentHashAndName;
    QTest::newRow("updateDocument unknown key") << &updateDocumentUnknownKey;
    QTest::newRow("updatePerson") << &updatePerson;
    QTest::newRow("addCompany provisioned under another name") << &adoptProvisionedCompanyUnderOtherName;
    QTest::newRow("saveSyncInfo public") << &saveQueuedSyncInfo;
    QTest::newRow("saveSyncInfo still queued") << &resaveQueuedSyncInfo;
    QTest::newRow("addLabel new") << &addLabel;
    QTest::newRow("bindCompanyToDocument new") << &bindNewCompany;
    QTest::newRow("bindTagToDocument label") << &bindStoredLabelById;
    QTest::newRow("updateDocument hash only") << &updateDocumentHashOnly;
    QTest::newRow("updateProject") << &updateProject;
    QTest::newRow("updatePerson empty") << &updatePersonEmpty;
    QTest::newRow("document data and rewiring") << &localOnlyWrites;
}

void tst_DomainModelWrites::tagUpdateWithUnknownKeyWritesNothing_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("withKnownKey");
    // Each of the five tag kinds runs twice: with a known key next to the unknown one, and with
    // the unknown key only.
    for (const ModelType kind : { ModelType::Person, ModelType::Company, ModelType::Location,
             ModelType::Project, ModelType::Label }) {
        QTest::addRow("%s with a known key", qPrintable(modelTypeName(kind))) << int(kind) << true;
        QTest::addRow("%s only unknown", qPrintable(modelTypeName(kind))) << int(kind) << false;
    }
}

void tst_DomainModelWrites::tagUpdateWithUnknownKeyWritesNothing()
{
    QFETCH(int, kind);
    QFETCH(bool, withKnownKey);
    ModelFixture f;
    QVERIFY(f.isOpen());
    qulonglong id = 0;
    // Points at the matching update method, so a single check below covers every kind.
    bool (DomainModel::*update)(qulonglong, const QMap<QString, QVariant>&, const Parameters&) = nullptr;
    switch (ModelType(kind)) {
    case ModelType::Person: {
        Person tag;
        tag.setName("Old");
        QVERIFY(f.model->addPerson(tag, user(), true));
        id = tag.id();
        update = &DomainModel::updatePerson;
        break;
    }
    case ModelType::Company: {
        Company tag;
        tag.setName("Old");
        tag.setDisplayName("Old");
        QVERIFY(f.model->addCompany(tag, user(), true));
        id = tag.id();
        update = &DomainModel::updateCompany;
        break;
    }
    case ModelType::Location: {
        Location tag;
        tag.setName("Old");
        QVERIFY(f.model->addLocation(tag, user(), true));
        id = tag.id();
        update = &DomainModel::updateLocation;
        break;
    }
    case ModelType::Project: {
        Project tag;
        tag.setName("Old");
        QVERIFY(f.model->addProject(tag, user(), true));
        id = tag.id();
        update = &DomainModel::updateProject;
        break;
    }
    // Any other kind, here only Label, is stored as a label.
    default: {
        Label tag;
        tag.setName("Old");
        QVERIFY(f.model->addLabel(tag, user(), true));
        id = tag.id();
        update = &DomainModel::updateLabel;
        break;
    }
    }
    // The unknown key is always present, so the update must fail whether or not "name" is also
    // given.
    QMap<QString, QVariant> changes { { "noSuchColumn", 1 } };
    if (withKnownKey)
        changes.insert("name", "New");
    const qulonglong since = f.lastHistoryId();
    // The member pointer belongs to DomainModel, so it is called through a DomainModel pointer.
    QVERIFY(!(static_cast<DomainModel*>(f.model.get())->*update)(id, changes, user()));
    QCOMPARE(f.scalar("SELECT count(*) FROM Tags WHERE name = 'New'").toInt(), 0);
    // A failed update must neither rename the tag nor leave a history row, and must log which key
    // was unknown.
    QVERIFY(f.historySince(since).isEmpty());
    QVERIFY(!f.logger->matching("unknown property 'noSuchColumn'").isEmpty());
}

void tst_DomainModelWrites::golden()
{
    QFETCH(GoldenCase, run);
    ModelFixture f;
    QVERIFY(f.isOpen());
    // Each case builds its own expectations from the ids it created, so they are only known after
    // the run.
    const Golden g = run(f);
    QCOMPARE(g.result, g.expectedResult);
    QCOMPARE(g.rows, g.expectedRows);
    QCOMPARE(g.signalLines, g.expectedSignals);
}

void tst_DomainModelWrites::rolledBackAttemptLeavesNoIdInCallersTag()
{
    ModelFixture f;
    QVERIFY(f.isOpen());
    Document missing;
    missing.setId(987654); // no such row: the binding fails after the person was inserted
    Person person;
    person.setName("Carl");
    QVERIFY(!f.model->bindPersonToDocument(missing, person, Parameters()));
    // Both ids must be reset to 0, and the People table must be empty, so the rolled-back insert
    // leaves no trace.
    QCOMPARE(person.id(), 0ull);
    QCOMPARE(person.tagId(), 0ull);
    QCOMPARE(f.scalar("SELECT count(*) FROM People").toInt(), 0);
}

void tst_DomainModelWrites::asyncBindHandsResultBackToOwner()
{
    ModelFixture f;
    QVERIFY(f.isOpen());
    DocumentPtr document = f.model->getDocumentById(f.addDocument("a"));
    PersonPtr person(new Person);
    person->setName("Dora");
    // The caller's document pointer is released before the result is read, so the bind cannot rely
    // on it.
    QFuture<bool> bound = f.model->bindPersonToDocumentAsync(document, person, Parameters());
    document.clear();
    // The future gives the outcome; the person's id is only filled in afterwards, once queued
    // events run.
    QVERIFY(bound.result());
    // Handed back through the owner's event loop, never written from the pool thread.
    QTRY_VERIFY(person->id() != 0);
    QCOMPARE(f.model->getPersonById(person->id())->name(), QString("Dora"));
}

void tst_DomainModelWrites::recursiveDeletionHasEmptyIssuer()
{
    ModelFixture f;
    QVERIFY(f.isOpen());
    const qulonglong folder = f.addFolder(f.dir.filePath("root"));
    f.addDocument("a", folder);
    const qulonglong since = f.lastHistoryId();
    // The recursive deletion writes one row with an empty issuer and marks every document deleted.
    QVERIFY(f.model->deleteFolderAndDocumentsRecursively(folder, QDateTime::currentDateTimeUtc()));
    const auto rows = f.historySince(since);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].issuer, QString(""));
    QCOMPARE(f.scalar("SELECT count(*) FROM Documents WHERE deletedAt IS NULL").toInt(), 0);
    QCOMPARE(f.scalar("SELECT trashed FROM Documents").toInt(), 0); // deletion leaves the trash flag alone
}

void tst_DomainModelWrites::renameKeepsDottedName()
{
    ModelFixture f;
    QVERIFY(f.isOpen());
    // The directories are made first, since canonicalFilePath gives an empty path for anything
    // that does not exist.
    QVERIFY(QDir(f.dir.path()).mkpath("parent/old"));
    const QString parentPath = QFileInfo(f.dir.filePath("parent")).canonicalFilePath();
    const qulonglong parent = f.addFolder(parentPath);
    const FolderPtr folder = f.model->getFolderById(f.addFolder(parentPath + "/old", parent));
    // The new name is kept as "v1.2" in full; the part after the dot is not treated as an
    // extension.
    QVERIFY(f.model->renameFolder(*folder, parentPath + "/v1.2", Parameters()));
    const FolderPtr renamed = f.model->getFolderById(folder->id());
    QCOMPARE(renamed->name(), QString("v1.2"));
    QCOMPARE(renamed->fullPath(), parentPath + "/v1.2");
    QCOMPARE(renamed->parentId().toULongLong(), parent);
}

void tst_DomainModelWrites::changeDataOfStoredAndFreshRecordsAgree()
{
    ModelFixture f;
    QVERIFY(f.isOpen());
    // Built from a real file, so the file dates are set, as in a real import.
    Document document(QFileInfo(VAJ_SOURCE_DIR "/CMakeLists.txt"));
    const qulonglong since = f.lastHistoryId();
    QVERIFY(f.model->addDocument(document, Parameters()));
    const QJsonObject recorded
        = QJsonDocument::fromJson(f.historySince(since).value(0).changeData.toUtf8()).object();
    const QJsonObject stored = vaj::model::propertySet(*f.model->getDocumentById(document.id()));
    // The change data recorded at creation must equal the property set read back from the stored
    // record.
    QCOMPARE(recorded, stored);
    const QRegularExpression isoUtcMsec("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}Z$");
    // A date is UTC text with milliseconds and a trailing Z, such as "2024-03-31T01:30:05.120Z".
    QVERIFY2(isoUtcMsec.match(recorded.value("fileModified").toString()).hasMatch(),
        qPrintable(recorded.value("fileModified").toString()));
    QVERIFY(recorded.value("deletedAt").isNull());
    QVERIFY(recorded.value("pageCount").isNull());
}

// Documents added together have their creation events made before their rows exist; each event
// still carries its own row id, also when a text looks like the id's place.
void tst_DomainModelWrites::addedDocumentsChangeDataIsTheirStoredRecord()
{
    ModelFixture f;
    QVERIFY(f.isOpen());
    QList<DocumentPtr> documents;
    // Three names contain text like the JSON id member, which would be caught if ids were patched
    // into the text by search.
    for (const QString& name : { QStringLiteral("x\",\"id\":0,\"y"), QStringLiteral("\"id\":0"),
             QStringLiteral("{\"id\":0}"), QStringLiteral("plain") })
        documents.append(testing::newDocument(name));
    const qulonglong since = f.lastHistoryId();
    QVERIFY(f.model->addDocuments(documents, user()));
    const auto rows = f.historySince(since);
    QCOMPARE(rows.size(), documents.size());
    for (int i = 0; i < documents.size(); ++i) {
        const qulonglong id = documents.at(i)->id();
        QVERIFY(id != 0);
        // Rows come back in the order the documents were given, each with that document's own id.
        QCOMPARE(rows.at(i).documentId, id);
        const QByteArray stored = QJsonDocument(vaj::model::propertySet(*f.model->getDocumentById(id)))
                                      .toJson(QJsonDocument::Compact);
        QCOMPARE(rows.at(i).changeData, QString::fromUtf8(stored));
        QCOMPARE(rows.at(i).issuer, QStringLiteral("test.user"));
    }
}

// Rows of documents added together are bound from the documents' getters; they hold what a
// document added alone (bound through its properties by Qt's driver) holds, NULLs included.
void tst_DomainModelWrites::documentsAddedTogetherStoreWhatOneAddStores()
{
    ModelFixture f;
    QVERIFY(f.isOpen());
    const qulonglong folderId = f.addFolder(QStringLiteral("/data/a"));
    // A sparse document sets only name, file name and a null last access; the full one fills every
    // column with awkward values.
    const auto make = [folderId](bool sparse) {
        DocumentPtr document(new Document);
        if (sparse) {
            document->setName(QStringLiteral("sparse"));
            document->setFileName(QStringLiteral("sparse"));
            document->setLastAccess(QDateTime());
            return document;
        }
        // Ends in an unpaired low surrogate, next to non-ASCII text and an emoji.
        const QString text = QStringLiteral("Ärger \U0001F600 ") + QChar(0xdc00);
        const QDateTime time(QDate(2024, 3, 31), QTime(2, 30, 5, 120), Qt::OffsetFromUTC, 3600);
        document->setName(text);
        document->setFileName(QStringLiteral("a b"));
        document->setFileExtension(QStringLiteral("pdf"));
        document->setLanguage(QStringLiteral("deu"));
        document->setAuthor(QString(""));
        document->setType(QStringLiteral("invoice"));
        document->setDescription(text);
        document->setHash(QStringLiteral("ab12"));
        document->setOrigin(QStringLiteral("server"));
        document->setSourcePath(QStringLiteral("/data/a/a b.pdf"));
        document->setBlobUrl(QUrl::fromLocalFile(QStringLiteral("/data/a/a b.pdf")));
        for (const char* property : { "documentDate", "importDate", "fileCreated", "fileModified",
                 "deletedAt", "downloaded", "downloadFailed", "lastAccess" })
            document->setProperty(property, time.addSecs(qstrlen(property)));
        // 2^40 needs more than 32 bits, so a narrowing bind would show up.
        document->setFileSize(QVariant(qint64(1) << 40));
        document->setPageCount(QVariant(3));
        document->setKeloKitStatus(Document::NotApplicable);
        document->setTrashed(true);
        document->setDuplicate(true);
        document->setEncrypted(true);
        document->setFolderId(QVariant(folderId));
        document->setFlag(Document::purple);
        return document;
    };
    // Builds typeof([col]) || quote([col]) for every column but id, joined with '|', so one text
    // holds the type and value of each column; ids differ between rows and are left out.
    const QString columns = f.scalar(QStringLiteral("SELECT group_concat('typeof([' || name || ']) || "
                                                    "quote([' || name || '])', ' || ''|'' || ') "
                                                    "FROM pragma_table_info('Documents') WHERE name <> 'id'"))
                                .toString();
    const QString row
        = QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM [Documents] WHERE [id] = ?");
    for (const bool sparse : { false, true }) {
        const DocumentPtr alone = make(sparse);
        QVERIFY(f.model->addDocument(*alone, user()));
        QList<DocumentPtr> together { make(sparse), make(sparse) };
        QVERIFY(f.model->addDocuments(together, user()));
        // The document added alone is the reference that both batch rows must equal.
        const QString expected = f.scalar(row, { alone->id() }).toString();
        // The full row must contain an integer and the sparse row a null, so the comparison covers
        // both cases.
        QVERIFY(expected.contains(QLatin1String(sparse ? "null" : "integer")));
        for (const DocumentPtr& document : together)
            QCOMPARE(f.scalar(row, { document->id() }).toString(), expected);
    }
}

void tst_DomainModelWrites::changeDataDatesAreQtIsoTextInUtc_data()
{
    QTest::addColumn<QDateTime>("time");
    // The rows cover epoch milliseconds, local time, a negative offset on a leap day, and years 1,
    // 9999, 10000 and -5.
    QTest::newRow("fresh") << QDateTime::fromMSecsSinceEpoch(1700000000007LL, Qt::UTC);
    QTest::newRow("stored, local") << QDateTime(QDate(2024, 3, 31), QTime(2, 30, 5, 120), Qt::LocalTime);
    // At an offset of -3600, 23:59:59.999 on 2020-02-29 becomes 2020-03-01T00:59:59.999Z in UTC.
    QTest::newRow("offset") << QDateTime(
        QDate(2020, 2, 29), QTime(23, 59, 59, 999), Qt::OffsetFromUTC, -3600);
    QTest::newRow("first year") << QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC);
    QTest::newRow("last year") << QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999), Qt::UTC);
    QTest::newRow("five digit year") << QDateTime(QDate(10000, 1, 1), QTime(0, 0), Qt::UTC);
    QTest::newRow("before year 1") << QDateTime(QDate(-5, 6, 1), QTime(12, 0), Qt::UTC);
}

void tst_DomainModelWrites::changeDataDatesAreQtIsoTextInUtc()
{
    QFETCH(QDateTime, time);
    // A date's change data value is always the UTC text that Qt's ISODateWithMs format gives, even
    // for years outside four digits.
    QCOMPARE(changeDataValue(time), QJsonValue(time.toUTC().toString(Qt::ISODateWithMs)));
}

// Creation events of documents added together write their change data out directly: byte for
// byte what Qt's JSON writer makes of the record's property set.
void tst_DomainModelWrites::changeDataTextIsQtsJsonText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("size");
    QTest::addColumn<QDateTime>("time");
    const QDateTime utc = QDateTime::fromMSecsSinceEpoch(1700000000007LL, Qt::UTC);
    QTest::newRow("plain") << QStringLiteral("f0") << QVariant(qint64(14)) << utc;
    // Covers JSON escapes, slash, control characters 1 and 0x1f, and DEL.
    QTest::newRow("escapes") << QStringLiteral("a\"b\\c/d\b\f\n\r\t") + QChar(1) + QChar(0x1f) + QChar(0x7f)
                             << QVariant(qint64(0)) << utc;
    QTest::newRow("non-ASCII") << QStringLiteral("Ärger €uro 日本 \U0001F600") << QVariant(qint64(1) << 40)
                               << QDateTime(QDate(2024, 3, 31), QTime(2, 30, 5, 120), Qt::LocalTime);
    // Unpaired high and low surrogates, a negative size and an invalid date.
    QTest::newRow("unpaired surrogates")
        << QString(QChar(0xd800)) + QChar('x') + QChar(0xdc00) + QChar(0xd83d) << QVariant(qint64(-3))
        << QDateTime();
    QTest::newRow("empty, no size") << QString() << QVariant() << utc;
    // 2^53 - 1 is the largest integer a double holds exactly; the next row's 2^53 + 1 is not.
    QTest::newRow("largest exact size") << QStringLiteral("x") << QVariant(qint64(9007199254740991LL)) << utc;
    QTest::newRow("beyond exact sizes") << QStringLiteral("x") << QVariant(qint64(9007199254740993LL)) << utc;
    QTest::newRow("time with an offset") << QStringLiteral(
        "x") << QVariant(qint64(2)) << QDateTime(QDate(2024, 1, 1), QTime(0, 30), Qt::OffsetFromUTC, 3600);
    QTest::newRow("year beyond 9999")
        << QStringLiteral("x") << QVariant(qint64(1)) << QDateTime(QDate(12000, 1, 1), QTime(0, 0), Qt::UTC);
}

void tst_DomainModelWrites::changeDataTextIsQtsJsonText()
{
    QFETCH(QString, text);
    QFETCH(QVariant, size);
    QFETCH(QDateTime, time);
    Document document;
    document.setId(12345);
    document.setName(text);
    document.setFileName(text);
    document.setFileExtension(QStringLiteral("pdf"));
    document.setAuthor(text);
    document.setFileSize(size);
    document.setPageCount(size);
    document.setFileModified(time);
    document.setDeletedAt(time);
    document.setBlobUrl(QUrl::fromLocalFile(QStringLiteral("/tmp/a b/") + text));
    document.setFlag(Document::red);
    document.setTrashed(true);
    document.setFolderId(QVariant(qulonglong(7)));
    // Every other property too: a document's change data is written from its getters.
    document.setLanguage(text);
    document.setType(text);
    document.setDescription(text);
    document.setHash(text);
    document.setOrigin(text);
    document.setSourcePath(text);
    document.setObjectName(text);
    document.setDocumentDate(time);
    document.setImportDate(time);
    document.setFileCreated(time);
    document.setDownloaded(time);
    document.setDownloadFailed(time);
    document.setLastAccess(time);
    document.setKeloKitStatus(Document::NotApplicable);
    document.setDuplicate(true);
    // The direct writer must give exactly the compact text that QJsonDocument writes for the same
    // property set.
    QCOMPARE(changeDataText(document),
        QString::fromUtf8(QJsonDocument(propertySet(document)).toJson(QJsonDocument::Compact)));
}

void tst_DomainModelWrites::pointerUpdateStopsAtUnknownProperty()
{
    ModelFixture f;
    QVERIFY(f.isOpen());
    const DocumentPtr document = f.model->getDocumentById(f.addDocument("a"));
    const qulonglong since = f.lastHistoryId();
    Parameters p = user();
    // The critical message names the unknown key, the document and the issuer.
    QTest::ignoreMessage(QtCriticalMsg, "Unknown property: colour for document a issued by test.user");
    // The update stops at "colour": the author set before it stays on the object, but nothing is
    // stored or recorded.
    QVERIFY(!f.model->updateDocument(document, { { "author", "Ann" }, { "colour", "red" } }, p));
    QCOMPARE(document->author(), QString("Ann")); // set before the bad key, kept on the object
    QVERIFY(f.model->getDocumentById(document->id())->author().isEmpty());
    QVERIFY(f.historySince(since).isEmpty());
}

void tst_DomainModelWrites::pointerUpdateKeepsHashOfOriginatedDocument()
{
    ModelFixture f;
    QVERIFY(f.isOpen());
    const qulonglong id = f.addDocument("a");
    // Once the origin is "server", a user's hash change is refused, while one with noHistory set
    // is stored.
    f.model->updateDocument(id, { { "origin", "server" } }, user());
    const DocumentPtr document = f.model->getDocumentById(id);
    QVERIFY(!f.model->updateDocument(document, { { "hash", "abc" } }, user()));
    QVERIFY(f.model->getDocumentById(id)->hash().isEmpty());
    Parameters fromServer;
    fromServer.noHistory = 1;
    QVERIFY(f.model->updateDocument(document, { { "hash", "abc" } }, fromServer));
    QCOMPARE(f.model->getDocumentById(id)->hash(), QString("abc"));
}

void tst_DomainModelWrites::restoreFolderAsRoot()
{
    ModelFixture f;
    QVERIFY(f.isOpen());
    const qulonglong parent = f.addFolder(f.dir.filePath("p"));
    const qulonglong child = f.addFolder(f.dir.filePath("p/c"), parent);
    QVERIFY(f.model->deleteFolder(child, user()));
    // With 0 the restored folder keeps its parent; with 1, below, it comes back as a root with a
    // null parent.
    QVERIFY(f.model->restoreFolder(child, 0));
    QVERIFY(!f.model->getFolderById(child)->deleted());
    QCOMPARE(f.model->getFolderById(child)->parentId().toULongLong(), parent);
    QVERIFY(f.model->deleteFolder(child, user()));
    QVERIFY(f.model->restoreFolder(child, 1));
    QVERIFY(f.model->getFolderById(child)->parentId().isNull());
    // Restoring an unknown folder id fails.
    QVERIFY(!f.model->restoreFolder(4242, 0));
}

// Folders added together get their ids, or none when one cannot be added; the paths below a
// folder are those after its path and a "/", deleted records included.
void tst_DomainModelWrites::foldersAddedTogetherAndPathsBelow()
{
    ModelFixture f;
    QVERIFY(f.isOpen());
    const QString top = f.dir.filePath("top");
    const qulonglong parent = f.addFolder(top);
    const auto folder = [&](const QString& path) {
        FolderPtr made(new Folder);
        made->setName(QFileInfo(path).fileName());
        made->setFullPath(path);
        made->setParentId(parent);
        return made;
    };
    const QList<FolderPtr> together { folder(top + "/a"), folder(top + "/b") };
    QVERIFY(f.model->addFolders(together, user()));
    // The ids are handed out in list order.
    QVERIFY(together.at(0)->id() != 0 && together.at(1)->id() > together.at(0)->id());
    QCOMPARE(f.model->getFolderByFullPath(top + "/b")->id(), together.at(1)->id());
    // One path taken already: nothing is added and no id is handed out.
    const QList<FolderPtr> clash { folder(top + "/c"), folder(top + "/a") };
    // "a" is already taken, so the whole batch fails: "c" gets no id and no row.
    QVERIFY(!f.model->addFolders(clash, user()));
    QCOMPARE(clash.at(0)->id(), qulonglong(0));
    QVERIFY(!f.model->getFolderByFullPath(top + "/c"));

    QVERIFY(f.model->deleteFolder(together.at(1)->id(), user()));
    f.addFolder(top + "/a/deep", together.at(0)->id());
    // "top0", "top-2" and "top2/x" begin with the same text but not with "top/", so none of them
    // counts as below it.
    f.addFolder(top + "0", 0);
    f.addFolder(top + "-2", 0);
    f.addFolder(top + "2/x", 0);
    QStringList below;
    QVERIFY(f.model->getFolderPathsBelow(top, below));
    below.sort();
    // The deleted "b" is still listed, and so is the deeper "a/deep".
    QCOMPARE(below, QStringList({ top + "/a", top + "/a/deep", top + "/b" }));
    // A trailing slash on the path gives the same three paths.
    QVERIFY(f.model->getFolderPathsBelow(top + "/", below));
    QCOMPARE(below.size(), 3);
    QVERIFY(f.model->getFolderPathsBelow(top + "/a/deep", below));
    // A folder with nothing below leaves the list empty, replacing the three paths from before.
    QVERIFY(below.isEmpty());
}

void tst_DomainModelWrites::blobUsageCountTellsFailureFromZero()
{
    // Built with empty settings and no database, the model can only report a failed count.
    DomainModelImpl unconnected({});
    // Callers remove a blob whose count is 0; a count that could not be read must keep it.
    QCOMPARE(unconnected.getBlobUsageCount("abc"), qint64(-1));
    ModelFixture f;
    QVERIFY(f.isOpen());
    QCOMPARE(f.model->getBlobUsageCount("abc"), qint64(0));
    // The recursive CTE inserts 65537 documents that share the hash "abc".
    QVERIFY(f.exec("with recursive c(x) as (select 1 union all select x + 1 from c where x < 65537) "
                   "insert into Documents (name, fileName, hash, trashed) select 'n', 'n', 'abc', 0 from c"));
    QCOMPARE(f.model->getBlobUsageCount("abc"), qint64(65537)); // no wrap at 16 bits
    // With the Documents table renamed, the count query fails; it must log a critical message and
    // give -1, not 0.
    QVERIFY(f.exec("alter table Documents rename to Moved"));
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(".*getBlobUsageCount.*"));
    QCOMPARE(f.model->getBlobUsageCount("abc"), qint64(-1));
}

void tst_DomainModelWrites::bindByAggregateIdOnlyForCompanies()
{
    ModelFixture f;
    QVERIFY(f.isOpen());
    const qulonglong id = f.addDocument("a");
    // Binding by aggregate id fails for a Location, logging the message exactly once, while the
    // same id binds one company.
    QVERIFY(!f.model
                 ->bindTagToDocumentAsync(
                     id, TagType::Location, QString("00000000-0000-4000-8000-000000000001"), user())
                 .result());
    QCOMPARE(
        f.logger
            ->matching("There is no provisioned db for Location while binding the tag to document with id "
                + QString::number(id))
            .size(),
        1);
    QVERIFY(f.model
                ->bindTagToDocumentAsync(
                    id, TagType::Company, QString("00000000-0000-4000-8000-000000000001"), user())
                .result());
    QCOMPARE(f.model->getCompaniesForDocument(*f.model->getDocumentById(id)).size(), 1);
}

QTEST_GUILESS_MAIN(tst_DomainModelWrites)
#include "tst_domainmodelwrites.moc"
