// 10,000 new aggregates of all six kinds (documents, companies, labels, persons, projects,
// locations) applied one by one through the down-sync processors and the domain model (one write
// per aggregate: the row, its sync info and, for documents, the uploaded-hash record), against the
// same rows and sync infos written through the SQLite C API with statements prepared once and one
// transaction per aggregate, on the same schema, in alternating batches.
//   bench_syncdown [aggregates (10000)]
#include "bench/durability.h"
#include "bench/syncdown/aggregatesamples.h"
#include "model/tag.h"
#include "plugins/vaj.core.datasource/databasesetup.h"
#include "plugins/vaj.core.domainModel/domainmodelimpl.h"
#include "plugins/vaj.network.sync/documentaggregateprocessor.h"
#include "plugins/vaj.network.sync/locationaggregateprocessor.h"
#include "plugins/vaj.network.sync/tagaggregateprocessors.h"
#include "util/db/util/helper.h"
#include "util/hash/sha512.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QSqlDriver>
#include <QTemporaryDir>
#include <QTextStream>
#include <memory>
#include <sqlite3.h>

using namespace vaj::model;
using namespace vaj::network::sync;

namespace {

using namespace benchsync;
// The samples go alternately through the raw side and the processors, 600 at a time. 10,000
// aggregates make 17 batches, the last one of 400.
constexpr int BatchSize = 600;

// Holds one processor per domain and sends each sample to the processor whose domain() matches the
// sample's domain.
class ProcessorSide
{
public:
    ProcessorSide(DomainModel* model, const vaj::core::logging::LoggerPtr& logger)
    {
        // Only the model and the logger are filled in; every other dependency keeps its default
        // value.
        SyncDependencies dependencies;
        dependencies.domainModel = model;
        dependencies.logger = logger;
        m_processors.emplace_back(new DocumentAggregateProcessor(dependencies));
        // One processor for each entry of tagKindFacts(), chosen by the kind's modelType, with
        // nullptr as the third argument.
        for (const TagKindFacts& kind : tagKindFacts())
            m_processors.emplace_back(
                createTagAggregateProcessor(kind.kind->modelType, dependencies, nullptr));
        m_processors.emplace_back(new LocationAggregateProcessor(dependencies));
        // QHash::insert replaces an existing key, so a later processor with the same domain wins.
        for (const auto& processor : m_processors)
            m_byDomain.insert(processor->domain(), processor.get());
    }

    // Processes samples[first, last) in order and returns the nanoseconds taken, or -1 at the
    // first aggregate whose process() fails.
    qint64 apply(const QVector<Sample>& samples, int first, int last)
    {
        QElapsedTimer timer;
        timer.start();
        for (int i = first; i < last; ++i) {
            if (!m_byDomain.value(samples.at(i).domain)->process(samples.at(i).aggregate)) {
                qCritical("processors: aggregate %d failed", i);
                return -1;
            }
        }
        return timer.nsecsElapsed();
    }

private:
    // Owns the processors. m_byDomain holds non-owning pointers into this vector, so the two share
    // one lifetime.
    std::vector<std::unique_ptr<ModelAggregateProcessor>> m_processors;
    QHash<QString, ModelAggregateProcessor*> m_byDomain;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    // A given count is raised to at least Domains.size(); a non-numeric argument converts to 0 and
    // so also becomes Domains.size().
    const int aggregateCount = argc > 1 ? qMax(Domains.size(), QString(argv[1]).toInt()) : 10000;
    QTemporaryDir processorDir;
    QTemporaryDir rawDir;
    auto processorDb = vaj::datasource::openDatabase(processorDir.path(), "bench-processors");
    auto rawDb = vaj::datasource::openDatabase(rawDir.path(), "bench-raw");
    if (!bool(processorDb) || !bool(rawDb)) {
        out << "cannot open the databases: " << processorDb.errorString() << rawDb.errorString() << "\n";
        return 1;
    }
    QVector<Sample> samples;
    samples.reserve(aggregateCount);
    for (int i = 0; i < aggregateCount; ++i)
        samples.append(sample(i));

    const vaj::core::logging::LoggerPtr logger(new InfoLogger);
    DomainModelImpl model(logger);
    model.setDbConnectionProvider(processorDb.value().data());
    // Built after the model has its connection provider, because the processors write through the
    // model.
    ProcessorSide processors(&model, logger);
    QString processorSettings;
    {
        auto handle = processorDb.value()->connection("bench");
        processorSettings = durability(*handle);
    }
    auto rawHandle = rawDb.value()->connection("bench");
    const QString rawSettings = durability(*rawHandle);
    out << QStringLiteral("journal/synchronous: processors %1, raw %2\n").arg(processorSettings, rawSettings);
    // Both sides must run with the same journal and synchronous settings, or the comparison would
    // measure the settings.
    if (processorSettings != rawSettings) {
        out << "the two connections differ in their settings\n";
        return 1;
    }
    // The QSQLITE driver's handle holds the sqlite3*; the raw statements are prepared on that
    // connection.
    RawSide raw(*static_cast<sqlite3**>(rawHandle->driver()->handle().data()));
    if (!raw.isReady()) {
        out << "cannot prepare the raw statements: "
            << sqlite3_errmsg(*static_cast<sqlite3**>(rawHandle->driver()->handle().data())) << "\n";
        return 1;
    }

    // Alternating batches, so that disk and machine noise fall on both alike.
    qint64 rawNsecs = 0;
    qint64 processorNsecs = 0;
    // Within each batch the raw side runs first and the processors second. Only the time inside
    // each apply call is summed.
    for (int first = 0; first < aggregateCount; first += BatchSize) {
        const int last = qMin(first + BatchSize, aggregateCount);
        const qint64 rawBatch = raw.apply(samples, first, last);
        const qint64 processorBatch = processors.apply(samples, first, last);
        // The failing side has already logged; the run stops without printing rates.
        if (rawBatch < 0 || processorBatch < 0)
            return 1;
        rawNsecs += rawBatch;
        processorNsecs += processorBatch;
    }
    {
        auto handle = processorDb.value()->connection("bench");
        // Every aggregate must have produced exactly one sync info on each side.
        if (count(*handle, "SyncInfo") != aggregateCount || count(*rawHandle, "SyncInfo") != aggregateCount) {
            out << "not every aggregate has its sync info\n";
            return 1;
        }
        if (count(*handle, "HistoryEvents") != 0) {
            out << "the processors wrote history rows\n";
            return 1;
        }
    }
    model.shutdown();

    // Example: 10,000 aggregates in 4e9 ns gives 2,500 aggregates/s.
    const double rawRate = aggregateCount / (rawNsecs / 1e9);
    const double processorRate = aggregateCount / (processorNsecs / 1e9);
    out << QStringLiteral("aggregates:     %1 of six kinds, one transaction each\n").arg(aggregateCount);
    out << QStringLiteral("raw C API:      %1 aggregates/s\n").arg(rawRate, 0, 'f', 0);
    out << QStringLiteral("processors:     %1 aggregates/s\n").arg(processorRate, 0, 'f', 0);
    // rawRate / processorRate equals the processor time over the raw time; a zero processor rate
    // prints 0.
    out << QStringLiteral("ratio:          %1x the raw time (goal: within 3x)\n")
               .arg(processorRate > 0 ? rawRate / processorRate : 0, 0, 'f', 2);
    return 0;
}
