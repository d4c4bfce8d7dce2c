#pragma once

#include "model/document.h"
#include "model/modeltypes.h"
#include "model/parameters.h"
#include "pendingdocuments.h"
#include "vaj/core/logging/logger.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QSet>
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
};

// The driver's database work, on a thread of its own so that the engine never waits for it:
// stores results (all that came in while the last write ran, in one write) and reads the
// documents to analyse next. Requests come from the driver's thread and are taken in the order
// they were made; a read always sees the results handed in before it was asked for.
class ResultWriter : public QObject
{
    Q_OBJECT
public:
    ResultWriter(model::DomainModel* domainModel, model::DbConnectionProvider* provider,
        data::BlobStorage* blobStorage, core::logging::LoggerPtr logger);

    // Thread-safe; each answered with a signal from the writer's thread.
    void store(AnalysisResult result);
    void findPending(qulonglong afterId, int limit);
    void checkNotRun(const QSet<qulonglong>& ids);

    // Stores what is left, on any thread once the writer's has ended; reads are dropped.
    void finish();

public Q_SLOTS:
    // Does what was asked so far, on the writer's thread.
    void work();

Q_SIGNALS:
    // Once its results are committed.
    void updated(QJsonObject data);
    void stored(qulonglong documentId);
    void pendingFound(vaj::kelo::PendingDocuments documents, qulonglong afterId, int limit, bool ok);
    void foundNotRun(vaj::kelo::PendingDocuments documents);

private:
    void schedule(); // with m_lock held
    void storeResults(const QList<AnalysisResult>& results);
    void storeUpdate(qulonglong id, const QJsonObject& update, const model::Parameters& parameters);
    void storeContent(const model::Document& document, const QString& text);
    qulonglong createTag(const model::Document& document, model::TagType type, const QString& name,
        const model::Parameters& parameters, bool* created);

    model::DomainModel* const m_domainModel;
    model::DbConnectionProvider* const m_provider;
    data::BlobStorage* const m_blobStorage;
    const core::logging::LoggerPtr m_logger;

    std::mutex m_lock; // guards what follows
    bool m_scheduled = false;
    QList<AnalysisResult> m_results;
    QSet<qulonglong> m_checks;
    bool m_find = false;
    qulonglong m_findAfter = 0;
    int m_findLimit = 0;
};

} // namespace vaj::kelo
