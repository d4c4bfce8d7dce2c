/*
 * Implements DataAccess on one QSqlDatabase connection and builds every statement through query(),
 * which gives it the shared statement cache and a callback that marks the object busy. Writes go
 * through execQuery, insertObject or the inserters, and each of them folds a busy result into
 * m_busy; once that flag is set, execQuery skips all further statements. Reads return through
 * orEmpty, so a failed read gives a null pointer, an empty list or 0, with ok or ran flags where a
 * caller must tell failure from no match. Tag kinds are read by joining the Tags row, aliased
 * "tag", to the kind's row, aliased "derived", and their updates are split between those two rows.
 */
#include "plugins/vaj.core.domainModel/dataaccess/dataaccessimpl.h"

#include "model/documenttagmap.h"
#include "model/fileurl.h"
#include "plugins/vaj.core.domainModel/domainmodellog.h"
#include "util/db/util/helper.h"
#include "util/db/util/statementcache.h"
#include "util/db/util/transaction.h"
#include "vaj/core/logging/logstream.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSqlRecord>

namespace vaj::model {

namespace {
// A read whose failure the query has logged gives nothing.
template <class T> T orEmpty(const util::Result<T>& result)
{
    // The default value stands for failure: a null shared pointer, an empty list or string, or 0
    // for counts and ids.
    return result ? *result : T();
}

bool changedRows(const util::Result<int>& rows)
{
    // True only when the statement ran and changed at least one row, so an update, move or touch
    // whose id matches no row counts as failed.
    return rows && *rows > 0;
}

QString context(const char* operation)
{
    // The context each statement logs its errors under, e.g.
    // "vaj::model::DataAccessImpl::touchDocument".
    return QStringLiteral("vaj::model::DataAccessImpl::") + QLatin1String(operation);
}

QVariant idValue(qulonglong id)
{
    // Ids are bound as signed 64-bit integers, the width SQLite stores integers in.
    return QVariant(qint64(id));
}

const QString LabelType = QString::fromLatin1(Tag::LabelTypeId);

// Every column of the "Tags" row, read onto a record's tag part, and the kinds' own columns.
const QString TagColumns = helper::readerColumns(Tag::staticMetaObject, QStringLiteral("tag"));
const QString LocationColumns = helper::readerColumns(Location::staticMetaObject, QStringLiteral("derived"));
const QString PersonColumns = helper::readerColumns(Person::staticMetaObject, QStringLiteral("derived"));
// Companies also read their aggregate id from the left-joined SyncInfo row [si] under the same
// "derived/" prefix, so that the reader sets it on the company; every query that uses
// CompanyColumns must therefore also join CompanySync.
const QString CompanyColumns = QStringLiteral("[si].[aggregateId] as [derived/aggregateId],")
    + helper::readerColumns(Company::staticMetaObject, QStringLiteral("derived"));
const QString ProjectColumns = helper::readerColumns(Project::staticMetaObject, QStringLiteral("derived"));

QString select(const QString& kindColumns, const QString& rest)
{
    // Builds "select <tag columns>[,<kind columns>] <rest>"; labels pass no kind columns and read
    // only the tag part.
    QString text = QStringLiteral("select ") + TagColumns;
    if (!kindColumns.isEmpty())
        text += QLatin1Char(',') + kindColumns;
    return text + QLatin1Char(' ') + rest;
}

const QString LocationFrom = QStringLiteral(
    "from [Tags] as [tag] inner join [Locations] [derived] on ([derived].[tagId] = [tag].[id]) ");
const QString PersonFrom = QStringLiteral(
    "from [Tags] as [tag] inner join [People] [derived] on ([derived].[tagId] = [tag].[id]) ");
const QString ProjectFrom = QStringLiteral(
    "from [Tags] as [tag] inner join [Projects] [derived] on ([derived].[tagId] = [tag].[id]) ");
const QString CompanyFrom = QStringLiteral(
    "from [Tags] as [tag] inner join [Companies] [derived] on ([derived].[tagId] = [tag].[id]) ");
const QString BoundTo = QStringLiteral("inner join [DocumentsTags] [dt] on ([dt].[tagId] = [tag].[id]) ");
// The join's placeholder takes the company model type; it comes before the where clause in the
// text, so its value is bound first.
const QString CompanySync = QStringLiteral(
    "left join [SyncInfo] [si] on ([si].[modelId] = [derived].[id] and [si].[modelType] = ?) ");
// Keeps companies whose sync record is a company record, and also companies with no sync record,
// for which the left join gives NULL; this condition needs its own model-type value bound.
const QString CompanySyncCondition = QStringLiteral("([si].[modelType] = ? or [si].[modelType] is NULL)");

const QVariant CompanyModelType = QVariant(int(ModelType::Company));
const QVariant ProjectModelType = QVariant(int(ModelType::Project));

// The tag part of a kind record, or the label itself.
template <class T> Tag& tagPart(T& record)
{
    return record.tag();
}

template <class T> QList<helper::ObjectReader> readersFor(T& record)
{
    // Two readers map the aliased columns: "tag/..." onto the record's Tags part and "derived/..."
    // onto the kind record itself.
    return { helper::ObjectReader(QStringLiteral("tag"), tagPart(record), Tag::staticMetaObject),
        helper::ObjectReader(QStringLiteral("derived"), record, T::staticMetaObject) };
}

template <> QList<helper::ObjectReader> readersFor<Label>(Label& record)
{
    // A label is its Tags row alone, so only the tag reader is used.
    return { helper::ObjectReader(QStringLiteral("tag"), record.tag(), Tag::staticMetaObject) };
}

// The table of a tag kind's own rows; empty for labels (no row of their own) and no kind.
QString tableOf(TagType type)
{
    return type == TagType::Label ? QString() : kindTable(modelKind(type));
}

// The path as the prefix of everything below it: with exactly the one "/" it may already end in.
QString withSlash(const QString& path)
{
    // For example "/Docs" gives "/Docs/", while the root "/" stays "/", so a prefix built from it
    // never has a doubled slash.
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

} // namespace

DataAccessImpl::DataAccessImpl(
    QSqlDatabase* connection, const core::logging::LoggerPtr& logger, helper::StatementCache* cache)
    : m_connection(connection)
    , m_logger(logger)
    , m_cache(cache)
{
}

DataAccessImpl::~DataAccessImpl() = default;

bool DataAccessImpl::isBusy() const
{
    return m_busy;
}

helper::Query DataAccessImpl::query(const QString& sql)
{
    // Sticky: a later statement that succeeds does not make the attempt sound again.
    return helper::Query(
        *m_connection, sql, [this] { m_busy = true; }, m_cache);
}

util::Result<int> DataAccessImpl::execQuery(helper::Query& statement, const QString& context)
{
    // After a busy statement the attempt is lost anyway; running more statements only
    // prolongs it.
    if (m_busy)
        return util::failure(
            QStringLiteral("DataAccessImpl: skipped after a busy statement: %1").arg(context));
    return statement.rowsAffected(QStringLiteral("DataAccessImpl: Error for %1").arg(context));
}

// Inserts one record through the statement cache; the inserter's busy state is merged in, so a
// busy insert also marks the attempt lost.
template <class T> bool DataAccessImpl::insertObject(T& object)
{
    helper::ObjectInserter<T> inserter(*m_connection, m_cache);
    const bool ok = inserter.insert(object);
    m_busy = m_busy || inserter.wasBusy();
    return ok;
}

// Builds "UPDATE [table] SET [k1] = ?, [k2] = ? WHERE [id]=?" from the changes, then binds their
// values followed by the id. A null or invalid "id" entry is dropped; any other "id" value is
// refused.
bool DataAccessImpl::runUpdate(const QMetaObject& meta, qulonglong id, const Changes& input)
{
    const QString table = helper::tableName(meta);
    Changes changes = input;
    if (changes.contains(QStringLiteral("id"))) {
        const QVariant value = changes.value(QStringLiteral("id"));
        if (value.isValid() && !value.isNull()) {
            qCCritical(lcDomainModel, "Updating id property not allowed: %s", table.toUtf8().constData());
            return false;
        }
        changes.remove(QStringLiteral("id"));
    }
    // An update with nothing left to set is refused and logged instead of being run as a statement
    // that does nothing.
    if (changes.isEmpty()) {
        qCCritical(lcDomainModel, "%s",
            QStringLiteral("At least one property required to update %1 %2")
                .arg(table)
                .arg(id)
                .toUtf8()
                .constData());
        return false;
    }
    // The keys go into the statement text: only stored properties of the record class pass.
    QStringList assignments;
    for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
        if (!helper::isStoredProperty(meta, it.key())) {
            qCCritical(lcDomainModel, "%s",
                QStringLiteral("Unknown property '%1' for %2").arg(it.key(), table).toUtf8().constData());
            return false;
        }
        assignments << QStringLiteral("[%1] = ?").arg(it.key());
    }
    const QString sql = QStringLiteral("UPDATE [%1] SET %2 WHERE [id]=?")
                            .arg(table, assignments.join(QStringLiteral(", ")));
    helper::Query update = query(sql);
    // QMap iterates in key order both here and where the assignments were built, so each value
    // lands on its own placeholder; e.g. {name, city} gives "[city] = ?, [name] = ?", bound city
    // first, then name.
    for (const QVariant& value : changes)
        update.bind(value);
    update.bind(idValue(id));
    return changedRows(
        execQuery(update, QStringLiteral("%1, table name %2").arg(context("runUpdate"), table)));
}

qulonglong DataAccessImpl::getTagIdForDerived(const QString& table, qulonglong derivedId)
{
    // Reads the kind row's tagId; a failed read gives 0, which the callers take as "no tag".
    return orEmpty(query(QStringLiteral("SELECT [tagId] FROM [%1] WHERE [id]=?").arg(table))
                       .bind(idValue(derivedId))
                       .getSingleValue<qulonglong>(context("getTagIdForDerived")));
}

qulonglong DataAccessImpl::getTagIdForDerived(TagType type, qulonglong derivedId)
{
    const QString table = tableOf(type);
    // Labels have no kind table, so they give 0 here; for a label, derivedId is already the tag id
    // (see resolveTagId).
    return table.isEmpty() ? 0 : getTagIdForDerived(table, derivedId);
}

bool DataAccessImpl::updateDerived(const QMetaObject& kind, qulonglong kindId, const Changes& changes)
{
    // Splits the changes by which record class stores each key: Tags properties go to the Tags
    // row, found through the kind row's tagId; the kind's own properties go to its row; a key
    // stored by both goes to both.
    const QString table = helper::tableName(kind);
    Changes tagChanges;
    Changes kindChanges;
    for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
        const bool forTag = helper::isStoredProperty(Tag::staticMetaObject, it.key());
        const bool forKind = helper::isStoredProperty(kind, it.key());
        if (!forTag && !forKind) {
            qCCritical(lcDomainModel, "%s",
                QStringLiteral("Unknown property '%1' for %2").arg(it.key(), table).toUtf8().constData());
            return false;
        }
        if (forTag)
            tagChanges.insert(it.key(), it.value());
        if (forKind)
            kindChanges.insert(it.key(), it.value());
    }
    // Looking up the tag id first also makes an update of a missing kind row fail before anything
    // is written.
    const qulonglong tagId = getTagIdForDerived(table, kindId);
    if (tagId == 0)
        return false;
    // A change of only the tag part (a rename) or only the kind's own columns is a whole
    // update; each row is written only when it has something to change.
    tagChanges.remove(QStringLiteral("id"));
    kindChanges.remove(QStringLiteral("id"));
    if (changes.value(QStringLiteral("id")).isValid() && !changes.value(QStringLiteral("id")).isNull()) {
        qCCritical(lcDomainModel, "Updating id property not allowed: %s", table.toUtf8().constData());
        return false;
    }
    // With nothing to write, runUpdate receives the empty map, which it logs and refuses, so the
    // update fails the same way a direct runUpdate call would.
    if (tagChanges.isEmpty() && kindChanges.isEmpty())
        return runUpdate(kind, kindId, kindChanges);
    // The Tags row is written first; if that write fails, the kind row's update is not tried.
    if (!tagChanges.isEmpty() && !runUpdate(Tag::staticMetaObject, tagId, tagChanges))
        return false;
    return kindChanges.isEmpty() || runUpdate(kind, kindId, kindChanges);
}

template <class T> bool DataAccessImpl::addDerived(T& record)
{
    // The Tags row is inserted first so that its new id can be copied into the kind record's tagId
    // before the kind row is inserted; if the Tags insert fails, no kind row is written.
    if (!addTag(record.tag()))
        return false;
    record.setTagId(record.tag().id());
    return insertObject(record);
}

template <class T>
QList<QSharedPointer<T>> DataAccessImpl::readTags(
    const QString& sql, const QVariantList& values, const QString& context, bool* ran)
{
    // Runs one select with values bound in order and builds one record per row through readersFor;
    // ran (when given) receives whether the query ran, because an empty list alone cannot tell a
    // failure from no match.
    QList<QSharedPointer<T>> records;
    helper::Query select = query(sql);
    for (const QVariant& value : values)
        select.bind(value);
    const util::Result<> read
        = select.forEachRow(context, helper::tableName<T>(), [&records](const QSqlQuery& row) {
              QSharedPointer<T> record(new T());
              QList<helper::ObjectReader> readers = readersFor(*record);
              helper::readObjects(row.record(), readers);
              records << record;
          });
    if (ran)
        *ran = bool(read);
    return records;
}

// Documents

bool DataAccessImpl::addDocumentData(const Document& document)
{
    // Each dynamic property of the document becomes one DocumentData row keyed by its name. The
    // document must already have its id, so this runs after the insert, and it stops at the first
    // failed write.
    for (const QByteArray& name : document.dynamicPropertyNames()) {
        if (!setDocumentData(
                document.id(), QString::fromUtf8(name), document.property(name.constData()).toString()))
            return false;
    }
    return true;
}

bool DataAccessImpl::addDocument(Document& document)
{
    // && stops after a failed insert, so no data rows are written for a document that has no id.
    return insertObject(document) && addDocumentData(document);
}

bool DataAccessImpl::addDocuments(
    const QList<DocumentPtr>& documents, const QVector<helper::BoundValue>* rows)
{
    helper::ObjectInserter<Document> inserter(*m_connection, m_cache);
    const bool ok = rows ? inserter.insertAll(*m_connection, m_cache, documents, *rows)
                         : inserter.insertAll(*m_connection, m_cache, documents);
    m_busy = m_busy || inserter.wasBusy();
    if (!ok)
        return false;
    // Data rows are written only after every document in the batch has its id; the first failed
    // write ends the call.
    for (const DocumentPtr& document : documents) {
        if (!addDocumentData(*document))
            return false;
    }
    return true;
}

QList<DocumentPtr> DataAccessImpl::getDocuments()
{
    return orEmpty(
        query(helper::selectStatement(Document::staticMetaObject)).list<Document>(context("getDocuments")));
}

bool DataAccessImpl::updateDocument(qulonglong documentId, const Changes& changes)
{
    return runUpdate(Document::staticMetaObject, documentId, changes);
}

bool DataAccessImpl::touchDocument(qulonglong documentId)
{
    helper::Query touch = query(QStringLiteral("UPDATE [Documents] SET [lastAccess]=? WHERE [id]=?"));
    // The access time is stored in UTC.
    touch.bind(QDateTime::currentDateTimeUtc()).bind(idValue(documentId));
    return changedRows(execQuery(touch, context("touchDocument")));
}

bool DataAccessImpl::setDocumentData(qulonglong documentId, const QString& key, const QString& value)
{
    // OR REPLACE makes a row that clashes on a unique constraint give way to the new one instead
    // of failing.
    helper::Query write = query(QStringLiteral(
        "INSERT OR REPLACE INTO [DocumentData] ([documentId], [key], [value]) VALUES(?, ?, ?)"));
    write.bind(idValue(documentId)).bind(key).bind(value);
    return bool(execQuery(write, context("setDocumentData")));
}

QString DataAccessImpl::getDocumentData(qulonglong documentId, const QString& key, bool& ok)
{
    const util::Result<QString> value
        = query(QStringLiteral("SELECT [value] FROM [DocumentData] WHERE [documentId]=? AND [key]=?"))
              .bind(idValue(documentId))
              .bind(key)
              .getSingleValue<QString>(context("getDocumentData"));
    // ok separates a failed read from a stored empty value; both of them return an empty string.
    ok = bool(value);
    return orEmpty(value);
}

bool DataAccessImpl::moveDocumentToFolder(const Document& document, const Folder& folder)
{
    helper::Query move = query(QStringLiteral("UPDATE [Documents] SET [folderId] = ? WHERE [id] = ?"));
    move.bind(idValue(folder.id())).bind(idValue(document.id()));
    return changedRows(execQuery(move, context("moveDocumentToFolder")));
}

bool DataAccessImpl::getLiveDocumentIdsInFolder(qulonglong folderId, QList<qulonglong>& ids)
{
    // The ids are appended to the caller's list in ascending order; the list is not cleared first.
    return bool(query(QStringLiteral("SELECT [id] FROM [Documents]"))
                    .where(QStringLiteral("[folderId] = ? AND [deletedAt] IS NULL ORDER BY [id]"))
                    .bind(idValue(folderId))
                    .forEachRow(context("getLiveDocumentIdsInFolder"), helper::tableName<Document>(),
                        [&ids](const QSqlQuery& row) { ids.append(row.value(0).toULongLong()); }));
}

helper::Query DataAccessImpl::documentsInFolderQuery(
    qulonglong folderId, bool recursive, const QString& columns)
{
    // Shared by the three folder reads. With empty columns it selects whole documents from
    // UntrashedDocuments, otherwise only the given columns; either way exactly one value, the
    // folder id, is bound.
    helper::Query folderQuery
        = query(columns.isEmpty() ? helper::selectStatement(
                    Document::staticMetaObject, QString(), QStringLiteral("UntrashedDocuments"))
                                  : QStringLiteral("SELECT %1 FROM [UntrashedDocuments]").arg(columns));
    // For the folder "/Docs" the prefix is "/Docs/": "/Docs" and "/Docs/2024" match, while
    // "/Docs2" and "/docs/x" do not; for the root "/" the prefix is "/", so every path starting
    // with "/" matches.
    if (recursive) {
        // The exact subtree: the folder and every folder whose path continues it after a "/",
        // compared byte for byte (no LIKE: it would match "Docs2" under "Docs" and ignore case).
        // A path that ends in "/" (the root "/") is its own prefix.
        folderQuery.where(QStringLiteral(
            "[UntrashedDocuments].[folderId] IN (SELECT [sub].[id] FROM [Folders] [sub], "
            "(SELECT [fullPath] AS [path], CASE WHEN substr([fullPath], -1) = '/' THEN [fullPath] "
            "ELSE [fullPath] || '/' END AS [prefix] FROM [Folders] WHERE [id]=?) [root] "
            "WHERE [sub].[fullPath] = [root].[path] "
            "OR substr([sub].[fullPath], 1, length([root].[prefix])) = [root].[prefix])"));
    } else {
        folderQuery.where(QStringLiteral("[UntrashedDocuments].[folderId]=?"));
    }
    folderQuery.bind(idValue(folderId));
    return folderQuery;
}

QList<DocumentPtr> DataAccessImpl::getDocumentsInFolder(qulonglong folderId, bool recursive)
{
    return orEmpty(
        documentsInFolderQuery(folderId, recursive).list<Document>(context("getDocumentsInFolder")));
}

QList<StoredFile> DataAccessImpl::getStoredFilesInFolder(qulonglong folderId, bool recursive)
{
    QList<StoredFile> files;
    helper::Query select = documentsInFolderQuery(folderId, recursive,
        QStringLiteral("[UntrashedDocuments].[id], [UntrashedDocuments].[folderId], "
                       "[UntrashedDocuments].[fileName], [UntrashedDocuments].[fileExtension], "
                       "[UntrashedDocuments].[fileSize], [UntrashedDocuments].[fileModified], "
                       "[UntrashedDocuments].[blobUrl]"));
    // Values by position: a record per row would cost more than the row.
    select.forEachRow(context("getStoredFilesInFolder"), [&files](const QSqlQuery& rows) {
        StoredFile file;
        file.id = rows.value(0).toULongLong();
        file.folderId = rows.value(1).toULongLong();
        file.fileName = rows.value(2).toString();
        file.fileExtension = rows.value(3).toString();
        const QVariant size = rows.value(4);
        // A NULL size leaves fileSize at its default instead of becoming 0, so an unknown size
        // stays distinguishable from an empty file.
        if (!size.isNull())
            file.fileSize = QVariant(size.toLongLong());
        file.fileModified = helper::dateTimeFromColumn(rows.value(5));
        file.blobUrl = rows.value(6).toString();
        files.append(file);
    });
    return files;
}

int DataAccessImpl::countDocumentsInFolder(qulonglong folderId, bool recursive)
{
    // Counts the rows the same select would return, under the same folder or subtree rule.
    return documentsInFolderQuery(folderId, recursive).count();
}

DocumentPtr DataAccessImpl::getDocumentByFullPath(const QString& fullPath)
{
    // Splits "/Docs/report.pdf" into the folder "/Docs", the base name "report" and the suffix
    // "pdf"; completeBaseName keeps all but the last suffix, so "a.tar.gz" gives "a.tar" and "gz".
    const QFileInfo file(fullPath);
    const int separator = fullPath.lastIndexOf(QLatin1Char('/'));
    // A path without "/" gives an empty folder path, and "/x.pdf" gives "", which with the added
    // "/" matches the root. The extension column is coalesced to '' so that a file without an
    // extension matches an empty suffix. Live rows sort first (deletedAt is null gives 0), then
    // the newest id.
    const QString folderPath = separator < 0 ? QString() : fullPath.left(separator);
    // A folder may be stored with a trailing "/" (always so the root "/").
    // A soft-deleted row may share the path with the live one that replaced it.
    return orEmpty(query(helper::selectStatement(Document::staticMetaObject, QStringLiteral("Documents"))
        + QStringLiteral(" inner join [Folders] on [Folders].[id] = [Documents].[folderId]"))
                       .where(QStringLiteral(
                           "[Documents].[fileName] = ? and coalesce([Documents].[fileExtension], '') = ? "
                           "and ([Folders].[fullPath] = ? or [Folders].[fullPath] = ?) "
                           "order by ([Documents].[deletedAt] is not null), [Documents].[id] desc"))
                       .bind(file.completeBaseName())
                       .bind(QString(QLatin1String("")) + file.suffix())
                       .bind(folderPath)
                       .bind(folderPath + QLatin1Char('/'))
                       .one<Document>(context("getDocumentByFullPath")));
}

DocumentPtr DataAccessImpl::getDocumentById(qulonglong documentId)
{
    return orEmpty(query(helper::selectStatement(Document::staticMetaObject))
                       .where(QStringLiteral("[id] = ?"))
                       .bind(idValue(documentId))
                       .one<Document>(context("getDocumentById")));
}

DocumentOnRecord DataAccessImpl::getDocumentOnRecordById(qulonglong documentId)
{
    // Reads the raw row as a record, which is empty when the read fails, and wraps it instead of
    // building a Document object.
    return DocumentOnRecord(orEmpty(query(helper::selectStatement(Document::staticMetaObject))
                                        .where(QStringLiteral("[id] = ?"))
                                        .bind(idValue(documentId))
                                        .record(context("getDocumentOnRecordById"))));
}

QList<DocumentPtr> DataAccessImpl::getDocumentsByHash(const QString& hash)
{
    return orEmpty(query(helper::selectStatement(Document::staticMetaObject, QStringLiteral("Documents"))
        + QStringLiteral(" where [Documents].[hash] = ?"))
                       .bind(hash)
                       .list<Document>(context("getDocumentsByHash")));
}

QList<DocumentPtr> DataAccessImpl::getDocumentsByContentHash(const QString& hash)
{
    // Finds documents through their DocumentData row under the key 'document/content-ocr', whose
    // value is compared with the given hash.
    return orEmpty(query(helper::selectStatement(Document::staticMetaObject, QStringLiteral("Documents"))
        + QStringLiteral(" inner join [DocumentData] on [DocumentData].[documentId] = [Documents].[id] "
                         "AND [DocumentData].[key] = 'document/content-ocr'"))
                       .where(QStringLiteral("[DocumentData].[value] = ?"))
                       .bind(hash)
                       .list<Document>(context("getDocumentsByContentHash")));
}

bool DataAccessImpl::isDocumentInFolder(const Document& document, const Folder& folder, bool& ok)
{
    // The count over id and folder is 1 when the document sits in that folder and 0 otherwise; ok
    // tells a failed read from 0.
    const util::Result<qulonglong> count = query(QStringLiteral("select count(*) from [Documents]"))
                                               .where(QStringLiteral("[id] = ? and [folderId] = ?"))
                                               .bind(idValue(document.id()))
                                               .bind(idValue(folder.id()))
                                               .getSingleValue<qulonglong>(context("isDocumentInFolder"));
    ok = bool(count);
    return orEmpty(count) == 1;
}

QUrl DataAccessImpl::getBlobUrlByDocumentId(qulonglong documentId)
{
    return orEmpty(query(QStringLiteral("SELECT [blobUrl] FROM [Documents] WHERE [id]=?"))
                       .bind(idValue(documentId))
                       .getSingleValue<QUrl>(context("getBlobUrlByDocumentId")));
}

quint64 DataAccessImpl::getBlobUsageCount(const QString& hash, bool* ok)
{
    const util::Result<qint64> count
        = query(QStringLiteral("SELECT COUNT(*) AS [blobCount] FROM [Documents] WHERE [trashed]=0 "
                               "AND [folderId] IS NULL AND [hash]=?"))
              .bind(hash)
              .getSingleValue<qint64>(context("getBlobUsageCount"));
    if (ok)
        *ok = bool(count);
    return quint64(orEmpty(count));
}

// Folders

bool DataAccessImpl::addFolder(Folder& folder)
{
    return insertObject(folder);
}

FolderPtr DataAccessImpl::getFolderById(qulonglong folderId)
{
    return orEmpty(query(helper::selectStatement(Folder::staticMetaObject))
                       .where(QStringLiteral("[id] = ?"))
                       .bind(idValue(folderId))
                       .one<Folder>(context("getFolderById")));
}

FolderPtr DataAccessImpl::getFolderByFullPath(const QString& fullPath)
{
    return orEmpty(query(helper::selectStatement(Folder::staticMetaObject))
                       .where(QStringLiteral("[Folders].[fullPath] = ?"))
                       .bind(fullPath)
                       .one<Folder>(context("getFolderByFullPath")));
}

QList<FolderPtr> DataAccessImpl::getRootFolders()
{
    // A folder counts as present when deleted is NULL or 0; root folders are those with no parent.
    return orEmpty(query(helper::selectStatement(Folder::staticMetaObject))
                       .where(QStringLiteral("[parentId] is NULL AND ([deleted] IS NULL OR [deleted]=0)"))
                       .list<Folder>(context("getRootFolders")));
}

QList<FolderPtr> DataAccessImpl::getSubFolders(qulonglong parentId)
{
    return orEmpty(query(helper::selectStatement(Folder::staticMetaObject))
                       .where(QStringLiteral("[parentId] = ? AND ([deleted] IS NULL OR [deleted]=0)"))
                       .bind(idValue(parentId))
                       .list<Folder>(context("getSubFolders")));
}

bool DataAccessImpl::getFolderPathsBelow(const QString& fullPath, QStringList& paths)
{
    // The paths that begin with the folder's path and a "/" are those from "path/" up to
    // "path0" ("0" follows "/"), byte for byte: a range of the unique index of paths.
    const QString below = withSlash(fullPath);
    // For "/Docs" the range runs from "/Docs/" to "/Docs0", so "/Docs/a" is in and "/Docs2" is
    // out; for the root "/" it runs from "/" to "0", which covers every path starting with "/".
    const QString after = below.left(below.size() - 1) + QLatin1Char('0');
    // The paths are appended to the caller's list; the folder's own path sorts below "path/" and
    // is never in the range.
    return bool(query(QStringLiteral("SELECT [fullPath] FROM [Folders]"))
                    .where(QStringLiteral("[fullPath] >= ? AND [fullPath] < ?"))
                    .bind(below)
                    .bind(after)
                    .forEachRow(context("getFolderPathsBelow"), helper::tableName<Folder>(),
                        [&paths](const QSqlQuery& row) { paths.append(row.value(0).toString()); }));
}

bool DataAccessImpl::updateFolder(qulonglong folderId, const Changes& changes)
{
    const QString fullPathKey = QStringLiteral("fullPath");
    // A rename must bring its new full path, because the name alone would leave the stored paths
    // of the folder and its subtree out of step.
    if (changes.contains(QStringLiteral("name")) && !changes.contains(fullPathKey)) {
        VAJ_LOG(m_logger, Error) << "Updating the name also necessitates changes to the full path";
        return false;
    }
    if (changes.contains(fullPathKey)) {
        // The old path is read before any statement runs so that it can serve as the prefix to
        // rewrite; a missing folder makes the update fail.
        const FolderPtr folder = getFolderById(folderId);
        if (!folder)
            return false;
        const QString oldPath = folder->fullPath();
        const QString newPath = changes.value(fullPathKey).toString();
        const QString updateContext = context("updateFolder");

        // Paths and URLs are compared by characters in SQL on both sides (length() and substr()
        // count characters), so any text survives the rewrite.
        helper::Query folders
            = query(QStringLiteral("UPDATE [Folders] SET [fullPath]=(? || substr([fullPath], length(?) + 1)) "
                                   "WHERE substr([fullPath], 1, length(?)) = ?"));
        // Only rows below the folder match the prefix "old/": when "/A" becomes "/B", "/A/x" turns
        // into "/B/x", while "/A" itself and "/AB" are untouched. The folder's own path is set by
        // the runUpdate at the end.
        const QString oldBelow = withSlash(oldPath);
        folders.bind(withSlash(newPath)).bind(oldBelow).bind(oldBelow).bind(oldBelow);
        if (!execQuery(folders, updateContext))
            return false;

        helper::Query documents
            = query(QStringLiteral("UPDATE [Documents] SET [blobUrl]=(? || substr([blobUrl], length(?) + 1)) "
                                   "WHERE substr([blobUrl], 1, length(?)) = ?"));
        // Blob URLs are rewritten the same way, using the URL text of both paths with one trailing
        // slash, so the URLs of documents in the subtree follow the new path.
        const QString oldUrl = withSlash(fileUrlText(oldPath));
        documents.bind(withSlash(fileUrlText(newPath))).bind(oldUrl).bind(oldUrl).bind(oldUrl);
        if (!execQuery(documents, updateContext))
            return false;
    }
    // Finally the folder's own row gets every change, fullPath included; a failed subtree rewrite
    // returns before this point.
    return runUpdate(Folder::staticMetaObject, folderId, changes);
}

// Tags and their kinds

bool DataAccessImpl::addTag(Tag& tag)
{
    return insertObject(tag);
}

bool DataAccessImpl::addLocation(Location& location)
{
    return addDerived(location);
}

bool DataAccessImpl::addPerson(Person& person)
{
    return addDerived(person);
}

bool DataAccessImpl::addCompany(Company& company)
{
    return addDerived(company);
}

bool DataAccessImpl::addProject(Project& project)
{
    return addDerived(project);
}

bool DataAccessImpl::updateLocation(qulonglong locationId, const Changes& changes)
{
    return updateDerived(Location::staticMetaObject, locationId, changes);
}

bool DataAccessImpl::updatePerson(qulonglong personId, const Changes& changes)
{
    return updateDerived(Person::staticMetaObject, personId, changes);
}

bool DataAccessImpl::updateCompany(qulonglong companyId, const Changes& changes)
{
    return updateDerived(Company::staticMetaObject, companyId, changes);
}

bool DataAccessImpl::updateProject(qulonglong projectId, const Changes& changes)
{
    return updateDerived(Project::staticMetaObject, projectId, changes);
}

bool DataAccessImpl::updateLabel(qulonglong tagId, const Changes& changes)
{
    // Tag id 0 is refused at once; any other id goes straight to the Tags row, since a label has
    // no row of its own.
    if (tagId == 0)
        return false;
    return runUpdate(Tag::staticMetaObject, tagId, changes);
}

LocationPtr DataAccessImpl::getLocationById(qulonglong locationId)
{
    // value(0) gives a null pointer when no row matched or the read failed.
    return readTags<Location>(
        select(LocationColumns, LocationFrom + QStringLiteral("where [derived].[id] = ?")),
        { idValue(locationId) }, context("getLocationById"))
        .value(0);
}

LocationPtr DataAccessImpl::getLocationByName(const QString& name)
{
    // Matches on the kind's city column, not on the tag name.
    return readTags<Location>(
        select(LocationColumns, LocationFrom + QStringLiteral("where [derived].[city] = ?")), { name },
        context("getLocationByName"))
        .value(0);
}

QList<LocationPtr> DataAccessImpl::getLocationsForDocument(const Document& document)
{
    return readTags<Location>(
        select(LocationColumns, LocationFrom + BoundTo + QStringLiteral("where [dt].[documentId] = ?")),
        { idValue(document.id()) },
        QStringLiteral("%1 with id %2").arg(context("getLocationsForDocument")).arg(document.id()));
}

PersonPtr DataAccessImpl::getPersonById(qulonglong personId)
{
    return readTags<Person>(select(PersonColumns, PersonFrom + QStringLiteral("where [derived].[id] = ?")),
        { idValue(personId) }, context("getPersonById"))
        .value(0);
}

QList<PersonPtr> DataAccessImpl::getPersonsForDocument(const Document& document)
{
    return readTags<Person>(
        select(PersonColumns, PersonFrom + BoundTo + QStringLiteral("where [dt].[documentId] = ?")),
        { idValue(document.id()) }, context("getPersonsForDocument"));
}

CompanyPtr DataAccessImpl::getCompanyById(qulonglong companyId)
{
    // Values follow the placeholders in their order in the text: the join's model type, then the
    // id, then the where condition's model type.
    return readTags<Company>(select(CompanyColumns,
                                 CompanyFrom + CompanySync + QStringLiteral("where [derived].[id] = ? AND ")
                                     + CompanySyncCondition),
        { CompanyModelType, idValue(companyId), CompanyModelType }, context("getCompanyById"))
        .value(0);
}

CompanyPtr DataAccessImpl::getCompanyByName(const QString& displayName)
{
    return readTags<Company>(
        select(CompanyColumns,
            CompanyFrom + CompanySync + QStringLiteral("where [derived].[displayName] = ? AND ")
                + CompanySyncCondition),
        { CompanyModelType, displayName, CompanyModelType }, context("getCompanyByName"))
        .value(0);
}

QList<CompanyPtr> DataAccessImpl::getCompaniesForDocument(const Document& document)
{
    return readTags<Company>(
        select(CompanyColumns,
            CompanyFrom + BoundTo + CompanySync + QStringLiteral("where [dt].[documentId] = ? AND ")
                + CompanySyncCondition),
        { CompanyModelType, idValue(document.id()), CompanyModelType }, context("getCompaniesForDocument"));
}

ProjectPtr DataAccessImpl::getProjectById(qulonglong projectId)
{
    return readTags<Project>(select(ProjectColumns, ProjectFrom + QStringLiteral("where [derived].[id] = ?")),
        { idValue(projectId) }, context("getProjectById"))
        .value(0);
}

QList<ProjectPtr> DataAccessImpl::getProjectsForDocument(const Document& document)
{
    return readTags<Project>(
        select(ProjectColumns, ProjectFrom + BoundTo + QStringLiteral("where [dt].[documentId] = ?")),
        { idValue(document.id()) }, context("getProjectsForDocument"));
}

LabelPtr DataAccessImpl::getLabelById(qulonglong tagId)
{
    // The type check keeps a tag of another kind that has this id from being read as a label.
    return readTags<Label>(
        select(QString(), QStringLiteral("from [Tags] as [tag] where [tag].[id] = ? and [tag].[type] = ?")),
        { idValue(tagId), LabelType }, context("getLabelById"))
        .value(0);
}

QList<LabelPtr> DataAccessImpl::getLabelsForDocument(const Document& document)
{
    return readTags<Label>(select(QString(),
                               QStringLiteral("from [Tags] as [tag] ") + BoundTo
                                   + QStringLiteral("where [dt].[documentId] = ? and [tag].[type] = ?")),
        { idValue(document.id()), LabelType }, context("getLabelsForDocument"));
}

namespace {
template <class T> bool takeFirst(const QList<QSharedPointer<T>>& rows, bool ran, QSharedPointer<T>& found)
{
    // found is left as the caller had it when the search failed or matched nothing; with several
    // matches, the first row returned wins.
    if (ran && !rows.isEmpty())
        found = rows.first();
    return ran;
}
} // namespace

bool DataAccessImpl::findPossibleDuplicate(const Project& project, ProjectPtr& found)
{
    bool ran = false;
    // Projects compare names without regard to case and also read their aggregate id from a
    // left-joined sync record; the join's model type is bound before the name.
    const auto rows = readTags<Project>(
        select(ProjectColumns + QStringLiteral(",[si].[aggregateId] as [derived/aggregateId]"),
            ProjectFrom
                + QStringLiteral(
                    "left join [SyncInfo] [si] on ([si].[modelId] = [derived].[id] AND [si].[modelType] = ?) "
                    "where [tag].[name] = ? collate NOCASE")),
        { ProjectModelType, project.name() }, context("findPossibleDuplicate"), &ran);
    return takeFirst(rows, ran, found);
}

bool DataAccessImpl::findPossibleDuplicate(const Label& label, LabelPtr& found)
{
    bool ran = false;
    // Labels compare name and type exactly, without NOCASE, unlike projects and companies.
    const auto rows = readTags<Label>(
        select(QString(), QStringLiteral("from [Tags] as [tag] where [tag].[name] = ? and [tag].[type] = ?")),
        { label.name(), LabelType }, context("findPossibleDuplicate"), &ran);
    return takeFirst(rows, ran, found);
}

bool DataAccessImpl::findPossibleDuplicate(const Company& company, CompanyPtr& found)
{
    bool ran = false;
    // Companies match on display name without regard to case; both model-type values are bound
    // first because both of their placeholders come before the name's in the text.
    const auto rows
        = readTags<Company>(select(CompanyColumns,
                                CompanyFrom + CompanySync + QStringLiteral("where ") + CompanySyncCondition
                                    + QStringLiteral(" and [derived].[displayName] = ? collate NOCASE")),
            { CompanyModelType, CompanyModelType, company.displayName() }, context("findPossibleDuplicate"),
            &ran);
    return takeFirst(rows, ran, found);
}

bool DataAccessImpl::findPossibleDuplicate(const Person& person, PersonPtr& found)
{
    bool ran = false;
    // People, like locations below, match on the tag name, without NOCASE.
    const auto rows
        = readTags<Person>(select(PersonColumns, PersonFrom + QStringLiteral("where [tag].[name] = ?")),
            { person.name() }, context("findPossibleDuplicate"), &ran);
    return takeFirst(rows, ran, found);
}

bool DataAccessImpl::findPossibleDuplicate(const Location& location, LocationPtr& found)
{
    bool ran = false;
    const auto rows
        = readTags<Location>(select(LocationColumns, LocationFrom + QStringLiteral("where [tag].[name] = ?")),
            { location.name() }, context("findPossibleDuplicate"), &ran);
    return takeFirst(rows, ran, found);
}

// Bindings

namespace {
qulonglong resolveTagId(DataAccess& access, TagType type, qulonglong derivedId)
{
    // A label's derivedId is already its Tags id; other kinds are resolved through their kind
    // table, where 0 means the lookup gave nothing.
    return type == TagType::Label ? derivedId : access.getTagIdForDerived(type, derivedId);
}
} // namespace

bool DataAccessImpl::isTagBoundToDocument(qulonglong documentId, TagType type, qulonglong derivedId)
{
    const qulonglong tagId = resolveTagId(*this, type, derivedId);
    // Without a tag id the answer is "not bound", the same answer a failed read gives through
    // orEmpty.
    if (tagId == 0)
        return false;
    return orEmpty(
               query(QStringLiteral("SELECT [id] FROM [DocumentsTags] WHERE [documentId]=? AND [tagId]=?"))
                   .bind(idValue(documentId))
                   .bind(idValue(tagId))
                   .getSingleValue<qulonglong>(context("isTagBoundToDocument")))
        != 0;
}

bool DataAccessImpl::bindTagToDocument(
    qulonglong documentId, TagType type, qulonglong derivedId, const QString& tagger)
{
    const qulonglong tagId = resolveTagId(*this, type, derivedId);
    if (tagId == 0)
        return false;
    // The binding row records who tagged the document; inserting it through insertObject also
    // merges a busy result.
    DocumentTagMap binding(documentId, tagId, tagger);
    return insertObject(binding);
}

bool DataAccessImpl::unbindTagFromDocument(
    qulonglong documentId, TagType type, qulonglong derivedId, bool* removed)
{
    // removed starts out false, so every failing path reports that nothing was removed.
    if (removed)
        *removed = false;
    const qulonglong tagId = resolveTagId(*this, type, derivedId);
    if (tagId == 0)
        return false;
    helper::Query unbind
        = query(QStringLiteral("DELETE FROM [DocumentsTags] WHERE [documentId]=? AND [tagId]=?"));
    unbind.bind(idValue(documentId)).bind(idValue(tagId));
    const util::Result<int> rows = execQuery(unbind, context("unbindTagFromDocument"));
    if (!rows)
        return false;
    if (removed)
        *removed = *rows > 0;
    return true;
}

bool DataAccessImpl::rewireTag(qulonglong fromTagId, qulonglong toTagId)
{
    // Rewiring a tag onto itself changes nothing and counts as success.
    if (fromTagId == toTagId)
        return true;
    // A savepoint makes the two statements one unit, inside the caller's transaction or not.
    helper::Savepoint savepoint(*m_connection, "rewireTag");
    // When the savepoint cannot start, its error is logged and, if it was a busy error, the
    // attempt is marked lost like any busy statement.
    if (!savepoint.isActive()) {
        helper::criticalIf(true, savepoint.lastError(),
            QStringLiteral("DataAccessImpl: Error for %1").arg(context("rewireTag")));
        m_busy = m_busy || helper::isBusy(savepoint.lastError());
        return false;
    }
    // Documents bound to both tags keep their binding to the target; the source's is dropped.
    helper::Query move
        = query(QStringLiteral("UPDATE OR IGNORE [DocumentsTags] SET [tagId]=? WHERE [tagId]=?"));
    // OR IGNORE skips each row whose move would clash with a binding the target already has,
    // leaving that source row in place; the delete below then drops those leftovers.
    move.bind(idValue(toTagId)).bind(idValue(fromTagId));
    bool ok = bool(execQuery(move, context("rewireTag")));
    if (ok) {
        helper::Query drop = query(QStringLiteral("DELETE FROM [DocumentsTags] WHERE [tagId]=?"));
        drop.bind(idValue(fromTagId));
        ok = bool(execQuery(drop, context("rewireTag")));
    }
    // release(ok) ends the savepoint with the outcome of both statements. Its own error is logged
    // only after successful statements, because a failed statement has already logged through
    // execQuery.
    if (!savepoint.release(ok)) {
        if (ok) {
            helper::criticalIf(true, savepoint.lastError(),
                QStringLiteral("DataAccessImpl: Error for %1").arg(context("rewireTag")));
            m_busy = m_busy || helper::isBusy(savepoint.lastError());
        }
        return false;
    }
    return true;
}

// Companies by aggregate id, provisioned companies

qulonglong DataAccessImpl::getCompanyIdByAggregateId(const QString& aggregateId)
{
    // Ids are compared in the normalised text form; an aggregate id that normalises to empty
    // returns 0 without running a query.
    const QString uuid = helper::normalisedUuidText(aggregateId);
    if (uuid.isEmpty())
        return 0;
    return orEmpty(
        query(QStringLiteral("select [modelId] from [SyncInfo] where [modelType] = ? and [aggregateId] = ?"))
            .bind(CompanyModelType)
            .bind(uuid)
            .getSingleValue<qulonglong>(context("getCompanyIdByAggregateId")));
}

// The provisioned database is shipped, not written by us: compare its ids in the one UUID
// form whatever form it holds them in.
static const QString ProvisionedAggregateId = QStringLiteral("lower(trim([company].[aggregateId], '{}'))");

bool DataAccessImpl::getProvisionedCompanyAggregateIdByDisplayNameOrName(
    const QString& name, QString& aggregateId)
{
    // Either name matches without regard to case; aggregateId receives the id in the normalised
    // form, or empty text when the read failed, and the return says whether the read ran.
    const util::Result<QString> found
        = query(QStringLiteral("select ") + ProvisionedAggregateId
            + QStringLiteral(" from [provisioned].[Companies][company]"))
              .where(QStringLiteral(
                  "[company].[displayName] = ? collate NOCASE or [company].[name] = ? collate NOCASE"))
              .bind(name)
              .bind(name)
              .getSingleValue<QString>(context("getProvisionedCompanyAggregateIdByDisplayNameOrName"));
    aggregateId = orEmpty(found);
    return bool(found);
}

QString DataAccessImpl::getProvisionedCompanyNameByAggregateId(const QString& aggregateId)
{
    const QString uuid = helper::normalisedUuidText(aggregateId);
    if (uuid.isEmpty())
        return QString();
    // The display name is preferred; a company without one gives its name instead.
    return orEmpty(
        query(QStringLiteral("select coalesce([company].[displayName], [company].[name]) as [displayName] "
                             "from [provisioned].[Companies][company]"))
            .where(ProvisionedAggregateId + QStringLiteral(" = ?"))
            .bind(uuid)
            .getSingleValue<QString>(context("getProvisionedCompanyNameByAggregateId")));
}

// History events

bool DataAccessImpl::addHistoryEvent(HistoryEvent& event)
{
    return insertObject(event);
}

bool DataAccessImpl::addHistoryEvents(
    const QList<HistoryEvent*>& events, const QVector<helper::BoundValue>* rows)
{
    // The generic inserter takes QObject pointers, so the events are handed over as a list of
    // QObject pointers.
    helper::BaseObjectInserter inserter(&HistoryEvent::staticMetaObject);
    QList<QObject*> objects;
    objects.reserve(events.size());
    for (HistoryEvent* event : events)
        objects.append(event);
    const bool ok = rows ? inserter.insertAll(*m_connection, m_cache, objects, *rows)
                         : inserter.insertAll(*m_connection, m_cache, objects);
    m_busy = m_busy || inserter.wasBusy();
    return ok;
}

int DataAccessImpl::removePendingDeleteEvent(qulonglong documentId)
{
    const QString operation = context("removePendingDeleteEvent");
    // Only the newest delete event counts; events logged in the same millisecond are told
    // apart by their id.
    QSqlRecord newest;
    bool found = false;
    // Reads at most one row: the newest delete event by timestamp, then by id.
    const util::Result<> ran
        = query(QStringLiteral("select [id], [synced] from [HistoryEvents]"))
              .where(QStringLiteral("[type]='document/delete' and [documentId]=? "
                                    "order by [timestamp] desc, [id] desc limit 1"))
              .bind(idValue(documentId))
              .forEachRow(operation, helper::tableName<HistoryEvent>(), [&](const QSqlQuery& row) {
                  newest = row.record();
                  found = true;
              });
    // A failed read and a missing event both return 2; only the missing event is logged here,
    // because the query logs its own failure.
    if (!ran)
        return 2;
    if (!found) {
        VAJ_LOG(m_logger, Error) << "Could not find document/delete event for document "
                                 << quint64(documentId);
        return 2;
    }
    // Only 1 means sent: an event the sync set aside (2) never reached the server.
    if (newest.value(1).toInt() == 1)
        return 0;
    // An event with any synced value but 1 is deleted by its id, so it is never sent; the result
    // is 1 when the delete ran and 2 when it failed.
    helper::Query remove = query(QStringLiteral("DELETE FROM [HistoryEvents] WHERE [id]=?"));
    remove.bind(newest.value(0));
    return execQuery(remove, operation) ? 1 : 2;
}

// Sync records and the public-aggregate queue

SyncInfoPtr DataAccessImpl::getSyncInfoById(ModelType modelType, qulonglong modelId)
{
    return orEmpty(query(helper::selectStatement(SyncInfo::staticMetaObject))
                       .where(QStringLiteral("[modelType] = ? AND [modelId] = ?"))
                       .bind(int(modelType))
                       .bind(idValue(modelId))
                       .one<SyncInfo>(context("getSyncInfoById")));
}

SyncInfoPtr DataAccessImpl::getSyncInfoByAggregateId(const QUuid& aggregateId)
{
    return orEmpty(query(helper::selectStatement(SyncInfo::staticMetaObject))
                       .where(QStringLiteral("[aggregateId] = ?"))
                       .bind(aggregateId)
                       .one<SyncInfo>(context("getSyncInfoByAggregateId")));
}

bool DataAccessImpl::saveSyncInfo(const SyncInfo& syncInfo)
{
    // A null aggregate id is refused with a log before any statement runs.
    if (syncInfo.aggregateId().isNull()) {
        qCCritical(lcDomainModel, "%s: refused sync record without aggregate id",
            context("saveSyncInfo").toUtf8().constData());
        return false;
    }
    // REPLACE deletes every row that clashes on either unique index: the model row's old record
    // and the record of another model row that held the aggregate, which moves to this one.
    helper::Query save = query(QStringLiteral(
        "INSERT OR REPLACE INTO [SyncInfo] ([modelType], [modelId], [aggregateId], [aggregatePos], "
        "[deleted], [isPublic]) VALUES (?, ?, ?, ?, ?, ?)"));
    // Values are bound in column order: booleans as 0 and 1, and the aggregate id as text, the
    // same text form the queue uses.
    save.bind(syncInfo.modelType())
        .bind(idValue(syncInfo.modelId()))
        .bind(helper::uuidText(syncInfo.aggregateId()))
        .bind(syncInfo.aggregatePos())
        .bind(syncInfo.deleted() ? 1 : 0)
        .bind(syncInfo.isPublic() ? 1 : 0);
    return bool(execQuery(save, context("saveSyncInfo")));
}

bool DataAccessImpl::deleteSyncInfo(ModelType modelType, qulonglong modelId)
{
    // Runs through exec() and does not look at the number of removed rows, so deleting a record
    // that does not exist still returns success.
    return bool(query(QStringLiteral("DELETE FROM [SyncInfo] WHERE [modelType] = ? AND [modelId] = ?"))
                    .bind(int(modelType))
                    .bind(idValue(modelId))
                    .exec());
}

bool DataAccessImpl::queuePublicAggregate(const QUuid& aggregateId)
{
    // A null id is refused without running a statement.
    if (aggregateId.isNull())
        return false;
    return bool(query(QStringLiteral("INSERT INTO [PublicAggregateQueue] VALUES(?)"))
                    .bind(helper::uuidText(aggregateId))
                    .exec());
}

bool DataAccessImpl::isPublicAggregateQueued(const QUuid& aggregateId, bool& queued)
{
    const util::Result<qint64> count
        = query(QStringLiteral("SELECT count(*) FROM [PublicAggregateQueue] WHERE [aggregateId] = ?"))
              .bind(helper::uuidText(aggregateId))
              .getSingleValue<qint64>(context("isPublicAggregateQueued"));
    // queued is false when the read failed; the return value tells that case apart from an
    // aggregate that is not queued.
    queued = orEmpty(count) > 0;
    return bool(count);
}

} // namespace vaj::model
