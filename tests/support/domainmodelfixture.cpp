/*
 * Gives tests a domain model on a temporary test database, a record of the model's signals, and
 * helpers that read the HistoryEvents table directly. ModelFixture builds the model only when the
 * database opened, attaches a SignalLog to it, and tears both down in the reverse order. SignalLog
 * turns each connected model signal into one text line under a mutex, so tests compare plain
 * string lists: take drains the log, while lines copies it. addDocument and addFolder insert rows
 * through the model itself and return the new id, or 0 when the model refused.
 */
#include "domainmodelfixture.h"

#include "model/document.h"
#include "model/folder.h"

#include <QAtomicInt>
#include <QSqlError>

namespace testing {

using namespace vaj::model;

SignalLog::SignalLog(DomainModelImpl* model)
{
    // Every line is the signal's name followed by its arguments, separated by single spaces. For
    // example, binding tag 3 to document 7 logs "tagBoundToDocument 3 <type name> 7".
    auto id = [](qulonglong v) { return QString::number(v); };
    // With direct connections each line is appended in the emitting thread before the emit
    // returns. A null document is logged with id 0.
    connect(
        model, &DomainModelImpl::documentCreated, this,
        [=](DocumentPtr d) { add("documentCreated " + id(d ? d->id() : 0)); }, Qt::DirectConnection);
    connect(
        model, &DomainModelImpl::documentMovedToFolder, this,
        [=](qulonglong d, qulonglong f) { add("documentMovedToFolder " + id(d) + ' ' + id(f)); },
        Qt::DirectConnection);
    connect(
        model, &DomainModelImpl::tagBoundToDocument, this,
        [=](qulonglong t, TagType type, qulonglong d) {
            add("tagBoundToDocument " + id(t) + ' ' + tagTypeName(type) + ' ' + id(d));
        },
        Qt::DirectConnection);
    connect(
        model, &DomainModelImpl::tagUnboundFromDocument, this,
        [=](qulonglong t, TagType type, qulonglong d) {
            add("tagUnboundFromDocument " + id(t) + ' ' + tagTypeName(type) + ' ' + id(d));
        },
        Qt::DirectConnection);
    connect(
        model, &DomainModelImpl::documentAboutToBeRemoved, this,
        [=](qulonglong d) { add("documentAboutToBeRemoved " + id(d)); }, Qt::DirectConnection);
    connect(
        model, &DomainModelImpl::documentRemoved, this,
        [=](qulonglong d) { add("documentRemoved " + id(d)); }, Qt::DirectConnection);
    connect(
        model, &DomainModelImpl::resurrectDocument, this,
        [=](qulonglong d) { add("resurrectDocument " + id(d)); }, Qt::DirectConnection);
    connect(
        model, &DomainModelImpl::documentUpdated, this,
        [=](qulonglong d) { add("documentUpdated " + id(d)); }, Qt::DirectConnection);
    connect(
        model, &DomainModelImpl::domainModelUpdated, this, [=] { add("domainModelUpdated"); },
        Qt::DirectConnection);
    connect(
        model, &DomainModelImpl::historyEventLogged, this, [=] { add("historyEventLogged"); },
        Qt::DirectConnection);
    connect(
        model, &DomainModelImpl::publicAggregateQueued, this, [=] { add("publicAggregateQueued"); },
        Qt::DirectConnection);
    connect(
        model, &DomainModelImpl::folderAdded, this, [=](qulonglong f) { add("folderAdded " + id(f)); },
        Qt::DirectConnection);
    connect(
        model, &DomainModelImpl::folderDeleted, this, [=](qulonglong f) { add("folderDeleted " + id(f)); },
        Qt::DirectConnection);
}

void SignalLog::add(const QString& line)
{
    // The lock guards m_lines because direct connections may call add from whichever thread emits,
    // while a test reads from its own thread.
    std::lock_guard<std::mutex> locker(m_lock);
    m_lines.append(line);
}

QStringList SignalLog::take()
{
    std::lock_guard<std::mutex> locker(m_lock);
    QStringList lines;
    // Swapping hands back everything logged so far and empties the log in one locked step, so no
    // line is lost or returned twice across two takes.
    lines.swap(m_lines);
    return lines;
}

QStringList SignalLog::lines() const
{
    std::lock_guard<std::mutex> locker(m_lock);
    // Returns a copy and leaves the log as it is.
    return m_lines;
}

ModelFixture::ModelFixture()
{
    // Without a database, model stays null and isOpen reports false. Members that use model assume
    // a test checked isOpen first.
    if (!database.ok())
        return;
    logger.reset(new test::RecordingLogger);
    model = std::make_unique<DomainModelImpl>(logger);
    model->setDbConnectionProvider(database.provider());
    signalLog = std::make_unique<SignalLog>(model.get());
}

ModelFixture::~ModelFixture()
{
    // Destroying the log first disconnects its slots, so anything the model emits during shutdown
    // is not recorded.
    signalLog.reset();
    // model is null here when the database failed to open.
    if (model)
        model->shutdown();
    model.reset();
}

QString ModelFixture::databasePath() const
{
    return database.path();
}

bool ModelFixture::exec(const QString& sql, const QVariantList& values)
{
    return database.exec(sql, values);
}

QVariant ModelFixture::scalar(const QString& sql, const QVariantList& values)
{
    return database.scalar(sql, values);
}

qulonglong ModelFixture::lastHistoryId()
{
    // coalesce gives 0 on an empty table, so historySince(lastHistoryId()) returns every event
    // logged after this call.
    return scalar("SELECT coalesce(max(id), 0) FROM HistoryEvents").toULongLong();
}

QList<HistoryRow> ModelFixture::historySince(qulonglong id)
{
    const auto handle = database.provider()->connection("testing::ModelFixture::historySince");
    QSqlQuery query(*handle);
    query.prepare("SELECT type, documentId, tagId, folderId, changeData, issuer, synced FROM HistoryEvents "
                  "WHERE id > ? ORDER BY id");
    query.addBindValue(qint64(id));
    QList<HistoryRow> rows;
    // A failed query returns an empty list, which a test cannot tell apart from "no new events".
    if (!query.exec())
        return rows;
    while (query.next()) {
        HistoryRow row;
        row.type = query.value(0).toString();
        // NULL columns convert to 0, an empty string or false.
        row.documentId = query.value(1).toULongLong();
        row.tagId = query.value(2).toULongLong();
        row.folderId = query.value(3).toULongLong();
        row.changeData = query.value(4).toString();
        row.issuer = query.value(5).toString();
        row.synced = query.value(6).toBool();
        rows.append(row);
    }
    return rows;
}

void fillDocument(Document& document, const QString& name)
{
    document.setName(name);
    document.setFileName(name);
}

DocumentPtr newDocument(const QString& name)
{
    DocumentPtr document(new Document);
    fillDocument(*document, name);
    return document;
}

qulonglong ModelFixture::addDocument(const QString& name, qulonglong folderId, bool trashed, bool duplicate)
{
    Document document;
    fillDocument(document, name);
    document.setFileExtension("pdf");
    // The source path points into the fixture's temporary folder; this function writes no file
    // there.
    document.setSourcePath(dir.filePath(name + ".pdf"));
    document.setBlobUrl(QUrl::fromLocalFile(document.sourcePath()));
    document.setTrashed(trashed);
    document.setDuplicate(duplicate);
    // 0 means "no folder", so setFolderId is not called.
    if (folderId)
        document.setFolderId(folderId);
    Parameters quiet;
    // Setup documents are added without a history event, so they do not appear in historySince.
    quiet.noHistory = 1;
    // On success the result is the id the local document holds after the call; on failure it is 0.
    return model->addDocument(document, quiet) ? document.id() : 0;
}

qulonglong ModelFixture::addFolder(const QString& fullPath, qulonglong parentId)
{
    Folder folder;
    folder.setFullPath(fullPath);
    // The name is the last path segment, so "/a/b" gives "b".
    folder.setName(QFileInfo(fullPath).fileName());
    if (parentId)
        folder.setParentId(parentId);
    // Unlike addDocument, this passes default Parameters, so no history suppression is asked for.
    return model->addFolder(folder, Parameters()) ? folder.id() : 0;
}

} // namespace testing
