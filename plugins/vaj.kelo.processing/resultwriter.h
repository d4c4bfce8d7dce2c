#pragma once

#include "analysisqueries.h"
#include "model/document.h"
#include "model/modeltypes.h"
#include "model/parameters.h"
#include "vaj/core/logging/logger.h"

#include <QElapsedTimer>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QTimer>
#include <mutex>

namespace vaj::data {
class BlobStorage;
}
namespace vaj::model {
class DbConnectionProvider;
class DomainModel;
} // namespace vaj::model

namespace vaj::kelo {

// An analysed document whose results are to be stored.
struct AnalysisResult
{
    qulonglong id = 0;
    QList<QJsonObject> updates;
    int status = 0;
    QString issuer; // the engine that analysed it
    QString failReason; // why it failed, as the engine said; empty when it did not say
    bool textFile = false; // the document's file is text already: no text blob is kept
    qint64 textChars = 0; // the length of the updates' texts, counted by the writer
};

// The driver's database work, on a thread of its own so that the engine never waits for it:
// stores results (all that came in while the last write ran, in one write) and reads the
// documents to analyse next. Requests come from the driver's thread. A read may run before
// results handed in earlier are stored; its answer then comes before their stored().
class ResultWriter : public QObject
{
    Q_OBJECT
public:
    ResultWriter(model::DomainModel* domainModel, model::DbConnectionProvider* provider,
        data::BlobStorage* blobStorage, core::logging::LoggerPtr logger);

    // Thread-safe; each answered with a signal from the writer's thread.
    // At once when nothing else is in work, else together with those that follow soon.
    void store(AnalysisResult result, bool now);
    void findPending(qulonglong afterId, int limit);
    // A document was just added (a scan or a copy in progress): results wait until none has been
    // added for quietAfterNewDocumentsMsecs, unless too many are waiting; those then go in short
    // writes. Documents added that nobody noted are seen in the database before results are stored.
    void noteDocumentCreated();
    static constexpr int quietAfterNewDocumentsMsecs = 1000;

    // On the writer's thread as it ends: its timer cannot be stopped from another.
    void stopTimer();

    // Stores what is left, on any thread once the writer's has ended; reads are dropped.
    void finish();

public Q_SLOTS:
    // Does what was asked so far, on the writer's thread.
    void work();
    // A document changed: one reset to NotRun is found and handed to the driver again. Our own
    // results come here too; they are no longer NotRun when checked.
    void onDocumentUpdated(quint64 documentId);

Q_SIGNALS:
    // Once its results are committed.
    void updated(QJsonObject data);
    void processed(qulonglong documentId);
    void stored(QVector<qulonglong> documentIds);
    void pendingFound(vaj::kelo::PendingDocuments documents, qulonglong afterId, int limit, bool ok);
    void foundNotRun(vaj::kelo::PendingDocuments documents);

private:
    // With m_lock held: work() soon, or now for a read the driver may be waiting for.
    void schedule(bool now);
    // Notes documents added since the last look as documents just created.
    void lookForNewDocuments();
    // Derived tag ids by kind and name.
    using TagIds = QHash<QPair<int, QString>, qulonglong>;
    void storeResults(const QList<AnalysisResult>& results);
    using Documents = QHash<qulonglong, QSharedPointer<model::Document>>;
    // The hash of each update's text put into the blob storage (empty for an update without one).
    QStringList storeContents(const AnalysisResult& result);
    void storeResult(const AnalysisResult& result, const QStringList& contentHashes,
        const QSharedPointer<model::Document>& document, TagIds& tagIds);
    void collectChanges(
        const model::Document& document, const QJsonObject& update, QMap<QString, QVariant>& changes);
    void storeTags(const model::Document& document, const QJsonObject& update,
        const model::Parameters& parameters, TagIds& tagIds);
    void storeContent(const model::Document& document, const QString& hash);
    qulonglong createTag(const model::Document& document, model::TagType type, const QString& name,
        const model::Parameters& parameters, bool* created);

    model::DomainModel* const m_domainModel;
    model::DbConnectionProvider* const m_provider;
    data::BlobStorage* const m_blobStorage;
    const core::logging::LoggerPtr m_logger;

    QTimer m_workTimer;
    // While others write to the database, results wait until m_yieldUntil (m_clock's time).
    QElapsedTimer m_clock;
    qint64 m_yieldMsecs = 0;
    qint64 m_yieldUntil = 0;
    double m_msecsPerResult = 0; // the database's time per result stored in the last writes
    std::mutex m_lock; // guards what follows
    qint64 m_lastCreated = -1; // m_clock's time of the last new document noted
    qint64 m_newestDocumentId = -1; // the highest document id at the last look; -1 before it
    bool m_scheduled = false; // work() is queued
    bool m_delayed = false; // m_workTimer is started or about to be
    QList<AnalysisResult> m_results;
    qint64 m_waitingTextChars = 0; // the texts of m_results
    QSet<qulonglong> m_checks;
    bool m_find = false;
    qulonglong m_findAfter = 0;
    int m_findLimit = 0;
};

} // namespace vaj::kelo
