#include "resultwriter.h"

#include "keloresultprocessor.h"
#include "model/company.h"
#include "model/dbconnectionprovider.h"
#include "model/document.h"
#include "model/domainmodel.h"
#include "model/location.h"
#include "model/syncinfo.h"
#include "vaj/core/logging/logstream.h"
#include "vaj/data/blobstorage.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QUuid>

namespace vaj::kelo {

using model::Document;

namespace {

// A write takes at most this many results; the rest follow in the next. One that has to go while
// others are adding documents (too many results waiting) takes only as many as fit in a short
// hold of the database, so that their next write waits at most that long.
constexpr int maxResultsPerWrite = 200;
constexpr qint64 shortWriteMsecs = 20;
constexpr int fewestResultsPerWrite = 5;
// Results wait this long for others to share their write: a commit costs as much as storing
// several results.
constexpr int storeDelayMsecs = 10;
// Results are not urgent; new documents are. While documents are being added (a first scan, a
// copy) results wait until none has come for a while. Between two writes the database is left to
// others at least this many times as long as the first held it, and a write that had to wait for the
// database found others writing: the next waits a while, growing up to the longest, so they go
// first. Past so many results or so much text waiting, they are written without delay.
constexpr qint64 yieldPerHeld = 3;
constexpr qint64 busyWaitMsecs = 5;
constexpr qint64 firstYieldMsecs = 50;
constexpr qint64 longestYieldMsecs = 1000;
constexpr int mostResultsYielding = 2000;
constexpr qint64 mostTextCharsYielding = 32 * 1024 * 1024;

qint64 textChars(const AnalysisResult& result)
{
    qint64 chars = 0;
    for (const QJsonObject& update : result.updates)
        chars += update.value(QStringLiteral("content")).toString().size();
    return chars;
}

// What the engine may set on a document: analysis results only, never paths, ids or sync state.
const QSet<QString>& analysisProperties()
{
    static const QSet<QString> names { QStringLiteral("type"), QStringLiteral("language"),
        QStringLiteral("documentDate"), QStringLiteral("pageCount"), QStringLiteral("author"),
        QStringLiteral("description") };
    return names;
}

model::TagType tagKind(const QString& type)
{
    if (type == QLatin1String("company"))
        return model::TagType::Company;
    if (type == QLatin1String("location"))
        return model::TagType::Location;
    return model::TagType::Undefined;
}

// JSON values as the document's properties take them; an unusable value gives an invalid variant.
QVariant propertyValue(const QString& name, const QJsonValue& value)
{
    if (name == QLatin1String("documentDate")) {
        QDateTime date = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
        return date.isValid() ? QVariant(date.toUTC()) : QVariant();
    }
    if (name == QLatin1String("pageCount"))
        return value.isDouble() && value.toDouble() >= 0 ? QVariant(qint64(value.toDouble())) : QVariant();
    return value.isString() ? QVariant(value.toString()) : QVariant();
}

model::Parameters parametersFor(const QString& issuer)
{
    model::Parameters parameters;
    parameters.triggeredBy = model::TriggeredBy::System;
    parameters.issuer = issuer;
    return parameters;
}

} // namespace

ResultWriter::ResultWriter(model::DomainModel* domainModel, model::DbConnectionProvider* provider,
    data::BlobStorage* blobStorage, core::logging::LoggerPtr logger)
    : m_domainModel(domainModel)
    , m_provider(provider)
    , m_blobStorage(blobStorage)
    , m_logger(std::move(logger))
{
    qRegisterMetaType<PendingDocuments>("vaj::kelo::PendingDocuments");
    qRegisterMetaType<QVector<qulonglong>>("QVector<qulonglong>");
    // A child, so it moves to the writer's thread with it.
    m_workTimer.setParent(this);
    m_workTimer.setSingleShot(true);
    m_workTimer.setInterval(storeDelayMsecs);
    connect(&m_workTimer, &QTimer::timeout, this, &ResultWriter::work);
    m_clock.start();
}

void ResultWriter::stopTimer()
{
    m_workTimer.stop();
}

void ResultWriter::store(AnalysisResult result, bool now)
{
    std::lock_guard<std::mutex> lock(m_lock);
    result.textChars = textChars(result);
    m_waitingTextChars += result.textChars;
    m_results.append(std::move(result));
    schedule(now);
}

void ResultWriter::findPending(qulonglong afterId, int limit)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_find = true;
    m_findAfter = afterId;
    m_findLimit = limit;
    schedule(true);
}

void ResultWriter::noteDocumentCreated()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_lastCreated = m_clock.elapsed();
}

void ResultWriter::onDocumentUpdated(quint64 documentId)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_checks.insert(documentId);
    schedule(false);
}

void ResultWriter::schedule(bool now)
{
    // One call in the queue at a time: whatever comes in meanwhile is taken by that call.
    if (m_scheduled)
        return;
    if (now) {
        m_scheduled = true;
        QMetaObject::invokeMethod(this, &ResultWriter::work, Qt::QueuedConnection);
    } else if (!m_delayed) {
        m_delayed = true;
        QMetaObject::invokeMethod(&m_workTimer, QOverload<>::of(&QTimer::start), Qt::QueuedConnection);
    }
}

void ResultWriter::finish()
{
    QList<AnalysisResult> results;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_scheduled = true; // nothing more is queued to a thread that has ended
        m_delayed = true;
        results = std::exchange(m_results, {});
        m_waitingTextChars = 0;
        m_checks.clear();
        m_find = false;
    }
    while (!results.isEmpty()) {
        const int count = qMin(int(results.size()), maxResultsPerWrite);
        storeResults(results.mid(0, count));
        results.erase(results.begin(), results.begin() + count);
    }
}

void ResultWriter::lookForNewDocuments()
{
    qint64 newest = 0;
    {
        const model::DbHandle db
            = m_provider ? m_provider->connection("vaj::kelo::ResultWriter::lookForNewDocuments") : nullptr;
        if (!db)
            return;
        newest = qint64(analysisQueries::newestDocumentId(*db));
    }
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_newestDocumentId >= 0 && newest > m_newestDocumentId)
        m_lastCreated = m_clock.elapsed();
    m_newestDocumentId = qMax(m_newestDocumentId, newest);
}

void ResultWriter::work()
{
    QList<AnalysisResult> results;
    QSet<qulonglong> checks;
    bool find = false;
    qulonglong findAfter = 0;
    int findLimit = 0;
    bool look = false;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        look = !m_results.isEmpty() || m_newestDocumentId < 0;
    }
    // The signals of new documents reach the driver through the user-interface thread, late when
    // the window is busy: the database itself tells whether documents are being added. The read
    // takes a moment of the database and waits for whoever holds it, not the other way round.
    if (look)
        lookForNewDocuments();
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_scheduled = false;
        m_delayed = false;
        const qint64 quietFrom = m_lastCreated < 0 ? 0 : m_lastCreated + quietAfterNewDocumentsMsecs;
        const qint64 yieldLeft = qMax(m_yieldUntil, quietFrom) - m_clock.elapsed();
        if (!m_results.isEmpty() && yieldLeft > 0 && m_results.size() < mostResultsYielding
            && m_waitingTextChars < mostTextCharsYielding) {
            // Others are adding documents or had the database: the results wait their turn.
            m_delayed = true;
            m_workTimer.start(int(yieldLeft));
        } else {
            int count = qMin(int(m_results.size()), maxResultsPerWrite);
            if (yieldLeft > 0 && m_msecsPerResult > 0) {
                count = qMin(
                    count, qMax(fewestResultsPerWrite, int(double(shortWriteMsecs) / m_msecsPerResult)));
            }
            results = m_results.mid(0, count);
            m_results.erase(m_results.begin(), m_results.begin() + count);
            for (const AnalysisResult& result : qAsConst(results))
                m_waitingTextChars -= result.textChars;
            if (!m_results.isEmpty())
                schedule(true);
        }
        checks = std::exchange(m_checks, {});
        find = std::exchange(m_find, false);
        findAfter = m_findAfter;
        findLimit = m_findLimit;
    }
    // Reads first: the driver may be waiting for the next documents. What they find that is
    // still being stored, the driver knows as its own.
    if (!checks.isEmpty() || find) {
        PendingDocuments notRun;
        PendingDocuments found;
        bool ok = false;
        {
            const model::DbHandle db
                = m_provider ? m_provider->connection("vaj::kelo::ResultWriter::work") : nullptr;
            if (db && !checks.isEmpty())
                notRun = analysisQueries::notRunAmong(*db, QVector<qulonglong>(checks.begin(), checks.end()));
            if (db && find) {
                const util::Result<PendingDocuments> read = analysisQueries::after(*db, findAfter, findLimit);
                ok = bool(read);
                if (ok)
                    found = *read;
            }
        }
        if (!notRun.isEmpty())
            Q_EMIT foundNotRun(notRun);
        if (find) {
            if (!ok) {
                VAJ_LOG(m_logger, Error) << "Cannot look for documents to analyse";
            }
            Q_EMIT pendingFound(found, findAfter, findLimit, ok);
        }
    }
    if (!results.isEmpty())
        storeResults(results);
}

void ResultWriter::storeResults(const QList<AnalysisResult>& results)
{
    const model::Parameters parameters = parametersFor(results.last().issuer);
    QVector<qulonglong> analysed;
    for (const AnalysisResult& result : results) {
        if (!result.updates.isEmpty())
            analysed.append(result.id);
    }
    // The texts go to the blob storage before the write: files are made while others may use the
    // database, which the write then holds only for its rows.
    QVector<QStringList> contentHashes(results.size());
    for (int i = 0; i < results.size(); ++i)
        contentHashes[i] = storeContents(results.at(i));
    QElapsedTimer waiting;
    waiting.start();
    qint64 waited = -1;
    const auto store = [&] {
        if (waited < 0)
            waited = waiting.elapsed();
        // Read inside the write, all at once: what the documents are now decides what changes.
        Documents documents;
        if (!analysed.isEmpty()) {
            const model::DbHandle db = m_provider->connection("vaj::kelo::ResultWriter::storeResults");
            if (db)
                documents = analysisQueries::analysedDocuments(*db, analysed);
        }
        // Tags found in this write, by kind and name; started afresh by an attempt that is retried.
        TagIds tagIds;
        for (int i = 0; i < results.size(); ++i)
            storeResult(results.at(i), contentHashes.at(i), documents.value(results.at(i).id), tagIds);
    };
    if (m_domainModel && !m_domainModel->runInOneWrite(store, parameters)) {
        VAJ_LOG(m_logger, Error) << "Could not store the results of " << qint64(results.size())
                                 << " documents";
    }
    const qint64 held = waiting.elapsed() - qMax<qint64>(waited, 0);
    // What a result costs the database, for writes that must stay short; a slow write (a busy
    // machine) counts in full at once, a fast one only slowly.
    const double perResult = double(held) / results.size();
    m_msecsPerResult = perResult > m_msecsPerResult ? perResult : (m_msecsPerResult * 3 + perResult) / 4;
    if (waited > busyWaitMsecs)
        m_yieldMsecs = qBound(firstYieldMsecs, m_yieldMsecs * 2, longestYieldMsecs);
    else
        m_yieldMsecs = 0;
    m_yieldUntil = m_clock.elapsed() + qMax(m_yieldMsecs, held * yieldPerHeld);
    QVector<qulonglong> ids;
    ids.reserve(results.size());
    for (const AnalysisResult& result : results) {
        for (const QJsonObject& update : result.updates)
            Q_EMIT updated(update);
        Q_EMIT processed(result.id);
        ids.append(result.id);
    }
    Q_EMIT stored(ids);
}

QStringList ResultWriter::storeContents(const AnalysisResult& result)
{
    QStringList hashes;
    for (const QJsonObject& update : result.updates) {
        QString hash;
        const QJsonValue content = update.value(QStringLiteral("content"));
        if (m_blobStorage && content.isString() && !result.textFile
            && !m_blobStorage->storeData(content.toString().toUtf8(), hash))
            hash.clear();
        hashes.append(hash);
    }
    return hashes;
}

void ResultWriter::storeResult(const AnalysisResult& result, const QStringList& contentHashes,
    const model::DocumentPtr& document, TagIds& tagIds)
{
    const model::Parameters parameters = parametersFor(result.issuer);
    QMap<QString, QVariant> changes;
    if (document) {
        for (int i = 0; i < result.updates.size(); ++i) {
            const QJsonObject& update = result.updates.at(i);
            collectChanges(*document, update, changes);
            storeTags(*document, update, parameters, tagIds);
            if (!contentHashes.value(i).isEmpty())
                storeContent(*document, contentHashes.at(i));
        }
    } else if (!result.updates.isEmpty()) {
        VAJ_LOG(m_logger, Debug) << "Document " << QString::number(result.id)
                                 << " was analyzed but is no longer in the database";
    }
    // Whoever sees a failed document also finds which engine failed it (all in one write).
    if (result.status == Document::Failure) {
        m_domainModel->setDocumentData(
            result.id, QString::fromLatin1(KeloResultProcessor::failVersionKey), result.issuer);
        m_domainModel->setDocumentData(result.id, QString::fromLatin1(KeloResultProcessor::failReasonKey),
            result.failReason.isEmpty() ? QStringLiteral("unknown") : result.failReason);
    }
    // The properties and the status in one update.
    changes.insert(QStringLiteral("keloKitStatus"), result.status);
    m_domainModel->updateDocument(result.id, changes, parameters);
}

void ResultWriter::collectChanges(
    const Document& document, const QJsonObject& update, QMap<QString, QVariant>& changes)
{
    // A type or language the document has already is kept, including one set by an earlier
    // update of this result.
    const QString typeKey = QStringLiteral("type");
    const QString languageKey = QStringLiteral("language");
    const QString type = changes.value(typeKey, document.type()).toString();
    const QString language = changes.value(languageKey, document.language()).toString();
    const bool keepType = type != QLatin1String("unknown") && type != QLatin1String("unprocessed");
    const bool keepLanguage = language != QLatin1String("und");
    const QJsonObject properties = update.value(QStringLiteral("properties")).toObject();
    for (auto it = properties.begin(); it != properties.end(); ++it) {
        if (!analysisProperties().contains(it.key())) {
            VAJ_LOG(m_logger, Warn) << "dizez may not set the property " << it.key();
            continue;
        }
        if ((it.key() == typeKey && keepType) || (it.key() == languageKey && keepLanguage))
            continue;
        const QVariant value = propertyValue(it.key(), it.value());
        if (value.isValid())
            changes.insert(it.key(), value);
    }
}

void ResultWriter::storeTags(
    const Document& document, const QJsonObject& update, const model::Parameters& parameters, TagIds& tagIds)
{
    const qulonglong id = document.id();
    const QJsonArray tags = update.value(QStringLiteral("tags")).toArray();
    for (const QJsonValue& value : tags) {
        const QJsonObject tag = value.toObject();
        const QString name = tag.value(QStringLiteral("name")).toString().trimmed();
        const model::TagType kind = tagKind(tag.value(QStringLiteral("type")).toString());
        if (name.isEmpty() || kind == model::TagType::Undefined
            || !tag.contains(QStringLiteral("aggregateId")))
            continue;
        // Only a well-formed UUID names a server aggregate; anything else binds by name alone.
        const QUuid aggregateId = QUuid::fromString(tag.value(QStringLiteral("aggregateId")).toString());
        // Bound here, not by a task: this runs inside a write that such a task would wait for.
        if (!aggregateId.isNull() && kind == model::TagType::Company) {
            const QSharedPointer<model::Company> known
                = m_domainModel->adaptCompanyBySyncAggregateId(aggregateId.toString(QUuid::WithoutBraces));
            if (known && m_domainModel->bindTagToDocument(id, kind, known->id(), parameters))
                continue;
        }
        // A tag already bound in this write is bound again by its id, without looking it up.
        const auto key = qMakePair(int(kind), name);
        const auto known = tagIds.constFind(key);
        if (known != tagIds.constEnd() && m_domainModel->bindTagToDocument(id, kind, *known, parameters))
            continue;
        bool created = false;
        const qulonglong tagId = createTag(document, kind, name, parameters, &created);
        if (tagId == 0) {
            VAJ_LOG(m_logger, Error) << "Could not create model for tag " << name << ", "
                                     << tag.value(QStringLiteral("aggregateId")).toString();
            continue;
        }
        tagIds.insert(key, tagId);
        // A new tag gets the engine's link; an existing one keeps its own.
        if (created && !aggregateId.isNull()) {
            model::SyncInfo syncInfo;
            syncInfo.setModelType(int(model::SyncInfo::syncInfoTypeForTagType(kind)));
            syncInfo.setModelId(tagId);
            syncInfo.setAggregateId(aggregateId);
            syncInfo.setAggregatePos(-1);
            syncInfo.setDeleted(false);
            syncInfo.setIsPublic(true);
            m_domainModel->saveSyncInfo(syncInfo);
        }
    }
}

void ResultWriter::storeContent(const Document& document, const QString& hash)
{
    if (document.blobUrl().isEmpty())
        return;
    m_domainModel->setDocumentData(
        document.id(), QString::fromLatin1(KeloResultProcessor::contentHashKey), hash);
}

qulonglong ResultWriter::createTag(const Document& document, model::TagType type, const QString& name,
    const model::Parameters& parameters, bool* created)
{
    if (type == model::TagType::Company) {
        QSharedPointer<model::Company> company = m_domainModel->getCompanyByName(name);
        *created = !company;
        if (!company) {
            company.reset(new model::Company);
            company->setName(name);
            company->setDisplayName(name);
            company->setEditable(false);
            company->setOriginId(QStringLiteral("KeloKit"));
        }
        return m_domainModel->bindCompanyToDocument(document, *company, parameters) ? company->id() : 0;
    }
    if (type == model::TagType::Location) {
        QSharedPointer<model::Location> location = m_domainModel->getLocationByName(name);
        *created = !location;
        if (!location) {
            location.reset(new model::Location);
            location->setName(name);
            location->setEditable(false);
            location->setOriginId(QStringLiteral("KeloKit"));
        }
        return m_domainModel->bindLocationToDocument(document, *location, parameters) ? location->id() : 0;
    }
    return 0;
}

} // namespace vaj::kelo
